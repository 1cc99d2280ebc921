/*
 * Shows Python the codec name, the definitions digest and the commit data that one database hands
 * over for a synchronization. The three methods only read, each converting one value of the shared
 * object behind the wrapper.
 */
#include "P_Oktra_CommitSyncData.h"

#include "Oktra_Commit.h"
#include "P_OktraEncoder.h"
#include "P_Oktra_CommitData.h"

namespace Oktra::Python {

namespace {

// The const reference keeps the bindings from changing data that other holders may share.
const CommitSyncData& syncData(PyObject* self) {
    return P_Oktra_CommitSyncData::get(self);
}

PyObject* codecName(PyObject* self) {
    return P_OktraEncoder::encodeString(syncData(self).codecName());
}
PyObject* definitionsHexDigest(PyObject* self) {
    return P_OktraEncoder::encodeString(syncData(self).definitionsHexDigest());
}
PyObject* commitDatas(PyObject* self) {
    return wrapCommitDatas(syncData(self).commitDatas());
}

// The published signatures name no receiver.
const auto methods = methodTable(
    method<codecName, "codec_name()\n--\n\nReturn the name of the codec.">(),
    method<definitionsHexDigest, "definitions_hexdigest()\n--\n\nReturn the hexdigest of the definitions.">(),
    method<commitDatas, "commit_datas()\n--\n\nReturn the list of CommitData.">());

}  // namespace

// No constructor is given, so Python gets these objects from other calls only.
const ClassSpec P_Oktra_CommitSyncData::spec = {
    "pyoktra.CommitSyncData",
    "A class used to represent data exchanged during the synchronization of two\ndatabases.\n\n"
    "Note: Not directly instantiable.\n",
    methods.data(),
};

bool registerCommitSyncData(PyObject* module) {
    return P_Oktra_CommitSyncData::registerType(module);
}

}  // namespace Oktra::Python
