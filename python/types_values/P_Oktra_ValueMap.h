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

// A map iterator's place, with the encoders of the map's keys and values taken once from its
// type (null for a kind that is not a bool, number or string): every key and value of a map is
// of its type's kind, so the steps outside the boundary call them with no look at each value.
struct MapCursor : OrderedCursor<ValueMap::Entries> {
    P_OktraEncoder::PlainEncoder encodeKey = nullptr;
    P_OktraEncoder::PlainEncoder encodeValue = nullptr;
};

struct P_Oktra_ValueMapKeysIter : IteratorClass<P_Oktra_ValueMapKeysIter, ValueMap, MapCursor> {
    static const ClassSpec spec;
};

struct P_Oktra_ValueMapValuesIter : IteratorClass<P_Oktra_ValueMapValuesIter, ValueMap, MapCursor> {
    static const ClassSpec spec;
};

struct P_Oktra_ValueMapItemsIter : IteratorClass<P_Oktra_ValueMapItemsIter, ValueMap, MapCursor> {
    static const ClassSpec spec;
};

}  // namespace Oktra::Python
