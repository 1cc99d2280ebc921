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
// A node made in front of the evaluation of a commit names that commit, and may let that tail
// go (releaseTailAt): the database does so some way behind its newest state, so that a state holds
// a bounded run of the history, not all of it, and a walk that goes further evaluates the named
// commit again (the same list, read from the database). Nodes are otherwise immutable once
// linked. A long list is freed without recursion.
//
// A node without an action stands for a whole list it does not hold: the evaluation of the commit
// it names, walked through the whole history (wholeTail). The database makes one where a state
// differs from its parent's in an action it would have to copy a long run of nodes to reach.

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
    // `next` is the evaluation of `tailCommitId` (a valid id), which the node may let go.
    static Ptr make(std::shared_ptr<const CommitEvalAction> action, Ptr next, const CommitId& tailCommitId);
    // A node holding nothing: the `size` actions of the whole evaluation of `commitId`.
    static Ptr makeWhole(const CommitId& commitId, uint64_t size);
    // The list of the given actions, in their order.
    static Ptr fromVector(const std::vector<std::shared_ptr<const CommitEvalAction>>& actions);
    static std::vector<std::shared_ptr<const CommitEvalAction>> toVector(const CommitEvalActions* head);

    // Null in a node that stands for a whole evaluation (see above).
    const std::shared_ptr<const CommitEvalAction>& action() const { return action_; }
    // Null at the end, and where the tail was let go (tailReleased).
    const Ptr& next() const { return next_; }
    // The commit whose evaluation the tail is; invalid when unknown.
    const CommitId& tailCommitId() const { return tailCommitId_; }
    bool tailReleased() const { return !next_ && tailCommitId_.isValid(); }
    // Whether the tail is the whole evaluation of tailCommitId, not the one the database keeps.
    bool wholeTail() const { return wholeTail_; }
    // The actions from this node to the end, the released ones included.
    uint64_t size() const { return size_; }

    // Lets go of the tail of the node `depth` links after `head`, when that node can name it
    // again; whatever else holds the tail keeps it.
    static void releaseTailAt(const CommitEvalActions* head, uint64_t depth);

    CommitEvalActions(Private, std::shared_ptr<const CommitEvalAction> action, Ptr next, const CommitId& tailCommitId,
                      bool wholeTail, uint64_t size);
    ~CommitEvalActions();
    CommitEvalActions(const CommitEvalActions&) = delete;
    CommitEvalActions& operator=(const CommitEvalActions&) = delete;

private:
    const std::shared_ptr<const CommitEvalAction> action_;
    // Changed only to let the tail go, on the thread that uses the database.
    mutable Ptr next_;
    const CommitId tailCommitId_;
    const bool wholeTail_;
    const uint64_t size_;
};

}  // namespace Oktra
