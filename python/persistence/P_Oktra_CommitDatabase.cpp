#include "P_Oktra_CommitDatabase.h"

#include <filesystem>
#include <memory>
#include <string>

#include "Oktra_BlobGetting.h"
#include "Oktra_BlobStream.h"
#include "Oktra_Codec.h"
#include "Oktra_CommitDatabase.h"
#include "Oktra_CommitMutableState.h"
#include "Oktra_CommitState.h"
#include "P_OktraCommitDatabasingMethods.h"
#include "P_Oktra_BlobGetting.h"
#include "P_Oktra_Commit.h"
#include "P_Oktra_CommitDatabaseRemote.h"
#include "P_Oktra_CommitDatabasing.h"
#include "P_Oktra_CommitMutableState.h"
#include "P_Oktra_CommitState.h"
#include "P_Oktra_PathArguments.h"
#include "P_Oktra_StreamCodecInstancing.h"

namespace Oktra::Python {

namespace {

using Self = P_Oktra_CommitDatabase;
namespace Methods = CommitDatabasingMethods;
using CommitIdArgument = Instance<P_Oktra_ValueCommitId>;

const CommitId& idOf(const CommitIdArgument& commitId) {
    return Methods::Argument<CommitId>::take(commitId);
}

// ---- factories

PyObject* createInMemory() {
    return Self::wrap(CommitDatabase::createInMemory());
}
// An omitted documentation is the empty text.
PyObject* create(std::filesystem::path path, OptionalText documentation) {
    return Self::wrap(CommitDatabase::create(path, documentation.value_or(std::string())));
}
PyObject* isCompatible(std::filesystem::path path) {
    return P_OktraEncoder::encodeBool(CommitDatabase::isCompatible(path));
}
PyObject* open(std::filesystem::path path, bool readOnly) {
    return Self::wrap(CommitDatabase::open(path, readOnly));
}
PyObject* connect(std::string host, OptionalText service) {
    return Self::wrap(CommitDatabase::connect(host, service.value_or(defaultCommitDatabaseService)));
}
PyObject* connectLocal(std::filesystem::path socketPath) {
    return Self::wrap(CommitDatabase::connectLocal(socketPath));
}

// ---- the driver and the faces

PyObject* commitDatabasing(PyObject* self) {
    return P_Oktra_CommitDatabasing::wrap(Self::get(self).databasing());
}
PyObject* inMemory(PyObject* self) {
    return P_OktraEncoder::encodeBool(Self::get(self).inMemory());
}
PyObject* streamCodecInstancing(PyObject* self) {
    return P_Oktra_StreamCodecInstancing::wrap(Self::get(self).codec());
}
PyObject* blobGetting(PyObject* self) {
    return P_Oktra_BlobGetting::wrap(std::static_pointer_cast<BlobGetting>(Self::shared(self)));
}

// ---- the graph

PyObject* commitHeader(PyObject* self, CommitIdArgument commitId) {
    return P_Oktra_CommitHeader::wrap(Self::get(self).commitHeader(idOf(commitId)));
}
PyObject* commit(PyObject* self, CommitIdArgument commitId) {
    return P_Oktra_Commit::wrap(Self::get(self).commit(idOf(commitId)));
}

PyObject* enabledByCommitId(PyObject* self, CommitIdArgument commitId) {
    const CommitDatabase::EnabledByCommitId enabled = Self::get(self).enabledByCommitId(idOf(commitId));
    OwnedObject dict(PyDict_New());
    if (!dict) return nullptr;
    for (const auto& [id, flag] : enabled) {
        OwnedObject key(P_OktraEncoder::encodeCommitId(id));
        if (!key || PyDict_SetItem(dict.get(), key.get(), flag ? Py_True : Py_False) < 0) return nullptr;
    }
    return dict.release();
}

// ---- commits

PyObject* disableCommit(PyObject* self, std::string label, CommitIdArgument parentId, CommitIdArgument targetId) {
    return P_OktraEncoder::encodeCommitId(Self::get(self).disableCommit(label, idOf(parentId), idOf(targetId)));
}
PyObject* enableCommit(PyObject* self, std::string label, CommitIdArgument parentId, CommitIdArgument targetId) {
    return P_OktraEncoder::encodeCommitId(Self::get(self).enableCommit(label, idOf(parentId), idOf(targetId)));
}
PyObject* mergeCommit(PyObject* self, std::string label, CommitIdArgument parentId, CommitIdArgument targetId) {
    return P_OktraEncoder::encodeCommitId(Self::get(self).mergeCommit(label, idOf(parentId), idOf(targetId)));
}
PyObject* commitMutations(PyObject* self, std::string label, Instance<P_Oktra_CommitMutableState> mutableState) {
    return P_OktraEncoder::encodeCommitId(
        Self::get(self).commitMutations(label, std::shared_ptr<const CommitMutableState>(mutableState.shared())));
}
PyObject* reduceHeads(PyObject* self) {
    return P_OktraEncoder::encodeOptionalCommitId(Self::get(self).reduceHeads());
}
PyObject* resetCommits(PyObject* self) {
    Self::get(self).resetCommits();
    Py_RETURN_NONE;
}

// ---- states

PyObject* initialState(PyObject* self) {
    return P_Oktra_CommitState::wrap(Self::get(self).initialState());
}
PyObject* state(PyObject* self, CommitIdArgument commitId) {
    return P_Oktra_CommitState::wrap(Self::get(self).state(idOf(commitId)));
}

// One operation of the facade as it is: the method `name` with the parameters after $self
// and its text.
#define OKTRA_PY_FORWARD(op, name, parameters, text) \
    method<&Methods::Forward<Self, &CommitDatabase::op>::call, name "($self" parameters ")\n--\n\n" text>()

const auto methods = methodTable(
    staticMethod<createInMemory, "create_in_memory()\n--\n\nCreate a database in memory.">(),
    staticMethod<create, "create(file_path, *, documentation=None)\n--\n\nCreate a database.">(),
    staticMethod<isCompatible,
                 "is_compatible(file_path)\n--\n\nReturn True if the SQL schema contains the required tables.">(),
    staticMethod<open, "open(file_path, readonly=False)\n--\n\nOpen a database.">(),
    staticMethod<connect, "connect(host, service='54321')\n--\n\nConnect to a remote commit server.">(),
    staticMethod<connectLocal, "connect_local(socket_path)\n--\n\nConnect to a socket located at socket_path.">(),
    method<commitDatabasing, "commit_databasing($self)\n--\n\nReturn the CommitDatabasing interface.">(),
    method<inMemory, "in_memory($self)\n--\n\nReturn True if the database is in memory.">(),
    OKTRA_PY_FORWARD(close, "close", "", "Close the database."),
    OKTRA_PY_FORWARD(isClosed, "is_closed", "", "Return True is the database is closed."),
    OKTRA_PY_FORWARD(path, "path", "", "Return the path."),
    OKTRA_PY_FORWARD(codecName, "codec_name", "", "Return the name of the codec."),
    OKTRA_PY_FORWARD(uuid, "uuid", "", "Return the uuid."),
    OKTRA_PY_FORWARD(documentation, "documentation", "", "Return the documentation."),
    method<streamCodecInstancing,
           "stream_codec_instancing($self)\n--\n\nReturn the StreamCodecInstancing interface used to encode the "
           "binary\ndata.">(),
    OKTRA_PY_FORWARD(definitions, "definitions", "", "Return the definitions."),
    OKTRA_PY_FORWARD(extendDefinitions, "extend_definitions", ", other", "Extend the definitions."),
    OKTRA_PY_FORWARD(definitionsHexDigest, "definitions_hexdigest", "", "Return the hexdigest of the definitions."),
    method<blobGetting, "blob_getting($self)\n--\n\nReturn the BlobGetting interface.">(),
    OKTRA_PY_FORWARD(blobStatistics, "blob_statistics", "", "Return the statistics for blobs."),
    OKTRA_PY_FORWARD(blobIds, "blob_ids", "", "Return the set of blob_id of all available blobs."),
    OKTRA_PY_FORWARD(blob, "blob", ", blob_id", "Return a blob or None."),
    OKTRA_PY_FORWARD(blobInfo, "blob_info", ", blob_id", "Return the information of the blob."),
    OKTRA_PY_FORWARD(blobInfos, "blob_infos", ", blob_ids", "Return a list of BlobInfo."),
    OKTRA_PY_FORWARD(createBlob, "create_blob", ", blob_layout, blob",
                     "Compute and return the blob_id for a blob and the layout."),
    method<&DatabasingMethods::createBlobFromBuffer<Self>,
           "create_blob_from_buffer($self, buffer)\n--\n\nCompute and return the blob_id for a object implementing "
           "the buffer protocol.">(),
    method<&DatabasingMethods::blobStreamCreate<Self>,
           "blob_stream_create($self, blob_layout, size)\n--\n\nReturn a stream to fill a blob.">(),
    method<&DatabasingMethods::blobStreamAppend<Self>,
           "blob_stream_append($self, blob_stream, blob)\n--\n\nAppend the blob to the stream.">(),
    method<&DatabasingMethods::blobStreamClose<Self>,
           "blob_stream_close($self, blob_stream)\n--\n\nReturn the computed blob_id and close the stream.">(),
    method<&DatabasingMethods::readBlob<Self>,
           "read_blob($self, blob_id, size, offset)\n--\n\nReturn a region of the blob.">(),
    OKTRA_PY_FORWARD(commitIds, "commit_ids", "", "Return a set of commit_id for all available commits."),
    OKTRA_PY_FORWARD(headCommitIds, "head_commit_ids", "", "Return a set of commit_id for the available heads."),
    OKTRA_PY_FORWARD(childrenCommitIds, "children_commit_ids", ", commit_id",
                     "Return a set of commit_id for the children of the commit."),
    OKTRA_PY_FORWARD(nephewCommitIds, "nephew_commit_ids", ", commit_id",
                     "Return a set of commit_id for the nephew of the commit."),
    OKTRA_PY_FORWARD(firstCommitId, "first_commit_id", "", "Return the commit_id of the first commit or None."),
    OKTRA_PY_FORWARD(lastCommitId, "last_commit_id", "", "Return the commit_id of the last commit or None."),
    OKTRA_PY_FORWARD(forward, "forward", ", commit_id", "Return the commit_id of the uniq head or fast_forward."),
    OKTRA_PY_FORWARD(fastForward, "fast_forward", ", commit_id", "Return the commit_id of the most plausible head."),
    OKTRA_PY_FORWARD(commitExists, "commit_exists", ", commit_id", "Return True if the commit exists."),
    method<commitHeader, "commit_header($self, commit_id)\n--\n\nReturn the header associated with the commit.">(),
    method<commit, "commit($self, commit_id)\n--\n\nReturn the commit.">(),
    OKTRA_PY_FORWARD(isAncestor, "is_ancestor", ", commit_id, descendant_id",
                     "Return True if commit_id is a descendant of descendant_id."),
    OKTRA_PY_FORWARD(isMergeable, "is_mergeable", ", parent_commit_id, merged_commit_id",
                     "Return True if a merge is valid."),
    method<enabledByCommitId, "enabled_by_commit_id($self, commit_id)\n--\n\nReturn a dict[ValueCommitId, bool].">(),
    method<disableCommit,
           "disable_commit($self, label, parent_commit_id, disabled_commit_id)\n--\n\nReturn the commit_id of a new "
           "commit that disables another commit.">(),
    method<enableCommit,
           "enable_commit($self, label, parent_commit_id, enabled_commit_id)\n--\n\nReturn the commit_id of the new "
           "commit that enables another commit.">(),
    method<mergeCommit,
           "merge_commit($self, label, parent_commit_id, merged_commit_id)\n--\n\nReturn the commit_id of the new "
           "commit that merges another commit.">(),
    method<commitMutations,
           "commit_mutations($self, label, commit_mutable_state)\n--\n\nCreate a new commit and return the "
           "commit_id.">(),
    ignoringArgumentsMethod<reduceHeads>(
        "reduce_heads",
        "reduce_heads($self)\n--\n\nReduce to a single head by iteratively merging heads, starting from the\n"
        "last_commit_id and return the new commit_id or None."),
    OKTRA_PY_FORWARD(deleteCommit, "delete_commit", ", commit_id",
                     "Delete a commit.\n\nWARNING: It's not a feature!, it's a trick used during interactive\n"
                     "presentation."),
    ignoringArgumentsMethod<resetCommits>(
        "reset_commits",
        "reset_commits($self)\n--\n\nRemove all commits except the first one.\n\nWARNING: It's not a feature!, "
        "it's a trick used during interactive\npresentation."),
    method<initialState, "initial_state($self)\n--\n\nReturn the initial state without any mutations.">(),
    method<state, "state($self, commit_id)\n--\n\nReturn a new state for a commit.">());

#undef OKTRA_PY_FORWARD

constexpr MethodText classDoc =
    "CommitDatabase(commit_databasing)\n--\n\nA Commit database keeps the history of mutations in a DAG of "
    "commit.\n\nUse the static factory method create_in_memory(), create(...),\nopen(...), connect(...) or "
    "connect_local(...).";

}  // namespace

const ClassSpec P_Oktra_CommitDatabase::spec = {"pyoktra.CommitDatabase", classDoc.text, methods.data()};

PyObject* P_Oktra_CommitDatabase::construct(PyObject* args, PyObject* kwargs) {
    return parseConstructorArguments<classDoc, Instance<P_Oktra_CommitDatabasing>>(
        args, kwargs,
        [](Instance<P_Oktra_CommitDatabasing> databasing) { return wrap(CommitDatabase::make(databasing.shared())); });
}

bool registerCommitDatabase(PyObject* module) {
    return P_Oktra_CommitDatabase::registerType(module);
}

}  // namespace Oktra::Python
