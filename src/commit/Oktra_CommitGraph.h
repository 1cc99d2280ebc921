#pragma once
// The questions about a commit database's graph, every walk of it in one place: ancestry (the
// walk painted from both commits, the plain walk through loaded commits, the look-up in a kept
// evaluation), mergeability, the heads and their reduction, forwarding along children and
// nephews. Owned by its CommitDatabase, which asks it and which it reads through (headers,
// commits, evaluations, the driver); one thread at a time, like the database.
//
// Ancestry has a floor: each commit's generation (SQLiteTableCommit), one more than the greater of
// its parent's and its merge target's, which the driver keeps beside the commits. A commit is an
// ancestor of another only if its generation is the smaller, and every commit between them has
// one between the two: the walk from the descendant goes no lower than the commit asked about.
// A commit without generation (a file written before them and opened read-only, a commit stored
// before one it follows) has its questions answered by the walks without floor, as before.
//
// What each question about the graph costs, n the commits of the history:
// - commitHeader, commit, checkExists: one row, cached. childrenCommitIds, nephewCommitIds,
//   firstCommitId, lastCommitId: one indexed query of the driver. headCommitIds: a read of the
//   heads the file keeps, or for a read-only file written before them, one pass over the
//   commits (n), kept until another connection writes.
// - isAncestor, isMergeable, mergeCommit (nothing more after isMergeable of the same pair): one
//   look-up in the descendant's evaluation when the cache keeps it (each side for isMergeable,
//   or only the side of the smaller generation); else, the generations of the two (one call
//   each, cached), which answer at once when they tell the descendant apart (equal, or the
//   ancestor's the greater or unknown), else the walk from the descendant through the commits of
//   greater generation than the ancestor's: the commits between the two and where their lines
//   meet, a header and the generations of what it follows each (one call each through a remote
//   driver), never n for commits whose lines met lately, cold caches included, and no load of
//   the commit asked about; past followedCheckAfter headers, two queries that end the walk when
//   no commit follows the one asked about (a head, below none). Without generations, a walk of
//   headers painted from both commits that stops where their lines meet, else, past
//   paintedWalkBudget of those, the evaluation made from the nearest one known or an anchor.
// - reduceHeads: the heads, then for each head its header, two queries (that nothing follows
//   it; two more for the first head merged into) and one mergeCommit, which then walks nothing.
//   forward and fastForward: the commits from the one given to the head they reach, one query
//   each.
// - state, evaluation: the evaluation made from the nearest one known or an anchor, or a newer
//   one of the commit's line that a state holds taken back, whichever costs less, plus what the
//   reads replay (CommitEvaluationCache).
// - commitIds, commitHeaderAll, joinEdges, evalActions, evalEnabled, enabledByCommitId: n, as
//   their answers are about every commit.
//
// Walks over the graph are iterative and remember what they visited: a long history neither
// overflows the stack nor costs more than once per commit, and a crafted cycle ends in an error.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>

#include "Oktra_CommitId.h"
#include "Oktra_LruCache.h"

namespace Oktra {

class CommitDatabase;

class CommitGraph {
public:
    // The headers a walk of ancestry painted from both commits reads before it leaves the answer
    // to the evaluation, which an anchor bounds: twice the anchors' first spacing.
    static constexpr size_t paintedWalkBudget = 1024;
    // The headers a walk above the commit asked about reads before it asks whether any commit
    // follows that one, which ends it when none does.
    static constexpr size_t followedCheckAfter = 64;

    // `generationsKept`: the generations remembered, least recently used forgotten first.
    CommitGraph(CommitDatabase& database, size_t generationsKept);
    CommitGraph(const CommitGraph&) = delete;
    CommitGraph& operator=(const CommitGraph&) = delete;

    bool isAncestor(const CommitId& commitId, const CommitId& descendantId);
    bool isMergeable(const CommitId& parentId, const CommitId& targetId);
    std::optional<CommitId> reduceHeads();
    CommitId forward(const CommitId& commitId);
    CommitId fastForward(const CommitId& commitId);
    // What the database removed, forgotten.
    void forget(const CommitId& commitId);
    void clear();

private:
    bool mergeableWalked(const CommitId& parentId, const CommitId& targetId);
    // isAncestor by the walk itself, through the loaded commits.
    bool isAncestorWalked(const CommitId& commitId, const CommitId& descendantId);
    // isAncestor from the descendant's evaluation when the cache keeps it.
    std::optional<bool> cachedAncestry(const CommitId& commitId, const CommitId& descendantId);
    // Whether a is an ancestor of b and (with `both`) b of a, by the walk painted from both, which
    // stops where their lines meet; nullopt past paintedWalkBudget headers.
    std::optional<std::pair<bool, bool>> paintedAncestry(const CommitId& a, const CommitId& b, bool both);
    // The driver's generation of the commit, remembered; none when it has none.
    std::optional<int64_t> generation(const CommitId& commitId);
    // isAncestor by the generations; nullopt when they cannot tell.
    std::optional<bool> generationAncestry(const CommitId& commitId, const CommitId& descendantId);
    // Whether the walk from the descendant (of generation `from`) through the commits of
    // generation above `floor` meets the commit; nullopt where a generation is missing or not
    // below that of the commit it follows.
    std::optional<bool> walkAbove(const CommitId& commitId, int64_t floor, const CommitId& descendantId, int64_t from);
    // Whether no commit has it as parent or merge target (two indexed queries of the driver).
    bool followedByNothing(const CommitId& commitId);

    CommitDatabase& database_;
    LruCache<CommitId, int64_t, CommitIdHash> generations_;
    // The last pair isMergeable answered: a merge asked right after (a caller's check, then
    // mergeCommit's own) walks once. What lies below two commits never changes while both stay.
    struct Answered {
        CommitId parentId;
        CommitId targetId;
        bool mergeable;
    };
    std::optional<Answered> lastMergeable_;
};

}  // namespace Oktra
