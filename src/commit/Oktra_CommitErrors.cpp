/*
 * Turns failures of the commit database, the store, the undo stack and the remote link into Error
 * values. Each builder formats the ids or places it is given into one sentence and hands it to
 * Error with the caller's component, a domain and a numeric code. Nothing is thrown or kept here:
 * the caller gets the Error by value and decides what to do with it.
 */
#include "Oktra_CommitErrors.h"

#include "Oktra_BlobId.h"
#include "Oktra_CommitId.h"
#include "Oktra_Constants.h"
#include "Oktra_UUId.h"

namespace Oktra {

namespace CommitErrors {
Error missingCommit(const std::string& component, const CommitId& commitId) {
    return Error(component, Domains::CommitErrors, 0, "Missing commit " + commitId.encoded() + ".");
}
Error missingHeaderForCommit(const std::string& component, const CommitId& commitId) {
    return Error(component, Domains::CommitErrors, 1, "Missing header for commit " + commitId.encoded() + ".");
}
Error missingDataForCommit(const std::string& component, const CommitId& commitId) {
    return Error(component, Domains::CommitErrors, 2, "Missing data for commit " + commitId.encoded() + ".");
}
// The text does not say which of the two ids is the ancestor, so a caller that knows has to report
// it separately.
Error notMergeable(const std::string& component, const CommitId& parentId, const CommitId& targetId) {
    return Error(component, Domains::CommitErrors, 2,
                 "commit " + parentId.encoded() + " and " + targetId.encoded() +
                     " is not mergeable (one is the ancestor of the other).");
}
// Both ids have the same type, so swapped arguments compile silently and the message would then
// present the recomputed id as the expected one.
Error corruptedCommitData(const std::string& component, const CommitId& requested, const CommitId& recomputed) {
    return Error(component, Domains::CommitErrors, 3,
                 "Corrupted Commit data, expect " + requested.encoded() + ", got " + recomputed.encoded());
}
Error cycle(const std::string& component, const CommitId& commitId) {
    return Error(component, Domains::CommitErrors, 4,
                 "the commit graph has a cycle through " + commitId.encoded() + ".");
}
Error notAHead(const std::string& component, const CommitId& commitId) {
    return Error(component, Domains::CommitErrors, 11, commitId.encoded() + " is not a head.");
}
// Blob ids are written with representation(), where commit ids use encoded().
Error missingBlob(const std::string& component, const BlobId& blobId) {
    return Error(component, Domains::CommitErrors, 20, "Missing blob " + blobId.representation() + ".");
}
Error packSizeTooSmall(const std::string& component, const std::string& location) {
    return Error(component, Domains::CommitErrors, 40,
                 "the size of packed blobs must be at least 1 [" + location + "].");
}
// `what` lands in the middle of the sentence, so pass a noun phrase without a final period: "an
// empty id" with location "read" gives "the peer sent an empty id [read]."
Error malformedPeerRecord(const std::string& component, const std::string& location, const std::string& what) {
    return Error(component, Domains::CommitErrors, 41, "the peer sent " + what + " [" + location + "].");
}
Error definitionsMismatch(const std::string& component) {
    return Error(component, Domains::CommitErrors, 30,
                 "The Definitions used by the state is not the Database Definitions.");
}
}  // namespace CommitErrors

namespace CommitStoreErrors {
// Codes start again at 0 in this domain, as in the ones below, so code 0 alone does not identify
// an error: compare the domain as well.
Error noDatabase(const std::string& component, const std::string& where) {
    return Error(component, Domains::CommitStoreErrors, 0, "No database specified [" + where + "].");
}
Error noState(const std::string& component, const std::string& where) {
    return Error(component, Domains::CommitStoreErrors, 1, "No state specified [" + where + "].");
}
}  // namespace CommitStoreErrors

namespace CommitUndoStackErrors {
Error nothingToUndo(const std::string& component) {
    return Error(component, Domains::CommitUndoStackErrors, 0, "Nothing to undo");
}
Error nothingToRedo(const std::string& component) {
    return Error(component, Domains::CommitUndoStackErrors, 1, "Nothing to redo");
}
}  // namespace CommitUndoStackErrors

namespace SQLiteCommitErrors {
// Location and path are both strings, and the message prints them in the reverse of their argument
// order: path first, location last in brackets. A swapped call compiles and only the text shows
// it.
Error schemaNotCompatible(const std::string& component, const std::string& location, const std::string& path) {
    return Error(component, Domains::SQLiteCommitErrors, 0,
                 "The SQL schema of " + path + " is not compatible with commit [" + location + "].");
}
// The claimed id comes before the computed one, here and in blobIdMismatch; the compiler cannot
// catch an exchange.
Error idMismatch(const std::string& component, const std::string& location, const CommitId& claimed,
                 const CommitId& computed) {
    return Error(
        component, Domains::SQLiteCommitErrors, 1,
        "the commit data of " + claimed.encoded() + " is the data of " + computed.encoded() + " [" + location + "].");
}
}  // namespace SQLiteCommitErrors

namespace CommitDatabasingErrors {
Error connectionClosed(const std::string& component) {
    return Error(component, Domains::CommitDatabasingErrors, 0, "The connection to the server is closed.");
}
Error blobIdMismatch(const std::string& component, const std::string& location, const BlobId& claimed,
                     const BlobId& computed) {
    return Error(component, Domains::CommitDatabasingErrors, 1,
                 "the bytes sent as blob " + claimed.representation() + " are the bytes of blob " +
                     computed.representation() + " [" + location + "].");
}
// The stream id is printed in its braced form, which sets it apart from the blob id later in the
// same sentence.
Error unverifiableStream(const std::string& component, const std::string& location, const UUId& streamId,
                         const BlobId& blobId) {
    return Error(component, Domains::CommitDatabasingErrors, 2,
                 "the bytes of the blob stream " + streamId.bracedRepresentation() +
                     " did not all pass this connection in order: nothing is stored under " + blobId.representation() +
                     " [" + location + "].");
}
// The row id is printed in decimal as received, so a negative one shows its minus sign.
Error unannouncedRow(const std::string& component, const std::string& location, int64_t rowId) {
    return Error(
        component, Domains::CommitDatabasingErrors, 3,
        "the row " + std::to_string(rowId) + " is no row of a blob info this connection answered [" + location + "].");
}
}  // namespace CommitDatabasingErrors

}  // namespace Oktra
