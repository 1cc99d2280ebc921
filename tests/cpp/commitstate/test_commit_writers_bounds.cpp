// Six writers on one database, each a store: they edit, undo and redo, merge each other's tips
// both ways (merges of merges among them), and now and then one goes back to a commit some
// hundred commits old and goes on from there, or merges one in. Every state a step leaves reads
// as the walk's, and each kind of step costs what it changes, not the history: counted in loads
// from the driver, evaluations made and commits ranked, over the same pattern continued from N
// to 4N commits. Budgets are scaled down so that the caches forget within the first steps.

#include <algorithm>
#include <array>
#include <random>
#include <set>

#include "Oktra_CommitEvaluationCache.h"
#include "Oktra_CommitStore.h"
#include "Oktra_CommitWork.h"
#include "commitstate/commit_state_support.h"

using namespace Oktra;
using namespace StateTest;

namespace WritersBounds {

enum Kind { Edit, Undo, Redo, MergeTip, MergeOld, Back, kindCount };
const char* const kindNames[kindCount] = {
    "edit", "undo", "redo", "merge of a tip", "merge of an old commit", "back to an old commit"};

struct Cost {
    double loads = 0;
    double evaluations = 0;
    double ranked = 0;
    int steps = 0;
    friend std::ostream& operator<<(std::ostream& out, const Cost& cost) {
        return out << cost.steps << " steps, " << cost.loads << " loads, " << cost.evaluations << " evaluations, "
                   << cost.ranked << " ranked";
    }
    Cost mean() const {
        const double n = std::max(steps, 1);
        return Cost{loads / n, evaluations / n, ranked / n, steps};
    }
};

void add(std::array<Cost, kindCount>& sums, const std::array<Cost, kindCount>& costs) {
    for (int kind = 0; kind < kindCount; ++kind) {
        sums[kind].loads += costs[kind].loads;
        sums[kind].evaluations += costs[kind].evaluations;
        sums[kind].ranked += costs[kind].ranked;
        sums[kind].steps += costs[kind].steps;
    }
}

// Every evaluation made takes the next serial: one made now tells how many were made before it.
uint64_t evaluationsMade() {
    return CommitEvaluation::fromActions({})->serial();
}

class Writers {
public:
    static constexpr int writers = 6;
    static constexpr uint32_t documents = 10;
    Writers(const Model& model, uint32_t seed, const CommitDatabase::CacheBudgets& budgets, size_t reach = 200)
        : reach_(reach),
          model_(model),
          inner_(CommitDatabaseSQLite::createInMemory()),
          counting_(std::make_shared<CountingDriver>(inner_)),
          db_(CommitDatabase::make(counting_, budgets)),
          reference_(CommitDatabase::make(inner_)),
          rng_(seed) {
        db_->extendDefinitions(model.definitions);
        all_.push_back(commitOn(*db_, CommitId(), "documents", [&](CommitMutableState& s) {
            for (uint32_t d = 1; d <= documents; ++d) s.set(model.doc, model.itemKey(d), model.docOf(0));
        }));
        for (auto& store : stores_) {
            store = CommitStore::make();
            store->use(db_);
        }
    }

