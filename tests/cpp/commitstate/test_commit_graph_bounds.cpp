// Questions about the graph and old states cost what changed, not the history: ancestry answers
// as the walk through parents and merge targets does, on graphs of every kind of step, and loads
// a bounded number of commits for a merge of short branches, whatever the length of the history;
// decisions on old commits leave the anchors of a line where its commits alone would; and
// thinning never leaves a line without anchors. Budgets are scaled down so that eviction happens
// within seconds, and every load reaches the counting driver.

#include <algorithm>
#include <map>
#include <random>
#include <set>

#include "Oktra_CommitEvaluationCache.h"
#include "Oktra_CommitGraph.h"
#include "commitstate/commit_state_support.h"

using namespace Oktra;
using namespace StateTest;

namespace GraphBounds {

int loads(const CountingDriver& counting) {
    return counting.count("commitData") + counting.count("commitHeader");
}

// What a walk of ancestry asks the driver: headers and commits, and generations.
int asked(const CountingDriver& counting) {
    return loads(counting) + counting.count("commitGeneration");
}

// The small budgets, with too few headers kept for a walk of some hundred commits.
CommitDatabase::CacheBudgets fewHeaders() {
    CommitDatabase::CacheBudgets few = smallBudgets();
    few.headers = 16 << 10;
    return few;
}

// A database in memory over a counting driver, whose edits set one count.
struct CountedLine {
    explicit CountedLine(const Model& model)
        : model(model),
          counting(std::make_shared<CountingDriver>(CommitDatabaseSQLite::createInMemory())),
          db(CommitDatabase::make(counting, smallBudgets())) {
        db->extendDefinitions(model.definitions);
    }
    CommitId edit(const CommitId& on, int32_t n) const {
        return commitOn(*db, on, "edit", [&](CommitMutableState& s) { s.set(model.count, model.itemKey(1), i32(n)); });
    }
    // A database over the same commits that has evaluated nothing and keeps few headers.
    std::shared_ptr<CommitDatabase> cold() const { return CommitDatabase::make(counting, fewHeaders()); }

