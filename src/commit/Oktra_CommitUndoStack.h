#pragma once
// The undo history of a commit store: the commits dispatches made, the position of the current
// one, and for each the compensating disable commit its first undo made. Entry 0 is the base of
// the history and is never undone; the stack is never empty.

#include <cstdint>
#include <deque>
#include <optional>
#include <utility>
#include <vector>

#include "Oktra_CommitId.h"

namespace Oktra {

class CommitUndoStack {
public:
    // One a dispatch: 64 bytes, the invalid id for no disable commit yet.
    struct Entry {
        CommitId commitId;
        CommitId disabledCommitId;
    };

    static CommitUndoStack make() { return CommitUndoStack(); }

    bool canUndo() const { return position_ != 0; }
    bool canRedo() const { return position_ + 1 < entries_.size(); }
    const CommitId& current() const { return entries_[position_].commitId; }
    std::optional<CommitId> currentDisabledCommitId() const {
        const CommitId& disabled = entries_[position_].disabledCommitId;
        return disabled.isValid() ? std::optional<CommitId>(disabled) : std::nullopt;
    }
    void setDisabledCommitId(const CommitId& commitId) { entries_[position_].disabledCommitId = commitId; }
    // Drops the entries after the position, then appends the commit and moves to it.
    void push(const CommitId& commitId);
    void reset(const CommitId& commitId);
    // CommitUndoStackErrors 0 at the base.
    void undo();
    // CommitUndoStackErrors 1 at the last entry.
    void redo();
    // The commits of entries 1 on, and the position among them (none at the base).
    std::pair<std::vector<CommitId>, std::optional<uint64_t>> commitIds() const;

private:
    CommitUndoStack() : entries_{Entry{CommitId::invalid(), CommitId::invalid()}} {}

    // A deque: a long run of dispatches grows it without a doubling's slack or copies.
    std::deque<Entry> entries_;
    uint64_t position_ = 0;
};

}  // namespace Oktra