    // Steps until the database holds `commits`; those from `from` on counted by kind.
    std::array<Cost, kindCount> run(size_t from, size_t commits) {
        std::array<Cost, kindCount> costs{};
        while (all_.size() < commits) {
            size_t w = rng_() % writers;
            const uint32_t draw = rng_() % 100;
            const Kind kind = draw < 50   ? Edit
                              : draw < 62 ? Undo
                              : draw < 72 ? Redo
                              : draw < 89 ? MergeTip
                              : draw < 94 ? Back
                                          : MergeOld;
            // A redo by a writer that undid lately.
            for (size_t n = 0; kind == Redo && n < writers && !stores_[w]->canRedo(); ++n) w = (w + 1) % writers;
            CommitStore& store = *stores_[w];
            const auto key = model_.itemKey(1 + rng_() % documents);
            const CommitId old = all_[all_.size() - 1 - rng_() % std::min(all_.size(), reach_)];
            const CommitId tip = stores_[(w + 1 + rng_() % (writers - 1)) % writers]->state()->commitId();
            const CommitId mine = store.state()->commitId();
            const CommitId& other = kind == MergeTip ? tip : old;
            if ((kind == Undo && !store.canUndo()) || (kind == Redo && !store.canRedo())) continue;
            if ((kind == MergeTip || kind == MergeOld) &&
                (other == mine || walkedAncestor(*reference_, other, mine) || walkedAncestor(*reference_, mine, other)))
                continue;
            const uint64_t walked = mine.isValid() ? store.state()->evaluation()->rankOf(mine) : 0;
            const int unloaded = loads();
            int checked = 0;
            const uint64_t unmade = evaluationsMade();
            switch (kind) {
                case Edit:
                case Back:
                    if (kind == Back) {
                        store.useCommit(old);
                        store.resetUndoRedo();
                        // Checked through the database: its loads are not the step's.
                        const int checking = loads();
                        expectWalked(*store.state());
                        checked = loads() - checking;
                    }
                    store.dispatchUpdate("edit", model_.doc, key, field("n"), i32(static_cast<int32_t>(all_.size())));
                    break;
                case Undo:
                    store.undo();
                    break;
                case Redo:
                    store.redo();
                    break;
                case MergeTip:
                case MergeOld:
                    store.mergeCommit(other);
                    break;
                case kindCount:
                    break;
            }
            const std::string read = documentText(*store.state(), model_.doc, key);
            const CommitId made = store.state()->commitId();
            all_.push_back(made);
            if (all_.size() > from) {
                Cost& cost = costs[kind];
                cost.loads += loads() - unloaded - checked;
                // The one made to tell the count is not the step's.
                cost.evaluations += static_cast<double>(evaluationsMade() - unmade - 1);
                // Going back ranks what the old commit's walk holds.
                if (kind != Back)
                    cost.ranked += static_cast<double>(store.state()->evaluation()->rankOf(made) - walked);
                ++cost.steps;
            }
            if (all_.size() % 20 == 0) {
                EXPECT_EQ(read, walkedText(made, key)) << kindNames[kind] << " at " << all_.size();
            }
        }
        return costs;
    }

    // Every document of every writer's state, as the walk reads it.
    void checkEveryDocument() {
        for (const auto& store : stores_) {
            for (uint32_t d = 1; d <= documents; ++d) {
                const auto key = model_.itemKey(d);
                ASSERT_EQ(documentText(*store->state(), model_.doc, key), walkedText(store->state()->commitId(), key));
            }
        }
    }

    CommitDatabase& database() { return *db_; }
    const CommitEvaluation::RankIndex& rankIndex() const { return *stores_[0]->state()->evaluation()->rankIndex(); }

private:
    // The state's actions, in order, and the flag of every commit its walk meets, as the walk
    // gives them: an evaluation taken back from a newer one decides each again.
    void expectWalked(const CommitState& state) {
        const CommitId& id = state.commitId();
        const auto edges = reference_->joinEdges(id);
        const auto expected = reference_->evalActions(id, edges);
        const auto actions = state.evalActions();
        ASSERT_EQ(actions.size(), expected.size());
        for (size_t i = 0; i < actions.size(); ++i) {
            ASSERT_EQ(actions[i]->header()->commitId(), expected[i]->header()->commitId()) << i;
            ASSERT_EQ(actions[i]->enabled(), expected[i]->enabled()) << i;
        }
        const auto& evaluation = *state.evaluation();
        for (const auto& [commitId, enabled] : reference_->evalEnabled(id, edges)) {
            const uint64_t rank = evaluation.rankOf(commitId);
            if (rank != 0) ASSERT_EQ(evaluation.effective(rank), enabled);
        }
    }

