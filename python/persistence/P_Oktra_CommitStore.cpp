/*
 * Puts a CommitStore within reach of Python: bindings take typed arguments, call the store behind
 * the wrapper and turn the answer into a Python object or None. Settings and single actions go
 * straight through, the dispatch_set, dispatch_diff and dispatch_update bindings first decode
 * their value, and dispatch runs a Python callable over a fresh mutable state before committing
 * it. Rows marked captured run through CapturingNotifications, while dispatch sets up its
 * NotificationCapture by hand. The functions at the end let the cycle collector see a Python
 * notifier held by the store.
 */
#include "P_Oktra_CommitStore.h"

#include <memory>
#include <string>

#include "Oktra_Attachment.h"
#include "Oktra_AttachmentMutating.h"
#include "Oktra_CommitDatabase.h"
#include "Oktra_CommitErrors.h"
#include "Oktra_CommitMutableState.h"
#include "Oktra_CommitState.h"
#include "Oktra_CommitStore.h"
#include "Oktra_CommitStoreNotifying.h"
#include "Oktra_Constants.h"
#include "Oktra_Path.h"
#include "P_OktraCheckValue.h"
#include "P_OktraCommitDatabasingMethods.h"
#include "P_OktraCommitStoreNotifyingBridge.h"
#include "P_OktraEncoder.h"
#include "P_OktraWrapping.h"
#include "P_Oktra_AttachmentGetting.h"
#include "P_Oktra_AttachmentMutating.h"
#include "P_Oktra_CommitDatabase.h"
#include "P_Oktra_CommitMutableState.h"
#include "P_Oktra_CommitState.h"
#include "P_Oktra_CommitStoreNotifying.h"
#include "P_Oktra_Error.h"
#include "P_Oktra_PathConst.h"