    const Model& model;
    std::shared_ptr<CountingDriver> counting;
    std::shared_ptr<CommitDatabase> db;
};

// A seeded graph of every kind of step: edits on the tips and on old commits (new branches),
// decisions on any commit from any tip, merges of tips (merges of merges among them), and
// criss-cross merges (two tips merged each way, the two merges merged later).
struct RandomGraph {
    // Edits touch one of `documents`, or set one of `later` more, none of which the root sets.
    RandomGraph(const Model& model, uint32_t seed, int steps, uint32_t documents = 4, uint32_t later = 0)
        : counting(std::make_shared<CountingDriver>(CommitDatabaseSQLite::createInMemory())),
          db(CommitDatabase::make(counting)) {
        db->extendDefinitions(model.definitions);
        std::mt19937 rng(seed);
        const auto root = commitOn(*db, CommitId(), "root", [&](CommitMutableState& s) {
            for (uint32_t d = 1; d <= documents; ++d) s.set(model.doc, model.itemKey(d), model.docOf(0));
        });
        all.push_back(root);
        tips.push_back(root);
        for (int step = 0; step < steps; ++step) {
            const auto pick = [&](const std::vector<CommitId>& from) { return from[rng() % from.size()]; };
            const uint32_t kind = rng() % 20;
            size_t tip = rng() % tips.size();
            CommitId made;
            if (kind < 11) {
                const uint32_t d = 1 + rng() % (documents + later);
                const auto key = model.itemKey(d);
                made = commitOn(*db, tips[tip], "edit", [&](CommitMutableState& s) {
                    if (d > documents)
                        s.set(model.doc, key, model.docOf(step));
                    else
                        s.update(model.doc, key, field("n"), i32(step));
                });
            } else if (kind < 13) {
                // A branch from deep in the history.
                const CommitId& old = all[rng() % std::min<size_t>(all.size(), 1 + all.size() / 4)];
                made = commitOn(*db, old, "branch", [&](CommitMutableState& s) {
                    s.update(model.doc, model.itemKey(1), field("n"), i32(-step));
                });
                tips.push_back(made);
                all.push_back(made);
                continue;
            } else if (kind < 16) {
                made = kind % 2 == 0 ? db->disableCommit("off", tips[tip], pick(all))
                                     : db->enableCommit("on", tips[tip], pick(all));
            } else if (tips.size() > 1) {
                const size_t other = (tip + 1 + rng() % (tips.size() - 1)) % tips.size();
                if (walkedAncestor(*db, tips[tip], tips[other]) || walkedAncestor(*db, tips[other], tips[tip])) {
                    tips.erase(tips.begin() + static_cast<std::ptrdiff_t>(std::min(tip, other)));
                    continue;
                }
                made = db->mergeCommit("merge", tips[tip], tips[other]);
                if (kind == 19) {
                    // Criss-cross: the other way too, both kept as tips.
                    const CommitId back = db->mergeCommit("merge back", tips[other], tips[tip]);
                    all.push_back(back);
                    tips[other] = back;
                } else {
                    tips.erase(tips.begin() + static_cast<std::ptrdiff_t>(other));
                    if (other < tip) --tip;
                }
            } else {
                continue;
            }
            all.push_back(made);
            tips[tip] = made;
        }
    }
    std::shared_ptr<CountingDriver> counting;
    std::shared_ptr<CommitDatabase> db;
    std::vector<CommitId> all;
    std::vector<CommitId> tips;
};

// Everything an evaluation tells, and what a step from it starts from, equal in both.
void expectSameEvaluation(const CommitEvaluation& got, const CommitEvaluation& expected) {
    ASSERT_EQ(got.commitId(), expected.commitId());
    ASSERT_EQ(got.walkedCount(), expected.walkedCount());
    for (uint64_t rank = 1; rank <= expected.walkedCount(); ++rank) {
        ASSERT_EQ(got.commitAt(rank), expected.commitAt(rank)) << rank;
        ASSERT_EQ(got.effective(rank), expected.effective(rank)) << rank;
        ASSERT_EQ(got.onOwnLine(rank), expected.onOwnLine(rank)) << rank;
        ASSERT_EQ(got.rankOf(expected.commitAt(rank)), rank);
    }
    EXPECT_EQ(got.depth(), expected.depth());
    EXPECT_EQ(got.documentCount(), expected.documentCount());
    EXPECT_EQ(got.decisionCount(), expected.decisionCount());
    EXPECT_EQ(got.oddTypeCount(), expected.oddTypeCount());
    // Every list, entry by entry; one taken back to nothing counts as none.
    const auto lists = [](const CommitEvaluation& evaluation) {
        std::map<uint64_t, std::vector<uint64_t>> listed;
        evaluation.documents().forEach([&](const CommitEvaluation::Documents::Node& node) {
            if (node.mapped.size() == 0) return;
            std::vector<uint64_t>& entries = listed[node.key.hash()];
            for (uint64_t i = 0; i < node.mapped.size(); ++i) {
                const CommitEvaluation::Touch& touch = node.mapped[i];
                entries.push_back(touch.rank * 16 + touch.enabled * 8 + touch.setsDocument * 4 + touch.inserts * 2);
                entries.push_back(touch.idHash);
            }
        });
        return listed;
    };
    const auto gotLists = lists(got);
    const auto expectedLists = lists(expected);
    EXPECT_EQ(gotLists.size(), expectedLists.size());
    for (const auto& [key, entries] : expectedLists) {
        const auto found = gotLists.find(key);
        ASSERT_NE(found, gotLists.end()) << key;
        EXPECT_EQ(found->second, entries) << key;
    }
}

}  // namespace GraphBounds

