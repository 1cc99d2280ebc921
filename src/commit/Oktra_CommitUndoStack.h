#pragma once
// The undo history of a commit store: the commits dispatches made, the position of the current
// one, and for each the compensating disable commit its first undo made. Entry 0 is the base of
// the history and is never undone; the stack is never empty.

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "Oktra_CommitId.h"

namespace Oktra {

class CommitUndoStack {
public:
    struct Entry {
        CommitId commitId;
        std::optional<CommitId> disabledCommitId;
    };

    static CommitUndoStack make() { return CommitUndoStack(); }

    bool canUndo() const { return position_ != 0; }
    bool canRedo() const { return position_ + 1 < entries_.size(); }
    const CommitId& current() const { return entries_[position_].commitId; }
    const std::optional<CommitId>& currentDisabledCommitId() const { return entries_[position_].disabledCommitId; }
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
    CommitUndoStack() : entries_{Entry{CommitId::invalid(), std::nullopt}} {}

    std::vector<Entry> entries_;
    uint64_t position_ = 0;
};

}  // namespace Oktra
