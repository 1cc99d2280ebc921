#include "P_Oktra_Float16.h"

#include "Oktra_Float16.h"
#include "P_Oktra_Arguments.h"

namespace Oktra::Python {

namespace {

// "f" rounds to single precision first: beyond its range the value is already an infinity.
PyObject* fromFloat(PyObject* args, PyObject* kwargs) {
    static const char* const keywords[] = {"v", nullptr};
    float value = 0;
    if (!parseArguments(args, kwargs, "f", keywords, &value)) return nullptr;
    return PyLong_FromUnsignedLong(float16FromFloat(value));
}

// "H" takes the int modulo 65536, without a range check.
PyObject* toFloat(PyObject* args, PyObject* kwargs) {
    static const char* const keywords[] = {"v", nullptr};
    unsigned short pattern = 0;
    if (!parseArguments(args, kwargs, "H", keywords, &pattern)) return nullptr;
    return PyFloat_FromDouble(floatFromFloat16(pattern));
}

PyMethodDef methods[] = {
    staticMethod<fromFloat>("from_float", "from_float(v)\n--\n\nReturn the float16 as an unsigned int."),
    staticMethod<toFloat>("to_float",
                          "to_float(v)\n--\n\nReturn the float from an unsigned int representing a float16 "
                          "storage."),
    methodsEnd,
};

}  // namespace

const ClassSpec P_Oktra_Float16::spec = {
    "pyoktra.Float16",
    "A class used to handle float16 representation.\n\nNote: Not directly instantiable.",
    methods,
};

}  // namespace Oktra::Python