namespace Oktra::Python {

namespace {

using Self = P_Oktra_CommitStore;
namespace Methods = CommitDatabasingMethods;
using AttachmentArgument = Instance<P_Oktra_Attachment>;
using KeyArgument = Instance<P_Oktra_ValueKey>;
using CommitIdArgument = Instance<P_Oktra_ValueCommitId>;

// Gives the store itself and not a copy: several wrappers can share one store, so a change made
// through one is seen through the others.
CommitStore& store(PyObject* self) {
    return Self::get(self);
}

// Returns a reference, so use it within the call that holds the argument and do not keep it.
const CommitId& idOf(const CommitIdArgument& commitId) {
    return Methods::Argument<CommitId>::take(commitId);
}

PyObject* boolean(bool value) {
    return P_OktraEncoder::encodeBool(value);
}

// ---- construction and queries

PyObject* instance() {
    // Python reaches the process-wide store here, and a store from CommitStore::make through
    // construct.
    return Self::wrap(CommitStore::instance());
}

PyObject* canUndo(PyObject* self) {
    return boolean(store(self).canUndo());
}
PyObject* canRedo(PyObject* self) {
    return boolean(store(self).canRedo());
}
PyObject* notifier(PyObject* self) {
    const auto& notifier = store(self).notifier();
    // A store may have no notifier; the null pointer becomes None here and never reaches wrap.
    if (notifier == nullptr) Py_RETURN_NONE;
    return P_Oktra_CommitStoreNotifying::wrap(notifier);
}
PyObject* database(PyObject* self) {
    // A store without a database is reported by an exception from checkDatabase, not by None;
    // has_database is the way to ask first.
    return P_Oktra_CommitDatabase::wrap(store(self).checkDatabase());
}
PyObject* hasDatabase(PyObject* self) {
    return boolean(store(self).hasDatabase());
}
PyObject* definitions(PyObject* self) {
    return DatabasingMethods::result(store(self).definitions());
}
PyObject* state(PyObject* self) {
    const auto& state = store(self).state();
    if (state == nullptr) Py_RETURN_NONE;
    return P_Oktra_CommitState::wrap(state);
}
PyObject* hasState(PyObject* self) {
    return boolean(store(self).hasState());
}
PyObject* attachmentGetting(PyObject* self) {
    return P_Oktra_AttachmentGetting::wrap(store(self).attachmentGetting());
}
PyObject* mutableState(PyObject* self) {
    return P_Oktra_CommitMutableState::wrap(store(self).mutableState());
}
PyObject* undoStackIds(PyObject* self) {
    // Ids and index come from one call, so the position belongs to this very list. With ids a, b,
    // c and b current, Python gets ([a, b, c], 1).
    const auto [ids, index] = store(self).undoStack().commitIds();
    OwnedObject list(P_OktraEncoder::encodeCommitIdList(ids));
    // Null means that a Python error is already set, so it is returned at once rather than making
    // further Python calls with an error pending.
    if (!list) return nullptr;
    // The test is on the presence of the index, not on its value: index 0, the oldest commit,
    // gives 0 and not None. None needs a reference of its own, as the owner gives one back in
    // either case.
    OwnedObject position(index ? PyLong_FromUnsignedLongLong(*index) : Py_NewRef(Py_None));
    if (!position) return nullptr;
    // PyTuple_Pack takes its own references, so both owners can drop theirs on return.
    return PyTuple_Pack(2, list.get(), position.get());
}

// ---- settings and actions

PyObject* setNotifier(PyObject* self, Instance<P_Oktra_CommitStoreNotifying> notifier) {
    // The store shares the notifier with the Python wrapper it came from. While that wrapper lives
    // the use count is above 1, and soleBridge below does not show the bridge to the collector.
    store(self).setNotifier(notifier.shared());
    Py_RETURN_NONE;
}
PyObject* use(PyObject* self, Instance<P_Oktra_CommitDatabase> database) {
    store(self).use(database.shared());
    Py_RETURN_NONE;
}
PyObject* setDatabase(PyObject* self, Instance<P_Oktra_CommitDatabase> database) {
    store(self).setDatabase(database.shared());
    Py_RETURN_NONE;
}
PyObject* setState(PyObject* self, Instance<P_Oktra_CommitState> state) {
    store(self).setState(state.shared());
    Py_RETURN_NONE;
}
PyObject* extendDefinitions(PyObject* self, Instance<P_Oktra_DefinitionsConst> definitions) {
    return DatabasingMethods::result(store(self).extendDefinitions(definitions.shared()));
}
PyObject* useCommit(PyObject* self, CommitIdArgument commitId) {
    store(self).useCommit(idOf(commitId));
    Py_RETURN_NONE;
}
PyObject* commitMutations(PyObject* self, std::string label, Instance<P_Oktra_CommitMutableState> mutableState) {
    store(self).commitMutations(label, mutableState.shared());
    Py_RETURN_NONE;
}

// The actions without argument, and those on one commit.
template <void (CommitStore::*Operation)()>
PyObject* action(PyObject* self) {
    (store(self).*Operation)();
    // Operation is void by its type, so None is the only possible result; a store method that
    // returns a value needs a binding of its own, as extendDefinitions has.
    Py_RETURN_NONE;
}
// The frame holds commitId until the operation is over, so the reference taken by idOf stays good
// throughout.
template <void (CommitStore::*Operation)(const CommitId&)>
PyObject* commitAction(PyObject* self, CommitIdArgument commitId) {
    (store(self).*Operation)(idOf(commitId));
    Py_RETURN_NONE;
}

PyObject* notifyDispatchError(PyObject* self, Instance<P_Oktra_Error> error) {
    // The error travels as an argument of the notification: Python gets None back, not an
    // exception.
    store(self).notifyDispatchError(error.get());
    Py_RETURN_NONE;
}

// ---- dispatchers

PyObject* dispatchSet(PyObject* self, std::string label, AttachmentArgument attachment, KeyArgument key,
                      PyObject* value) {
    // Decoded before the store is touched: a value that does not fit changes nothing.
    const std::shared_ptr<Value> document = checkValue(value, attachment.get().documentType());
    // Attachment, key and document are passed as shared pointers, so the store can keep them after
    // the call. The label is already a string of its own.
    store(self).dispatchSet(label, attachment.shared(), key.shared(), document);
    Py_RETURN_NONE;
}
PyObject* dispatchDiff(PyObject* self, std::string label, AttachmentArgument attachment, KeyArgument key,
                       PyObject* value, bool recursive) {
    // As in dispatchSet, decoding comes first, so a value that does not fit the document type
    // never reaches the store.
    const std::shared_ptr<Value> document = checkValue(value, attachment.get().documentType());
    store(self).dispatchDiff(label, attachment.shared(), key.shared(), document, recursive);
    Py_RETURN_NONE;
}
PyObject* dispatchUpdate(PyObject* self, std::string label, AttachmentArgument attachment, KeyArgument key,
                         Instance<P_Oktra_PathConst> path, PyObject* value) {
    // The path gives no type where it enters an any or a variant: the value is taken as it is.
    const std::shared_ptr<const Type> type = path.get().checkType("dispatch_update", attachment.get().documentType());
    // Path, then value, then store: an exception from either of the first two steps leaves the
    // store uncalled.
    const std::shared_ptr<Value> operand = type ? checkValue(value, type) : valueFromObjectChecked(value);
    store(self).dispatchUpdate(label, attachment.shared(), key.shared(), path.shared(), operand);
    Py_RETURN_NONE;
}
PyObject* dispatchEnableCommit(PyObject* self, CommitIdArgument commitId, bool enabled) {
    // One binding serves both directions: True enables the commit and False disables it.
    store(self).dispatchEnableCommit(idOf(commitId), enabled);
    Py_RETURN_NONE;
}

// dispatch(label, callable, *args, **kwargs): callable(mutating, *args, **kwargs) over a new
// mutable state of the current state, then its mutations committed. Every error is the
// caller's, never the notifier's.
PyObject* dispatch(PyObject* self, PyObject* args, PyObject* kwargs) {
    // The arguments are taken apart by hand because those after the first two belong to the
    // callable. For dispatch('move', f, 7, 8) count is 4.
    const Py_ssize_t count = PyTuple_GET_SIZE(args);
    if (count < 2) {
        PyErr_SetString(PyExc_ValueError, "require label and callable arguments.");
        return nullptr;
    }
    PyObject* label = PyTuple_GET_ITEM(args, 0);
    PyObject* callable = PyTuple_GET_ITEM(args, 1);
    // Both checks come before a mutable state is made, so a wrong argument runs nothing. label and
    // callable are borrowed from args, which the caller holds for the whole call.
    if (!PyUnicode_Check(label)) {
        PyErr_Format(PyExc_TypeError, "the first argument must be a str, got %s.", Py_TYPE(label)->tp_name);
        return nullptr;
    }
    if (!PyCallable_Check(callable)) {
        PyErr_Format(PyExc_TypeError, "the second argument must be a callable, got %s.", Py_TYPE(callable)->tp_name);
        return nullptr;
    }
    CommitStore& target = store(self);
    // Only the state is needed to record: a missing database shows when the mutations commit.
    if (!target.hasState())
        throw CommitStoreErrors::noState(Components::CommitStore, "Oktra::CommitStore::mutableState");
    // Each call records into a mutable state of its own, apart from the current state until
    // commitMutations takes it.
    const std::shared_ptr<CommitMutableState> mutableState = CommitMutableState::make(target.state());

    // One slot fewer than args: the label goes out and the mutating object takes the place of the
    // callable, so a count of 4 makes 3 slots. Slots not yet filled are null, which the tuple's
    // release copes with if wrap fails below.
    OwnedObject arguments(PyTuple_New(count - 1));
    if (!arguments) return nullptr;
    // The wrapper shares mutableState, so what the callable changes through it is what
    // commitMutations receives below.
    PyObject* mutating = P_Oktra_AttachmentMutating::wrap(std::static_pointer_cast<AttachmentMutating>(mutableState));
    if (mutating == nullptr) return nullptr;
    // PyTuple_SET_ITEM takes over the reference that wrap returned, so mutating must not be
    // released here.
    PyTuple_SET_ITEM(arguments.get(), 0, mutating);
    // args only lends its items and SET_ITEM keeps a reference, hence Py_NewRef. Item i moves to
    // slot i - 1: in the example 7 goes from 2 to 1 and 8 from 3 to 2, which fills the tuple
    // exactly.
    for (Py_ssize_t i = 2; i < count; ++i)
        PyTuple_SET_ITEM(arguments.get(), i - 1, Py_NewRef(PyTuple_GET_ITEM(args, i)));
    // The callable may drop every other reference to itself.
    OwnedObject function(Py_NewRef(callable));
    // kwargs may be null when the caller gave no keywords, which PyObject_Call accepts. Arbitrary
    // Python code runs here and may call the same store again, so do not take anything read from
    // the store earlier as still current.
    OwnedObject result(PyObject_Call(function.get(), arguments.get(), kwargs));
    // An exception in the callable ends the dispatch: nothing is committed and the error reaches
    // the caller as it is.
    if (!result) return nullptr;

    // The byte count is asked for as well, so a null character does not cut the label: one made of
    // a, a null and b gives 3 bytes, not 1.
    Py_ssize_t size = 0;
    const char* text = PyUnicode_AsUTF8AndSize(label, &size);
    // Null for a label that has no UTF-8 form, such as one with a lone surrogate. The return
    // stands before commitMutations, so nothing is committed under such a label.
    if (text == nullptr) return nullptr;
    // The commit comes before the result is given out: if it throws, the owner drops the
    // callable's answer and the caller gets the error instead.
    target.commitMutations(std::string(text, static_cast<size_t>(size)), mutableState);
    return result.release();
}

// Python calls this function directly, and an exception leaving a noexcept function ends the
// process, so all the work sits inside guard.
PyObject* dispatchRow(PyObject* self, PyObject* args, PyObject* kwargs) noexcept {
    return guard([&] {
        // One capture spans the callable and the commit after it. It is declared inside the
        // lambda, so it is destroyed before an exception reaches guard.
        NotificationCapture capture;
        return capture.run([&] { return dispatch(self, args, kwargs); });
    });
}

// Names the capturing form of a binding: captured<use> is the address of the call function made
// for use. A row without it calls its binding directly.
template <auto F>
constexpr auto captured = &CapturingNotifications<F>::call;

using S = CommitStore;

// The text up to the double dash is what Python shows as the signature, so keep it in step with
// the binding's parameters. dispatch has a row written by hand because its free arguments need
// METH_VARARGS with METH_KEYWORDS instead of a fixed parameter list.
const auto methods = methodTable(
    staticMethod<instance, "instance()\n--\n\nReturn the singleton.">(),
    method<canUndo,
           "can_undo($self)\n--\n\nReturn True if undo() has a step to take. The undo stack is the store's,\nin "
           "memory: use() starts it empty, so a file opened again has nothing to undo.">(),
    method<canRedo,
           "can_redo($self)\n--\n\nReturn True if redo() has a step to take. A dispatch after an undo drops\nwhat "
           "could have been redone.">(),
    method<notifier, "notifier($self)\n--\n\nReturn the notifier or None.">(),
    method<database, "database($self)\n--\n\nReturn the database or raise.">(),
    method<hasDatabase, "has_database($self)\n--\n\nReturn true there is a database.">(),
    method<definitions, "definitions($self)\n--\n\nReturn the definitions.">(),
    method<state, "state($self)\n--\n\nReturn the current state or raise.">(),
    method<hasState, "has_state($self)\n--\n\nReturn true there is a state.">(),
    method<attachmentGetting,
           "attachment_getting($self)\n--\n\nReturn the AttachmentGetting interface of the current state or raise.">(),
    method<mutableState, "mutable_state($self)\n--\n\nReturn a new mutable state for the current state.">(),
    method<undoStackIds,
           "undo_stack_ids($self)\n--\n\nReturn (commit_ids, index): the commits of the undo stack (the steps "
           "the store\nmade by its dispatches and commit_mutations), oldest first, and the index of\nthe current "
           "one among them, or None when none is.">(),
    method<setNotifier, "set_notifier($self, notifier)\n--\n\nSet the notifier.">(),
    method<captured<use>, "use($self, commit_database)\n--\n\nUse a Commit database.">(),
    method<captured<action<&S::close>>, "close($self)\n--\n\nClose the database.">(),
    method<captured<action<&S::reset>>,
           "reset($self)\n--\n\nRemove all commits except the first one.\n\nWARNING: It's not a feature!, it's a "
           "trick used during interactive\npresentation.">(),
    method<setDatabase, "set_database($self, commit_database)\n--\n\nset the database.">(),
    method<setState, "set_state($self, commit_state)\n--\n\nset the state.">(),
    method<captured<extendDefinitions>,
           "extend_definitions($self, definitions)\n--\n\nExtend the database definitions and notify.">(),
    method<captured<action<&S::forward>>, "forward($self)\n--\n\nMove to the most plausible head.">(),
    method<captured<action<&S::reduceHeads>>,
           "reduce_heads($self)\n--\n\nReduce to a single head by iteratively merging heads, starting from\nthe "
           "last_commit_id.">(),
    method<useCommit, "use_commit($self, commit_id)\n--\n\nUse a commit.">(),
    method<captured<commitMutations>,
           "commit_mutations($self, label, commit_mutable_state)\n--\n\nCommit the mutations tracked by the mutable "
           "state.">(),
    method<captured<commitAction<&S::disableCommit>>, "disable_commit($self, commit_id)\n--\n\nDisable a commit.">(),
    method<captured<commitAction<&S::enableCommit>>, "enable_commit($self, commit_id)\n--\n\nEnable a commit.">(),
    method<captured<commitAction<&S::mergeCommit>>, "merge_commit($self, commit_id)\n--\n\nMerge a commit.">(),
    method<captured<commitAction<&S::deleteCommit>>,
           "delete_commit($self, commit_id)\n--\n\nDelete a commit.\n\nWARNING: It's not a feature!, it's a trick "
           "used during interactive\npresentation.">(),
    method<captured<action<&S::undo>>,
           "undo($self)\n--\n\nTake back the current step of the undo stack by an Undo commit, and move\nthe "
           "state to it. Return None; with nothing to undo (can_undo() is False),\nmake no commit.">(),
    method<captured<action<&S::redo>>,
           "redo($self)\n--\n\nMake the last undone step again by a Redo commit, and move the state to\nit. "
           "Return None; with nothing to redo (can_redo() is False), make no commit.">(),
    method<action<&S::clearUndoRedo>, "clear_undo_redo($self)\n--\n\nclear the undo redo stack.">(),
    method<action<&S::resetUndoRedo>,
           "reset_undo_redo($self)\n--\n\nStart the undo stack again at the current state, as use() does: nothing "
           "to undo\nor redo.">(),
    PyMethodDef{"dispatch", detail::asCFunction(&dispatchRow), METH_VARARGS | METH_KEYWORDS,
                "dispatch($self, label, callable, /, *args, **kwargs)\n--\n\nCall callable(mutating, *args, "
                "**kwargs) with an AttachmentMutating over the\ncurrent state, commit what it changed with the label "
                "as a step of the undo\nstack, and return what the callable returned."},
    method<captured<dispatchSet>,
           "dispatch_set($self, label, attachment, key, value)\n--\n\nDispatch a mutating set(...).">(),
    method<captured<dispatchDiff>,
           "dispatch_diff($self, label, attachment, key, value, *, recursive=False)\n--\n\nDispatch a mutating "
           "diff(...).">(),
    method<captured<dispatchUpdate>,
           "dispatch_update($self, label, attachment, key, path, value)\n--\n\nDispatch a mutating update(...).">(),
    method<captured<dispatchEnableCommit>,
           "dispatch_enable_commit($self, commit_id, enabled)\n--\n\nDispatch the act of enabling/disabling a "
           "commit.">(),
    method<captured<action<&S::notifyDatabaseDidOpen>>,
           "notify_database_did_open($self)\n--\n\nSend a notification to inform that the database was opened.">(),
    method<captured<action<&S::notifyDatabaseDidClose>>,
           "notify_database_did_close($self)\n--\n\nSend a notification to inform that the database was closed.">(),
    method<captured<action<&S::notifyStateDidChange>>,
           "notify_state_did_change($self)\n--\n\nSend a notification to inform that the current state has "
           "changed.">(),
    method<captured<action<&S::notifyDefinitionsDidChange>>,
           "notify_definitions_did_change($self)\n--\n\nSend a notification to inform that the definitions has "
           "changed.">(),
    method<captured<notifyDispatchError>,
           "notify_dispatch_error($self, error)\n--\n\nSend a notification to inform that an error occurred during "
           "a dispatch.">(),
    method<captured<action<&S::notifyStopLive>>,
           "notify_stop_live($self)\n--\n\nSend a notification to stop the live mode.">(),
    method<captured<action<&S::notifyResetDatabase>>,
           "notify_reset_database($self)\n--\n\nSend a notification to reset the database.">(),
    method<captured<action<&S::notifyDatabaseWillReset>>,
           "notify_database_will_reset($self)\n--\n\nSend a notification to inform that the database will "
           "reset.">(),
    method<captured<action<&S::notifyDatabaseDidReset>>,
           "notify_database_did_reset($self)\n--\n\nSend a notification to inform that the database did reset.">());

constexpr MethodText classDoc =
    "CommitStore()\n--\n\nA high-level application class used to implement the store, dispatch,\nundo/redo and "
    "notification concepts inspired by the redux approach.\n\nThe implementation used a Commit database for the "
    "persistence layer.";

}  // namespace

// A Python type goes on using its method table for as long as it exists; methods is a namespace
// constant, so the pointer from data() stays valid.
const ClassSpec P_Oktra_CommitStore::spec = {"pyoktra.CommitStore", classDoc.text, methods.data()};

// Arguments passed to the constructor are not examined.
PyObject* P_Oktra_CommitStore::construct(PyObject*, PyObject*) {
    return wrap(CommitStore::make());
}

// The bridge's object belongs to this wrapper only while the wrapper is the store's one owner
// and the store the bridge's.
static P_OktraCommitStoreNotifyingBridge* soleBridge(PyObject* self) {
    CommitStore* owned = P_Oktra_CommitStore::soleOwned(self);
    // Null when the store has another owner, has no notifier, or shares its notifier. The
    // collector subtracts each visited reference from the object's count, so two wrappers visiting
    // the bridge's single reference would take 2 from a count of 1, and a live object could look
    // dead. Do not copy the shared_ptr into a local first: the copy would raise the use count to 2
    // and the test would fail each time.
    if (owned == nullptr || owned->notifier() == nullptr || owned->notifier().use_count() != 1) return nullptr;
    // A notifier of another class gives null too, as it is no bridge with a Python object to show.
    return dynamic_cast<P_OktraCommitStoreNotifyingBridge*>(owned->notifier().get());
}

int P_Oktra_CommitStore::traversePython(PyObject* self, visitproc visit, void* arg) {
    // Ownership is tested anew on each pass, so a bridge that was shared at one collection can be
    // visited at the next. A nonzero result from visit stops the walk and has to be returned
    // unchanged.
    if (auto* bridge = soleBridge(self)) return bridge->traverse(visit, arg);
    return 0;
}

void P_Oktra_CommitStore::clearPython(PyObject* self) {
    // Breaks a cycle such as wrapper, store, bridge, Python notifier and back to the wrapper. The
    // test is the one traversePython uses, so a bridge that others still hold keeps its object.
    if (auto* bridge = soleBridge(self)) bridge->clear();
}

bool registerCommitStore(PyObject* module) {
    return P_Oktra_CommitStore::registerType(module);
}

}  // namespace Oktra::Python
