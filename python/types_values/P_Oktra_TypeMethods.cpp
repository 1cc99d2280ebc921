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

namespace {

// The optional namespace argument of the text methods; null when it is omitted.
const NameSpace* parseNameSpace(PyObject* args, PyObject* kwargs, bool positional, bool& parsed) {
    static const char* const keywords[] = {"namespace", nullptr};
    PyObject* nameSpace = nullptr;
    parsed = parseArguments(args, kwargs, positional ? "|O!" : "|$O!", keywords, P_Oktra_NameSpace::type(), &nameSpace);
    return nameSpace != nullptr ? &P_Oktra_NameSpace::get(nameSpace) : nullptr;
}

}  // namespace

PyObject* typeCode(const Type& type) {
    return P_OktraEncoder::encodeTypeCodeName(type.typeCode());
}

PyObject* runtimeId(const Type& type) {
    return P_OktraEncoder::encodeUUId(type.runtimeId());
}

PyObject* representation(const Type& type, PyObject* args, PyObject* kwargs, bool positionalNameSpace) {
    bool parsed = false;
    const NameSpace* nameSpace = parseNameSpace(args, kwargs, positionalNameSpace, parsed);
    if (!parsed) return nullptr;
    return P_OktraEncoder::encodeString(nameSpace != nullptr ? type.representationInNameSpace(*nameSpace)
                                                             : type.representation());
}

PyObject* description(const Type& type, PyObject* args, PyObject* kwargs) {
    bool parsed = false;
    const NameSpace* nameSpace = parseNameSpace(args, kwargs, false, parsed);
    if (!parsed) return nullptr;
    return P_OktraEncoder::encodeString(nameSpace != nullptr ? type.descriptionInNameSpace(*nameSpace)
                                                             : type.description());
}

PyObject* typeName(const TypeName& typeName) {
    return P_Oktra_TypeName::wrap(typeName);
}

PyObject* repr(const Type& type) {
    return P_OktraEncoder::encodeString(type.representation());
}

PyObject* richCompare(const Type& type, PyObject* other, int op) {
    const std::shared_ptr<const Type> otherType = typeFromObject(other);
    if (otherType == nullptr) Py_RETURN_NOTIMPLEMENTED;
    return richCompareOrder(Type::compare(type, *otherType), op);
}

std::shared_ptr<const Type> castArgument(PyObject* args, PyObject* kwargs) {
    static const char* const keywords[] = {"type", nullptr};
    PyObject* object = nullptr;
    if (!parseArguments(args, kwargs, "O", keywords, &object)) throwPythonError();
    return typeFromObjectChecked(object);
}

std::shared_ptr<const Type> elementTypeArgument(PyObject* args, PyObject* kwargs) {
    static const char* const keywords[] = {"element_type", nullptr};
    PyObject* object = nullptr;
    if (!parseArguments(args, kwargs, "O", keywords, &object)) throwPythonError();
    return typeFromObjectChecked(object);
}

std::shared_ptr<const Type> numericElementType(PyObject* object, const char* notNumeric) {
    std::shared_ptr<const Type> element = typeFromObjectChecked(object);
    if (!isNumericTypeCode(element->typeCode())) {
        PyObject* text = P_OktraEncoder::encodeString(element->representation());
        if (text == nullptr) throwPythonError();
        PyErr_Format(PyExc_TypeError, notNumeric, text);
        Py_DECREF(text);
        throwPythonError();
    }
    return element;
}

PyObject* types(const std::vector<std::shared_ptr<const Type>>& types) {
    return P_OktraEncoder::encodeTypes(types);
}

std::vector<std::shared_ptr<const Type>> typesArgument(PyObject* args, PyObject* kwargs, const char* notSequence,
                                                       bool atLeastOne) {
    static const char* const keywords[] = {"types", nullptr};
    PyObject* sequence = nullptr;
    if (!parseArguments(args, kwargs, "O", keywords, &sequence)) throwPythonError();
    if (!PySequence_Check(sequence)) {
        PyErr_Format(PyExc_TypeError, notSequence, Py_TYPE(sequence)->tp_name);
        throwPythonError();
    }
    const Py_ssize_t size = PySequence_Size(sequence);
    if (size < 0) throwPythonError();
    if (size == 0 && atLeastOne) {
        PyErr_SetString(PyExc_TypeError, "variant requires at least one type");
        throwPythonError();
    }
    std::vector<std::shared_ptr<const Type>> types;
    types.reserve(static_cast<size_t>(size));
    for (Py_ssize_t index = 0; index < size; ++index) {
        PyObject* item = PySequence_GetItem(sequence, index);
        if (item == nullptr) throwPythonError();
        std::shared_ptr<const Type> type = typeFromObject(item);
        if (type == nullptr) {
            PyErr_Format(PyExc_RuntimeError, "the type must be a Oktra type, not %s", Py_TYPE(item)->tp_name);
            Py_DECREF(item);
            throwPythonError();
        }
        Py_DECREF(item);
        types.push_back(std::move(type));
    }
    return types;
}

}  // namespace Oktra::Python::TypeMethods
