#include "P_Oktra_TypeName.h"

#include "P_OktraEncoder.h"
#include "P_Oktra_NameSpace.h"

namespace Oktra::Python {

namespace {

const TypeName& typeName(PyObject* self) {
    return P_Oktra_TypeName::get(self);
}

PyObject* nameSpace(PyObject* self) {
    return P_Oktra_NameSpace::wrap(typeName(self).nameSpace());
}
PyObject* name(PyObject* self) {
    return P_OktraEncoder::encodeString(typeName(self).name());
}

PyObject* repr(PyObject* self) {
    return P_OktraEncoder::encodeString(typeName(self).representation());
}

Py_hash_t hash(PyObject* self) {
    return P_OktraEncoder::encodeHashSlot(typeName(self).hash());
}

PyObject* richCompare(PyObject* self, PyObject* other, int op) {
    if (!P_Oktra_TypeName::check(other)) Py_RETURN_NOTIMPLEMENTED;
    return richCompareOrdered(typeName(self), typeName(other), op);
}

PyMethodDef methods[] = {
    method<nameSpace>("name_space", "name_space($self)\n--\n\nReturn the namespace."),
    method<name>("name", "name($self)\n--\n\nReturn the name."),
    methodsEnd,
};

const PyType_Slot slots[] = {
    slot<Py_tp_repr, repr>(),
    slot<Py_tp_hash, hash>(),
    slot<Py_tp_richcompare, richCompare>(),
    {0, nullptr},
};

}  // namespace

const ClassSpec P_Oktra_TypeName::spec = {
    "pyoktra.TypeName",
    "A class used to describe the name of a type.\n\nNote: Not directly instantiable.",
    methods,
    slots,
};

}  // namespace Oktra::Python
