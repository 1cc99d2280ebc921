/*
 * Gives Python read access to a loaded commit by wrapping its header and, when it has one, its
 * program.
 */
#include "P_Oktra_Commit.h"

#include "Oktra_Commit.h"
#include "Oktra_ValueProgram.h"
#include "P_Oktra_CommitHeader.h"
#include "P_Oktra_ValueProgram.h"

namespace Oktra::Python {

namespace {

PyObject* program(PyObject* self) {
    const auto& program = P_Oktra_Commit::get(self).program();
    // A null pointer means the commit has no program to show; the caller gets None instead of an
    // exception and should test for it.
    if (program == nullptr) Py_RETURN_NONE;
    return P_Oktra_ValueProgram::wrap(program);
}

const auto methods = methodTable(method<commitHeaderOf<P_Oktra_Commit>, "header($self)\n--\n\nReturn the header.">(),
                                 method<program, "program($self)\n--\n\nReturn the program or None">());

}  // namespace

const ClassSpec P_Oktra_Commit::spec = {
    "pyoktra.Commit",
    "A class used to represent a commit.\n\nNote: Not directly instantiable.\n",
    methods.data(),
};

bool registerCommit(PyObject* module) {
    return P_Oktra_Commit::registerType(module);
}

}  // namespace Oktra::Python
