#pragma once
// The slots of the record classes that stand for a small value of the data model (NameSpace,
// TypeName ...): the text form, the record's own hash, and the order of a key of the record,
// with NotImplemented for an operand of another class.

#include <array>

#include "P_OktraEncoder.h"
#include "P_Oktra_Object.h"

namespace Oktra::Python {

// `Text(record)` gives the text form; `Key(record)` what equality and order compare.
template <class Self, auto Text, auto Key>
struct RecordMethodsOf {
    static PyObject* repr(PyObject* self) { return P_OktraEncoder::encodeString(Text(Self::get(self))); }
    static Py_hash_t hash(PyObject* self) { return P_OktraEncoder::encodeHashSlot(Self::get(self).hash()); }
    static PyObject* richCompare(PyObject* self, PyObject* other, int op) {
        if (!Self::check(other)) Py_RETURN_NOTIMPLEMENTED;
        return richCompareOrdered(Key(Self::get(self)), Key(Self::get(other)), op);
    }

    static std::array<PyType_Slot, 3> slots() {
        return {slot<Py_tp_repr, repr>(), slot<Py_tp_hash, hash>(), slot<Py_tp_richcompare, richCompare>()};
    }
};

}  // namespace Oktra::Python
