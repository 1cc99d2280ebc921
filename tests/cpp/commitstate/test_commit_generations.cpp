// Ancestry with a floor: the walk from the descendant that goes no lower than the generation of
// the commit asked about answers as the walk of the definition, on seeded graphs of every kind of
// step (branches from deep commits, decisions, merges of merges, criss-cross merges, commits of
// a type no walk follows, commits that follow one never stored), cold and warm, with and
// without generations; a commit not in the database is below none and is never read; and what
// the questions cost, counted in driver calls, is the same for a history four times as long.

#include <algorithm>
#include <random>
#include <set>

#include "commitstate/commit_state_support.h"

using namespace Oktra;
using namespace StateTest;

namespace Oktra::GenerationTest {

// A driver that remembers which commits were read, and may answer no generation at all (as a
// file written before them, opened read-only).
class Watching final : public TestSupport::CommitDatabasingRelay {
public:
    Watching(std::shared_ptr<CommitDatabasing> driver, bool generations)
        : CommitDatabasingRelay(std::move(driver)), generations_(generations) {}
    CommitHeaderPtr commitHeader(const CommitId& commitId) override {
        read.insert(commitId);
        return CommitDatabasingRelay::commitHeader(commitId);
    }
    CommitDataPtr commitData(const CommitId& commitId) override {
        read.insert(commitId);
        loaded.insert(commitId);
        return CommitDatabasingRelay::commitData(commitId);
    }
    std::optional<int64_t> commitGeneration(const CommitId& commitId) override {
        if (!generations_) return std::nullopt;
        return CommitDatabasingRelay::commitGeneration(commitId);
    }
    // Headers and data read; data read.
    std::set<CommitId> read;
    std::set<CommitId> loaded;

private:
    const bool generations_;
};

}  // namespace Oktra::GenerationTest

