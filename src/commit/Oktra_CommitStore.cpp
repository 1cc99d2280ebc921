/*
 * Turns requests on the store into database calls and keeps the current state, the undo stack and
 * the observer in step with the result. A write goes to the database first; the commit id it
 * returns goes to moveTo, which loads that commit's state, pushes it on the undo stack if asked,
 * then notifies. Opening on existing commits, deleting and resetting restart the stack on the
 * newly loaded state instead, so the state has to be in place first. A missing database or state
 * throws from needDatabase or needState, and only the dispatch methods pass errors to the
 * notifier.
 */
#include "Oktra_CommitStore.h"

#include <exception>

#include "Oktra_CommitDatabase.h"
#include "Oktra_CommitErrors.h"
#include "Oktra_CommitMutableState.h"
#include "Oktra_CommitState.h"
#include "Oktra_CommitStoreNotifying.h"
#include "Oktra_Constants.h"
#include "Oktra_ContainerErrors.h"

namespace Oktra {

namespace {

const std::string& component() {
    return Components::CommitStore;
}

std::string whereOf(const char* operation) {
    return std::string("Oktra::CommitStore::") + operation;
}

}  // namespace

std::shared_ptr<CommitStore> CommitStore::instance() {
    // Never destroyed: a notifier it holds may belong to an interpreter that is gone at exit.
    static auto* const store = new std::shared_ptr<CommitStore>(make());
    return *store;
}

std::shared_ptr<CommitStore> CommitStore::make() {
    // Private can be named only inside the class, so the constructor can be public, as make_shared
    // requires, while outside code still has to come through here.
    return std::make_shared<CommitStore>(Private{});
}

// Returns a reference to the member itself, not a copy: a caller that keeps it sees whatever
// database_ holds after a later use() or close(). needState does the same with state_.
const std::shared_ptr<CommitDatabase>& CommitStore::needDatabase(const char* where) const {
    if (!database_) throw CommitStoreErrors::noDatabase(component(), whereOf(where));
    return database_;
}

const std::shared_ptr<CommitState>& CommitStore::needState(const char* where) const {
    if (!state_) throw CommitStoreErrors::noState(component(), whereOf(where));
    return state_;
}

const std::shared_ptr<CommitDatabase>& CommitStore::checkDatabase() const {
    return needDatabase("checkDatabase");
}

std::shared_ptr<const Definitions> CommitStore::definitions() {
    return needDatabase("definitions")->definitions();
}

std::shared_ptr<AttachmentGetting> CommitStore::attachmentGetting() {
    // Called for its check alone: setState can leave a state in place without a database, and that
    // state is refused here.
    needDatabase("attachmentGetting");
    return needState("attachmentGetting");
}

std::shared_ptr<CommitMutableState> CommitStore::mutableState() {
    needDatabase("mutableState");
    return CommitMutableState::make(needState("mutableState"));
}

// Each line below defines one notify method that does nothing without a notifier. Opening, closing
// and dispatch errors are written out by hand because they also clear the undo stack or carry an
// argument.
#define OKTRA_COMMIT_STORE_NOTIFY(name, Name) \
    void CommitStore::notify##Name() {        \
        if (notifier_) notifier_->name();     \
    }
OKTRA_COMMIT_STORE_NOTIFY(stateDidChange, StateDidChange)
OKTRA_COMMIT_STORE_NOTIFY(definitionsDidChange, DefinitionsDidChange)
OKTRA_COMMIT_STORE_NOTIFY(stopLive, StopLive)
OKTRA_COMMIT_STORE_NOTIFY(resetDatabase, ResetDatabase)
OKTRA_COMMIT_STORE_NOTIFY(databaseWillReset, DatabaseWillReset)
OKTRA_COMMIT_STORE_NOTIFY(databaseDidReset, DatabaseDidReset)
#undef OKTRA_COMMIT_STORE_NOTIFY

void CommitStore::notifyDatabaseDidOpen() {
    // Cleared before the observer is called, so canUndo() and canRedo() already describe the new
    // database, and cleared even when nobody observes.
    clearUndoRedo();
    if (notifier_) notifier_->databaseDidOpen();
}

void CommitStore::notifyDatabaseDidClose() {
    clearUndoRedo();
    if (notifier_) notifier_->databaseDidClose();
}

void CommitStore::notifyDispatchError(const Error& error) {
    if (notifier_) notifier_->dispatchError(error);
}

std::shared_ptr<CallLock> CommitStore::callLock() const {
    // Null without a database, where the other accessors here that need one throw.
    return database_ ? database_->callLock() : nullptr;
}

