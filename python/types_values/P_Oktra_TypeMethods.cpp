/*
 * Holds the bodies behind the shared type methods, written against the base Type so that the
 * per-class templates stay thin adapters. Functions that answer Python return a new object. The
 * helpers for constructor arguments return C++ values instead, so they report failure by setting a
 * Python error and then throwing.
 */
#include "P_Oktra_TypeMethods.h"

#include "Oktra_EnumNames.h"
#include "Oktra_Type.h"
#include "Oktra_TypeName.h"
#include "P_OktraEncoder.h"
#include "P_OktraWrapping.h"
#include "P_Oktra_Arguments.h"
#include "P_Oktra_NameSpace.h"
#include "P_Oktra_TypeName.h"

namespace Oktra::Python::TypeMethods {

PyObject* typeCode(const Type& type) {
    return P_OktraEncoder::encodeTypeCodeName(type.typeCode());
}

PyObject* runtimeId(const Type& type) {
    return P_OktraEncoder::encodeUUId(type.runtimeId());
}

// A null namespace means the caller gave none, and the plain representation is used; description
// follows the same rule.
PyObject* representation(const Type& type, const NameSpace* nameSpace) {
    return P_OktraEncoder::encodeString(nameSpace != nullptr ? type.representationInNameSpace(*nameSpace)
                                                             : type.representation());
}

PyObject* description(const Type& type, const NameSpace* nameSpace) {
    return P_OktraEncoder::encodeString(nameSpace != nullptr ? type.descriptionInNameSpace(*nameSpace)
                                                             : type.description());
}

PyObject* typeName(const TypeName& typeName) {
    return P_Oktra_TypeName::wrap(typeName);
}

PyObject* repr(const Type& type) {
    return P_OktraEncoder::encodeString(type.representation());
}

// The unchecked conversion yields null for a foreign operand instead of raising. NotImplemented
// then lets Python try the other operand, so comparing a type with an unrelated object by ==
// normally ends as False, while < raises TypeError.
PyObject* richCompare(const Type& type, PyObject* other, int op) {
    const std::shared_ptr<const Type> otherType = typeFromObject(other);
    if (otherType == nullptr) Py_RETURN_NOTIMPLEMENTED;
    return richCompareOrder(Type::compare(type, *otherType), op);
}

std::shared_ptr<const Type> numericElementType(PyObject* object, const char* notNumeric) {
    std::shared_ptr<const Type> element = typeFromObjectChecked(object);
    if (!isNumericTypeCode(element->typeCode())) {
        PyObject* text = P_OktraEncoder::encodeString(element->representation());
        // A failed encoding has already set its own error, which is passed on instead of being
        // replaced.
        if (text == nullptr) throwPythonError();
        PyErr_Format(PyExc_TypeError, notNumeric, text);
        // The message has been formatted by now, so the text can be released; it must happen
        // before the throw, which would skip it and leak the reference.
        Py_DECREF(text);
        throwPythonError();
    }
    return element;
}

PyObject* types(const std::vector<std::shared_ptr<const Type>>& types) {
    return P_OktraEncoder::encodeTypes(types);
}

std::vector<std::shared_ptr<const Type>> typesArgument(PyObject* sequence, const char* notSequence, bool atLeastOne) {
    // Sets and generators are refused here, since the loop below needs a length and access by
    // index.
    if (!PySequence_Check(sequence)) {
        PyErr_Format(PyExc_TypeError, notSequence, Py_TYPE(sequence)->tp_name);
        throwPythonError();
    }
    const Py_ssize_t size = PySequence_Size(sequence);
    // A negative size means the object's own length method failed and left its error set.
    if (size < 0) throwPythonError();
    // With atLeastOne false an empty sequence is valid and gives an empty vector.
    if (size == 0 && atLeastOne) {
        PyErr_SetString(PyExc_TypeError, "variant requires at least one type");
        throwPythonError();
    }
    std::vector<std::shared_ptr<const Type>> types;
    types.reserve(static_cast<size_t>(size));
    for (Py_ssize_t index = 0; index < size; ++index) {
        // PySequence_GetItem returns a new reference; the owner releases it on each pass, also
        // when the conversion throws. If the sequence shrinks meanwhile, the fetch fails and its
        // error is passed on.
        OwnedObject item(PySequence_GetItem(sequence, index));
        if (!item) throwPythonError();
        types.push_back(typeFromObjectChecked(item.get()));
    }
    return types;
}

}  // namespace Oktra::Python::TypeMethods
