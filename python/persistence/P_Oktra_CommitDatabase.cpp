/*
 * Puts the commit graph in front of Python: static factories create, open or connect to a
 * database, and instance methods read the graph, add commits and evaluate states. A typical method
 * takes the shared facade from its wrapper, reads commit ids through idOf(), makes one C++ call,
 * and wraps or encodes the answer. Methods that add a commit give back its id, which the caller
 * can use as the parent of the next commit or hand to state(). The method table joins these
 * functions with operations forwarded directly to the facade and with helpers shared with other
 * database classes.
 */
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
#include "P_OktraStoreOperationMethods.h"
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

// The reference is borrowed from the argument, so it must not be kept longer than the call it is
// used in.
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
// Answers for a path without making a database object, so a program can ask before it calls
// open().
PyObject* isCompatible(std::filesystem::path path) {
    return P_OktraEncoder::encodeBool(CommitDatabase::isCompatible(path));
}
PyObject* open(std::filesystem::path path, bool readOnly) {
    return Self::wrap(CommitDatabase::open(path, readOnly));
}
PyObject* connect(std::string host, OptionalText service) {
    // The fallback is the constant that CommitDatabaseRemote.connect also uses, so both classes
    // reach the same service when none is given.
    return Self::wrap(CommitDatabase::connect(host, service.value_or(defaultCommitDatabaseService)));
}
PyObject* connectLocal(std::filesystem::path socketPath) {
    return Self::wrap(CommitDatabase::connectLocal(socketPath));
}

// ---- the driver and the faces

PyObject* commitDatabasing(PyObject* self) {
    // This is the driver beneath the facade; calls made on it go to the driver without passing
    // through this class.
    return P_Oktra_CommitDatabasing::wrap(Self::get(self).databasing());
}
PyObject* inMemory(PyObject* self) {
    return P_OktraEncoder::encodeBool(Self::get(self).inMemory());
}
// The codec is what CommitData.opcodes() and CommitData.blob_ids() take as their first argument to
// decode stored bytes.
PyObject* streamCodecInstancing(PyObject* self) {
    return P_Oktra_StreamCodecInstancing::wrap(Self::get(self).codec());
}
PyObject* blobGetting(PyObject* self) {
    // The facade is itself the BlobGetting. The cast pointer shares its ownership, so the
    // interface keeps the database alive even after Python drops the CommitDatabase object.
    return P_Oktra_BlobGetting::wrap(std::static_pointer_cast<BlobGetting>(Self::shared(self)));
}

// ---- the graph

PyObject* commit(PyObject* self, CommitIdArgument commitId) {
    return P_Oktra_Commit::wrap(Self::get(self).commit(idOf(commitId)));
}

PyObject* enabledByCommitId(PyObject* self, CommitIdArgument commitId) {
    const CommitDatabase::EnabledByCommitId enabled = Self::get(self).enabledByCommitId(idOf(commitId));
    // The owner drops the dict on an early return, so a failure part way leaves no half-filled
    // dict behind.
    OwnedObject dict(PyDict_New());
    if (!dict) return nullptr;
    for (const auto& [id, flag] : enabled) {
        OwnedObject key(P_OktraEncoder::encodeCommitId(id));
        // A null key means the encoding failed. PyDict_SetItem takes its own references, so key
        // can be released at the end of each turn and the borrowed Py_True or Py_False needs no
        // counting.
        if (!key || PyDict_SetItem(dict.get(), key.get(), flag ? Py_True : Py_False) < 0) return nullptr;
    }
    return dict.release();
}

// ---- commits

PyObject* disableCommit(PyObject* self, std::string label, CommitIdArgument parentId, CommitIdArgument targetId) {
    // Both ids have one type, so the compiler would not notice a swap: parentId is the commit the
    // new one follows, targetId the one it disables.
    return P_OktraEncoder::encodeCommitId(Self::get(self).disableCommit(label, idOf(parentId), idOf(targetId)));
}
PyObject* enableCommit(PyObject* self, std::string label, CommitIdArgument parentId, CommitIdArgument targetId) {
    // To bring back B after disable_commit(label, C, B) returned D, call enable_commit(label, D,
    // B): the parent moves on to D, while the target is still B.
    return P_OktraEncoder::encodeCommitId(Self::get(self).enableCommit(label, idOf(parentId), idOf(targetId)));
}
PyObject* mergeCommit(PyObject* self, std::string label, CommitIdArgument parentId, CommitIdArgument targetId) {
    // The ids come in the same order as in is_mergeable, parent first and merged commit second, so
    // one pair can be tested and then merged.
    return P_OktraEncoder::encodeCommitId(Self::get(self).mergeCommit(label, idOf(parentId), idOf(targetId)));
}
PyObject* commitMutations(PyObject* self, std::string label, Instance<P_Oktra_CommitMutableState> mutableState) {
    return P_OktraEncoder::encodeCommitId(
        Self::get(self).commitMutations(label, std::shared_ptr<const CommitMutableState>(mutableState.shared())));
}
PyObject* reduceHeads(PyObject* self) {
    // One call may add several merge commits but gives back one id at most. Three heads, for
    // instance, take two merges to become one, and the id in between has to be read from the
    // graph.
    return P_OktraEncoder::encodeOptionalCommitId(Self::get(self).reduceHeads());
}

