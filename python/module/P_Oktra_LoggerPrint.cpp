/*
 * Binds to Python the logger that writes to Python's own stdout. Its runtime class belongs to this
 * Python layer and not to the core library, but it is built and shared like the other loggers.
 */
#include "P_Oktra_LoggerPrint.h"

#include "P_OktraLoggerPrint.h"
#include "P_Oktra_Logging.h"

namespace Oktra::Python {

namespace {

const auto methods = methodTable(method<loggingInterface<P_Oktra_LoggerPrint>, loggingInterfaceDoc>());

constexpr MethodText classDoc = "LoggerPrint(level=0)\n--\n\nA class used to display a message on the Python stdout.";

}  // namespace

const ClassSpec P_Oktra_LoggerPrint::spec = {
    "pyoktra.LoggerPrint",
    classDoc.text,
    methods.data(),
};

PyObject* P_Oktra_LoggerPrint::construct(PyObject* args, PyObject* kwargs) {
    // The second template argument is the runtime logger created; the first is the Python class
    // wrapping it.
    return constructLogger<P_Oktra_LoggerPrint, P_OktraLoggerPrint, classDoc>(args, kwargs);
}

bool registerLoggerPrint(PyObject* module) {
    return P_Oktra_LoggerPrint::registerType(module);
}

}  // namespace Oktra::Python