// isAncestor and isMergeable answer as the walk, for pairs of every kind: a commit and itself,
// the invalid id, commits of different branches, targets of decisions (not ancestors of the
// decision), both sides of criss-cross merges; through the database that made the graph and
// through new ones whose caches are far too small to hold it.
TEST(CommitGraphBounds, AncestryAnswersAsTheWalk) {
    Model model;
    for (const uint32_t seed : {3u, 17u, 92u}) {
        SCOPED_TRACE(seed);
        const GraphBounds::RandomGraph graph(model, seed, 500);
        const auto reference = CommitDatabase::make(graph.counting);
        const auto small = CommitDatabase::make(graph.counting, tinyBudgets());
        std::mt19937 rng(seed + 1);
        int ancestors = 0;
        int decisions = 0;
        for (int i = 0; i < 250; ++i) {
            const CommitId& d = graph.all[rng() % graph.all.size()];
            CommitId a = graph.all[rng() % graph.all.size()];
            const auto header = reference->commitHeader(d);
            // A decision's target, a parent's parent, the commit itself, the invalid id.
            if (i % 5 == 1 && header->type() != 0) {
                a = header->targetId();
                ++decisions;
            }
            if (i % 5 == 2)
                a = reference->commitHeader(header->parentId().isValid() ? header->parentId() : d)->parentId();
            if (i % 17 == 3) a = d;
            if (i % 23 == 4) a = CommitId();
            const bool expected = walkedAncestor(*reference, a, d);
            ancestors += expected ? 1 : 0;
            ASSERT_EQ(graph.db->isAncestor(a, d), expected) << i;
            ASSERT_EQ(small->isAncestor(a, d), expected) << i;
            // The evaluation's answer, which a walk that meets nothing soon leaves the question to.
            if (a.isValid()) ASSERT_EQ(small->evaluation(d)->rankOf(a) != 0, expected) << i;
            const bool mergeable = !expected && !walkedAncestor(*reference, d, a);
            ASSERT_EQ(small->isMergeable(d, a), mergeable) << i;
        }
        // The pairs held both answers, and decisions whose target is not an ancestor.
        EXPECT_GT(ancestors, 30);
        EXPECT_LT(ancestors, 220);
        EXPECT_GT(decisions, 6);
        EXPECT_FALSE(small->isAncestor(graph.all[1], CommitId()));
        // The tips, which nothing follows, against each other and against commits that some follow.
        for (const CommitId& tip : graph.tips) {
            for (const CommitId& other : {graph.tips[rng() % graph.tips.size()], graph.all[rng() % graph.all.size()]}) {
                const bool below = walkedAncestor(*reference, tip, other);
                const bool above = walkedAncestor(*reference, other, tip);
                ASSERT_EQ(small->isAncestor(tip, other), below);
                ASSERT_EQ(small->isAncestor(other, tip), above);
                ASSERT_EQ(small->isMergeable(other, tip), !below && !above);
            }
        }
    }
}

// Two writers branch off the head for 20 commits each, one through another database over the same
// driver; the first merges the other's tip. Checking and making the merge loads the commits of
// the branches, not the history, and so does the check by a database that has evaluated nothing: the same few for 2 000
// and for 8 000 commits, while the walk from both tips loads every commit. A commit off the
// first one, merged into a tip whose evaluation is kept (a writer merging a line left long
// ago), reads nothing but the two generations: the evaluation tells it is not below the tip.
TEST(CommitGraphBounds, AMergeOfShortBranchesLoadsTheBranches) {
    Model model;
    const CommitDatabase::CacheBudgets budgets = smallBudgets();
    for (const int length : {2000, 8000}) {
        SCOPED_TRACE(length);
        const auto counting = std::make_shared<CountingDriver>(CommitDatabaseSQLite::createInMemory());
        const auto db = CommitDatabase::make(counting, budgets);
        db->extendDefinitions(model.definitions);
        CommitId head = commitOn(*db, CommitId(), "documents", [&](CommitMutableState& s) {
            for (uint32_t d = 1; d <= 10; ++d) s.set(model.doc, model.itemKey(d), model.docOf(0));
        });
        const CommitId first = head;
        for (int i = 1; i < length; ++i) {
            head = i % 9 == 0 ? db->disableCommit("undo", head, head)
                              : commitOn(*db, head, "edit", [&](CommitMutableState& s) {
                                    s.update(model.doc, model.itemKey(1 + i % 10), field("n"), i32(i));
                                });
        }
        const auto other = CommitDatabase::make(counting, budgets);
        CommitId mine = head;
        CommitId theirs = head;
        for (int i = 0; i < 20; ++i) {
            mine = commitOn(*db, mine, "mine",
                            [&](CommitMutableState& s) { s.update(model.doc, model.itemKey(1), field("n"), i32(-i)); });
            theirs = commitOn(*other, theirs, "theirs", [&](CommitMutableState& s) {
                s.update(model.doc, model.itemKey(2), field("n"), i32(-i));
            });
        }
        db->state(mine);
        // A database that has evaluated nothing, as a client just connected: the walk painted
        // from both tips reads the branches' headers and stops where they meet.
        const auto cold = CommitDatabase::make(counting, budgets);
        const int unread = GraphBounds::loads(*counting);
        EXPECT_TRUE(cold->isMergeable(theirs, mine));
        EXPECT_TRUE(cold->isAncestor(head, theirs));
        EXPECT_FALSE(cold->isAncestor(theirs, head));
        EXPECT_LE(GraphBounds::loads(*counting) - unread, 4 * 20);
        const CommitId early = commitOn(*other, first, "early", [&](CommitMutableState& s) {
            s.update(model.doc, model.itemKey(3), field("n"), i32(-1));
        });
        {
            // Its headers not kept, as a walk above the old commit would need them.
            const auto writer = CommitDatabase::make(counting, GraphBounds::fewHeaders());
            const auto held = writer->state(mine);
            const int unasked = GraphBounds::asked(*counting);
            EXPECT_TRUE(writer->isMergeable(mine, early));
            EXPECT_FALSE(writer->isMergeable(mine, first));
            EXPECT_LE(GraphBounds::asked(*counting) - unasked, 3);
        }
        const int before = GraphBounds::loads(*counting);
        EXPECT_TRUE(db->isMergeable(mine, theirs));
        EXPECT_FALSE(db->isMergeable(mine, head));
        const CommitId merged = db->mergeCommit("merge", mine, theirs);
        EXPECT_TRUE(db->isAncestor(theirs, merged));
        const std::string read = documentText(*db->state(merged), model.doc, model.itemKey(2));
        // The branches, and at worst the walks from the anchors below the commits where they
        // meet, should the evaluations of those be forgotten.
        const unsigned level = db->evaluationCache()->anchorLevel();
        EXPECT_LE(GraphBounds::loads(*counting) - before,
                  2 * static_cast<int>(CommitEvaluationCache::anchorSpacing << level) + 160);
        EXPECT_LE(level, 1u);
        EXPECT_EQ(read, documentText(*CommitDatabase::make(counting)->state(theirs), model.doc, model.itemKey(2)));
    }
}

