#pragma once
// pyoktra.LoggerPrint: a logger that prints through Python's built-in print.

#include "P_Oktra_Object.h"

namespace Oktra::Python {

class P_OktraLoggerPrint;

struct P_Oktra_LoggerPrint : SharedClass<P_Oktra_LoggerPrint, P_OktraLoggerPrint> {
    static const ClassSpec spec;
    static PyObject* construct(PyObject* args, PyObject* kwargs);
};

}  // namespace Oktra::Python
