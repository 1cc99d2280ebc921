/*
 * Undo and redo only move the position; push and reset alone change which entries exist, so undone
 * commits stay redoable until then.
 */
#include "Oktra_CommitUndoStack.h"

#include "Oktra_CommitErrors.h"
#include "Oktra_Constants.h"

namespace Oktra {

void CommitUndoStack::push(const CommitId& commitId) {
    // With four entries and position 1, entries 2 and 3 go and the new commit becomes entry 2.
    entries_.resize(position_ + 1);
    entries_.push_back(Entry{commitId, CommitId::invalid()});
    position_ = entries_.size() - 1;
}

void CommitUndoStack::reset(const CommitId& commitId) {
    entries_.assign(1, Entry{commitId, CommitId::invalid()});
    position_ = 0;
}

void CommitUndoStack::undo() {
    if (position_ == 0) throw CommitUndoStackErrors::nothingToUndo(Components::CommitUndoStack);
    --position_;
}

void CommitUndoStack::redo() {
    if (!canRedo()) throw CommitUndoStackErrors::nothingToRedo(Components::CommitUndoStack);
    ++position_;
}

std::pair<std::vector<CommitId>, std::optional<uint64_t>> CommitUndoStack::commitIds() const {
    std::vector<CommitId> ids;
    // The base entry keeps this subtraction from wrapping.
    ids.reserve(entries_.size() - 1);
    for (size_t i = 1; i < entries_.size(); ++i) ids.push_back(entries_[i].commitId);
    std::optional<uint64_t> index;
    // The ids leave out the base, so position 3 gives index 2.
    if (position_ != 0) index = position_ - 1;
    return {std::move(ids), index};
}

}  // namespace Oktra
