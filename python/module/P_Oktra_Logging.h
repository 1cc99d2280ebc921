#pragma once
// pyoktra.Logging: any runtime Logging, as handed out by the loggers' `logging()` or made over
// a Python object by `Logging.create`; and what the four logger classes share.

#include "Oktra_Logging.h"
#include "P_Oktra_Arguments.h"
#include "P_Oktra_Object.h"

namespace Oktra::Python {

struct P_Oktra_Logging : SharedClass<P_Oktra_Logging, Logging> {
    static const ClassSpec spec;
    static void attachConstants(PyTypeObject* type);
};

// The constructor `Class(level=0)` of a logger class: a new runtime logger of that minimum level.
template <class Class, class Runtime>
PyObject* constructLogger(PyObject* args, PyObject* kwargs) {
    static const char* const keywords[] = {"level", nullptr};
    unsigned char level = 0;
    if (!parseArguments(args, kwargs, "|b", keywords, &level)) return nullptr;
    return Class::wrap(Runtime::make(level));
}

// `logging()` of a logger class: a pyoktra.Logging sharing the object's runtime logger.
template <class Class>
PyObject* loggingInterface(PyObject* self) {
    return P_Oktra_Logging::wrap(Class::shared(self));
}

inline constexpr const char* loggingInterfaceDoc = "logging($self)\n--\n\nReturn the Logging interface.";

}  // namespace Oktra::Python
