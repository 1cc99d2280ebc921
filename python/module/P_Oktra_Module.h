#pragma once
// The module entry and its class registration table.

#include <Python.h>

namespace Oktra::Python {

// One row per class, in the module's fixed order (OKTRA_PYTHON_CLASSES in P_Oktra_Module.cpp).
// `registerType` is the class's registration function: it creates the class, adds it to the
// module, attaches its constants and enters it in the dispatch tables; it returns false with a
// Python error pending.
struct ClassRegistration {
    const char* name;
    bool (*registerType)(PyObject* module);
};

}  // namespace Oktra::Python
