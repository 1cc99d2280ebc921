/*
 * Shows Python how one document came by its value: which attachment and key were traced, what
 * value resulted, and which programs were replayed. Each reader wraps one part of the shared
 * trace, and programs leads on to the per-commit records with their own headers and opcode traces.
 */
#include "P_Oktra_CommitStateTrace.h"

#include "Oktra_Attachment.h"
#include "Oktra_CommitStateTrace.h"
#include "Oktra_ValueKey.h"
#include "Oktra_ValueOptional.h"
#include "P_OktraWrapList.h"
#include "P_OktraWrapping.h"
#include "P_Oktra_Attachment.h"
#include "P_Oktra_CommitStateTraceProgram.h"

namespace Oktra::Python {

namespace {

using Self = P_Oktra_CommitStateTrace;

PyObject* attachment(PyObject* self) {
    return P_Oktra_Attachment::wrap(Self::get(self).attachment());
}
PyObject* key(PyObject* self) {
    // The new pointer converts the key to the general value type that wrapValue takes; it shares
    // ownership with the trace, so the wrapped key may outlive it.
    return wrapValue(std::shared_ptr<Value>(Self::get(self).key()));
}
// Always the optional's wrapper, never its Python form: an empty one says the document is absent.
PyObject* value(PyObject* self) {
    return wrapValue(std::shared_ptr<Value>(Self::get(self).value()));
}
// The list keeps the order of the trace, so the last entry is the latest program replayed.
PyObject* programs(PyObject* self) {
    return wrapList(Self::get(self).programs(), [](const std::shared_ptr<const CommitStateTraceProgram>& program) {
        return P_Oktra_CommitStateTraceProgram::wrap(program);
    });
}

const auto methods = methodTable(method<attachment, "attachment($self)\n--\n\nReturn the attachment.">(),
                                 method<key, "key($self)\n--\n\nReturn the key.">(),
                                 method<value, "value($self)\n--\n\nReturn the value.">(),
                                 method<programs, "programs($self)\n--\n\nReturn the list of programs.">());

}  // namespace

const ClassSpec P_Oktra_CommitStateTrace::spec = {
    "pyoktra.CommitStateTrace",
    "A class used to represent traced opcode.\n\nNote: Not directly instantiable.\n",
    methods.data(),
};

bool registerCommitStateTrace(PyObject* module) {
    return P_Oktra_CommitStateTrace::registerType(module);
}

}  // namespace Oktra::Python
