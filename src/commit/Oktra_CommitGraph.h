#pragma once
// The questions about a commit database's graph, every walk of it in one place: ancestry (the
// walk painted from both commits, the plain walk through loaded commits, the look-up in a kept
// evaluation), mergeability, the heads and their reduction, forwarding along children and
// nephews. Owned by its CommitDatabase, which asks it and which it reads through (headers,
// commits, evaluations, the driver); one thread at a time, like the database.
//
// What each question about the graph costs, n the commits of the history:
// - commitHeader, commit, checkExists: one row, cached; headCommitIds, childrenCommitIds,
//   nephewCommitIds, firstCommitId, lastCommitId: one indexed query of the driver.
// - isAncestor, isMergeable, mergeCommit: one look-up in the descendant's evaluation when the
//   cache keeps it (each side for isMergeable), else a walk of headers painted from both commits
//   that stops where their lines meet (the commits between, one call each through a remote
//   driver), else, past paintedWalkBudget of those, the evaluation made from the nearest one
//   known or an anchor; never n for commits whose lines met lately, cold caches included.
// - reduceHeads: for each head, its header and one mergeCommit. forward and fastForward: the
//   commits from the one given to the head they reach, one query each.
// - state, evaluation: as isAncestor, plus what the reads replay (CommitEvaluationCache).
// - commitIds, commitHeaderAll, joinEdges, evalActions, evalEnabled, enabledByCommitId: n, as
//   their answers are about every commit.
//
// Walks over the graph are iterative and remember what they visited: a long history neither
// overflows the stack nor costs more than once per commit, and a crafted cycle ends in an error.

#include <cstddef>
#include <optional>
#include <utility>

#include "Oktra_CommitId.h"

namespace Oktra {

class CommitDatabase;

class CommitGraph {
public:
    // The headers a walk of ancestry painted from both commits reads before it leaves the answer
    // to the evaluation, which an anchor bounds: twice the anchors' first spacing.
    static constexpr size_t paintedWalkBudget = 1024;

    explicit CommitGraph(CommitDatabase& database) : database_(database) {}
    CommitGraph(const CommitGraph&) = delete;
    CommitGraph& operator=(const CommitGraph&) = delete;

    bool isAncestor(const CommitId& commitId, const CommitId& descendantId);
    bool isMergeable(const CommitId& parentId, const CommitId& targetId);
    std::optional<CommitId> reduceHeads();
    CommitId forward(const CommitId& commitId);
    CommitId fastForward(const CommitId& commitId);

private:
    // isAncestor by the walk itself, through the loaded commits.
    bool isAncestorWalked(const CommitId& commitId, const CommitId& descendantId);
    // isAncestor from the descendant's evaluation when the cache keeps it.
    std::optional<bool> cachedAncestry(const CommitId& commitId, const CommitId& descendantId);
    // Whether a is an ancestor of b and (with `both`) b of a, by the walk painted from both, which
    // stops where their lines meet; nullopt past paintedWalkBudget headers.
    std::optional<std::pair<bool, bool>> paintedAncestry(const CommitId& a, const CommitId& b, bool both);

    CommitDatabase& database_;
};

}  // namespace Oktra
