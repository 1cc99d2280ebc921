#pragma once
// pyoktra.LoggerConsole: a logger writing each message as one line on standard output.

#include "P_Oktra_Object.h"

namespace Oktra {
class LoggerConsole;
}

namespace Oktra::Python {

struct P_Oktra_LoggerConsole : SharedClass<P_Oktra_LoggerConsole, LoggerConsole> {
    static const ClassSpec spec;
    static PyObject* construct(PyObject* args, PyObject* kwargs);
};

}  // namespace Oktra::Python