    int loads() const { return counting_->count("commitData") + counting_->count("commitHeader"); }
    std::string walkedText(const CommitId& commitId, const std::shared_ptr<ValueKey>& key) {
        const auto state = CommitState::make(commitId, model_.definitions,
                                             reference_->evalActions(commitId, reference_->joinEdges(commitId)));
        return documentText(*state, model_.doc, key);
    }

    // How far back, in commits, a writer goes or reaches for an old commit to merge.
    const size_t reach_;
    const Model& model_;
    std::shared_ptr<CommitDatabasing> inner_;
    std::shared_ptr<CountingDriver> counting_;
    std::shared_ptr<CommitDatabase> db_;
    // Over the same commits, uncounted: the walk's answers.
    std::shared_ptr<CommitDatabase> reference_;
    std::array<std::shared_ptr<CommitStore>, writers> stores_;
    std::vector<CommitId> all_;
    std::mt19937 rng_;
};

// A database over a driver that counts its loads, and the same commits uncounted: the walk's.
struct Counted {
    explicit Counted(const Model& model, const CommitDatabase::CacheBudgets& budgets = smallBudgets())
        : model(model),
          inner(CommitDatabaseSQLite::createInMemory()),
          counting(std::make_shared<CountingDriver>(inner)),
          db(CommitDatabase::make(counting, budgets)),
          reference(CommitDatabase::make(inner)) {
        db->extendDefinitions(model.definitions);
    }
    int loads() const { return counting->count("commitData") + counting->count("commitHeader"); }
    // What a merge into the store's state loads; checked against the anchors' spacing.
    int mergeLoads(CommitStore& store, const CommitId& target) const {
        const int before = loads();
        store.mergeCommit(target);
        return loads() - before;
    }
    int anchorSpacing() const {
        return static_cast<int>(CommitEvaluationCache::anchorSpacing << db->evaluationCache()->anchorLevel());
    }
    // Every document of the state, and its actions, as the walk gives them.
    void expectWalked(const CommitState& state, uint32_t documents) const {
        const CommitId& id = state.commitId();
        for (uint32_t d = 1; d <= documents; ++d) {
            EXPECT_EQ(documentText(state, model.doc, model.itemKey(d)),
                      documentText(*reference->state(id), model.doc, model.itemKey(d)));
        }
        EXPECT_EQ(actionsText(state.evalActions(), {}),
                  actionsText(reference->evalActions(id, reference->joinEdges(id)), {}));
    }

    const Model& model;
    std::shared_ptr<CommitDatabasing> inner;
    std::shared_ptr<CountingDriver> counting;
    std::shared_ptr<CommitDatabase> db;
    std::shared_ptr<CommitDatabase> reference;
};

}  // namespace WritersBounds

