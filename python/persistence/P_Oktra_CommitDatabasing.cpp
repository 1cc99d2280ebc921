/*
 * Builds the Python methods of the driver interface from the one list of operations that the
 * runtime defines. The list calls OKTRA_PY_COMMIT_ROW for an operation, which picks the macro
 * named after that operation, and that macro yields its table rows or nothing. Most rows forward
 * straight to the C++ member of the same name, and a few go through a function written for the
 * Python form. An operation added to the list does not compile here until it has a macro, even an
 * empty one.
 */
#include "P_Oktra_CommitDatabasing.h"

#include "Oktra_BlobData.h"
#include "Oktra_CommitDatabasing.h"
#include "P_OktraCommitDatabasingMethods.h"

namespace Oktra::Python {

namespace {

using Self = P_Oktra_CommitDatabasing;
namespace Methods = CommitDatabasingMethods;

// The Python method of each operation, in the list's order: the operation as it is (its
// parameters after $self and its text), a row of its own where the Python form differs, nothing
// for the whole-row read by row id, which stays in the runtime, and for the read of every
// commit, which commit_datas serves when given no ids. A name differs from the row's where the
// published one does.
#define OKTRA_PY_ROW(op, name, parameters, text) \
    method<&Methods::Forward<Self, &CommitDatabasing::op>::call, name "($self" parameters ")\n--\n\n" text>(),
#define OKTRA_PY_COMMIT_close(op, name) OKTRA_PY_ROW(op, name, "", "Close the connection.")
#define OKTRA_PY_COMMIT_isClosed(op, name) \
    OKTRA_PY_ROW(op, name, "", "Return True is the connection to the database is closed.")
// The mode is a text with a default on the Python side, so a function of its own takes the place
// of the plain forward.
#define OKTRA_PY_COMMIT_beginTransaction(op, name)                                                   \
    method<&DatabasingMethods::beginTransaction<Self>,                                               \
           "begin_transaction($self, mode='Deferred')\n--\n\nBegin a transaction where the mode is " \
           "'Deferred', 'Immediate' or\n'Exclusive'.">(),
// This ends a database transaction and has nothing to do with adding a commit to the graph, which
// createCommitData does.
#define OKTRA_PY_COMMIT_commit(op, name) OKTRA_PY_ROW(op, name, "", "Commit the transaction.")
#define OKTRA_PY_COMMIT_rollback(op, name) OKTRA_PY_ROW(op, name, "", "Roll back the transaction.")
#define OKTRA_PY_COMMIT_inTransaction(op, name) OKTRA_PY_ROW(op, name, "", "Return True if a transaction is running.")
#define OKTRA_PY_COMMIT_dataVersion(op, name) OKTRA_PY_ROW(op, name, "", "Return the data version.")
#define OKTRA_PY_COMMIT_path(op, name) OKTRA_PY_ROW(op, name, "", "Return the path.")
#define OKTRA_PY_COMMIT_codecName(op, name) OKTRA_PY_ROW(op, name, "", "Return the name of the codec.")
#define OKTRA_PY_COMMIT_uuid(op, name) OKTRA_PY_ROW(op, name, "", "Return the uuid.")
#define OKTRA_PY_COMMIT_documentation(op, name) OKTRA_PY_ROW(op, name, "", "Return the documentation.")
#define OKTRA_PY_COMMIT_definitions(op, name) OKTRA_PY_ROW(op, name, "", "Return the definitions.")
// The published method table shows the digest before the extension, unlike the operation list.
#define OKTRA_PY_COMMIT_extendDefinitions(op, name)                                                             \
    OKTRA_PY_ROW(definitionsHexDigest, "definitions_hexdigest", "", "Return the hexdigest of the definitions.") \
    OKTRA_PY_ROW(op, name, ", other", "Extend the definitions.")
// Empty because the row is already written by extendDefinitions above, and a second one would list
// definitions_hexdigest twice. The macro still has to exist, since the list expands it.
#define OKTRA_PY_COMMIT_definitionsHexDigest(op, name)
#define OKTRA_PY_COMMIT_blobStatistics(op, name) OKTRA_PY_ROW(op, name, "", "Return the statistics for blobs.")
#define OKTRA_PY_COMMIT_blobIds(op, name) OKTRA_PY_ROW(op, name, "", "Return a set of blob_id for all available blobs.")
// The parameter text starts with its own comma because it is joined directly to "($self", which
// here gives "($self, blob_id)".
#define OKTRA_PY_COMMIT_blobInfo(op, name) OKTRA_PY_ROW(op, name, ", blob_id", "Return the information of a blob.")
#define OKTRA_PY_COMMIT_blobInfos(op, name) OKTRA_PY_ROW(op, name, ", blob_ids", "Return a list of BlobInfo.")
#define OKTRA_PY_COMMIT_blob(op, name) OKTRA_PY_ROW(op, name, ", blob_id", "Return a blob or None.")
#define OKTRA_PY_COMMIT_blobRead(op, name)
#define OKTRA_PY_COMMIT_createBlob(op, name) OKTRA_PY_ROW(op, name, ", blob_id, blob_layout, blob", "Create a blob.")
// First step of an upload in pieces. The returned stream id goes to each blob_stream_write and
// then to blob_stream_close: a blob of size 10 sent as pieces of 4, 4 and 2 is written at offsets
// 0, 4 and 8.
#define OKTRA_PY_COMMIT_blobStreamCreate(op, name) \
    OKTRA_PY_ROW(op, name, ", blob_layout, size", "Return the uuid of the stream.")
#define OKTRA_PY_COMMIT_blobStreamWrite(op, name) \
    method<&Methods::blobStreamWrite<Self>,       \
           "blob_stream_write($self, stream_id, blob, offset)\n--\n\nWrite a region of the blob.">(),
// The blob id is asked for only here, so a caller can start sending a blob before it knows the id.
#define OKTRA_PY_COMMIT_blobStreamClose(op, name) OKTRA_PY_ROW(op, name, ", stream_id, blob_id", "Close the stream.")
// Takes the stream id alone, so an upload can be dropped without ever naming a blob id.
#define OKTRA_PY_COMMIT_blobStreamDelete(op, name) OKTRA_PY_ROW(op, name, ", stream_id", "Delete the stream.")
// Starts the other way to write in pieces, where the blob id must be known from the beginning:
// create the blob at its full size, fill it with write_blob at offsets, then call freeze_blob.
#define OKTRA_PY_COMMIT_createZeroBlob(op, name) \
    OKTRA_PY_ROW(op, name, ", blob_id, blob_layout, size", "Return the True if the blob was created.")
#define OKTRA_PY_COMMIT_writeBlob(op, name) \
    method<&Methods::writeBlob<Self>, "write_blob($self, blob_id, blob, offset)\n--\n\nWrite a blob at offset.">(),
#define OKTRA_PY_COMMIT_freezeBlob(op, name) OKTRA_PY_ROW(op, name, ", blob_id", "Return True if the blob was frozen.")
// The size comes before the offset, and a swap of the two integers would go unnoticed:
// read_blob(blob_id, 4, 8) asks for a size of 4 at offset 8.
#define OKTRA_PY_COMMIT_readBlob(op, name)     \
    method<&DatabasingMethods::readBlob<Self>, \
           "read_blob($self, blob_id, size, offset)\n--\n\nReturn the blob at offset.">(),
// Tells a sender what is missing before it calls create_blobs: asked about a, b and c when only b
// is stored, it answers a and c.
#define OKTRA_PY_COMMIT_unknownBlobIds(op, name) \
    OKTRA_PY_ROW(op, name, ", blob_ids", "Return a set of blob_id for all unknown blobId found in blob_ids.")
#define OKTRA_PY_COMMIT_blobDatas(op, name) OKTRA_PY_ROW(op, name, ", blob_ids", "Return a list of BlobData.")
#define OKTRA_PY_COMMIT_createBlobs(op, name) \
    OKTRA_PY_ROW(op, name, ", blob_datas", "Create blobs from a list of BlobDatas and return a set of blob_id.")
// A set has no order; a caller that needs parents before children can load the records and pass
// them to CommitData.sort.
#define OKTRA_PY_COMMIT_commitIds(op, name) OKTRA_PY_ROW(op, name, "", "Return the set of commit_ids.")
#define OKTRA_PY_COMMIT_headCommitIds(op, name) OKTRA_PY_ROW(op, name, "", "Return the set of commit_id for the heads.")
#define OKTRA_PY_COMMIT_childrenCommitIds(op, name) \
    OKTRA_PY_ROW(op, name, ", commit_id", "Return the set of commit_id for the children of the commit.")
#define OKTRA_PY_COMMIT_nephewCommitIds(op, name) \
    OKTRA_PY_ROW(op, name, ", commit_id", "Return the set of commit_id for the nephew of the commit.")
#define OKTRA_PY_COMMIT_firstCommitId(op, name) \
    OKTRA_PY_ROW(op, name, "", "Return the commit_id of the first commit or None.")
// Callers must expect None, as a database without commits has no last one to name.
#define OKTRA_PY_COMMIT_lastCommitId(op, name) \
    OKTRA_PY_ROW(op, name, "", "Return the commit_id of the last commit or None.")
#define OKTRA_PY_COMMIT_commitExists(op, name) \
    OKTRA_PY_ROW(op, name, ", commit_id", "Return True if the commit exists.")
#define OKTRA_PY_COMMIT_commitHeader(op, name)                                                           \
    method<&Methods::commitHeader<Self>,                                                                 \
           "commit_header($self, commit_id)\n--\n\nReturn the header of the commit associated with the " \
           "commit_id.">(),
// A commit that is already present gives False and not an error, so the same records can be sent
// again after an interrupted transfer.
#define OKTRA_PY_COMMIT_createCommitData(op, name) \
    OKTRA_PY_ROW(op, name, ", commit_data", "Create a commit if not present or return False.")
#define OKTRA_PY_COMMIT_commitData(op, name) OKTRA_PY_ROW(op, name, ", commit_id", "Return a CommitData or None.")
#define OKTRA_PY_COMMIT_commitDataAll(op, name)
#define OKTRA_PY_COMMIT_commitDatas(op, name)                                \
    method<&Methods::commitDatas<Self>,                                      \
           "commit_datas($self, commit_ids=None)\n--\n\nReturn the list of " \
           "CommitData.">(),
#define OKTRA_PY_COMMIT_deleteCommit(op, name) \
    OKTRA_PY_ROW(                              \
        op, name, ", commit_id",               \
        "Delete a commit.\n\nWARNING: It's not a feature!, it's a trick used during interactive\npresentation.")
#define OKTRA_PY_COMMIT_resetCommits(op, name)                                                                  \
    OKTRA_PY_ROW(op, name, "",                                                                                  \
                 "Remove all commits except the first one.\n\nWARNING: It's not a feature!, it's a trick used " \
                 "during interactive\npresentation.")
// The literal replaces the name from the list, so renaming the operation there leaves the Python
// name as it is.
#define OKTRA_PY_COMMIT_commitSyncData(op, name) \
    OKTRA_PY_ROW(op, "sync_data", ", commit_ids", "Return a CommitSyncData.")
// For codecName, the paste gives OKTRA_PY_COMMIT_codecName(codecName, name), which becomes one
// method row bound to CommitDatabasing::codecName. The result type, parameters and arguments from
// the list are dropped, as Forward works from the member pointer.
#define OKTRA_PY_COMMIT_ROW(op, name, Result, parameters, arguments, unused) OKTRA_PY_COMMIT_##op(op, name)

// The rows bring their own trailing commas and the empty ones bring none, so no comma is written
// between them here; listEnd is the argument that must follow the last comma.
const auto methods = methodTable(OKTRA_COMMIT_DATABASING_OPERATIONS(OKTRA_PY_COMMIT_ROW) DatabasingMethods::listEnd);

}  // namespace

// The spec points into the table above, which therefore has to stay a namespace-level constant
// that lives as long as the class.
const ClassSpec P_Oktra_CommitDatabasing::spec = {
    "pyoktra.CommitDatabasing",
    "An interface used to abstract the implementation of the persistence layer for a\nCommit database. This is a "
    "low-level interface (a driver) and requires a deep\nunderstanding of Commit to be used correctly.\n\n"
    "Note: Not directly instantiable.\n",
    methods.data(),
};

bool registerCommitDatabasing(PyObject* module) {
    return P_Oktra_CommitDatabasing::registerType(module);
}

}  // namespace Oktra::Python
