#include "P_Oktra_LoggerConsole.h"

#include "Oktra_LoggerConsole.h"
#include "P_Oktra_Logging.h"

namespace Oktra::Python {

namespace {

PyMethodDef methods[] = {
    method<loggingInterface<P_Oktra_LoggerConsole>>("logging", loggingInterfaceDoc),
    methodsEnd,
};

}  // namespace

const ClassSpec P_Oktra_LoggerConsole::spec = {
    "pyoktra.LoggerConsole",
    "LoggerConsole(level=0)\n--\n\nA class used to display a message on the console.",
    methods,
};

PyObject* P_Oktra_LoggerConsole::construct(PyObject* args, PyObject* kwargs) {
    return constructLogger<P_Oktra_LoggerConsole, LoggerConsole>(args, kwargs);
}

}  // namespace Oktra::Python
