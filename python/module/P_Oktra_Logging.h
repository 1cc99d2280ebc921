#pragma once
// pyoktra.Logging: any runtime Logging, as handed out by the loggers' `logging()` or made over
// a Python object by `Logging.create`; and what the four logger classes share.

#include "Oktra_Logging.h"
#include "P_Oktra_Arguments.h"
#include "P_Oktra_Object.h"

namespace Oktra::Python {

struct P_Oktra_Logging : SharedClass<P_Oktra_Logging, Logging> {
    static const ClassSpec spec;
    static bool attachConstants(PyTypeObject* type);
    // A Logging made over a Python object holds that object: the cycle collector sees it.
    static int traversePython(PyObject* self, visitproc visit, void* arg);
    static void clearPython(PyObject* self);
};

// The constructor `Class(level=0)` of a logger class, as its signature line `ClassDoc` says: a
// new runtime logger of that minimum level.
template <class Class, class Runtime, MethodText ClassDoc>
PyObject* constructLogger(PyObject* args, PyObject* kwargs) {
    return parseConstructorArguments<ClassDoc, unsigned char>(
        args, kwargs, [](unsigned char level) { return Class::wrap(Runtime::make(level)); });
}

// `logging()` of a logger class: a pyoktra.Logging sharing the object's runtime logger.
template <class Class>
PyObject* loggingInterface(PyObject* self) {
    return P_Oktra_Logging::wrap(Class::shared(self));
}

inline constexpr MethodText loggingInterfaceDoc = "logging($self)\n--\n\nReturn the Logging interface.";

}  // namespace Oktra::Python
