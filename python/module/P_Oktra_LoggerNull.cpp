#include "P_Oktra_LoggerNull.h"

#include "Oktra_LoggerNull.h"
#include "P_Oktra_Logging.h"

namespace Oktra::Python {

namespace {

PyMethodDef methods[] = {
    method<loggingInterface<P_Oktra_LoggerNull>>("logging", loggingInterfaceDoc),
    methodsEnd,
};

}  // namespace

const ClassSpec P_Oktra_LoggerNull::spec = {
    "pyoktra.LoggerNull",
    "LoggerNull(level=0)\n--\n\nA class used to discard messages.",
    methods,
};

PyObject* P_Oktra_LoggerNull::construct(PyObject* args, PyObject* kwargs) {
    return constructLogger<P_Oktra_LoggerNull, LoggerNull>(args, kwargs);
}

}  // namespace Oktra::Python
