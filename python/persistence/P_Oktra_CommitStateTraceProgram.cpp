/*
 * Pairs one replayed program with the commit it came from. Python reaches it through the programs
 * of a document's trace, then reads the commit's header, which may be None, and the trace of the
 * opcodes that ran.
 */
#include "P_Oktra_CommitStateTraceProgram.h"

#include "Oktra_Commit.h"
#include "Oktra_CommitStateTrace.h"
#include "Oktra_ValueProcessorTrace.h"
#include "P_Oktra_CommitHeader.h"
#include "P_Oktra_ValueProcessorTrace.h"

namespace Oktra::Python {

namespace {

using Self = P_Oktra_CommitStateTraceProgram;

PyObject* header(PyObject* self) {
    // A program can be without a commit header, so callers must expect None here; the test keeps a
    // null pointer from being wrapped as a header.
    const auto& commitHeader = Self::get(self).header();
    if (!commitHeader) Py_RETURN_NONE;
    return P_Oktra_CommitHeader::wrap(commitHeader);
}
PyObject* trace(PyObject* self) {
    return P_Oktra_ValueProcessorTrace::wrap(Self::get(self).trace());
}

const auto methods = methodTable(method<header, "header($self)\n--\n\nReturn the commit header or None.">(),
                                 method<trace, "trace($self)\n--\n\nReturn the trace.">());

}  // namespace

const ClassSpec P_Oktra_CommitStateTraceProgram::spec = {
    "pyoktra.CommitStateTraceProgram",
    "A class used to represent traced opcode.\n\nNote: Not directly instantiable.\n",
    methods.data(),
};

bool registerCommitStateTraceProgram(PyObject* module) {
    return P_Oktra_CommitStateTraceProgram::registerType(module);
}

}  // namespace Oktra::Python
