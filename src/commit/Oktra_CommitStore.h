#pragma once
// The application's front of a commit database: the database in use, the current state, an undo
// stack and an observer. A dispatch records one mutation over the current state, commits it and
// moves the state to it; undo and redo add compensating enable and disable commits, so the
// history only grows. One thread at a time, the process-wide store included.

#include <memory>
#include <optional>
#include <string>

#include "Oktra_CommitUndoStack.h"
#include "Oktra_Definitions.h"
#include "Oktra_Error.h"

namespace Oktra {

class Attachment;
class AttachmentGetting;
class CallLock;
class CommitDatabase;
class CommitMutableState;
class CommitState;
class CommitStoreNotifying;
class Path;
class Value;
class ValueKey;

class CommitStore {
    struct Private {
        explicit Private() = default;
    };

public:
    static std::shared_ptr<CommitStore> instance();
    static std::shared_ptr<CommitStore> make();

    void setDatabase(std::shared_ptr<CommitDatabase> database) { database_ = std::move(database); }
    void setState(std::shared_ptr<CommitState> state) { state_ = std::move(state); }
    void setNotifier(std::shared_ptr<CommitStoreNotifying> notifier) { notifier_ = std::move(notifier); }
    const std::shared_ptr<CommitDatabase>& checkDatabase() const;
    const std::shared_ptr<CommitDatabase>& database() const { return database_; }
    const std::shared_ptr<CommitState>& state() const { return state_; }
    const std::shared_ptr<CommitStoreNotifying>& notifier() const { return notifier_; }
    bool hasDatabase() const { return database_ != nullptr; }
    // The database's (Oktra_CallLock.h): the store's calls go to it and to its states.
    std::shared_ptr<CallLock> callLock() const;
    bool hasState() const { return state_ != nullptr; }
    bool canUndo() const { return undoStack_.canUndo(); }
    bool canRedo() const { return undoStack_.canRedo(); }
    const CommitUndoStack& undoStack() const { return undoStack_; }
    void clearUndoRedo() { undoStack_ = CommitUndoStack::make(); }
    std::shared_ptr<const Definitions> definitions();
    std::shared_ptr<AttachmentGetting> attachmentGetting();
    std::shared_ptr<CommitMutableState> mutableState();

    void notifyDatabaseDidOpen();
    void notifyDatabaseDidClose();
    void notifyStateDidChange();
    void notifyDefinitionsDidChange();
    void notifyDispatchError(const Error& error);
    void notifyStopLive();
    void notifyResetDatabase();
    void notifyDatabaseWillReset();
    void notifyDatabaseDidReset();

    void use(const std::shared_ptr<CommitDatabase>& database);
    void close();
    void useCommit(const CommitId& commitId);
    void commitMutations(const std::string& label, const std::shared_ptr<CommitMutableState>& mutableState);
    void dispatchSet(const std::string& label, const std::shared_ptr<const Attachment>& attachment,
                     const std::shared_ptr<ValueKey>& key, const std::shared_ptr<Value>& value);
    void dispatchDiff(const std::string& label, const std::shared_ptr<const Attachment>& attachment,
                      const std::shared_ptr<ValueKey>& key, const std::shared_ptr<Value>& value, bool recursive);
    void dispatchUpdate(const std::string& label, const std::shared_ptr<const Attachment>& attachment,
                        const std::shared_ptr<ValueKey>& key, const std::shared_ptr<const Path>& path,
                        const std::shared_ptr<Value>& value);
    void dispatchEnableCommit(const CommitId& commitId, bool enabled);
    void enableCommit(const CommitId& commitId);
    void disableCommit(const CommitId& commitId);
    void mergeCommit(const CommitId& commitId);
    void deleteCommit(const CommitId& commitId);
    void forward();
    void reduceHeads();
    void reset();
    void resetUndoRedo();
    Definitions::ExtendInfo extendDefinitions(const std::shared_ptr<const Definitions>& definitions);
    void undo();
    void redo();

    // Through make() only.
    explicit CommitStore(Private) : undoStack_(CommitUndoStack::make()) {}
    CommitStore(const CommitStore&) = delete;
    CommitStore& operator=(const CommitStore&) = delete;

private:
    // Runs `body`; an error it raises goes to the notifier's dispatchError, or to the caller
    // when nobody observes.
    template <typename Body>
    void dispatching(Body body);
    const std::shared_ptr<CommitDatabase>& needDatabase(const char* where) const;
    const std::shared_ptr<CommitState>& needState(const char* where) const;
    void moveTo(const CommitId& commitId, bool push);

    CommitUndoStack undoStack_;
    std::shared_ptr<CommitDatabase> database_;
    std::shared_ptr<CommitState> state_;
    std::shared_ptr<CommitStoreNotifying> notifier_;
};

}  // namespace Oktra
