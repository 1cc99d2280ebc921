/*
 * Turns the fields of a commit header into plain Python values, one per call. The readers go
 * through one helper that unwraps self, then hand the field to the encoder that fits its type; no
 * header is copied or changed on the way.
 */
#include "P_Oktra_CommitHeader.h"

#include "Oktra_EnumNames.h"

#include "Oktra_Commit.h"
#include "P_OktraEncoder.h"

namespace Oktra::Python {

namespace {

// The reference points into the header that self holds, so it is good for as long as self is alive
// and must not be kept beyond the call.
const CommitHeader& header(PyObject* self) {
    return P_Oktra_CommitHeader::get(self);
}

PyObject* commitId(PyObject* self) {
    return P_OktraEncoder::encodeCommitId(header(self).commitId());
}
PyObject* parentCommitId(PyObject* self) {
    return P_OktraEncoder::encodeCommitId(header(self).parentId());
}
PyObject* timestamp(PyObject* self) {
    return P_OktraEncoder::encodeDouble(header(self).timestamp());
}
PyObject* label(PyObject* self) {
    return P_OktraEncoder::encodeString(header(self).label());
}
// The type goes out as a name, not a number: commitTypeName maps the enum to the text, so scripts
// compare strings such as 'Merge'.
PyObject* commitType(PyObject* self) {
    return P_OktraEncoder::encodeString(commitTypeName(header(self).type()));
}
PyObject* targetCommitId(PyObject* self) {
    return P_OktraEncoder::encodeCommitId(header(self).targetId());
}

const auto methods = methodTable(
    method<commitId, "commit_id($self)\n--\n\nReturn the commit_id of the commit.">(),
    method<parentCommitId, "parent_commit_id($self)\n--\n\nReturn the commit_id of the parent commit.">(),
    method<timestamp, "timestamp($self)\n--\n\nReturn the timestamp.">(),
    method<label, "label($self)\n--\n\nReturn the label.">(),
    method<commitType, "commit_type($self)\n--\n\nReturn the type ('Mutations', 'Disable', 'Enable' or 'Merge').">(),
    method<targetCommitId, "target_commit_id($self)\n--\n\nReturn the commit_id of the target commit.">());

}  // namespace

const ClassSpec P_Oktra_CommitHeader::spec = {
    "pyoktra.CommitHeader",
    "A class used to represent the header of a commit.\n\nNote: Not directly instantiable.\n",
    methods.data(),
};

bool registerCommitHeader(PyObject* module) {
    return P_Oktra_CommitHeader::registerType(module);
}

}  // namespace Oktra::Python
