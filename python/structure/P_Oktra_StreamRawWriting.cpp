#include "P_Oktra_StreamRawWriting.h"

#include "Oktra_StreamRawWriting.h"

namespace Oktra::Python {

namespace {

// A handle only: the writers made over it write.
const PyMethodDef methods[] = {methodsEnd};

}  // namespace

const ClassSpec P_Oktra_StreamRawWriting::spec = {
    "pyoktra.StreamRawWriting",
    "An interface to write data.\n\nNote: Not directly instantiable.",
    methods,
};

bool registerStreamRawWriting(PyObject* module) {
    return P_Oktra_StreamRawWriting::registerType(module);
}

}  // namespace Oktra::Python
