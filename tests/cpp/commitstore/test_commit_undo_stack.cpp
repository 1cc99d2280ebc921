// The undo history on its own: the base entry that is never undone, the position moving over
// the entries, pushes that drop what could be redone, and the compensating commits kept per
// entry.

#include "commitstore/commit_store_support.h"

using namespace Oktra;
using namespace StoreTest;

namespace {

CommitId idOf(uint8_t n) {
    CommitId::Bytes bytes{};
    bytes[0] = 0xc0;
    bytes[19] = n;
    return CommitId(bytes);
}

using Ids = std::pair<std::vector<CommitId>, std::optional<uint64_t>>;

}  // namespace

TEST(CommitUndoStack, NewStackHoldsOnlyTheInvalidBase) {
    const auto stack = CommitUndoStack::make();
    EXPECT_EQ(stack.commitIds(), (Ids{{}, std::nullopt}));
    EXPECT_EQ(stack.current(), CommitId::invalid());
    EXPECT_FALSE(stack.currentDisabledCommitId().has_value());
    EXPECT_FALSE(stack.canUndo());
    EXPECT_FALSE(stack.canRedo());
}

// Beyond either end the stack raises and stays where it was.
TEST(CommitUndoStack, UndoAndRedoBeyondTheEndsRaise) {
    auto stack = CommitUndoStack::make();
    EXPECT_EQ(raisedLine([&] { stack.undo(); }), "Oktra.CommitUndoStack:CommitUndoStackErrors:0:Nothing to undo");
    EXPECT_EQ(raisedLine([&] { stack.redo(); }), "Oktra.CommitUndoStack:CommitUndoStackErrors:1:Nothing to redo");

    stack.push(idOf(1));
    stack.push(idOf(2));
    EXPECT_EQ(raisedLine([&] { stack.redo(); }), "Oktra.CommitUndoStack:CommitUndoStackErrors:1:Nothing to redo");
    EXPECT_EQ(stack.commitIds(), (Ids{{idOf(1), idOf(2)}, 1}));
    stack.undo();
    stack.undo();
    EXPECT_EQ(raisedLine([&] { stack.undo(); }), "Oktra.CommitUndoStack:CommitUndoStackErrors:0:Nothing to undo");
    EXPECT_EQ(stack.commitIds(), (Ids{{idOf(1), idOf(2)}, std::nullopt}));
    EXPECT_EQ(stack.current(), CommitId::invalid());
}

// A walk over the stack, each step followed by what commitIds, current, canUndo and canRedo say.
TEST(CommitUndoStack, PositionFollowsPushUndoRedoAndReset) {
    enum class Op { Push, Undo, Redo, Reset };
    struct Step {
        Op op;
        uint8_t id;  // pushed or reset to
        Ids ids;
        uint8_t current;  // 0: the invalid base
        bool canUndo;
        bool canRedo;
    };
    const std::vector<Step> steps = {
        {Op::Push, 1, {{idOf(1)}, 0}, 1, true, false},
        {Op::Push, 2, {{idOf(1), idOf(2)}, 1}, 2, true, false},
        {Op::Push, 3, {{idOf(1), idOf(2), idOf(3)}, 2}, 3, true, false},
        {Op::Undo, 0, {{idOf(1), idOf(2), idOf(3)}, 1}, 2, true, true},
        {Op::Undo, 0, {{idOf(1), idOf(2), idOf(3)}, 0}, 1, true, true},
        {Op::Redo, 0, {{idOf(1), idOf(2), idOf(3)}, 1}, 2, true, true},
        // A push drops the entries after the position.
        {Op::Push, 4, {{idOf(1), idOf(2), idOf(4)}, 2}, 4, true, false},
        {Op::Undo, 0, {{idOf(1), idOf(2), idOf(4)}, 1}, 2, true, true},
        {Op::Undo, 0, {{idOf(1), idOf(2), idOf(4)}, 0}, 1, true, true},
        {Op::Undo, 0, {{idOf(1), idOf(2), idOf(4)}, std::nullopt}, 0, false, true},
        // From the base a push drops everything.
        {Op::Push, 5, {{idOf(5)}, 0}, 5, true, false},
        {Op::Reset, 6, {{}, std::nullopt}, 6, false, false},
        {Op::Push, 7, {{idOf(7)}, 0}, 7, true, false},
        {Op::Undo, 0, {{idOf(7)}, std::nullopt}, 6, false, true},
    };
    auto stack = CommitUndoStack::make();
    for (size_t i = 0; i < steps.size(); ++i) {
        const Step& step = steps[i];
        switch (step.op) {
            case Op::Push:
                stack.push(idOf(step.id));
                break;
            case Op::Undo:
                stack.undo();
                break;
            case Op::Redo:
                stack.redo();
                break;
            case Op::Reset:
                stack.reset(idOf(step.id));
                break;
        }
        SCOPED_TRACE("step " + std::to_string(i));
        EXPECT_EQ(stack.commitIds(), step.ids);
        EXPECT_EQ(stack.current(), step.current == 0 ? CommitId::invalid() : idOf(step.current));
        EXPECT_EQ(stack.canUndo(), step.canUndo);
        EXPECT_EQ(stack.canRedo(), step.canRedo);
    }
}

// The compensating commit belongs to its entry: kept while the position moves, gone with the
// entry when a push drops it, and never given to a new entry.
TEST(CommitUndoStack, DisabledCommitStaysWithItsEntry) {
    auto stack = CommitUndoStack::make();
    stack.push(idOf(1));
    stack.push(idOf(2));
    stack.setDisabledCommitId(idOf(20));
    stack.undo();
    EXPECT_FALSE(stack.currentDisabledCommitId().has_value());
    stack.setDisabledCommitId(idOf(10));
    stack.redo();
    EXPECT_EQ(stack.currentDisabledCommitId(), idOf(20));
    stack.undo();
    EXPECT_EQ(stack.currentDisabledCommitId(), idOf(10));

    stack.push(idOf(3));
    EXPECT_FALSE(stack.currentDisabledCommitId().has_value());
    stack.undo();
    EXPECT_EQ(stack.currentDisabledCommitId(), idOf(10));

    stack.reset(idOf(1));
    EXPECT_EQ(stack.current(), idOf(1));
    EXPECT_FALSE(stack.currentDisabledCommitId().has_value());
}
