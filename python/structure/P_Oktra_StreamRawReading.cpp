#include "P_Oktra_StreamRawReading.h"

#include "Oktra_StreamRawReading.h"

namespace Oktra::Python {

namespace {

// A handle only: the readers made over it read.
const PyMethodDef methods[] = {methodsEnd};

}  // namespace

const ClassSpec P_Oktra_StreamRawReading::spec = {
    "pyoktra.StreamRawReading",
    "An interface used to read data.\n\nNote: Not directly instantiable.",
    methods,
};

bool registerStreamRawReading(PyObject* module) {
    return P_Oktra_StreamRawReading::registerType(module);
}

}  // namespace Oktra::Python
