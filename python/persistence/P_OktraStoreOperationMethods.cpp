// Generated from codegen/operations.py by codegen/gen_python_methods.py (scripts/generate); do not edit.
#include "P_OktraStoreOperationMethods.h"

#include "Oktra_BlobData.h"
#include "Oktra_BlobGetting.h"
#include "Oktra_CommitDatabase.h"
#include "Oktra_CommitDatabaseRemote.h"
#include "Oktra_CommitDatabaseSQLite.h"
#include "Oktra_Database.h"
#include "Oktra_DatabaseRemote.h"
#include "Oktra_DatabaseSQLite.h"
#include "P_OktraCommitDatabasingMethods.h"
#include "P_OktraDatabasingMethods.h"
#include "P_Oktra_BlobGetting.h"
#include "P_Oktra_CommitDatabase.h"
#include "P_Oktra_CommitDatabaseRemote.h"
#include "P_Oktra_CommitDatabaseSQLite.h"
#include "P_Oktra_CommitDatabasing.h"
#include "P_Oktra_Database.h"
#include "P_Oktra_DatabaseRemote.h"
#include "P_Oktra_DatabaseSQLite.h"
#include "P_Oktra_Databasing.h"
#include "P_Oktra_PathArguments.h"

namespace Oktra::Python::StoreOperationMethods {

std::array<PyMethodDef, 34> databasing() {
    return {
        method<&DatabasingMethods::Forward<P_Oktra_Databasing, &Databasing::close>::call,
               "close($self)\n--\n\nClose the database.">(),
        method<&DatabasingMethods::Forward<P_Oktra_Databasing, &Databasing::isClosed>::call,
               "is_closed($self)\n--\n\nReturn True if the database is closed.">(),
        method<&DatabasingMethods::beginTransaction<P_Oktra_Databasing>,
               "begin_transaction($self, mode='Deferred')\n--\n\nBegin a transaction where the mode is 'Deferred', "
               "'Immediate' or\n'Exclusive'.">(),
        method<&DatabasingMethods::Forward<P_Oktra_Databasing, &Databasing::commit>::call,
               "commit($self)\n--\n\nCommit the transaction.">(),
        method<&DatabasingMethods::Forward<P_Oktra_Databasing, &Databasing::rollback>::call,
               "rollback($self)\n--\n\nRoll back the transaction.">(),
        method<&DatabasingMethods::Forward<P_Oktra_Databasing, &Databasing::inTransaction>::call,
               "in_transaction($self)\n--\n\nReturn True if a transaction is running.">(),
        method<&DatabasingMethods::Forward<P_Oktra_Databasing, &Databasing::dataVersion>::call,
               "data_version($self)\n--\n\nReturn the data version.">(),
        method<&DatabasingMethods::Forward<P_Oktra_Databasing, &Databasing::path>::call,
               "path($self)\n--\n\nReturn the path.">(),
        method<&DatabasingMethods::Forward<P_Oktra_Databasing, &Databasing::codecName>::call,
               "codec_name($self)\n--\n\nReturn the name of the codec.">(),
        method<&DatabasingMethods::Forward<P_Oktra_Databasing, &Databasing::uuid>::call,
               "uuid($self)\n--\n\nReturn the uuid.">(),
        method<&DatabasingMethods::Forward<P_Oktra_Databasing, &Databasing::documentation>::call,
               "documentation($self)\n--\n\nReturn the documentation.">(),
        method<&DatabasingMethods::Forward<P_Oktra_Databasing, &Databasing::definitions>::call,
               "definitions($self)\n--\n\nReturn the definitions.">(),
        method<&DatabasingMethods::Forward<P_Oktra_Databasing, &Databasing::extendDefinitions>::call,
               "extend_definitions($self, other)\n--\n\nExtend the definitions.">(),
        method<&DatabasingMethods::Forward<P_Oktra_Databasing, &Databasing::definitionsHexDigest>::call,
               "definitions_hexdigest($self)\n--\n\nReturn the definitions.">(),
        method<&DatabasingMethods::Forward<P_Oktra_Databasing, &Databasing::blobStatistics>::call,
               "blob_statistics($self)\n--\n\nReturn the statistics for blobs.">(),
        method<&DatabasingMethods::Forward<P_Oktra_Databasing, &Databasing::blobIds>::call,
               "blob_ids($self)\n--\n\nReturn the set of blob_id of all blobs.">(),
        method<&DatabasingMethods::Forward<P_Oktra_Databasing, &Databasing::blobInfo>::call,
               "blob_info($self, blob_id)\n--\n\nReturn the information for the blob or None.">(),
        method<&DatabasingMethods::Forward<P_Oktra_Databasing, &Databasing::blobInfos>::call,
               "blob_infos($self, blob_ids)\n--\n\nReturn a list of BlobInfo.">(),
        method<&DatabasingMethods::Forward<P_Oktra_Databasing, &Databasing::blob>::call,
               "blob($self, blob_id)\n--\n\nReturn a blob or None.">(),
        method<&DatabasingMethods::Forward<P_Oktra_Databasing, &Databasing::createBlob>::call,
               "create_blob($self, blob_layout, blob)\n--\n\nCreate the blob and return the blob_id.">(),
        method<&DatabasingMethods::Forward<P_Oktra_Databasing, &Databasing::blobStreamCreate>::call,
               "blob_stream_create($self, blob_layout, size)\n--\n\nReturn the uuid of the stream.">(),
        method<&DatabasingMethods::writeBytes<P_Oktra_Databasing, &Databasing::blobStreamWrite, P_Oktra_ValueUUId>,
               "blob_stream_write($self, stream_id, blob, offset)\n--\n\nwrite a region of the blob.">(),
        method<&DatabasingMethods::Forward<P_Oktra_Databasing, &Databasing::blobStreamClose>::call,
               "blob_stream_close($self, stream_id, blob_id)\n--\n\nClose the stream.">(),
        method<&DatabasingMethods::Forward<P_Oktra_Databasing, &Databasing::blobStreamDelete>::call,
               "blob_stream_delete($self, stream_id)\n--\n\nDelete the stream.">(),
        method<&DatabasingMethods::Forward<P_Oktra_Databasing, &Databasing::createZeroBlob>::call,
               "create_zero_blob($self, blob_id, blob_layout, size)\n--\n\nReturn the True if the blob was created.">(),
        method<&DatabasingMethods::writeBytes<P_Oktra_Databasing, &Databasing::writeBlob, P_Oktra_ValueBlobId>,
               "write_blob($self, blob_id, blob, offset)\n--\n\nWrite a region of the blob at offset.">(),
        method<&DatabasingMethods::Forward<P_Oktra_Databasing, &Databasing::freezeBlob>::call,
               "freeze_blob($self, blob_id)\n--\n\nReturn True if the blob was frozen.">(),
        method<&DatabasingMethods::readBlob<P_Oktra_Databasing>,
               "read_blob($self, blob_id, size, offset)\n--\n\nReturn the blob at offset.">(),
        method<&DatabasingMethods::Forward<P_Oktra_Databasing, &Databasing::delBlob>::call,
               "del_blob($self, blob_id)\n--\n\nReturn True if the blob was deleted.">(),
        method<&DatabasingMethods::Forward<P_Oktra_Databasing, &Databasing::keys>::call,
               "keys($self, attachment)\n--\n\nReturn the set of all keys.">(),
        method<&DatabasingMethods::Forward<P_Oktra_Databasing, &Databasing::has>::call,
               "has($self, attachment, key)\n--\n\nReturn True if a value is present for the key.">(),
        method<&DatabasingMethods::Forward<P_Oktra_Databasing, &Databasing::get>::call,
               "get($self, attachment, key)\n--\n\nReturn an optional<document_type> associated with the key.">(),
        method<&DatabasingMethods::set<P_Oktra_Databasing>,
               "set($self, attachment, key, value)\n--\n\nAssigns the value to the key.">(),
        method<&DatabasingMethods::Forward<P_Oktra_Databasing, &Databasing::del>::call,
               "delete($self, attachment, key)\n--\n\nReturn True if the value was deleted.">(),
    };
}

std::array<PyMethodDef, 29> database() {
    return {
        method<&DatabasingMethods::Forward<P_Oktra_Database, &Database::close>::call,
               "close($self)\n--\n\nClose the database.">(),
        method<&DatabasingMethods::Forward<P_Oktra_Database, &Database::isClosed>::call,
               "is_closed($self)\n--\n\nReturn True if the database is closed.">(),
        method<&DatabasingMethods::beginTransaction<P_Oktra_Database>,
               "begin_transaction($self, mode='Deferred')\n--\n\nBegin a transaction where the mode is 'Deferred', "
               "'Immediate' or\n'Exclusive'.">(),
        method<&DatabasingMethods::Forward<P_Oktra_Database, &Database::commit>::call,
               "commit($self)\n--\n\nCommit the transaction.">(),
        method<&DatabasingMethods::Forward<P_Oktra_Database, &Database::rollback>::call,
               "rollback($self)\n--\n\nRoll back the transaction.">(),
        method<&DatabasingMethods::Forward<P_Oktra_Database, &Database::inTransaction>::call,
               "in_transaction($self)\n--\n\nReturn True if a transaction is running.">(),
        method<&DatabasingMethods::Forward<P_Oktra_Database, &Database::path>::call,
               "path($self)\n--\n\nReturn the path.">(),
        method<&DatabasingMethods::Forward<P_Oktra_Database, &Database::codecName>::call,
               "codec_name($self)\n--\n\nReturn the name of the codec.">(),
        method<&DatabasingMethods::Forward<P_Oktra_Database, &Database::uuid>::call,
               "uuid($self)\n--\n\nReturn the uuid.">(),
        method<&DatabasingMethods::Forward<P_Oktra_Database, &Database::documentation>::call,
               "documentation($self)\n--\n\nReturn the documentation.">(),
        method<&DatabasingMethods::Forward<P_Oktra_Database, &Database::definitions>::call,
               "definitions($self)\n--\n\nReturn the definitions.">(),
        method<&DatabasingMethods::Forward<P_Oktra_Database, &Database::extendDefinitions>::call,
               "extend_definitions($self, definitions)\n--\n\nExtend the definitions.">(),
        method<&DatabasingMethods::Forward<P_Oktra_Database, &Database::definitionsHexDigest>::call,
               "definitions_hexdigest($self)\n--\n\nReturn the hexdigest of the definitions.">(),
        method<&DatabasingMethods::Forward<P_Oktra_Database, &Database::blobStatistics>::call,
               "blob_statistics($self)\n--\n\nReturn the statistics for blobs.">(),
        method<&DatabasingMethods::Forward<P_Oktra_Database, &Database::blobIds>::call,
               "blob_ids($self)\n--\n\nReturn the set of blob_id.">(),
        method<&DatabasingMethods::Forward<P_Oktra_Database, &Database::blobInfo>::call,
               "blob_info($self, blob_id)\n--\n\nReturn the information for the blob or None.">(),
        method<&DatabasingMethods::Forward<P_Oktra_Database, &Database::blobInfos>::call,
               "blob_infos($self, blob_ids)\n--\n\nReturn a list of BlobInfo.">(),
        method<&DatabasingMethods::Forward<P_Oktra_Database, &Database::blob>::call,
               "blob($self, blob_id)\n--\n\nReturn a blob or None.">(),
        method<&DatabasingMethods::Forward<P_Oktra_Database, &Database::createBlob>::call,
               "create_blob($self, blob_layout, blob)\n--\n\nCreate the blob and return the blob_id.">(),
        method<&DatabasingMethods::blobStreamCreate<P_Oktra_Database>,
               "blob_stream_create($self, blob_layout, size)\n--\n\nReturn a stream to fill a blob.">(),
        method<&DatabasingMethods::blobStreamAppend<P_Oktra_Database>,
               "blob_stream_append($self, blob_stream, blob)\n--\n\nAppend a blob to the stream.">(),
        method<&DatabasingMethods::blobStreamClose<P_Oktra_Database>,
               "blob_stream_close($self, blob_stream)\n--\n\nReturn the computed blob_id and close the stream.">(),
        method<&DatabasingMethods::readBlob<P_Oktra_Database>,
               "read_blob($self, blob_id, size, offset)\n--\n\nReturn the blob at offset.">(),
        method<&DatabasingMethods::Forward<P_Oktra_Database, &Database::delBlob>::call,
               "del_blob($self, blob_id)\n--\n\nReturn True if the blob was deleted.">(),
        method<&DatabasingMethods::Forward<P_Oktra_Database, &Database::keys>::call,
               "keys($self, attachment)\n--\n\nReturn the set of all keys.">(),
        method<&DatabasingMethods::Forward<P_Oktra_Database, &Database::has>::call,
               "has($self, attachment, key)\n--\n\nReturn True if a document is present for the key.">(),
        method<&DatabasingMethods::Forward<P_Oktra_Database, &Database::get>::call,
               "get($self, attachment, key)\n--\n\nReturn and optional<document_type> associated with the key.">(),
        method<&DatabasingMethods::set<P_Oktra_Database>,
               "set($self, attachment, key, value)\n--\n\nAssigns the value to the key.">(),
        method<&DatabasingMethods::Forward<P_Oktra_Database, &Database::del>::call,
               "delete($self, attachment, key)\n--\n\nReturn True if the value was deleted.">(),
    };
}

std::array<PyMethodDef, 5> blobGetting() {
    return {
        method<&DatabasingMethods::Forward<P_Oktra_BlobGetting, &BlobGetting::blobStatistics>::call,
               "blob_statistics($self)\n--\n\nReturn the statistics for blobs.">(),
        method<&DatabasingMethods::Forward<P_Oktra_BlobGetting, &BlobGetting::blobIds>::call,
               "blob_ids($self)\n--\n\nReturn the set of blob_id.">(),
        method<&DatabasingMethods::Forward<P_Oktra_BlobGetting, &BlobGetting::blobInfo>::call,
               "blob_info($self, blob_id)\n--\n\nReturn the info for the blob.">(),
        method<&DatabasingMethods::Forward<P_Oktra_BlobGetting, &BlobGetting::blobInfos>::call,
               "blob_infos($self, blob_ids)\n--\n\nReturn a list of BlobInfo.">(),
        method<&DatabasingMethods::Forward<P_Oktra_BlobGetting, &BlobGetting::blob>::call,
               "blob($self, blob_id)\n--\n\nReturn a blob or None.">(),
    };
}

std::array<PyMethodDef, 2> databaseSQLite() {
    return {
        method<&DatabasingMethods::Forward<P_Oktra_DatabaseSQLite, &Databasing::close>::call,
               "close($self)\n--\n\nClose the database.">(),
        method<&DatabasingMethods::Forward<P_Oktra_DatabaseSQLite, &Databasing::isClosed>::call,
               "is_closed($self)\n--\n\nReturn True if the database is closed.">(),
    };
}

std::array<PyMethodDef, 2> databaseRemote() {
    return {
        method<&DatabasingMethods::Forward<P_Oktra_DatabaseRemote, &Databasing::close>::call,
               "close($self)\n--\n\nClose the database.">(),
        method<&DatabasingMethods::Forward<P_Oktra_DatabaseRemote, &Databasing::isClosed>::call,
               "is_closed($self)\n--\n\nReturn True the connection is closed.">(),
    };
}

std::array<PyMethodDef, 45> commitDatabasing() {
    return {
        method<&CommitDatabasingMethods::Forward<P_Oktra_CommitDatabasing, &CommitDatabasing::close>::call,
               "close($self)\n--\n\nClose the connection.">(),
        method<&CommitDatabasingMethods::Forward<P_Oktra_CommitDatabasing, &CommitDatabasing::isClosed>::call,
               "is_closed($self)\n--\n\nReturn True is the connection to the database is closed.">(),
        method<&DatabasingMethods::beginTransaction<P_Oktra_CommitDatabasing>,
               "begin_transaction($self, mode='Deferred')\n--\n\nBegin a transaction where the mode is 'Deferred', "
               "'Immediate' or\n'Exclusive'.">(),
        method<&CommitDatabasingMethods::Forward<P_Oktra_CommitDatabasing, &CommitDatabasing::commit>::call,
               "commit($self)\n--\n\nCommit the transaction.">(),
        method<&CommitDatabasingMethods::Forward<P_Oktra_CommitDatabasing, &CommitDatabasing::rollback>::call,
               "rollback($self)\n--\n\nRoll back the transaction.">(),
        method<&CommitDatabasingMethods::Forward<P_Oktra_CommitDatabasing, &CommitDatabasing::inTransaction>::call,
               "in_transaction($self)\n--\n\nReturn True if a transaction is running.">(),
        method<&CommitDatabasingMethods::Forward<P_Oktra_CommitDatabasing, &CommitDatabasing::dataVersion>::call,
               "data_version($self)\n--\n\nReturn the data version.">(),
        method<&CommitDatabasingMethods::Forward<P_Oktra_CommitDatabasing, &CommitDatabasing::path>::call,
               "path($self)\n--\n\nReturn the path.">(),
        method<&CommitDatabasingMethods::Forward<P_Oktra_CommitDatabasing, &CommitDatabasing::codecName>::call,
               "codec_name($self)\n--\n\nReturn the name of the codec.">(),
        method<&CommitDatabasingMethods::Forward<P_Oktra_CommitDatabasing, &CommitDatabasing::uuid>::call,
               "uuid($self)\n--\n\nReturn the uuid.">(),
        method<&CommitDatabasingMethods::Forward<P_Oktra_CommitDatabasing, &CommitDatabasing::documentation>::call,
               "documentation($self)\n--\n\nReturn the documentation.">(),
        method<&CommitDatabasingMethods::Forward<P_Oktra_CommitDatabasing, &CommitDatabasing::definitions>::call,
               "definitions($self)\n--\n\nReturn the definitions.">(),
        method<&CommitDatabasingMethods::Forward<P_Oktra_CommitDatabasing, &CommitDatabasing::extendDefinitions>::call,
               "extend_definitions($self, other)\n--\n\nExtend the definitions.">(),
        method<
            &CommitDatabasingMethods::Forward<P_Oktra_CommitDatabasing, &CommitDatabasing::definitionsHexDigest>::call,
            "definitions_hexdigest($self)\n--\n\nReturn the hexdigest of the definitions.">(),
        method<&CommitDatabasingMethods::Forward<P_Oktra_CommitDatabasing, &CommitDatabasing::blobStatistics>::call,
               "blob_statistics($self)\n--\n\nReturn the statistics for blobs.">(),
        method<&CommitDatabasingMethods::Forward<P_Oktra_CommitDatabasing, &CommitDatabasing::blobIds>::call,
               "blob_ids($self)\n--\n\nReturn a set of blob_id for all available blobs.">(),
        method<&CommitDatabasingMethods::Forward<P_Oktra_CommitDatabasing, &CommitDatabasing::blobInfo>::call,
               "blob_info($self, blob_id)\n--\n\nReturn the information of a blob.">(),
        method<&CommitDatabasingMethods::Forward<P_Oktra_CommitDatabasing, &CommitDatabasing::blobInfos>::call,
               "blob_infos($self, blob_ids)\n--\n\nReturn a list of BlobInfo.">(),
        method<&CommitDatabasingMethods::Forward<P_Oktra_CommitDatabasing, &CommitDatabasing::blob>::call,
               "blob($self, blob_id)\n--\n\nReturn a blob or None.">(),
        method<&CommitDatabasingMethods::Forward<P_Oktra_CommitDatabasing, &CommitDatabasing::blobStreamCreate>::call,
               "blob_stream_create($self, blob_layout, size)\n--\n\nReturn the uuid of the stream.">(),
        method<&DatabasingMethods::writeBytes<P_Oktra_CommitDatabasing, &CommitDatabasing::blobStreamWrite,
                                              P_Oktra_ValueUUId>,
               "blob_stream_write($self, stream_id, blob, offset)\n--\n\nWrite a region of the blob.">(),
        method<&CommitDatabasingMethods::Forward<P_Oktra_CommitDatabasing, &CommitDatabasing::blobStreamClose>::call,
               "blob_stream_close($self, stream_id, blob_id)\n--\n\nClose the stream.">(),
        method<&CommitDatabasingMethods::Forward<P_Oktra_CommitDatabasing, &CommitDatabasing::blobStreamDelete>::call,
               "blob_stream_delete($self, stream_id)\n--\n\nDelete the stream.">(),
        method<&CommitDatabasingMethods::Forward<P_Oktra_CommitDatabasing, &CommitDatabasing::createZeroBlob>::call,
               "create_zero_blob($self, blob_id, blob_layout, size)\n--\n\nReturn the True if the blob was created.">(),
        method<
            &DatabasingMethods::writeBytes<P_Oktra_CommitDatabasing, &CommitDatabasing::writeBlob, P_Oktra_ValueBlobId>,
            "write_blob($self, blob_id, blob, offset)\n--\n\nWrite a blob at offset.">(),
        method<&CommitDatabasingMethods::Forward<P_Oktra_CommitDatabasing, &CommitDatabasing::freezeBlob>::call,
               "freeze_blob($self, blob_id)\n--\n\nReturn True if the blob was frozen.">(),
        method<&DatabasingMethods::readBlob<P_Oktra_CommitDatabasing>,
               "read_blob($self, blob_id, size, offset)\n--\n\nReturn the blob at offset.">(),
        method<&CommitDatabasingMethods::Forward<P_Oktra_CommitDatabasing, &CommitDatabasing::createBlob>::call,
               "create_blob($self, blob_id, blob_layout, blob)\n--\n\nCreate a blob.">(),
        method<&CommitDatabasingMethods::Forward<P_Oktra_CommitDatabasing, &CommitDatabasing::unknownBlobIds>::call,
               "unknown_blob_ids($self, blob_ids)\n--\n\nReturn a set of blob_id for all unknown blobId found in "
               "blob_ids.">(),
        method<&CommitDatabasingMethods::Forward<P_Oktra_CommitDatabasing, &CommitDatabasing::blobDatas>::call,
               "blob_datas($self, blob_ids)\n--\n\nReturn a list of BlobData.">(),
        method<&CommitDatabasingMethods::Forward<P_Oktra_CommitDatabasing, &CommitDatabasing::createBlobs>::call,
               "create_blobs($self, blob_datas)\n--\n\nCreate blobs from a list of BlobDatas and return a set of "
               "blob_id.">(),
        method<&CommitDatabasingMethods::Forward<P_Oktra_CommitDatabasing, &CommitDatabasing::commitIds>::call,
               "commit_ids($self)\n--\n\nReturn the set of commit_ids.">(),
        method<&CommitDatabasingMethods::Forward<P_Oktra_CommitDatabasing, &CommitDatabasing::headCommitIds>::call,
               "head_commit_ids($self)\n--\n\nReturn the set of commit_id for the heads.">(),
        method<&CommitDatabasingMethods::Forward<P_Oktra_CommitDatabasing, &CommitDatabasing::childrenCommitIds>::call,
               "children_commit_ids($self, commit_id)\n--\n\nReturn the set of commit_id for the children of the "
               "commit.">(),
        method<
            &CommitDatabasingMethods::Forward<P_Oktra_CommitDatabasing, &CommitDatabasing::nephewCommitIds>::call,
            "nephew_commit_ids($self, commit_id)\n--\n\nReturn the set of commit_id for the nephew of the commit.">(),
        method<&CommitDatabasingMethods::Forward<P_Oktra_CommitDatabasing, &CommitDatabasing::firstCommitId>::call,
               "first_commit_id($self)\n--\n\nReturn the commit_id of the first commit or None.">(),
        method<&CommitDatabasingMethods::Forward<P_Oktra_CommitDatabasing, &CommitDatabasing::lastCommitId>::call,
               "last_commit_id($self)\n--\n\nReturn the commit_id of the last commit or None.">(),
        method<&CommitDatabasingMethods::Forward<P_Oktra_CommitDatabasing, &CommitDatabasing::commitExists>::call,
               "commit_exists($self, commit_id)\n--\n\nReturn True if the commit exists.">(),
        method<
            &CommitDatabasingMethods::commitHeader<P_Oktra_CommitDatabasing>,
            "commit_header($self, commit_id)\n--\n\nReturn the header of the commit associated with the commit_id.">(),
        method<&CommitDatabasingMethods::Forward<P_Oktra_CommitDatabasing, &CommitDatabasing::createCommitData>::call,
               "create_commit_data($self, commit_data)\n--\n\nCreate a commit if not present or return False.">(),
        method<&CommitDatabasingMethods::Forward<P_Oktra_CommitDatabasing, &CommitDatabasing::commitData>::call,
               "commit_data($self, commit_id)\n--\n\nReturn a CommitData or None.">(),
        method<&CommitDatabasingMethods::commitDatas<P_Oktra_CommitDatabasing>,
               "commit_datas($self, commit_ids=None)\n--\n\nReturn the list of CommitData.">(),
        method<&CommitDatabasingMethods::Forward<P_Oktra_CommitDatabasing, &CommitDatabasing::deleteCommit>::call,
               "delete_commit($self, commit_id)\n--\n\nDelete a commit.\n\nWARNING: It's not a feature!, it's a trick "
               "used during interactive\npresentation.">(),
        method<&CommitDatabasingMethods::Forward<P_Oktra_CommitDatabasing, &CommitDatabasing::resetCommits>::call,
               "reset_commits($self)\n--\n\nRemove all commits except the first one.\n\nWARNING: It's not a feature!, "
               "it's a trick used during interactive\npresentation.">(),
        method<&CommitDatabasingMethods::Forward<P_Oktra_CommitDatabasing, &CommitDatabasing::commitSyncData>::call,
               "sync_data($self, commit_ids)\n--\n\nReturn a CommitSyncData.">(),
    };
}

std::array<PyMethodDef, 29> commitDatabase() {
    return {
        method<&CommitDatabasingMethods::Forward<P_Oktra_CommitDatabase, &CommitDatabase::close>::call,
               "close($self)\n--\n\nClose the database.">(),
        method<&CommitDatabasingMethods::Forward<P_Oktra_CommitDatabase, &CommitDatabase::isClosed>::call,
               "is_closed($self)\n--\n\nReturn True is the database is closed.">(),
        method<&CommitDatabasingMethods::Forward<P_Oktra_CommitDatabase, &CommitDatabase::path>::call,
               "path($self)\n--\n\nReturn the path.">(),
        method<&CommitDatabasingMethods::Forward<P_Oktra_CommitDatabase, &CommitDatabase::codecName>::call,
               "codec_name($self)\n--\n\nReturn the name of the codec.">(),
        method<&CommitDatabasingMethods::Forward<P_Oktra_CommitDatabase, &CommitDatabase::uuid>::call,
               "uuid($self)\n--\n\nReturn the uuid.">(),
        method<&CommitDatabasingMethods::Forward<P_Oktra_CommitDatabase, &CommitDatabase::documentation>::call,
               "documentation($self)\n--\n\nReturn the documentation.">(),
        method<&CommitDatabasingMethods::Forward<P_Oktra_CommitDatabase, &CommitDatabase::definitions>::call,
               "definitions($self)\n--\n\nReturn the definitions.">(),
        method<&CommitDatabasingMethods::Forward<P_Oktra_CommitDatabase, &CommitDatabase::extendDefinitions>::call,
               "extend_definitions($self, other)\n--\n\nExtend the definitions.">(),
        method<&CommitDatabasingMethods::Forward<P_Oktra_CommitDatabase, &CommitDatabase::definitionsHexDigest>::call,
               "definitions_hexdigest($self)\n--\n\nReturn the hexdigest of the definitions.">(),
        method<&CommitDatabasingMethods::Forward<P_Oktra_CommitDatabase, &CommitDatabase::blobStatistics>::call,
               "blob_statistics($self)\n--\n\nReturn the statistics for blobs.">(),
        method<&CommitDatabasingMethods::Forward<P_Oktra_CommitDatabase, &CommitDatabase::blobIds>::call,
               "blob_ids($self)\n--\n\nReturn the set of blob_id of all available blobs.">(),
        method<&CommitDatabasingMethods::Forward<P_Oktra_CommitDatabase, &CommitDatabase::blobInfo>::call,
               "blob_info($self, blob_id)\n--\n\nReturn the information of the blob.">(),
        method<&CommitDatabasingMethods::Forward<P_Oktra_CommitDatabase, &CommitDatabase::blobInfos>::call,
               "blob_infos($self, blob_ids)\n--\n\nReturn a list of BlobInfo.">(),
        method<&CommitDatabasingMethods::Forward<P_Oktra_CommitDatabase, &CommitDatabase::blob>::call,
               "blob($self, blob_id)\n--\n\nReturn a blob or None.">(),
        method<&DatabasingMethods::blobStreamCreate<P_Oktra_CommitDatabase>,
               "blob_stream_create($self, blob_layout, size)\n--\n\nReturn a stream to fill a blob.">(),
        method<&DatabasingMethods::blobStreamAppend<P_Oktra_CommitDatabase>,
               "blob_stream_append($self, blob_stream, blob)\n--\n\nAppend the blob to the stream.">(),
        method<&DatabasingMethods::blobStreamClose<P_Oktra_CommitDatabase>,
               "blob_stream_close($self, blob_stream)\n--\n\nReturn the computed blob_id and close the stream.">(),
        method<&DatabasingMethods::readBlob<P_Oktra_CommitDatabase>,
               "read_blob($self, blob_id, size, offset)\n--\n\nReturn a region of the blob.">(),
        method<
            &CommitDatabasingMethods::Forward<P_Oktra_CommitDatabase, &CommitDatabase::createBlob>::call,
            "create_blob($self, blob_layout, blob)\n--\n\nCompute and return the blob_id for a blob and the layout.">(),
        method<&CommitDatabasingMethods::Forward<P_Oktra_CommitDatabase, &CommitDatabase::commitIds>::call,
               "commit_ids($self)\n--\n\nReturn a set of commit_id for all available commits.">(),
        method<&CommitDatabasingMethods::Forward<P_Oktra_CommitDatabase, &CommitDatabase::headCommitIds>::call,
               "head_commit_ids($self)\n--\n\nReturn a set of commit_id for the available heads.">(),
        method<
            &CommitDatabasingMethods::Forward<P_Oktra_CommitDatabase, &CommitDatabase::childrenCommitIds>::call,
            "children_commit_ids($self, commit_id)\n--\n\nReturn a set of commit_id for the children of the commit.">(),
        method<&CommitDatabasingMethods::Forward<P_Oktra_CommitDatabase, &CommitDatabase::nephewCommitIds>::call,
               "nephew_commit_ids($self, commit_id)\n--\n\nReturn a set of commit_id for the nephew of the commit.">(),
        method<&CommitDatabasingMethods::Forward<P_Oktra_CommitDatabase, &CommitDatabase::firstCommitId>::call,
               "first_commit_id($self)\n--\n\nReturn the commit_id of the first commit or None.">(),
        method<&CommitDatabasingMethods::Forward<P_Oktra_CommitDatabase, &CommitDatabase::lastCommitId>::call,
               "last_commit_id($self)\n--\n\nReturn the commit_id of the last commit or None.">(),
        method<&CommitDatabasingMethods::Forward<P_Oktra_CommitDatabase, &CommitDatabase::commitExists>::call,
               "commit_exists($self, commit_id)\n--\n\nReturn True if the commit exists.">(),
        method<&CommitDatabasingMethods::Forward<P_Oktra_CommitDatabase, &CommitDatabase::commitHeader>::call,
               "commit_header($self, commit_id)\n--\n\nReturn the header associated with the commit.">(),
        method<&CommitDatabasingMethods::Forward<P_Oktra_CommitDatabase, &CommitDatabase::deleteCommit>::call,
               "delete_commit($self, commit_id)\n--\n\nDelete a commit.\n\nWARNING: It's not a feature!, it's a trick "
               "used during interactive\npresentation.">(),
        ignoringArgumentsMethod<
            &CommitDatabasingMethods::Forward<P_Oktra_CommitDatabase, &CommitDatabase::resetCommits>::call>(
            "reset_commits",
            "reset_commits($self)\n--\n\nRemove all commits except the first one.\n\nWARNING: It's not a feature!, "
            "it's a trick used during interactive\npresentation."),
    };
}

std::array<PyMethodDef, 6> commitDatabaseSQLite() {
    return {
        method<&CommitDatabasingMethods::Forward<P_Oktra_CommitDatabaseSQLite, &CommitDatabasing::close>::call,
               "close($self)\n--\n\nClose the database.">(),
        method<&CommitDatabasingMethods::Forward<P_Oktra_CommitDatabaseSQLite, &CommitDatabasing::isClosed>::call,
               "is_closed($self)\n--\n\nReturn True if the database is closed.">(),
        method<&DatabasingMethods::exclusiveTransaction<P_Oktra_CommitDatabaseSQLite>,
               "begin_transaction($self)\n--\n\nCreate a transaction to boost the creation of many blobs.">(),
        method<&CommitDatabasingMethods::Forward<P_Oktra_CommitDatabaseSQLite, &CommitDatabasing::commit>::call,
               "commit($self)\n--\n\nCommit the transaction.">(),
        method<&CommitDatabasingMethods::Forward<P_Oktra_CommitDatabaseSQLite, &CommitDatabasing::rollback>::call,
               "rollback($self)\n--\n\nRoll back the transaction.">(),
        method<&CommitDatabasingMethods::Forward<P_Oktra_CommitDatabaseSQLite, &CommitDatabasing::inTransaction>::call,
               "in_transaction($self)\n--\n\nReturn True if a transaction is running.">(),
    };
}

std::array<PyMethodDef, 2> commitDatabaseRemote() {
    return {
        method<&CommitDatabasingMethods::Forward<P_Oktra_CommitDatabaseRemote, &CommitDatabasing::close>::call,
               "close($self)\n--\n\nClose the connection.">(),
        method<&CommitDatabasingMethods::Forward<P_Oktra_CommitDatabaseRemote, &CommitDatabasing::isClosed>::call,
               "is_closed($self)\n--\n\nReturn True if the server is closed.">(),
    };
}

}  // namespace Oktra::Python::StoreOperationMethods