// Each kind of step, over the last half of N commits and the last eighth of 4N of the same
// pattern continued: at 4N at most 1.5 times (edits, undos, redos) or twice (merges) what it cost
// at N, plus half a spacing of checkpoints in loads, and one evaluation, made from the one its
// writer holds. Going back evaluates the old commit from the nearest evaluation kept below it,
// at most the anchors' spacing of steps. Without the evaluations the writers hold, each step
// would evaluate its line again from the nearest one kept, merges included, and cost the history.
TEST(CommitWritersBounds, EveryKindOfStepCostsTheSameAtFourTimesTheHistory) {
    Model model;
    CommitDatabase::CacheBudgets budgets = smallBudgets();
    // A few evaluations: those of the six writers are not among them for long.
    budgets.evaluations = 16 << 10;
    constexpr size_t length = 500;
    // Summed over the seeds: the steps of each kind in one window are too few for a mean.
    std::array<WritersBounds::Cost, WritersBounds::kindCount> atN{};
    std::array<WritersBounds::Cost, WritersBounds::kindCount> at4N{};
    unsigned level = 0;
    for (const uint32_t seed : {5u, 29u}) {
        SCOPED_TRACE(seed);
        WritersBounds::Writers writers(model, seed, budgets);
        WritersBounds::add(atN, writers.run(length / 2, length));
        writers.checkEveryDocument();
        writers.run(length, 3 * length + length / 2);
        WritersBounds::add(at4N, writers.run(3 * length + length / 2, 4 * length));
        writers.checkEveryDocument();
        level = std::max(level, writers.database().evaluationCache()->anchorLevel());
    }
    for (int kind = 0; kind < WritersBounds::kindCount; ++kind) {
        const auto before = atN[kind].mean();
        const auto after = at4N[kind].mean();
        SCOPED_TRACE(testing::Message() << WritersBounds::kindNames[kind] << ": N " << before << "; 4N " << after);
        ASSERT_GT(before.steps, 10);
        ASSERT_GT(after.steps, 10);
        if (kind == WritersBounds::Back) {
            // The old commit's evaluation is a newer one of a line through it taken back, or made
            // from the nearest one kept below it on its line: at most the anchors' spacing of
            // steps, whatever the history. The lines left by writers that went back again are
            // held by no state: a way down through them is longer as the lines grow towards the
            // spacing (from the anchors alone, 5 times as long at 4N).
            EXPECT_LE(after.evaluations, static_cast<double>(CommitEvaluationCache::anchorSpacing << level) + 1);
            EXPECT_LE(after.evaluations, 3 * before.evaluations);
            continue;
        }
        const double ratio = kind <= WritersBounds::Redo ? 1.5 : 2.0;
        // Plus half a spacing of checkpoints: a read replays at most a spacing from one.
        EXPECT_LE(after.loads, ratio * before.loads + CommitEvaluationCache::checkpointSpacing / 2);
        EXPECT_LE(after.ranked, ratio * before.ranked + 4);
        // The step's own, from the evaluation its writer holds.
        EXPECT_LE(after.evaluations, 1.0);
    }
}

// A writer that goes back to an old commit of its line, edits a little and merges the tip it left
// behind walks the whole history on a line of a hundred steps: no anchor stands below its
// commits, and the way up from the first commit would load the merged branches again, the walk
// of the old commit. Going back takes the writer's own evaluation back instead: a few headers
// and loads, however long the walk. The state it gives reads as the walk's.
TEST(CommitWritersBounds, GoingBackBelowMergedBranchesLoadsLittle) {
    Model model;
    constexpr uint32_t documents = 40;
    WritersBounds::Counted counted(model);
    const auto store = CommitStore::make();
    store->use(counted.db);
    std::mt19937 rng(11);
    std::vector<CommitId> line;
    const auto edit = [&](int32_t n) {
        store->dispatchUpdate("edit", model.doc, model.itemKey(1 + rng() % documents), field("n"), i32(n));
        line.push_back(store->state()->commitId());
    };
    for (uint32_t d = 1; d <= documents; ++d) {
        store->dispatchSet("documents", model.doc, model.itemKey(d), model.docOf(0));
        line.push_back(store->state()->commitId());
    }
    int most = 0;
    int deep = 0;
    for (int round = 0; round < 40; ++round) {
        for (int i = 0; i < 60; ++i) edit(round * 100 + i);
        const CommitId left = store->state()->commitId();
        const size_t at = rng() % (line.size() / 2);
        const int before = counted.loads();
        store->useCommit(line[at]);
        store->resetUndoRedo();
        const int cost = counted.loads() - before;
        const auto& evaluation = *store->state()->evaluation();
        // Those whose line holds no anchor below them, and whose walk is long.
        if (evaluation.depth() < CommitEvaluationCache::anchorSpacing &&
            evaluation.walkedCount() > 2 * CommitEvaluationCache::anchorSpacing) {
            ++deep;
            most = std::max(most, cost);
        }
        if (round % 8 == 7) {
            const auto key = model.itemKey(1 + rng() % documents);
            EXPECT_EQ(documentText(*store->state(), model.doc, key),
                      documentText(*counted.reference->state(line[at]), model.doc, key));
            EXPECT_EQ(
                actionsText(store->state()->evalActions(), {}),
                actionsText(counted.reference->evalActions(line[at], counted.reference->joinEdges(line[at])), {}));
        }
        line.resize(at + 1);
        for (int i = 0; i < 3; ++i) edit(-round * 100 - i);
        store->mergeCommit(left);
        line.push_back(store->state()->commitId());
    }
    EXPECT_GT(deep, 15);
    EXPECT_LE(most, static_cast<int>(CommitEvaluationCache::anchorSpacing / 4));
}

