#pragma once
// pyoktra.ValueSet: a set value (code 22), ordered by the runtime's value order, with the set
// operators and positional access; pyoktra.ValueSetIter walks a live set.

#include "Oktra_ValueSet.h"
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

struct P_Oktra_ValueSetIter : IteratorClass<P_Oktra_ValueSetIter, ValueSet, OrderedCursor<ValueSet::Elements>> {
    static const ClassSpec spec;
};

}  // namespace Oktra::Python
