#pragma once
// pyoktra.LoggerConsole: A class used to display a message on the console.

#include "Oktra_LoggerConsole.h"
#include "P_Oktra_Object.h"

namespace Oktra::Python {

struct P_Oktra_LoggerConsole : SharedClass<P_Oktra_LoggerConsole, LoggerConsole> {
    static const ClassSpec spec;
    static PyObject* construct(PyObject* args, PyObject* kwargs);
};

}  // namespace Oktra::Python