void CommitStore::use(const std::shared_ptr<CommitDatabase>& database) {
    if (!database) throw ContainerErrors::unexpectedNullValue(component(), whereOf("use"));
    const auto last = database->lastCommitId();
    if (last) {
        // Loaded before database_ is replaced: if the read throws, the store keeps its former
        // database and state.
        state_ = database->state(*last);
        database_ = database;
        notifyDatabaseDidOpen();
        // The observer has just run and may have moved the state; this brings it back to the
        // commit read at the start, on which the undo stack then restarts.
        useCommit(*last);
        resetUndoRedo();
        notifyStateDidChange();
    } else {
        // Without commits the undo stack stays as the opening cleared it, and databaseDidOpen is
        // the only notification sent from here.
        state_ = database->initialState();
        database_ = database;
        notifyDatabaseDidOpen();
    }
}

// Both members are dropped before the observer is told, so it finds hasDatabase() and hasState()
// false. The notifier stays for the next database.
void CommitStore::close() {
    database_.reset();
    state_.reset();
    notifyDatabaseDidClose();
}

// Only replaces the state; the undo stack and the notification are left to the caller. If the load
// throws, the previous state remains.
void CommitStore::useCommit(const CommitId& commitId) {
    state_ = needDatabase("useCommit")->state(commitId);
}

// `push` is true for commitMutations and dispatchEnableCommit, whose commits become undo steps.
// undo() and redo() pass false because they have already moved the stack themselves. The push
// follows the load, so a commit that cannot be loaded is not recorded.
void CommitStore::moveTo(const CommitId& commitId, bool push) {
    useCommit(commitId);
    if (push) undoStack_.push(state_->commitId());
    notifyStateDidChange();
}

void CommitStore::commitMutations(const std::string& label, const std::shared_ptr<CommitMutableState>& mutableState) {
    const auto& database = needDatabase("commitMutations");
    needState("commitMutations");
    moveTo(database->commitMutations(label, mutableState), true);
}

template <typename Body>
void CommitStore::dispatching(Body body) {
    // The body includes the stateDidChange call made by moveTo, so an error thrown by the observer
    // there is reported too, although the commit is already written.
    try {
        body();
    } catch (const Error& error) {
        // Nobody observes: the caller hears of it rather than nobody.
        if (!notifier_) throw;
        notifier_->dispatchError(error);
    } catch (const std::exception& exception) {
        // Other standard exceptions are wrapped so that observer and caller both receive an Error;
        // anything not derived from std::exception passes through.
        const Error error = GeneralErrors::make(component(), exception.what());
        if (!notifier_) throw error;
        notifier_->dispatchError(error);
    }
}

void CommitStore::dispatchSet(const std::string& label, const std::shared_ptr<const Attachment>& attachment,
                              const std::shared_ptr<ValueKey>& key, const std::shared_ptr<Value>& value) {
    // Checked outside dispatching, so a missing database throws to the caller even with a notifier
    // set. A missing state is found inside the body and is reported like any other dispatch error.
    needDatabase("dispatchSet");
    dispatching([&] {
        auto state = mutableState();
        state->set(attachment, key, value);
        commitMutations(label, state);
    });
}

void CommitStore::dispatchDiff(const std::string& label, const std::shared_ptr<const Attachment>& attachment,
                               const std::shared_ptr<ValueKey>& key, const std::shared_ptr<Value>& value,
                               bool recursive) {
    needDatabase("dispatchDiff");
    dispatching([&] {
        auto state = mutableState();
        state->diff(attachment, key, value, recursive);
        commitMutations(label, state);
    });
}

void CommitStore::dispatchUpdate(const std::string& label, const std::shared_ptr<const Attachment>& attachment,
                                 const std::shared_ptr<ValueKey>& key, const std::shared_ptr<const Path>& path,
                                 const std::shared_ptr<Value>& value) {
    needDatabase("dispatchUpdate");
    dispatching([&] {
        auto state = mutableState();
        state->update(attachment, key, path, value);
        commitMutations(label, state);
    });
}

void CommitStore::dispatchEnableCommit(const CommitId& commitId, bool enabled) {
    const auto& database = needDatabase("dispatchEnableCommit");
    needState("dispatchEnableCommit");
    dispatching([&] {
        // The new label quotes the target's: disabling a commit labelled "Move" gives "Disable
        // [Move]".
        const std::string label = database->commitHeader(commitId)->label();
        const CommitId newId = enabled
                                   ? database->enableCommit("Enable [" + label + "]", state_->commitId(), commitId)
                                   : database->disableCommit("Disable [" + label + "]", state_->commitId(), commitId);
        moveTo(newId, true);
    });
}

