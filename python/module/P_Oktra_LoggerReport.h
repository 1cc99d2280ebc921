#pragma once
// pyoktra.LoggerReport: a logger that collects its messages, read back with `messages()`.

#include "P_Oktra_Object.h"

namespace Oktra {
class LoggerReport;
}

namespace Oktra::Python {

struct P_Oktra_LoggerReport : SharedClass<P_Oktra_LoggerReport, LoggerReport> {
    static const ClassSpec spec;
    static PyObject* construct(PyObject* args, PyObject* kwargs);
};

}  // namespace Oktra::Python
