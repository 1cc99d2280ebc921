#include "P_Oktra_NameSpace.h"

#include "Oktra_Identifier.h"
#include "Oktra_ValueUUId.h"
#include "P_OktraEncoder.h"
#include "P_Oktra_Arguments.h"
#include "P_Oktra_ValueUUId.h"

namespace Oktra::Python {

namespace {

const NameSpace& nameSpace(PyObject* self) {
    return P_Oktra_NameSpace::get(self);
}

PyObject* uuid(PyObject* self) {
    return P_OktraEncoder::encodeUUId(nameSpace(self).uuid());
}
PyObject* name(PyObject* self) {
    return P_OktraEncoder::encodeString(nameSpace(self).name());
}

PyObject* repr(PyObject* self) {
    return P_OktraEncoder::encodeString(nameSpace(self).name() + "::");
}

Py_hash_t hash(PyObject* self) {
    return P_OktraEncoder::encodeHashSlot(nameSpace(self).hash());
}

// By the UUId alone.
PyObject* richCompare(PyObject* self, PyObject* other, int op) {
    if (!P_Oktra_NameSpace::check(other)) Py_RETURN_NOTIMPLEMENTED;
    return richCompareOrdered(nameSpace(self).uuid(), nameSpace(other).uuid(), op);
}

PyMethodDef methods[] = {
    method<uuid>("uuid", "uuid($self)\n--\n\nReturn the uuid."),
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

const ClassSpec P_Oktra_NameSpace::spec = {
    "pyoktra.NameSpace",
    "NameSpace(uuid, name)\n--\n\nA class used to describe a namespace.",
    methods,
    slots,
};

// The name is checked before the uuid, so a call where both are wrong reports the name.
PyObject* P_Oktra_NameSpace::construct(PyObject* args, PyObject* kwargs) {
    static const char* const keywords[] = {"uuid", "name", nullptr};
    PyObject* uuidObject = nullptr;
    PyObject* nameObject = nullptr;
    if (!parseArguments(args, kwargs, "O!U", keywords, P_Oktra_ValueUUId::type(), &uuidObject, &nameObject))
        return nullptr;
    std::string nameText;
    if (!readText(nameObject, nameText)) return nullptr;
    if (!isValidIdentifier(nameText)) {
        PyObject* text = newReadableText(nameText);
        if (text == nullptr) return nullptr;
        PyErr_Format(PyExc_RuntimeError, "the identifier '%U' is not a valid for a namespace.", text);
        Py_DECREF(text);
        return nullptr;
    }
    const UUId& id = P_Oktra_ValueUUId::get(uuidObject).value();
    if (!id.isValid()) {
        PyErr_SetString(PyExc_RuntimeError, "the uuid of the namespace is invalid.");
        return nullptr;
    }
    return wrap(NameSpace(id, std::move(nameText)));
}

void P_Oktra_NameSpace::attachConstants(PyTypeObject* type) {
    setClassConstant(type, "GLOBAL", wrap(NameSpace()));
}

}  // namespace Oktra::Python
