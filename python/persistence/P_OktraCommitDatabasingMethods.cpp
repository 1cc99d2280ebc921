/*
 * Converts between Python objects and runtime values for the forwarded commit-database methods. On
 * the way in, an Argument specialization's `take` unpacks or decodes what Python passed; on the
 * way out, overload resolution picks the `result` that fits the operation's return type. A bad
 * argument is thrown with the Python error already set, so the operation itself is not reached.
 */
#include "P_OktraCommitDatabasingMethods.h"

#include "Oktra_BlobData.h"
#include "Oktra_Commit.h"
#include "Oktra_CommitErrors.h"
#include "Oktra_Constants.h"
#include "Oktra_ValueCommitId.h"
#include "P_OktraCheckValue.h"
#include "P_OktraEncoder.h"
#include "P_OktraWrapList.h"
#include "P_Oktra_BlobData.h"
#include "P_Oktra_CommitSyncData.h"

namespace Oktra::Python::CommitDatabasingMethods {

const CommitId& Argument<CommitId>::take(const Python& argument) {
    // Returned by reference, not copied: the Python argument must stay alive while the id is in
    // use.
    return P_Oktra_ValueCommitId::get(argument.object).value();
}

std::set<CommitId> Argument<std::set<CommitId>>::take(PyObject* argument) {
    return checkCommitIds(argument);
}

std::vector<std::shared_ptr<const BlobData>> Argument<std::vector<std::shared_ptr<const BlobData>>>::take(
    PyObject* argument) {
    // sharedOfSequence relies on this test. A set is refused here, while a str such as "ab" passes
    // and fails at its first item, as "element at index 0 must be a BlobData, not str".
    if (!PySequence_Check(argument)) {
        PyErr_SetString(PyExc_TypeError, "blob_datas is not a seq");
        throwPythonError();
    }
    return sharedOfSequence<P_Oktra_BlobData>(argument, "a BlobData");
}

PyObject* result(const CommitId& id) {
    return P_OktraEncoder::encodeCommitId(id);
}
PyObject* result(const std::set<CommitId>& ids) {
    return P_OktraEncoder::encodeCommitIdSet(ids);
}
PyObject* result(const std::optional<CommitId>& id) {
    return P_OktraEncoder::encodeOptionalCommitId(id);
}
PyObject* result(const std::shared_ptr<const CommitData>& commitData) {
    if (commitData == nullptr) Py_RETURN_NONE;
    return P_Oktra_CommitData::wrap(commitData);
}
PyObject* result(const std::vector<std::shared_ptr<const CommitData>>& commitDatas) {
    return wrapCommitDatas(commitDatas);
}
PyObject* result(const std::vector<std::shared_ptr<const BlobData>>& blobDatas) {
    return wrapList(blobDatas,
                    [](const std::shared_ptr<const BlobData>& blobData) { return P_Oktra_BlobData::wrap(blobData); });
}
PyObject* result(const std::shared_ptr<const CommitSyncData>& syncData) {
    return P_Oktra_CommitSyncData::wrap(syncData);
}

// Unlike the CommitData overload, this one has no None case; commitHeader passes its header
// through requireHeader before wrapping it.
PyObject* result(const std::shared_ptr<const CommitHeader>& header) {
    return P_Oktra_CommitHeader::wrap(header);
}

std::shared_ptr<const CommitHeader> requireHeader(std::shared_ptr<const CommitHeader> header,
                                                  const CommitId& commitId) {
    // The id is needed only for the error, which names the commit that was asked for.
    if (header == nullptr) throw CommitErrors::missingHeaderForCommit(Components::CommitDatabase, commitId);
    return header;
}

}  // namespace Oktra::Python::CommitDatabasingMethods