// A merge checked first, as callers do: the check walks what lies between the head and a branch
// off an old commit, the merge of the same pair walks nothing more. A commit removed since is not
// answered from the check: it is missing, as it would be to a first question.
TEST(CommitGraphBounds, AMergeCheckedFirstWalksOnce) {
    Model model;
    const GraphBounds::CountedLine counted(model);
    CommitId head = counted.edit(CommitId(), 0);
    const CommitId old = head;
    for (int32_t n = 1; n <= 600; ++n) head = counted.edit(head, n);
    // Followed, as a head is not: nothing ends the walk before the line it left.
    const CommitId branch = counted.edit(old, -1);
    counted.edit(branch, -3);
    const CommitId other = counted.edit(old, -2);
    // Its headers not kept, as the walk needs them.
    const auto cold = counted.cold();
    const auto asked = [&] { return GraphBounds::asked(*counted.counting); };
    int before = asked();
    EXPECT_TRUE(cold->isMergeable(head, branch));
    EXPECT_GE(asked() - before, 600);
    before = asked();
    const CommitId merged = cold->mergeCommit("merge", head, branch);
    EXPECT_LE(asked() - before, 4);
    EXPECT_TRUE(cold->isAncestor(branch, merged));
    EXPECT_TRUE(cold->isMergeable(merged, other));
    cold->deleteCommit(other);
    EXPECT_ANY_THROW(cold->isMergeable(merged, other));
}