namespace Generations {

using Oktra::GenerationTest::Watching;

// An id that stands for a name, of no commit.
CommitId named(const std::string& name) {
    return CommitId::fromData(name.data(), name.size());
}

// The walk of the definition over the driver's headers, parents first: nullopt where it would
// read a commit the driver does not hold.
std::optional<bool> walked(CommitDatabasing& driver, const CommitId& commitId, const CommitId& descendantId) {
    return walkedAncestry([&](const CommitId& id) { return driver.commitHeader(id); }, commitId, descendantId);
}

// A seeded graph of every kind of step, in memory: edits on tips and on deep commits (new
// branches), disables and enables of any commit, merges of tips (of merges too) and criss-cross
// merges, commits of a type no walk follows (merged in and decided on later), and commits that
// follow a commit never stored, with a commit on each.
struct Graph {
    Graph(const Model& model, uint32_t seed, int steps)
        : driver(CommitDatabaseSQLite::createInMemory()), db(CommitDatabase::make(driver)) {
        db->extendDefinitions(model.definitions);
        std::mt19937 rng(seed);
        const auto root = commitOn(*db, CommitId(), "root", [&](CommitMutableState& s) {
            for (uint32_t d = 1; d <= 4; ++d) s.set(model.doc, model.itemKey(d), model.docOf(0));
        });
        all.push_back(root);
        tips.push_back(root);
        const auto mergeable = [&](const CommitId& a, const CommitId& b) {
            return a != b && walked(*driver, a, b) == false && walked(*driver, b, a) == false;
        };
        for (int step = 0; step < steps; ++step) {
            const auto pick = [&](const std::vector<CommitId>& from) { return from[rng() % from.size()]; };
            const uint32_t kind = rng() % 24;
            const size_t tip = rng() % tips.size();
            CommitId made;
            if (kind < 10) {
                made = commitOn(*db, tips[tip], "edit", [&](CommitMutableState& s) {
                    s.update(model.doc, model.itemKey(1 + rng() % 4), field("n"), i32(step));
                });
            } else if (kind < 12) {
                const CommitId& old = all[rng() % std::min<size_t>(all.size(), 1 + all.size() / 4)];
                tips.push_back(commitOn(*db, old, "branch", [&](CommitMutableState& s) {
                    s.update(model.doc, model.itemKey(1), field("n"), i32(-step));
                }));
                all.push_back(tips.back());
                continue;
            } else if (kind < 16) {
                made = kind % 2 == 0 ? db->disableCommit("off", tips[tip], pick(all))
                                     : db->enableCommit("on", tips[tip], pick(all));
            } else if (kind < 21 && tips.size() > 1) {
                const size_t other = (tip + 1 + rng() % (tips.size() - 1)) % tips.size();
                if (!mergeable(tips[tip], tips[other])) continue;
                made = db->mergeCommit("merge", tips[tip], tips[other]);
                if (kind == 20) {
                    const CommitId back = db->mergeCommit("merge back", tips[other], tips[tip]);
                    all.push_back(back);
                    tips[other] = back;
                }
            } else if (kind == 21) {
                // A commit of a type no walk follows, on a tip; a tip merges it in.
                const auto odd = commitData(tips[tip], step, "odd", static_cast<CommitType>(7), pick(all));
                driver->createCommitData(odd);
                all.push_back(odd->header()->commitId());
                if (mergeable(tips[tip], all.back())) made = db->mergeCommit("merge odd", tips[tip], all.back());
                if (!made.isValid()) continue;
            } else if (kind == 22) {
                // A commit that follows one never stored, and a decision on it.
                const auto lost = commitData(Generations::named("lost" + std::to_string(step)), step, "stray",
                                             CommitType::Disable, pick(all));
                driver->createCommitData(lost);
                const auto above =
                    commitData(lost->header()->commitId(), step, "above stray", CommitType::Enable, pick(all));
                driver->createCommitData(above);
                strays.push_back(lost->header()->commitId());
                strays.push_back(above->header()->commitId());
                continue;
            } else {
                continue;
            }
            all.push_back(made);
            tips[tip] = made;
        }
    }
    std::shared_ptr<CommitDatabasing> driver;
    std::shared_ptr<CommitDatabase> db;
    std::vector<CommitId> all;
    std::vector<CommitId> tips;
    std::vector<CommitId> strays;
};

// Caches that hold a few dozen headers and generations.
CommitDatabase::CacheBudgets tinier() {
    CommitDatabase::CacheBudgets budgets = tinyBudgets();
    budgets.headers = 8 << 10;
    return budgets;
}

}  // namespace Generations

namespace Generations {

// One answer of a database, or that it raised.
template <typename Ask>
std::optional<bool> answer(Ask ask) {
    try {
        return ask();
    } catch (const Error&) {
        return std::nullopt;
    }
}

}  // namespace Generations

