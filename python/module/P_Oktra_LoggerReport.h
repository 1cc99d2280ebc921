#pragma once
// pyoktra.LoggerReport: A class used to collect messages.

#include "Oktra_LoggerReport.h"
#include "P_Oktra_Object.h"

namespace Oktra::Python {

struct P_Oktra_LoggerReport : SharedClass<P_Oktra_LoggerReport, LoggerReport> {
    static const ClassSpec spec;
    static PyObject* construct(PyObject* args, PyObject* kwargs);
};

}  // namespace Oktra::Python
