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
// A node without an action stands for actions it does not hold itself:
// - a whole node, the evaluation of the commit it names, walked through the whole history
//   (wholeTail); the database makes one where it cannot tell a state from its parent's;
// - a run node, a run of disabled actions (Run) that undo and redo leave above the action they
//   change: the run is shared from list to list, grows and shrinks at its oldest end, and a read
//   for which disabled actions change nothing passes it in one step.
//
// Each action comes with what its walk knew of the decisions about it (Decisions): enough to
// tell the flag a disable or enable of one of those decisions gives it, without a walk.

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
    using Action = std::shared_ptr<const CommitEvalAction>;

    // The disable and enable commits of the walk that target the action: how many (2 for two
    // or more), the one when there is one, and the flag the walk carried to the action, which
    // holds when none of them decides.
    struct Decisions {
        CommitId decider;
        uint8_t count = 0;
        bool inherited = true;
        bool operator==(const Decisions& other) const {
            return count == other.count && inherited == other.inherited && decider == other.decider;
        }
        // The same with one more commit that targets the action.
        Decisions with(const CommitId& commitId) const {
            return Decisions{count == 0 ? commitId : decider, static_cast<uint8_t>(count == 0 ? 1 : 2), inherited};
        }
    };

    // Disabled actions in history order, oldest first: each cell shares the newer ones.
    class Run {
        struct Private {
            explicit Private() = default;
        };

    public:
        using Ptr = std::shared_ptr<const Run>;

        // `action` is disabled and older than every action of `newer`.
        static Ptr make(Action action, const Decisions& decisions, Ptr newer);

        const Action& action() const { return action_; }
        const Decisions& decisions() const { return decisions_; }
        const Ptr& newer() const { return newer_; }
        // The actions from this cell to the newest.
        uint64_t size() const { return size_; }
        // Whether none of them changes a document or a key set: a disabled action changes
        // something only by the xarray positions it inserts.
        bool inert() const { return inert_; }

        Run(Private, Action action, const Decisions& decisions, Ptr newer);
        ~Run();
        Run(const Run&) = delete;
        Run& operator=(const Run&) = delete;

    private:
        const Action action_;
        const Decisions decisions_;
        // Changed only by the destructor, which unlinks a long run without recursion.
        mutable Ptr newer_;
        const uint64_t size_;
        const bool inert_;
    };

    // `next` may be null: the end of the history.
    static Ptr make(Action action, Ptr next);
    // `next` is the evaluation of `tailCommitId` (a valid id), which the node may let go.
    static Ptr make(Action action, Ptr next, const CommitId& tailCommitId);
    static Ptr make(Action action, const Decisions& decisions, Ptr next, const CommitId& tailCommitId);
    // A node holding nothing: the `size` actions of the whole evaluation of `commitId`.
    static Ptr makeWhole(const CommitId& commitId, uint64_t size);
    // The actions of `run`, newest first, in front of `next`.
    static Ptr makeRun(Run::Ptr run, Ptr next, const CommitId& tailCommitId);
    // The list of the given actions, in their order (with their decisions when given).
    static Ptr fromVector(const std::vector<Action>& actions);
    static Ptr fromVector(const std::vector<Action>& actions, const std::vector<Decisions>& decisions);
    // The actions held, runs included, up to a released tail or a whole node.
    static std::vector<Action> toVector(const CommitEvalActions* head);

    // Null in a whole node and a run node (see above).
    const Action& action() const { return action_; }
    const Decisions& decisions() const { return decisions_; }
    // Non-null in a run node only.
    const Run::Ptr& run() const { return run_; }
    bool isWhole() const { return !action_ && !run_; }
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

    CommitEvalActions(Private, Action action, const Decisions& decisions, Run::Ptr run, Ptr next,
                      const CommitId& tailCommitId, bool wholeTail, uint64_t size);
    ~CommitEvalActions();
    CommitEvalActions(const CommitEvalActions&) = delete;
    CommitEvalActions& operator=(const CommitEvalActions&) = delete;

private:
    const Action action_;
    const Decisions decisions_;
    const Run::Ptr run_;
    // Changed only to let the tail go, on the thread that uses the database.
    mutable Ptr next_;
    const CommitId tailCommitId_;
    const bool wholeTail_;
    const uint64_t size_;
};

}  // namespace Oktra