// isAncestor and isMergeable answer as the walk of the definition for pairs of every kind (a
// commit and itself, the invalid id, a decision's target, a commit not in the database, strays
// whose line runs into a commit never stored) through: the database that made the graph, a
// database that has evaluated nothing, one whose caches are far too small, and one whose driver
// has no generations; and one that has evaluated one side of each pair asked whether it merges
// (a writer's own state), whose evaluation answers that side. A commit not in the database is
// below no commit and never loaded.
TEST(CommitGenerations, AncestryAnswersAsTheWalkOnEveryPath) {
    Model model;
    for (const uint32_t seed : {4u, 31u, 77u}) {
        SCOPED_TRACE(seed);
        const Generations::Graph graph(model, seed, 400);
        const auto withGenerations = std::make_shared<Generations::Watching>(graph.driver, true);
        const auto without = std::make_shared<Generations::Watching>(graph.driver, false);
        struct Path {
            const char* name;
            std::shared_ptr<CommitDatabase> db;
            bool evaluatesOneSide = false;
        };
        const Path paths[] = {
            {"warm", graph.db},
            {"cold", CommitDatabase::make(withGenerations)},
            {"cold, tiny caches", CommitDatabase::make(withGenerations, Generations::tinier())},
            {"no generations", CommitDatabase::make(without, Generations::tinier())},
            {"one side evaluated", CommitDatabase::make(withGenerations), true},
        };
        std::vector<CommitId> candidates = graph.all;
        candidates.insert(candidates.end(), graph.strays.begin(), graph.strays.end());
        std::mt19937 rng(seed + 1);
        int ancestors = 0;
        int raised = 0;
        for (int i = 0; i < 300; ++i) {
            const CommitId& d = candidates[rng() % candidates.size()];
            CommitId a = candidates[rng() % candidates.size()];
            const auto header = graph.driver->commitHeader(d);
            if (i % 5 == 1 && header->type() != 0) a = header->targetId();
            if (i % 5 == 2 && header->parentId().isValid()) a = header->parentId();
            if (i % 17 == 3) a = d;
            if (i % 23 == 4) a = CommitId();
            if (i % 7 == 5) a = Generations::named("nowhere" + std::to_string(i));
            const auto expected = Generations::walked(*graph.driver, a, d);
            const auto back = Generations::walked(*graph.driver, d, a);
            for (const Path& path : paths) {
                SCOPED_TRACE(path.name);
                const auto got = Generations::answer([&] { return path.db->isAncestor(a, d); });
                // Where the definition reads a commit never stored, a walk that went another way
                // may answer first: only its answers are compared.
                if (expected) {
                    ASSERT_EQ(got, expected) << i;
                }
                if (!expected || !back || a == d || !a.isValid()) continue;
                if (path.evaluatesOneSide)
                    Generations::answer([&] { return path.db->state(i % 2 ? d : a) != nullptr; });
                ASSERT_EQ(Generations::answer([&] { return path.db->isMergeable(d, a); }), !*expected && !*back) << i;
            }
            ancestors += expected == true ? 1 : 0;
            raised += expected ? 0 : 1;
        }
        EXPECT_GT(ancestors, 40);
        EXPECT_GT(raised, 0);
        // Not in the database: below none, whatever the caches hold, and never read.
        const CommitId nowhere = Generations::named("nowhere");
        for (const CommitId& d : {graph.tips.front(), graph.tips.back(), graph.all[graph.all.size() / 2]}) {
            graph.db->state(d);
            for (const Path& path : paths) EXPECT_FALSE(path.db->isAncestor(nowhere, d)) << path.name;
        }
        // The walk painted from both asks for its header, and is told there is none.
        EXPECT_EQ(withGenerations->read.count(nowhere), 0u);
        EXPECT_EQ(without->loaded.count(nowhere), 0u);
    }
}

namespace Generations {

int calls(const CountingDriver& counting) {
    return counting.count("commitData") + counting.count("commitHeader") + counting.count("commitGeneration");
}

}  // namespace Generations