// Heads off commits near the tip and far back, reduced by a database that has evaluated nothing
// and keeps few headers: each merge is of two commits that nothing follows, which the reduction
// asks before the merge's check, not the walk of what lies between the heads. At 1 500 commits as
// at 6 000, and the merges are those the walk allows: every old head is below the last. The bound
// is what a walk ended by its own check of followers would read: a header and a generation a
// commit, for each merge.
TEST(CommitGraphBounds, AReductionOfHeadsFarApartWalksLittle) {
    Model model;
    for (const int length : {1500, 6000}) {
        SCOPED_TRACE(length);
        const GraphBounds::CountedLine counted(model);
        std::vector<CommitId> line{counted.edit(CommitId(), 0)};
        for (int32_t n = 1; n < length; ++n) line.push_back(counted.edit(line.back(), n));
        const std::vector<CommitId> heads{line.back(), counted.edit(line[10], -1),
                                          counted.edit(counted.edit(line[length - 50], -2), -3),
                                          counted.edit(line[length / 2], -4)};
        const auto cold = counted.cold();
        const int before = GraphBounds::asked(*counted.counting);
        const auto reduced = cold->reduceHeads();
        ASSERT_TRUE(reduced.has_value());
        EXPECT_LE(GraphBounds::asked(*counted.counting) - before,
                  3 * static_cast<int>(2 * CommitGraph::followedCheckAfter + 16));
        EXPECT_EQ(cold->headCommitIds(), CommitIdSet{*reduced});
        for (const CommitId& head : heads) EXPECT_TRUE(walkedAncestor(*counted.db, head, *reduced));
    }
}

// A history whose every third commit disables or enables an edit anywhere in it (a revert, a
// toggle of an old change) keeps its anchors as one whose undos are of recent edits: each decision
// is budgeted, so thinning does not let the anchors go and an old state walks from near it.
TEST(CommitGraphBounds, DecisionsOnOldCommitsKeepTheAnchors) {
    Model model;
    CommitDatabase::CacheBudgets budgets = smallBudgets();
    for (const bool old : {false, true}) {
        for (const int length : {3000, 9000}) {
            SCOPED_TRACE(std::string(old ? "old" : "recent") + " " + std::to_string(length));
            const auto counting = std::make_shared<CountingDriver>(CommitDatabaseSQLite::createInMemory());
            const auto db = CommitDatabase::make(counting, budgets);
            db->extendDefinitions(model.definitions);
            std::vector<CommitId> line;
            std::vector<CommitId> edits;
            std::mt19937 rng(5);
            CommitId head = commitOn(*db, CommitId(), "documents", [&](CommitMutableState& s) {
                for (uint32_t d = 1; d <= 40; ++d) s.set(model.doc, model.itemKey(d), model.docOf(0));
            });
            line.push_back(head);
            for (int i = 1; static_cast<int>(line.size()) < length; ++i) {
                if (i % 3 == 0) {
                    const size_t reach = old ? edits.size() : std::min<size_t>(edits.size(), 4);
                    const CommitId& target = edits[edits.size() - 1 - rng() % reach];
                    head =
                        rng() % 2 == 0 ? db->disableCommit("off", head, target) : db->enableCommit("on", head, target);
                } else {
                    head = commitOn(*db, head, "edit", [&](CommitMutableState& s) {
                        s.update(model.doc, model.itemKey(1 + i % 40), field("n"), i32(i));
                    });
                    edits.push_back(head);
                }
                line.push_back(head);
            }
            const auto fresh = CommitDatabase::make(counting, budgets);
            fresh->state(head);
            const auto reference = CommitDatabase::make(counting);
            int walk = 0;
            for (int i = 0; i < 24; ++i) {
                const CommitId& id = line[rng() % line.size()];
                const int before = GraphBounds::loads(*counting);
                const auto state = fresh->state(id);
                walk = std::max(walk, GraphBounds::loads(*counting) - before);
                const auto key = model.itemKey(1 + rng() % 40);
                ASSERT_EQ(documentText(*state, model.doc, key), documentText(*reference->state(id), model.doc, key));
            }
            const auto& cache = *fresh->evaluationCache();
            EXPECT_LE(cache.anchorLevel(), 1u);
            EXPECT_LE(cache.anchorsCost(), cache.anchorsBudget());
            EXPECT_LE(walk, 2 * static_cast<int>(CommitEvaluationCache::anchorSpacing << cache.anchorLevel()) + 64);
        }
    }
}