// A writer that goes back to one old commit again and again, merges the head and goes on leaves
// a line each time whose walk ranks the head's commits again, and whose anchor (all at the same
// depth) holds them alone: the anchors are charged those commits, and past their budget the
// oldest of those many lines go, where no thinning parts them. Before, each such anchor was
// charged a few kilobytes and all were kept: 2.3 MB each over 20 000 commits.
TEST(CommitWritersBounds, AWriterGoingBackToOneOldCommitKeepsTheAnchorsWithinTheirBudget) {
    Model model;
    WritersBounds::Counted counted(model);
    const auto store = CommitStore::make();
    store->use(counted.db);
    store->dispatchSet("documents", model.doc, model.itemKey(1), model.docOf(0));
    std::vector<CommitId> line{store->state()->commitId()};
    for (int32_t i = 1; i < 2000; ++i) {
        store->dispatchUpdate("edit", model.doc, model.itemKey(1), field("n"), i32(i));
        line.push_back(store->state()->commitId());
    }
    const CommitId head = line.back();
    // Three steps above it, an anchor's depth: an edit, the merge of the head, an edit.
    const CommitId& old = line[CommitEvaluationCache::anchorSpacing - 4];
    ASSERT_EQ(counted.db->evaluation(old)->depth() + 3, CommitEvaluationCache::anchorSpacing);
    const auto& cache = *counted.db->evaluationCache();
    for (int32_t round = 1; round <= 40; ++round) {
        store->useCommit(old);
        store->resetUndoRedo();
        store->dispatchUpdate("edit", model.doc, model.itemKey(1), field("n"), i32(-round));
        store->mergeCommit(head);
        store->dispatchUpdate("edit", model.doc, model.itemKey(1), field("n"), i32(-1000 - round));
        ASSERT_EQ(store->state()->evaluation()->depth(), CommitEvaluationCache::anchorSpacing);
        if (round % 10 == 0) counted.expectWalked(*store->state(), 1);
    }
    // Three stay over the budget at most: those of a line alone that the next spacing would
    // thin to one.
    EXPECT_LE(cache.anchorsKept(), 3u);
    EXPECT_LE(cache.anchorsCost(), 2 * cache.anchorsBudget());
}

// A writer that stayed on an old commit while another made thousands merges the other's tip,
// which that writer's state holds evaluated: the branch is taken from that evaluation, not
// loaded commit by commit past what the commit cache keeps. The merge reads as the walk's.
TEST(CommitWritersBounds, ALongBranchOfAWritersTipIsTakenFromItsStateNotLoaded) {
    Model model;
    constexpr uint32_t documents = 20;
    WritersBounds::Counted counted(model);
    const auto away = CommitStore::make();
    const auto busy = CommitStore::make();
    away->use(counted.db);
    for (uint32_t d = 1; d <= documents; ++d)
        away->dispatchSet("documents", model.doc, model.itemKey(d), model.docOf(0));
    busy->use(counted.db);
    busy->useCommit(away->state()->commitId());
    away->dispatchUpdate("away", model.doc, model.itemKey(1), field("n"), i32(-1));
    for (int32_t i = 0; i < 2000; ++i)
        busy->dispatchUpdate("edit", model.doc, model.itemKey(1 + i % documents), field("n"), i32(i));
    const int before = counted.loads();
    away->mergeCommit(busy->state()->commitId());
    EXPECT_LE(counted.loads() - before, 100);
    counted.expectWalked(*away->state(), documents);
}

