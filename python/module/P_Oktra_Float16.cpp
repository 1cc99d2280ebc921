#include "P_Oktra_Float16.h"

#include "Oktra_Float16.h"
#include "P_Oktra_Arguments.h"

namespace Oktra::Python {

namespace {

// "f" rounds to single precision first: beyond its range the value is already an infinity.
PyObject* fromFloat(float value) {
    return PyLong_FromUnsignedLong(float16FromFloat(value));
}

// "H" takes the int modulo 65536, without a range check.
PyObject* toFloat(unsigned short pattern) {
    return PyFloat_FromDouble(floatFromFloat16(pattern));
}

const auto methods =
    methodTable(staticMethod<fromFloat, "from_float(v)\n--\n\nReturn the float16 as an unsigned int.">(),
                staticMethod<toFloat,
                             "to_float(v)\n--\n\nReturn the float from an unsigned int representing a float16 "
                             "storage.">());

}  // namespace

const ClassSpec P_Oktra_Float16::spec = {
    "pyoktra.Float16",
    "A class used to handle float16 representation.\n\nNote: Not directly instantiable.",
    methods.data(),
};

bool registerFloat16(PyObject* module) {
    return P_Oktra_Float16::registerType(module);
}

}  // namespace Oktra::Python