// ---- states

PyObject* initialState(PyObject* self) {
    return P_Oktra_CommitState::wrap(Self::get(self).initialState());
}
PyObject* state(PyObject* self, CommitIdArgument commitId) {
    return P_Oktra_CommitState::wrap(Self::get(self).state(idOf(commitId)));
}

// The signature line of each text is where the Python argument names and defaults, such as
// readonly=False, are written; the C++ functions declare no defaults. A change to a function's
// parameters has to be matched in its line.
const auto methods = methodTable(
    staticMethod<createInMemory, "create_in_memory()\n--\n\nCreate a database in memory.">(),
    staticMethod<create, "create(file_path, *, documentation=None)\n--\n\nCreate a database.">(),
    staticMethod<isCompatible,
                 "is_compatible(file_path)\n--\n\nReturn True if the SQL schema contains the required tables.">(),
    staticMethod<open, "open(file_path, readonly=False)\n--\n\nOpen a database.">(),
    staticMethod<connect, "connect(host, service='54321')\n--\n\nConnect to a remote commit server.">(),
    staticMethod<connectLocal, "connect_local(socket_path)\n--\n\nConnect to a socket located at socket_path.">(),
    StoreOperationMethods::commitDatabase(),
    method<commitDatabasing, "commit_databasing($self)\n--\n\nReturn the CommitDatabasing interface.">(),
    method<inMemory, "in_memory($self)\n--\n\nReturn True if the database is in memory.">(),
    method<streamCodecInstancing,
           "stream_codec_instancing($self)\n--\n\nReturn the StreamCodecInstancing interface used to encode the "
           "binary\ndata.">(),
    method<blobGetting, "blob_getting($self)\n--\n\nReturn the BlobGetting interface.">(),
    method<&DatabasingMethods::createBlobFromBuffer<Self>,
           "create_blob_from_buffer($self, buffer)\n--\n\nCompute and return the blob_id for a object implementing "
           "the buffer protocol.">(),
    method<&Methods::Forward<Self, &CommitDatabase::forward>::call,
           "forward($self, commit_id)\n--\n\nReturn the commit_id of the uniq head or fast_forward.">(),
    method<&Methods::Forward<Self, &CommitDatabase::fastForward>::call,
           "fast_forward($self, commit_id)\n--\n\nReturn the commit_id of the most plausible head.">(),
    method<&Methods::Forward<Self, &CommitDatabase::isAncestor>::call,
           "is_ancestor($self, commit_id, descendant_id)\n--\n\nReturn True if commit_id is a descendant of "
           "descendant_id.">(),
    method<&Methods::Forward<Self, &CommitDatabase::isMergeable>::call,
           "is_mergeable($self, parent_commit_id, merged_commit_id)\n--\n\nReturn True if a merge is valid.">(),
    method<commit, "commit($self, commit_id)\n--\n\nReturn the commit.">(),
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
    method<initialState, "initial_state($self)\n--\n\nReturn the initial state without any mutations.">(),
    method<state, "state($self, commit_id)\n--\n\nReturn a new state for a commit.">());

// This text serves both as the class documentation and as a template argument of constructMade, so
// it has to be a compile-time constant.
constexpr MethodText classDoc =
    "CommitDatabase(commit_databasing)\n--\n\nA Commit database keeps the history of mutations in a DAG of "
    "commit.\n\nUse the static factory method create_in_memory(), create(...),\nopen(...), connect(...) or "
    "connect_local(...).";

}  // namespace

const ClassSpec P_Oktra_CommitDatabase::spec = {"pyoktra.CommitDatabase", classDoc.text, methods.data()};

// Builds the facade over a driver that already exists, for example the one commit_databasing()
// returns on a CommitDatabaseSQLite or a CommitDatabaseRemote. The static factories spare the
// caller that step.
PyObject* P_Oktra_CommitDatabase::construct(PyObject* args, PyObject* kwargs) {
    return constructMade<classDoc, P_Oktra_CommitDatabasing>(args, kwargs);
}

bool registerCommitDatabase(PyObject* module) {
    return P_Oktra_CommitDatabase::registerType(module);
}

}  // namespace Oktra::Python
