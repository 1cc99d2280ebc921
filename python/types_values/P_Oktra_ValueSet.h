#pragma once
// pyoktra.ValueSet: a set value (code 22), ordered by the runtime's value order, with the set
// operators and positional access; pyoktra.ValueSetIter walks a live set.

#include "Oktra_ValueSet.h"
#include "P_OktraEncoder.h"
#include "P_OktraWrapping.h"
#include "P_Oktra_ContainerValues.h"

namespace Oktra::Python {

struct P_Oktra_TypeSet;

struct P_Oktra_ValueSet : SharedValueClass<P_Oktra_ValueSet, ValueSet> {
    static constexpr TypeCode code = TypeCode::Set;
    using TypeClass = P_Oktra_TypeSet;
    static const ClassSpec spec;
    static PyObject* construct(PyObject* args, PyObject* kwargs);
};

// A set iterator's place, with the encoder of the set's inline numbers taken once from its
// element kind (null for a kind that keeps objects).
struct SetCursor : OrderedCursor<ValueSet::Elements> {
    P_OktraEncoder::ScalarBitsEncoder encodeNumber = nullptr;
};

struct P_Oktra_ValueSetIter : IteratorClass<P_Oktra_ValueSetIter, ValueSet, SetCursor> {
    static const ClassSpec spec;
};

}  // namespace Oktra::Python