// A writer goes back to an old commit, edits on until no cache keeps the tip it left, and merges
// that tip back: its branch is the thousands of commits since, but the tip is made from the
// anchor below it on its line, through the commits of the line the branch loaded first, and the
// branch taken from it. The merge reads as the walk's.
TEST(CommitWritersBounds, ATipLeftBehindIsMadeFromTheAnchorBelowItNotLoadedWhole) {
    Model model;
    constexpr uint32_t documents = 20;
    WritersBounds::Counted counted(model);
    const auto store = CommitStore::make();
    store->use(counted.db);
    for (uint32_t d = 1; d <= documents; ++d)
        store->dispatchSet("documents", model.doc, model.itemKey(d), model.docOf(0));
    const CommitId old = store->state()->commitId();
    for (int32_t i = 0; i < 3000; ++i)
        store->dispatchUpdate("edit", model.doc, model.itemKey(1 + i % documents), field("n"), i32(i));
    const CommitId left = store->state()->commitId();
    store->useCommit(old);
    store->resetUndoRedo();
    for (int32_t i = 0; i < 300; ++i)
        store->dispatchUpdate("back", model.doc, model.itemKey(1 + i % documents), field("n"), i32(-i));
    ASSERT_EQ(counted.db->evaluationCache()->known(left), nullptr);
    EXPECT_LE(counted.mergeLoads(*store, left), counted.anchorSpacing() + 100);
    counted.expectWalked(*store->state(), documents);
}

// A writer goes back, merges the head it left, edits a little and goes back again below that
// merge: the head it left the second time is a few commits above where the writer stands, but
// its walk holds the thousands its merge brought. The merge of that head starts from the
// writer's own evaluation taken back to where the lines meet, and the merge on the way takes its
// branch from the anchor below its own target: a few hundred loads, not the history.
TEST(CommitWritersBounds, AHeadLeftTwiceIsMadeFromTheWritersLineAndItsMergeFromAnAnchor) {
    Model model;
    constexpr uint32_t documents = 20;
    WritersBounds::Counted counted(model);
    const auto store = CommitStore::make();
    store->use(counted.db);
    const auto edit = [&](int32_t n) {
        store->dispatchUpdate("edit", model.doc, model.itemKey(1 + uint32_t(std::abs(n)) % documents), field("n"),
                              i32(n));
        return store->state()->commitId();
    };
    for (uint32_t d = 1; d <= documents; ++d)
        store->dispatchSet("documents", model.doc, model.itemKey(d), model.docOf(0));
    const CommitId old = store->state()->commitId();
    for (int32_t i = 0; i < 3000; ++i) edit(i);
    const CommitId first = store->state()->commitId();
    store->useCommit(old);
    store->resetUndoRedo();
    const CommitId below = edit(-1);
    for (int32_t i = 2; i <= 10; ++i) edit(-i);
    store->mergeCommit(first);
    for (int32_t i = 0; i < 20; ++i) edit(-100 - i);
    const CommitId second = store->state()->commitId();
    store->useCommit(below);
    store->resetUndoRedo();
    for (int32_t i = 0; i < 300; ++i) edit(-1000 - i);
    ASSERT_EQ(counted.db->evaluationCache()->known(first), nullptr);
    ASSERT_EQ(counted.db->evaluationCache()->known(second), nullptr);
    EXPECT_LE(counted.mergeLoads(*store, second), counted.anchorSpacing() + 100);
    counted.expectWalked(*store->state(), documents);
}

