/*
 * Binds the console logger to Python. The class itself offers construction and `logging()`;
 * messages are sent through the Logging object that `logging()` returns, which shares the same
 * native logger.
 */
#include "P_Oktra_LoggerConsole.h"

#include "Oktra_LoggerConsole.h"
#include "P_Oktra_Logging.h"

namespace Oktra::Python {

namespace {

const auto methods = methodTable(method<loggingInterface<P_Oktra_LoggerConsole>, loggingInterfaceDoc>());

// Also a template argument of `constructLogger`, so changing this signature line affects the
// constructor and not just the help text.
constexpr MethodText classDoc = "LoggerConsole(level=0)\n--\n\nA class used to display a message on the console.";

}  // namespace

const ClassSpec P_Oktra_LoggerConsole::spec = {
    "pyoktra.LoggerConsole",
    classDoc.text,
    methods.data(),
};

PyObject* P_Oktra_LoggerConsole::construct(PyObject* args, PyObject* kwargs) {
    return constructLogger<P_Oktra_LoggerConsole, LoggerConsole, classDoc>(args, kwargs);
}

bool registerLoggerConsole(PyObject* module) {
    return P_Oktra_LoggerConsole::registerType(module);
}

}  // namespace Oktra::Python
