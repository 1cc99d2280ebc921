#include "P_Oktra_LoggerPrint.h"

#include "P_OktraLoggerPrint.h"
#include "P_Oktra_Logging.h"

namespace Oktra::Python {

namespace {

PyMethodDef methods[] = {
    method<loggingInterface<P_Oktra_LoggerPrint>>("logging", loggingInterfaceDoc),
    methodsEnd,
};

}  // namespace

const ClassSpec P_Oktra_LoggerPrint::spec = {
    "pyoktra.LoggerPrint",
    "LoggerPrint(level=0)\n--\n\nA class used to display a message on the Python stdout.",
    methods,
};

PyObject* P_Oktra_LoggerPrint::construct(PyObject* args, PyObject* kwargs) {
    return constructLogger<P_Oktra_LoggerPrint, P_OktraLoggerPrint>(args, kwargs);
}

}  // namespace Oktra::Python
