/*
 * Gives Python read access to one commit as the evaluation of a state sees it: each reader takes
 * the shared action behind self, fetches one part of it and encodes or wraps the result. The
 * method table feeds the class spec, and registerCommitEvalAction registers the type on the
 * module.
 */
#include "P_Oktra_CommitEvalAction.h"

#include "Oktra_Commit.h"
#include "Oktra_ValueProgram.h"
#include "P_OktraEncoder.h"
#include "P_Oktra_CommitHeader.h"
#include "P_Oktra_ValueProgram.h"

namespace Oktra::Python {

namespace {

using Self = P_Oktra_CommitEvalAction;

PyObject* enabled(PyObject* self) {
    return P_OktraEncoder::encodeBool(Self::get(self).enabled());
}
PyObject* program(PyObject* self) {
    return P_Oktra_ValueProgram::wrap(Self::get(self).program());
}

const auto methods =
    methodTable(method<enabled, "enabled($self)\n--\n\nReturn True if the commit is enabled.">(),
                method<commitHeaderOf<Self>, "header($self)\n--\n\nReturn the header of the commit.">(),
                method<program, "program($self)\n--\n\nReturn the program.">());

}  // namespace

// The spec takes a pointer from methods.data(), so the table must stay above it: statics of one
// file are initialised in the order of their definitions.
const ClassSpec P_Oktra_CommitEvalAction::spec = {
    "pyoktra.CommitEvalAction",
    "A class used by the evaluator to reconstruct a value by executing mutation\nopcodes.\n\n"
    "Note: Not directly instantiable.\n",
    methods.data(),
};

bool registerCommitEvalAction(PyObject* module) {
    return P_Oktra_CommitEvalAction::registerType(module);
}

}  // namespace Oktra::Python
