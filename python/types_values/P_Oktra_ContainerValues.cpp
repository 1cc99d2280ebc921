/*
 * Holds the parts of the container value classes that need no template: comparing types, reporting
 * and decoding an initial value, and ending an iteration.
 */
#include "P_Oktra_ContainerValues.h"

#include <cstring>

#include "Oktra_Type.h"
#include "Oktra_Value.h"
#include "P_OktraDecoder.h"
#include "P_Oktra_Arguments.h"

namespace Oktra::Python::ContainerValues {

// Comparing the pointers first settles the usual case cheaply. When they differ, both must be
// non-null, as each is then dereferenced.
bool sameType(const std::shared_ptr<const Type>& a, const std::shared_ptr<const Type>& b) {
    return a == b || (a->typeCode() == b->typeCode() && a->runtimeId() == b->runtimeId());
}

void raiseInitialValueType(const Type& expected, const Type& given) {
    PyObject* text = newReadableText("expect type " + expected.representation() + " for initial_value, got " +
                                     given.representation());
    // PyErr_SetObject takes its own reference, so text is released afterwards. If the text could
    // not be made, no TypeError is set here, and the throw below still ends the call.
    if (text != nullptr) {
        PyErr_SetObject(PyExc_TypeError, text);
        Py_DECREF(text);
    }
    throwPythonError();
}

std::shared_ptr<Value> decodeInitialValue(const ClassSpec& spec, PyObject* object,
                                          const std::shared_ptr<const Type>& type, bool packVector) {
    // The class name is what follows the last dot: "pyoktra.X" gives the path "P_Oktra_X.tp_new",
    // and a name without a dot is used whole.
    const char* dot = std::strrchr(spec.name, '.');
    P_OktraDecoder decoder(std::string("P_Oktra_") + (dot != nullptr ? dot + 1 : spec.name) + ".tp_new");
    if (packVector) decoder.packOuterVector();
    return decoder.decode(object, type);
}

PyObject* stopIteration() {
    PyErr_SetNone(PyExc_StopIteration);
    return nullptr;
}

PyObject* sizeChanged(const char* text) {
    PyErr_SetString(PyExc_RuntimeError, text);
    return nullptr;
}

PyObject* none() {
    Py_RETURN_NONE;
}

}  // namespace Oktra::Python::ContainerValues
