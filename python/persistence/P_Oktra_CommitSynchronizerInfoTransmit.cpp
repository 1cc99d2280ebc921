/*
 * Gives Python the figures of one direction of a synchronization. Each accessor reads the record
 * held by the Python object; the counts go out as Python integers, the definitions part as a
 * wrapped object of its own. The same class serves both directions and does not tell which one it
 * holds: that depends on whether fetch() or push() of the synchronizer info returned it.
 */
#include "P_Oktra_CommitSynchronizerInfoTransmit.h"

#include "P_OktraEncoder.h"
#include "P_Oktra_DefinitionsExtendInfo.h"

namespace Oktra::Python {

namespace {

using Self = P_Oktra_CommitSynchronizerInfoTransmit;

PyObject* extendInfo(PyObject* self) {
    return P_Oktra_DefinitionsExtendInfo::wrap(Self::get(self).extendInfo);
}
PyObject* commits(PyObject* self) {
    return P_OktraEncoder::encodeUInt64(Self::get(self).commits);
}
PyObject* commitBytes(PyObject* self) {
    return P_OktraEncoder::encodeUInt64(Self::get(self).commitBytes);
}
PyObject* blobs(PyObject* self) {
    return P_OktraEncoder::encodeUInt64(Self::get(self).blobs);
}
PyObject* blobBytes(PyObject* self) {
    return P_OktraEncoder::encodeUInt64(Self::get(self).blobBytes);
}

const auto methods =
    methodTable(method<extendInfo, "extend_info($self)\n--\n\nReturn the information to extend.">(),
                method<commits, "commits($self)\n--\n\nReturn the number of commits fetched.">(),
                method<commitBytes, "commit_bytes($self)\n--\n\nReturn the number of commit bytes fetched.">(),
                method<blobs, "blobs($self)\n--\n\nReturn the number of blobs.">(),
                method<blobBytes, "blob_bytes($self)\n--\n\nReturn the number of bytes for blobs.">());

}  // namespace

// The spec keeps the pointer that methods.data() returns, so the table has to be a static object,
// defined above it.
const ClassSpec P_Oktra_CommitSynchronizerInfoTransmit::spec = {
    "pyoktra.CommitSynchronizerInfoTransmit",
    "A class used to represent statistics of data exchanged during the\nsynchronization of two databases.\n\n"
    "Note: Not directly instantiable.\n",
    methods.data(),
};

bool registerCommitSynchronizerInfoTransmit(PyObject* module) {
    return P_Oktra_CommitSynchronizerInfoTransmit::registerType(module);
}

}  // namespace Oktra::Python