// Unlike dispatchEnableCommit, this throws to the caller, labels with the encoded id and adds no
// undo step.
void CommitStore::enableCommit(const CommitId& commitId) {
    const auto& database = needDatabase("enableCommit");
    const auto& state = needState("enableCommit");
    moveTo(database->enableCommit("Enable of " + commitId.encoded(), state->commitId(), commitId), false);
}

void CommitStore::disableCommit(const CommitId& commitId) {
    const auto& database = needDatabase("disableCommit");
    const auto& state = needState("disableCommit");
    moveTo(database->disableCommit("Disable of " + commitId.encoded(), state->commitId(), commitId), false);
}

void CommitStore::mergeCommit(const CommitId& commitId) {
    const auto& database = needDatabase("mergeCommit");
    const auto& state = needState("mergeCommit");
    moveTo(database->mergeCommit("Merge of " + commitId.encoded(), state->commitId(), commitId), false);
}

void CommitStore::deleteCommit(const CommitId& commitId) {
    const auto& database = needDatabase("deleteCommit");
    // Read before the deletion, while the header is still there; the store moves to this parent
    // whichever commit was current.
    const CommitId parentId = database->commitHeader(commitId)->parentId();
    database->deleteCommit(commitId);
    useCommit(parentId);
    // Restarted because the stack may hold the deleted commit.
    resetUndoRedo();
    notifyStateDidChange();
}

void CommitStore::forward() {
    const auto& database = needDatabase("forward");
    const auto& state = needState("forward");
    const CommitId target = database->forward(state->commitId());
    // The same id means there is nowhere to move, so no state is reloaded and no notification goes
    // out.
    if (target == state->commitId()) return;
    moveTo(target, false);
}

void CommitStore::reduceHeads() {
    const auto& database = needDatabase("reduceHeads");
    const auto result = database->reduceHeads();
    if (!result) return;
    moveTo(*result, false);
}

void CommitStore::reset() {
    const auto& database = needDatabase("reset");
    notifyDatabaseWillReset();
    database->resetCommits();
    // The state is still the one from before the reset at this point; an observer finds the new
    // one at stateDidChange.
    notifyDatabaseDidReset();
    if (const auto last = database->lastCommitId())
        useCommit(*last);
    else
        state_ = database->initialState();
    resetUndoRedo();
    notifyStateDidChange();
}

void CommitStore::resetUndoRedo() {
    undoStack_.reset(needState("resetUndoRedo")->commitId());
}

Definitions::ExtendInfo CommitStore::extendDefinitions(const std::shared_ptr<const Definitions>& definitions) {
    auto info = needDatabase("extendDefinitions")->extendDefinitions(definitions);
    notifyDefinitionsDidChange();
    return info;
}

void CommitStore::undo() {
    // An empty stack returns quietly, even without a database.
    if (!canUndo()) return;
    const auto& database = needDatabase("undo");
    const auto& state = needState("undo");
    const CommitId entryId = undoStack_.current();
    const std::string label = "Undo [" + database->commitHeader(entryId)->label() + "]";
    CommitId newId;
    // Undoing A the first time disables it with a new commit D, and D is remembered on the entry.
    // Redo disables D, which brings A back. A second undo finds D and enables it again, so the
    // same D is switched from then on and no second one is recorded.
    if (const auto disabled = undoStack_.currentDisabledCommitId()) {
        newId = database->enableCommit(label, state->commitId(), *disabled);
    } else {
        newId = database->disableCommit(label, state->commitId(), entryId);
        // Stored before the stack steps back, while the entry being undone is still the current
        // one.
        undoStack_.setDisabledCommitId(newId);
    }
    undoStack_.undo();
    moveTo(newId, false);
}

void CommitStore::redo() {
    if (!canRedo()) return;
    const auto& database = needDatabase("redo");
    const auto& state = needState("redo");
    // Steps first, because the id and the label needed below belong to the entry being entered
    // again.
    undoStack_.redo();
    const auto currentDisabledCommitId = undoStack_.currentDisabledCommitId();
    // An entry can be redone only after undo() left it, and undo() leaves none without a disabling
    // commit.
    OKTRA_ASSERT(component(), currentDisabledCommitId.has_value());
    const std::string label = "Redo [" + database->commitHeader(undoStack_.current())->label() + "]";
    moveTo(database->disableCommit(label, state->commitId(), *currentDisabledCommitId), false);
}

}  // namespace Oktra