// On a line of `length` commits (edits and undos) with short branches off recent and older
// commits, a database that has evaluated nothing asks about a commit 600 back, checks the merge
// of a branch 1 500 back, and reduces ten heads: each costs, in driver calls, what lies between
// the commits and where their lines meet, the same at 3 000 and at 12 000 commits (a walk
// painted from both would have given up, and the evaluation walked from the first commit).
TEST(CommitGenerations, QuestionsCostTheCommitsBetween) {
    Model model;
    std::map<std::string, std::vector<int>> costs;
    for (const int length : {3000, 12000}) {
        SCOPED_TRACE(length);
        const auto counting = std::make_shared<CountingDriver>(CommitDatabaseSQLite::createInMemory());
        const auto db = CommitDatabase::make(counting, smallBudgets());
        db->extendDefinitions(model.definitions);
        std::vector<CommitId> line{commitOn(*db, CommitId(), "documents", [&](CommitMutableState& s) {
            for (uint32_t d = 1; d <= 10; ++d) s.set(model.doc, model.itemKey(d), model.docOf(0));
        })};
        for (int i = 1; i < length; ++i) {
            const CommitId& head = line.back();
            line.push_back(i % 9 == 0 ? db->disableCommit("undo", head, head)
                                      : commitOn(*db, head, "edit", [&](CommitMutableState& s) {
                                            s.update(model.doc, model.itemKey(1 + i % 10), field("n"), i32(i));
                                        }));
        }
        const auto branch = [&](const CommitId& from, int commits) {
            CommitId tip = from;
            for (int i = 0; i < commits; ++i)
                tip = commitOn(*db, tip, "branch", [&](CommitMutableState& s) {
                    s.update(model.doc, model.itemKey(1), field("n"), i32(-i));
                });
            return tip;
        };
        const CommitId far = branch(line[line.size() - 1501], 5);
        const CommitId head = line.back();
        const auto cost = [&](const std::string& what, const std::function<void(CommitDatabase&)>& ask) {
            const auto cold = CommitDatabase::make(counting, smallBudgets());
            const int before = Generations::calls(*counting);
            ask(*cold);
            costs[what].push_back(Generations::calls(*counting) - before);
        };
        cost("600 back", [&](CommitDatabase& cold) { EXPECT_TRUE(cold.isAncestor(line[line.size() - 601], head)); });
        cost("1500 back", [&](CommitDatabase& cold) {
            EXPECT_TRUE(cold.isMergeable(head, far));
            EXPECT_FALSE(cold.isAncestor(far, head));
        });
        for (int b = 0; b < 8; ++b) branch(line[line.size() - 40 - 30 * b], 3);
        EXPECT_EQ(db->headCommitIds().size(), 10u);
        cost("ten heads", [&](CommitDatabase& cold) {
            cold.reduceHeads();
            EXPECT_EQ(cold.headCommitIds().size(), 1u);
        });
    }
    // A header and the generations of what it follows for each commit between, a few more.
    EXPECT_LE(costs["600 back"][0], 3 * 600 + 8);
    EXPECT_LE(costs["1500 back"][0], 3 * 1505 + 16);
    EXPECT_LE(costs["ten heads"][0], 3 * (10 * 1500 + 30));
    for (const auto& [what, counts] : costs) {
        SCOPED_TRACE(what);
        EXPECT_LE(counts[1], counts[0] * 3 / 2 + 8);
    }
}

// A writer's own line, short, merged the long line it left: asked about a commit of its own line
// a few below the head, a cold database walks that line, not the merged branch, whose commits all
// stand above the one asked about.
TEST(CommitGenerations, ACommitOfTheOwnLineIsFoundBeforeTheBranchesMerged) {
    Model model;
    const auto counting = std::make_shared<CountingDriver>(CommitDatabaseSQLite::createInMemory());
    const auto db = CommitDatabase::make(counting, smallBudgets());
    db->extendDefinitions(model.definitions);
    const auto edit = [&](const CommitId& parent, int32_t n) {
        return commitOn(*db, parent, "edit",
                        [&](CommitMutableState& s) { s.set(model.count, model.itemKey(1), i32(n)); });
    };
    const CommitId first = commitOn(*db, CommitId(), "document",
                                    [&](CommitMutableState& s) { s.set(model.count, model.itemKey(1), i32(0)); });
    CommitId left = first;
    for (int32_t n = 1; n <= 2000; ++n) left = edit(left, n);
    std::vector<CommitId> own{edit(first, -1)};
    for (int32_t n = 2; n <= 10; ++n) own.push_back(edit(own.back(), -n));
    own.push_back(db->mergeCommit("merge", own.back(), left));
    for (int32_t n = 11; n <= 20; ++n) own.push_back(edit(own.back(), -n));
    const auto cold = CommitDatabase::make(counting, smallBudgets());
    const int before = Generations::calls(*counting);
    EXPECT_TRUE(cold->isAncestor(own[5], own.back()));
    EXPECT_LE(Generations::calls(*counting) - before, 3 * 20);
}
