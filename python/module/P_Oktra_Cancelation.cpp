/*
 * Exposes a runtime cancelation flag to Python. Construction makes a fresh flag, and the two
 * methods set and read it through the shared runtime object.
 */
#include "P_Oktra_Cancelation.h"

#include "Oktra_Cancelation.h"

namespace Oktra::Python {

namespace {

PyObject* cancel(PyObject* self) {
    P_Oktra_Cancelation::get(self).cancel();
    Py_RETURN_NONE;
}

PyObject* requested(PyObject* self) {
    return PyBool_FromLong(P_Oktra_Cancelation::get(self).requested());
}

const auto methods =
    methodTable(method<cancel, "cancel($self)\n--\n\nrequest a cancelation.">(),
                method<requested, "requested($self)\n--\n\nReturn True if a cancelation is requested.">());

}  // namespace

// Holds only a pointer into `methods`, so that table must stay at namespace scope and be defined
// above it.
const ClassSpec P_Oktra_Cancelation::spec = {
    "pyoktra.Cancelation",
    "Cancelation()\n--\n\nA class used to request a cancelation.",
    methods.data(),
};

// Takes no arguments; any given are ignored.
PyObject* P_Oktra_Cancelation::construct(PyObject*, PyObject*) {
    // Each construction makes its own flag, so canceling one object leaves the others untouched.
    return wrap(Cancelation::make());
}

bool registerCancelation(PyObject* module) {
    return P_Oktra_Cancelation::registerType(module);
}

}  // namespace Oktra::Python