// With budgets that no two spans fit, thinning stops short of letting the last anchors go: an old
// state still walks from one of them rather than from the first commit.
TEST(CommitGraphBounds, ThinningNeverLeavesALineWithoutAnchors) {
    Model model;
    CommitDatabase::CacheBudgets budgets = smallBudgets();
    // Room for one span's anchor, not two.
    budgets.anchors = 12 << 10;
    budgets.anchorsPerCommit = 1;
    budgets.anchorsPerDecision = 0;
    const auto counting = std::make_shared<CountingDriver>(CommitDatabaseSQLite::createInMemory());
    const auto db = CommitDatabase::make(counting, budgets);
    db->extendDefinitions(model.definitions);
    CommitId head = commitOn(*db, CommitId(), "documents", [&](CommitMutableState& s) {
        for (uint32_t d = 1; d <= 8; ++d) s.set(model.doc, model.itemKey(d), model.docOf(0));
    });
    std::vector<CommitId> line{head};
    for (int i = 1; i < 6000; ++i) {
        head = commitOn(*db, head, "edit", [&](CommitMutableState& s) {
            s.update(model.doc, model.itemKey(1 + i % 8), field("n"), i32(i));
        });
        line.push_back(head);
    }
    const auto fresh = CommitDatabase::make(counting, budgets);
    fresh->state(head);
    EXPECT_GT(fresh->evaluationCache()->anchorsCost(), 0u);
    // The anchors kept stand at every spacing-th commit, the lowest ones too: a state a little
    // above one walks down to it, not to the first commit.
    const size_t spacing = CommitEvaluationCache::anchorSpacing << fresh->evaluationCache()->anchorLevel();
    ASSERT_LT(2 * spacing, line.size());
    for (const size_t at : {spacing + 300, 2 * spacing + 300}) {
        const int before = GraphBounds::loads(*counting);
        fresh->state(line[at - 1]);
        EXPECT_LE(GraphBounds::loads(*counting) - before, 300 + 64) << at;
    }
}

// A newer evaluation taken back to a commit of its own line is the one made from the commit's
// walk, on graphs of every kind of step, whether the documents to cut back are found by loading
// the commits above (a few, among many documents) or in the index itself (loading nothing).
TEST(CommitGraphBounds, AnEvaluationTakenBackIsTheOneMadeFromTheWalk) {
    Model model;
    // Taken back over one mutations commit, and over more than the documents are worth in loads.
    int few = 0;
    int many = 0;
    int stepped = 0;
    for (const uint32_t seed : {4u, 23u}) {
        SCOPED_TRACE(seed);
        const GraphBounds::RandomGraph graph(model, seed, 300, 48, 16);
        std::mt19937 rng(seed);
        const CommitEvaluation::Load load = [&](const CommitId& id) { return graph.db->commit(id); };
        for (int i = 0; i < 12; ++i) {
            const CommitId& from =
                i % 2 == 0 ? graph.tips[rng() % graph.tips.size()] : graph.all[rng() % graph.all.size()];
            const auto newer = graph.db->evaluation(from);
            // The commits of its own line below it: the next few, and any.
            std::vector<uint64_t> line;
            for (uint64_t rank = newer->walkedCount() - 1; rank > 0; --rank)
                if (newer->onOwnLine(rank)) line.push_back(rank);
            if (line.empty()) continue;
            for (const size_t at : {size_t{0}, size_t{1}, size_t{4}, size_t(rng() % line.size())}) {
                if (at >= line.size()) continue;
                const uint64_t rank = line[at];
                SCOPED_TRACE(testing::Message() << i << ": " << newer->walkedCount() - rank << " above");
                const auto taken = newer->onLineBelow(rank, load);
                ASSERT_NE(taken, nullptr);
                uint64_t mutations = 0;
                for (uint64_t r = rank + 1; r <= newer->walkedCount(); ++r)
                    mutations +=
                        CommitType(graph.db->commitHeader(newer->commitAt(r))->type()) == CommitType::Mutations;
                few += mutations == 1 ? 1 : 0;
                many += mutations * CommitEvaluation::entriesPerLoad > 2 * taken->documentCount() ? 1 : 0;
                const auto walked = CommitDatabase::make(graph.counting)->evaluation(newer->commitAt(rank));
                GraphBounds::expectSameEvaluation(*taken, *walked);
                // A step from it as from the one made from the walk: what it keeps for the
                // commits not walked yet (decisions on them) holds too.
                for (const CommitId& next : graph.all) {
                    if (graph.db->commitHeader(next)->parentId() != taken->commitId()) continue;
                    const auto commit = graph.db->commit(next);
                    GraphBounds::expectSameEvaluation(*taken->then(*commit, load), *walked->then(*commit, load));
                    ++stepped;
                }
            }
        }
    }
    EXPECT_GT(few, 3);
    EXPECT_GT(many, 3);
    EXPECT_GT(stepped, 10);
}
