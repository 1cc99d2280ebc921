#pragma once
// pyoktra.ValueMap: a map value (code 23), a dict ordered by key under the runtime's value
// order; pyoktra.ValueMapKeysIter, ValueMapValuesIter and ValueMapItemsIter walk a live map.

#include "Oktra_ValueMap.h"
#include "P_OktraWrapping.h"
#include "P_Oktra_ContainerValues.h"

namespace Oktra::Python {

struct P_Oktra_TypeMap;

struct P_Oktra_ValueMap : SharedValueClass<P_Oktra_ValueMap, ValueMap> {
    static constexpr TypeCode code = TypeCode::Map;
    using TypeClass = P_Oktra_TypeMap;
    static const ClassSpec spec;
    static PyObject* construct(PyObject* args, PyObject* kwargs);
};

struct P_Oktra_ValueMapKeysIter : IteratorClass<P_Oktra_ValueMapKeysIter, ValueMap, OrderedCursor<ValueMap::Entries>> {
    static const ClassSpec spec;
};

struct P_Oktra_ValueMapValuesIter
    : IteratorClass<P_Oktra_ValueMapValuesIter, ValueMap, OrderedCursor<ValueMap::Entries>> {
    static const ClassSpec spec;
};

struct P_Oktra_ValueMapItemsIter
    : IteratorClass<P_Oktra_ValueMapItemsIter, ValueMap, OrderedCursor<ValueMap::Entries>> {
    static const ClassSpec spec;
};

}  // namespace Oktra::Python
