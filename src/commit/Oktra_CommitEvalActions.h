#pragma once
// The evaluated actions of a state, newest first, as a list whose tails are shared: the state
// of a mutations commit on a parent whose actions are known is one node in front of the
// parent's list, so moving one commit forward costs one node, not a walk of the history.
//
// Each node may remember documents as they stand at the state its list describes (the list
// from that node on is exactly the evaluation of that node's commit), so that a document read
// after a move is the previous state's document with the newest opcodes replayed on top.
// Those documents are kept in a bounded cache of the database, not in the nodes.
//
// Nodes are immutable once linked. A long list is freed without recursion.

#include <cstdint>
#include <memory>
#include <vector>

#include "Oktra_Commit.h"

namespace Oktra {

class CommitEvalActions {
    struct Private {
        explicit Private() = default;
    };

public:
    using Ptr = std::shared_ptr<const CommitEvalActions>;

    // `next` may be null: the end of the history.
    static Ptr make(std::shared_ptr<const CommitEvalAction> action, Ptr next);
    // The list of the given actions, in their order.
    static Ptr fromVector(const std::vector<std::shared_ptr<const CommitEvalAction>>& actions);
    static std::vector<std::shared_ptr<const CommitEvalAction>> toVector(const CommitEvalActions* head);

    const std::shared_ptr<const CommitEvalAction>& action() const { return action_; }
    const Ptr& next() const { return next_; }
    // The actions from this node to the end.
    uint64_t size() const { return size_; }

    CommitEvalActions(Private, std::shared_ptr<const CommitEvalAction> action, Ptr next);
    ~CommitEvalActions();
    CommitEvalActions(const CommitEvalActions&) = delete;
    CommitEvalActions& operator=(const CommitEvalActions&) = delete;

private:
    const std::shared_ptr<const CommitEvalAction> action_;
    Ptr next_;
    const uint64_t size_;
};

}  // namespace Oktra