// Four writers edit and merge each other's tips, none of them reading; then old states at random
// commits are read, a document each. Each writer's edits keep its lists' checkpoints going from
// the newest one below, and each merge those its branch brought the lists past; the anchors stand
// every 512 commits walked, several a step of depth here. Before, the first merge that took a
// list past a checkpoint left no chain for the edits after it, and the anchors stood every 512
// steps of depth, about 2 000 commits walked: a read replayed a mean of 43 commits at 1 000
// commits and 130 at 4 000 (now 34 and 33). The states read as the walk's.
TEST(CommitWritersBounds, OldStatesOfWritersThatMergeAndNeverReadReplayLittle) {
    Model model;
    constexpr uint32_t documents = 10;
    constexpr size_t writers = 4;
    CommitDatabase::CacheBudgets budgets;
    budgets.commits = smallBudgets().commits;
    WritersBounds::Counted counted(model, budgets);
    std::array<std::shared_ptr<CommitStore>, writers> stores;
    std::vector<CommitId> made;
    std::mt19937 rng(11);
    for (auto& store : stores) {
        store = CommitStore::make();
        store->use(counted.db);
        if (made.empty()) {
            for (uint32_t d = 1; d <= documents; ++d)
                store->dispatchSet("documents", model.doc, model.itemKey(d), model.docOf(0));
        } else {
            store->useCommit(made.back());
        }
        made.push_back(store->state()->commitId());
    }
    const auto write = [&](size_t commits) {
        while (made.size() < commits) {
            CommitStore& store = *stores[rng() % writers];
            if (rng() % 6 == 0) {
                const CommitId tip = stores[rng() % writers]->state()->commitId();
                const CommitId mine = store.state()->commitId();
                if (tip == mine || !counted.db->isMergeable(mine, tip)) continue;
                store.mergeCommit(tip);
            } else {
                store.dispatchUpdate("edit", model.doc, model.itemKey(1 + rng() % documents), field("n"),
                                     i32(static_cast<int32_t>(made.size())));
            }
            made.push_back(store.state()->commitId());
        }
    };
    // The commits replayed by a read of one document in each of `count` old states, in mean.
    const auto oldStates = [&](int count) {
        const uint64_t before = CommitWork::here().programs;
        for (int i = 0; i < count; ++i) {
            const CommitId old = made[rng() % made.size()];
            const auto key = model.itemKey(1 + rng() % documents);
            const std::string read = documentText(*counted.db->state(old), model.doc, key);
            if (i % 8 == 0) EXPECT_EQ(read, documentText(*counted.reference->state(old), model.doc, key));
        }
        return static_cast<double>(CommitWork::here().programs - before) / count;
    };
    write(1000);
    const double atN = oldStates(100);
    write(4000);
    const double at4N = oldStates(100);
    SCOPED_TRACE(testing::Message() << "commits replayed a read: " << atN << " at N, " << at4N << " at 4N");
    EXPECT_LE(at4N, 1.5 * atN + CommitEvaluationCache::checkpointSpacing / 2);
    // A spacing of checkpoints at most, and the replays of the way up from an anchor.
    EXPECT_LE(at4N, 1.5 * CommitEvaluationCache::checkpointSpacing);
}

// Writers that go back to commits anywhere in the history and merge the others' tips rank most
// of it again on each line they start. The index of ranks keeps those of the lines still held:
// the ranks a commit has, and so each look-up, stay as many at four times the history (kept for
// every line made: 7 a commit at 500 commits, 19 at 2 000; now 8 there). The states read as the
// walk's throughout, the index made anew many times on the way.
TEST(CommitWritersBounds, TheRanksOfACommitAreThoseOfTheLinesHeldNotOfEveryLineMade) {
    Model model;
    WritersBounds::Writers writers(model, 7, smallBudgets(), SIZE_MAX);
    constexpr size_t length = 500;
    // The most ranks a commit has over a window's steps (the last half of N, the last quarter
    // of 4N): between two makings anew the index grows to twice what the lines held at the first.
    const auto most = [&](size_t from, size_t to) {
        double most = 0;
        for (size_t at = from; at < to; at += 25) {
            writers.run(at, at + 25);
            most = std::max(most, static_cast<double>(writers.rankIndex().used()) / static_cast<double>(at + 25));
        }
        return most;
    };
    writers.run(0, length / 2);
    const double atN = most(length / 2, length);
    writers.run(length, 3 * length);
    const double at4N = most(3 * length, 4 * length);
    writers.checkEveryDocument();
    EXPECT_GT(writers.rankIndex().remade(), 4u);
    EXPECT_LE(at4N, 1.5 * atN + 1) << "ranks a commit: " << atN << " at N, " << at4N << " at 4N";
}
