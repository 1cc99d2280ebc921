/*
 * Lets Python ask a commit state or a mutable state for the trace of the value under one
 * attachment and key. The class gives no constructor, so Python gets its objects from other
 * wrappers.
 */
#include "P_Oktra_CommitStateTracing.h"

#include "Oktra_CommitStateTrace.h"
#include "Oktra_ValueKey.h"
#include "P_Oktra_Attachment.h"
#include "P_Oktra_CommitStateTrace.h"
#include "P_Oktra_ValueKey.h"

namespace Oktra::Python {

namespace {

using Self = P_Oktra_CommitStateTracing;

PyObject* trace(PyObject* self, Instance<P_Oktra_Attachment> attachment, Instance<P_Oktra_ValueKey> key) {
    // Attachment and key go in as shared pointers, so the trace can keep them after the Python
    // arguments are gone.
    return P_Oktra_CommitStateTrace::wrap(Self::get(self).trace(attachment.shared(), key.shared()));
}

const auto methods =
    methodTable(method<trace,
                       "trace($self, attachment, key)\n--\n\nReturn an CommitStateTrace associated with the key in "
                       "the\nattachment.">());

}  // namespace

const ClassSpec P_Oktra_CommitStateTracing::spec = {
    "pyoktra.CommitStateTracing",
    "An interface used to trace a value (aka document).\n\nNote: Not directly instantiable.\n",
    methods.data(),
};

bool registerCommitStateTracing(PyObject* module) {
    return P_Oktra_CommitStateTracing::registerType(module);
}

}  // namespace Oktra::Python
