#pragma once
// The module entry and its class registration table.

#include <Python.h>

namespace Oktra::Python {

// One row per class, in the module's fixed order. `registerType` creates the class, adds it
// to the module and attaches its constants; it returns false with a Python error pending.
struct ClassRegistration {
    const char* name;
    bool (*registerType)(PyObject* module);
};

}  // namespace Oktra::Python
