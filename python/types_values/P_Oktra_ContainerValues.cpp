#include "P_Oktra_ContainerValues.h"

#include <cstring>

#include "Oktra_Type.h"
#include "Oktra_Value.h"
#include "P_OktraDecoder.h"
#include "P_Oktra_Arguments.h"

namespace Oktra::Python::ContainerValues {

bool sameType(const std::shared_ptr<const Type>& a, const std::shared_ptr<const Type>& b) {
    return a == b || (a->typeCode() == b->typeCode() && a->runtimeId() == b->runtimeId());
}

void raiseInitialValueType(const Type& expected, const Type& given) {
    PyObject* text =
        newReadableText("expect type " + expected.representation() + " for initial_value, got " + given.representation());
    if (text != nullptr) {
        PyErr_SetObject(PyExc_TypeError, text);
        Py_DECREF(text);
    }
    throwPythonError();
}

std::shared_ptr<Value> decodeInitialValue(const ClassSpec& spec, PyObject* object,
                                          const std::shared_ptr<const Type>& type, bool packVector) {
    const char* dot = std::strrchr(spec.name, '.');
    P_OktraDecoder decoder(std::string("P_Oktra_") + (dot != nullptr ? dot + 1 : spec.name) + ".tp_new");
    if (packVector) decoder.packOuterVector();
    return decoder.decode(object, type);
}

bool parseConstructor(PyObject* args, PyObject* kwargs, const char* typeKeyword, PyTypeObject* typeClass,
                      PyObject** type, PyObject** initial) {
    const char* const keywords[] = {typeKeyword, "initial_value", nullptr};
    return parseArguments(args, kwargs, "O!|O", keywords, typeClass, type, initial);
}

PyObject* stopIteration() {
    PyErr_SetNone(PyExc_StopIteration);
    return nullptr;
}

PyObject* sizeChanged(const char* text) {
    PyErr_SetString(PyExc_RuntimeError, text);
    return nullptr;
}

PyObject* none() { Py_RETURN_NONE; }

PyObject* oneArgument(PyObject* args, PyObject* kwargs, const char* keyword) {
    const char* const keywords[] = {keyword, nullptr};
    PyObject* object = nullptr;
    if (!parseArguments(args, kwargs, "O", keywords, &object)) throwPythonError();
    return object;
}

bool encodedOnly(PyObject* args, PyObject* kwargs) {
    static const char* const keywords[] = {"encoded", nullptr};
    int encoded = 1;
    if (!parseArguments(args, kwargs, "|$p", keywords, &encoded)) throwPythonError();
    return encoded != 0;
}

}  // namespace Oktra::Python::ContainerValues
