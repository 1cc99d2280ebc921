/*
 * Binds the message-discarding logger to Python, with the constructor and `logging()` accessor
 * common to the logger classes. It can be handed over wherever a Logging is expected but no output
 * is wanted.
 */
#include "P_Oktra_LoggerNull.h"

#include "Oktra_LoggerNull.h"
#include "P_Oktra_Logging.h"

namespace Oktra::Python {

namespace {

const auto methods = methodTable(method<loggingInterface<P_Oktra_LoggerNull>, loggingInterfaceDoc>());

constexpr MethodText classDoc = "LoggerNull(level=0)\n--\n\nA class used to discard messages.";

}  // namespace

// `spec` keeps pointers to `classDoc` and `methods`, so both need static storage.
const ClassSpec P_Oktra_LoggerNull::spec = {
    "pyoktra.LoggerNull",
    classDoc.text,
    methods.data(),
};

PyObject* P_Oktra_LoggerNull::construct(PyObject* args, PyObject* kwargs) {
    return constructLogger<P_Oktra_LoggerNull, LoggerNull, classDoc>(args, kwargs);
}

bool registerLoggerNull(PyObject* module) {
    return P_Oktra_LoggerNull::registerType(module);
}

}  // namespace Oktra::Python
