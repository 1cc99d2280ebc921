#pragma once
// pyoktra.LoggerPrint: A class used to display a message on the Python stdout.

#include "P_OktraLoggerPrint.h"
#include "P_Oktra_Object.h"

namespace Oktra::Python {

struct P_Oktra_LoggerPrint : SharedClass<P_Oktra_LoggerPrint, P_OktraLoggerPrint> {
    static const ClassSpec spec;
    static PyObject* construct(PyObject* args, PyObject* kwargs);
};

}  // namespace Oktra::Python
