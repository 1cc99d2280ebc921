#pragma once
// pyoktra.LoggerNull: a logger that drops every message.

#include "P_Oktra_Object.h"

namespace Oktra {
class LoggerNull;
}

namespace Oktra::Python {

struct P_Oktra_LoggerNull : SharedClass<P_Oktra_LoggerNull, LoggerNull> {
    static const ClassSpec spec;
    static PyObject* construct(PyObject* args, PyObject* kwargs);
};

}  // namespace Oktra::Python
