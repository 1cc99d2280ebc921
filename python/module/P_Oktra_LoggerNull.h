#pragma once
// pyoktra.LoggerNull: A class used to discard messages.

#include "Oktra_LoggerNull.h"
#include "P_Oktra_Object.h"

namespace Oktra::Python {

struct P_Oktra_LoggerNull : SharedClass<P_Oktra_LoggerNull, LoggerNull> {
    static const ClassSpec spec;
    static PyObject* construct(PyObject* args, PyObject* kwargs);
};

}  // namespace Oktra::Python
