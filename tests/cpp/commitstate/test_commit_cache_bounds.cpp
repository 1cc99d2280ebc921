// What each cache of the evaluations forgets costs the next read a bounded number of commits, never
// a walk or a replay of the whole history: old states asked at random and in rotation, the first
// reads after opening a history with undos, and several large documents read after every step.
// The budgets are scaled down so that eviction happens within seconds, and every load of a commit
// reaches the counting driver: the bounds are counts of commits, the same for every length.

#include <algorithm>
#include <array>
#include <functional>
#include <random>
#include <string_view>

#include "Oktra_CommitEvaluationCache.h"
#include "Oktra_CommitStore.h"
#include "Oktra_CommitWork.h"
#include "commitstate/commit_state_support.h"

using namespace Oktra;
using namespace StateTest;

namespace {

constexpr int entrySpacing = static_cast<int>(CommitEvaluationCache::checkpointSpacing);

// A history written through the database: edits of documents' counts in turn, undos and redos of
// the latest edits, side commits on older ones merged back, as a seeded shape asks.
struct HistoryShape {
    const char* name;
    uint32_t documents;
    // After every `every` edits, `undos` undos then `redos` redos (none when every is 0).
    int every;
    int undos;
    int redos;
    // A side commit on an older commit, merged, every so many edits (none when 0).
    int mergeEvery;
    // The documents each edit changes, the next ones in turn.
    uint32_t touched = 1;
    // The documents each of the first commits sets (0: all in one).
    uint32_t setTogether = 0;
};

struct EditedHistory {
    EditedHistory(const Model& model, const HistoryShape& shape, int length, uint32_t seed)
        : counting(std::make_shared<CountingDriver>(CommitDatabaseSQLite::createInMemory())),
          db(CommitDatabase::make(counting)) {
        db->extendDefinitions(model.definitions);
        std::mt19937 rng(seed);
        const uint32_t together = shape.setTogether != 0 ? shape.setTogether : shape.documents;
        for (uint32_t first = 1; first <= shape.documents; first += together) {
            head = commitOn(*db, head, "documents", [&](CommitMutableState& s) {
                for (uint32_t d = first; d < first + together && d <= shape.documents; ++d)
                    s.set(model.doc, model.itemKey(d), model.docOf(0));
            });
            line.push_back(head);
        }
        std::vector<CommitId> edits;
        std::vector<CommitId> undone;
        int made = 0;
        while (static_cast<int>(line.size()) < length) {
            const uint64_t first = static_cast<uint64_t>(made) * shape.touched;
            const auto key = model.itemKey(1 + static_cast<uint32_t>(first % shape.documents));
            const int32_t n = ++made;
            head = commitOn(*db, head, "edit", [&](CommitMutableState& s) {
                for (uint32_t t = 0; t < shape.touched; ++t) {
                    const auto edited = model.itemKey(1 + static_cast<uint32_t>((first + t) % shape.documents));
                    s.update(model.doc, edited, field("n"), i32(n));
                    if (n % 7 == 0) s.unionInSet(model.doc, edited, field("s"), model.intSet({n}));
                }
            });
            line.push_back(head);
            edits.push_back(head);
            if (shape.every != 0 && made % shape.every == 0) {
                for (int i = 0; i < shape.undos && !edits.empty(); ++i) {
                    undone.push_back(edits.back());
                    edits.pop_back();
                    line.push_back(head = db->disableCommit("undo", head, undone.back()));
                }
                for (int i = 0; i < shape.redos && !undone.empty(); ++i) {
                    edits.push_back(undone.back());
                    undone.pop_back();
                    line.push_back(head = db->enableCommit("redo", head, edits.back()));
                }
                undone.clear();
            }
            if (shape.mergeEvery != 0 && made % shape.mergeEvery == 0) {
                const CommitId& older = line[line.size() - 1 - rng() % std::min<size_t>(line.size(), 200)];
                // A branch of a few commits whose order tells in the document.
                CommitId side = older;
                for (int32_t b = 1; b <= 3; ++b) {
                    side = commitOn(*db, side, "side", [&](CommitMutableState& s) {
                        s.set(model.count, model.itemKey(branched), i32(-10 * n - b));
                        s.unionInSet(model.doc, key, field("s"), model.intSet({-n}));
                    });
                }
                line.push_back(head = db->mergeCommit("merge", head, side));
            }
        }
    }
    std::shared_ptr<CountingDriver> counting;
    std::shared_ptr<CommitDatabase> db;
    CommitId head;
    // The head's parent line, oldest first.
    std::vector<CommitId> line;
    // The count only the merges' branches set.
    static constexpr uint32_t branched = 900;
};

int commitLoads(const CountingDriver& counting) {
    return counting.count("commitData");
}

// The document of item n at the state, replayed from its actions without the caches.
std::string plainText(const Model& model, const CommitState& state, uint32_t n) {
    const auto key = ValueOpcodeKey(model.doc->runtimeId(), model.itemKey(n)->instanceId(), model.item->runtimeId());
    const auto plain = CommitState::make(state.commitId(), model.definitions, state.evalActions())->evaluate(key);
    return plain ? plain->representation() : "none";
}

// A history in memory opened afresh by a store, through a counting driver and small budgets,
// beside the head's state as a plain walk gives it.
struct Reopened {
    template <typename Driver>
    Reopened(const Model& model, const std::shared_ptr<Driver>& inner, CommitDatabase& db, const CommitId& head)
        : walked(CommitState::make(head, model.definitions, db.evalActions(head, db.joinEdges(head)))),
          commits(static_cast<int>(db.evaluation(head)->walkedCount())),
          counting(std::make_shared<CountingDriver>(inner)) {
        store->use(CommitDatabase::make(counting, smallBudgets()));
        opened = commitLoads(*counting);
    }
    std::shared_ptr<CommitState> walked;
    int commits;
    std::shared_ptr<CountingDriver> counting;
    std::shared_ptr<CommitStore> store = CommitStore::make();
    // The loads of the opening.
    int opened = 0;
};

}  // namespace

// The state of any commit, with a read of its documents, walks and replays at most the anchors'
// spacing and a few checkpoints' spacing of commits: with the anchors' budget proportional to
// the history, the spacing is the same for 2 000 commits and for four times as many, whatever the
// undos, merges and documents. A walk from the first commit would load the whole line.
TEST(CommitCacheBounds, AnOldStateCostsTheSameBoundedWalkWhateverTheHistory) {
    const HistoryShape shapes[] = {
        {"plain", 5, 0, 0, 0, 0},  {"editor", 10, 50, 10, 5, 0},   {"clustered", 10, 400, 120, 100, 0},
        {"wide", 200, 0, 0, 0, 0}, {"merges", 10, 50, 10, 5, 300},
    };
    Model model;
    const CommitDatabase::CacheBudgets budgets = smallBudgets();
    for (const HistoryShape& shape : shapes) {
        for (const int length : {2000, 8000}) {
            SCOPED_TRACE(std::string(shape.name) + " " + std::to_string(length));
            const EditedHistory history(model, shape, length, 7);
            // A database that has just opened the history: its head evaluated from nothing.
            const auto fresh = CommitDatabase::make(history.counting, budgets);
            fresh->state(history.head);
            std::mt19937 rng(11);
            int walk = 0;
            int read = 0;
            for (int i = 0; i < 36; ++i) {
                // Half at random, half rotating over six places, as a browser of versions moves.
                const size_t at =
                    i % 2 == 0 ? rng() % history.line.size() : (1 + (i / 2) % 6) * (history.line.size() - 1) / 7;
                const CommitId& id = history.line[at];
                const int before = commitLoads(*history.counting);
                const auto state = fresh->state(id);
                walk = std::max(walk, commitLoads(*history.counting) - before);
                const auto reference = history.db->state(id);
                for (uint32_t d : {1u, 2u, shape.documents}) {
                    const int unread = commitLoads(*history.counting);
                    const std::string text = documentText(*state, model.doc, model.itemKey(d));
                    read = std::max(read, commitLoads(*history.counting) - unread);
                    ASSERT_EQ(text, documentText(*reference, model.doc, model.itemKey(d))) << at;
                }
            }
            const auto& cache = *fresh->evaluationCache();
            const unsigned level = cache.anchorLevel();
            EXPECT_LE(level, 2u);
            // Over the budget only where thinning would leave the line fewer than two anchors.
            if (cache.anchorsKept() >= 4) EXPECT_LE(cache.anchorsCost(), cache.anchorsBudget());
            const unsigned deep = cache.deepCheckpointLevel();
            EXPECT_LE(deep, 2u);
            // The walk from the anchor: each commit, the commit each decision turns over, and the
            // merges' branches.
            const int bound = 2 * static_cast<int>(CommitEvaluationCache::anchorSpacing << level);
            EXPECT_LE(walk, bound + 64);
            // A read from a checkpoint at most two spacings below its top, or from one of those
            // kept at every (anchorSpacing << deep)-th entry of its list.
            const int replay =
                std::max(2 * entrySpacing, static_cast<int>(CommitEvaluationCache::anchorSpacing << deep));
            EXPECT_LE(read, replay + 8);
            // The same bounds for the longer history: no walk from its first commit, and, for
            // the plain history's lists of 1 600, no replay from their Document_Set.
            if (length > 5000) {
                EXPECT_LT(bound + 64, length / 2);
            }
        }
    }
}

// After a store opens a history whose undos turned commits over, or with merges, the first read
// of every document finds it ready, as without either: no commit is loaded again. So does the
// first read at the head of a database that read an old commit before.
TEST(CommitCacheBounds, FirstReadsAfterOpeningAHistoryWithUndosLoadNothing) {
    const HistoryShape shapes[] = {{"plain", 10, 0, 0, 0, 0},
                                   {"editor", 10, 50, 10, 5, 0},
                                   {"clustered", 10, 400, 120, 100, 0},
                                   {"merges", 10, 50, 10, 5, 300}};
    Model model;
    for (const HistoryShape& shape : shapes) {
        SCOPED_TRACE(shape.name);
        const EditedHistory history(model, shape, 4000, 3);
        CommitDatabase::CacheBudgets budgets;
        budgets.commits = 8 << 10;
        const auto fresh = CommitDatabase::make(history.counting, budgets);
        const auto store = CommitStore::make();
        store->use(fresh);
        const auto state = store->state();
        const int before = commitLoads(*history.counting);
        const auto reference = history.db->state(history.head);
        for (uint32_t d = 1; d <= shape.documents; ++d) {
            const std::string text = documentText(*state, model.doc, model.itemKey(d));
            EXPECT_EQ(text, documentText(*reference, model.doc, model.itemKey(d)));
        }
        const auto key = model.itemKey(EditedHistory::branched);
        EXPECT_EQ(documentText(*state, model.count, key), documentText(*reference, model.count, key));
        EXPECT_EQ(commitLoads(*history.counting) - before, 0);

        // Opened at an old commit and then at the head, as a browser of versions: the same.
        const auto browsing = CommitDatabase::make(history.counting, budgets);
        for (uint32_t d = 1; d <= shape.documents; ++d)
            documentText(*browsing->state(history.line[100]), model.doc, model.itemKey(d));
        const auto head = browsing->state(history.head);
        const int unread = commitLoads(*history.counting);
        for (uint32_t d = 1; d <= shape.documents; ++d)
            EXPECT_EQ(documentText(*head, model.doc, model.itemKey(d)),
                      documentText(*reference, model.doc, model.itemKey(d)));
        EXPECT_EQ(documentText(*head, model.count, key), documentText(*reference, model.count, key));
        EXPECT_EQ(commitLoads(*history.counting) - unread, 0);
    }
}

// Documents each larger than half the checkpoints' budget, edited in turn and all read after each
// step, then undone: each keeps the checkpoint its last read used, so that a read after an undo
// replays at most a checkpoint's spacing of its commits, never its list from its Document_Set,
// whose commit the commits' cache cannot hold; with lists too short for checkpoints, the
// document its Document_Set made.
TEST(CommitCacheBounds, SeveralLargeDocumentsEachKeepACheckpoint) {
    Model model;
    const auto entries = Model::numbered(300);
    CommitDatabase::CacheBudgets budgets;
    budgets.commits = 8 << 10;
    budgets.documents = 16 << 10;
    budgets.checkpoints = 2 * CommitEvaluationCache::documentBytes(model.docOf(0, {}, entries).get());
    constexpr uint32_t documents = 5;
    for (const int edits : {documents * 8, documents * 120}) {
        SCOPED_TRACE(edits);
        const auto counting = std::make_shared<CountingDriver>(CommitDatabaseSQLite::createInMemory());
        const auto db = CommitDatabase::make(counting, budgets);
        db->extendDefinitions(model.definitions);
        const auto store = CommitStore::make();
        store->use(db);
        for (uint32_t d = 1; d <= documents; ++d)
            store->dispatchSet("document", model.doc, model.itemKey(d), model.docOf(0, {}, entries));
        const auto readAll = [&] {
            const auto state = store->state();
            for (uint32_t d = 1; d <= documents; ++d) documentText(*state, model.doc, model.itemKey(d));
        };
        for (int i = 1; i <= edits; ++i) {
            store->dispatchUpdate("n", model.doc, model.itemKey(1 + static_cast<uint32_t>(i % documents)), field("n"),
                                  i32(i));
            readAll();
        }
        std::vector<int> steps;
        for (int i = edits; i > edits / 2; --i) {
            const int before = commitLoads(*counting);
            store->undo();
            readAll();
            steps.push_back(commitLoads(*counting) - before);
            EXPECT_EQ(documentText(*store->state(), model.doc, model.itemKey(1 + static_cast<uint32_t>(i % documents))),
                      model.docOf(i > static_cast<int>(documents) ? i - static_cast<int>(documents) : 0, {}, entries)
                          ->representation());
        }
        // The undo, and one checkpoint's spacing of the document it changed; once a document's
        // undos pass below the checkpoint it keeps, a replay from an older one (or its start).
        const auto longer = std::count_if(steps.begin(), steps.end(), [](int n) { return n > entrySpacing + 2; });
        EXPECT_LE(longer, static_cast<long>(steps.size()) / entrySpacing + documents);
        std::sort(steps.begin(), steps.end());
        EXPECT_LE(steps[steps.size() / 2], entrySpacing + 2);
    }
}

// A list editor's history: xarray inserts, every fourth commit another change (which a turn-over
// of inserts cannot undo), then every commit undone and redone, one read after each step. Where
// the change is made in place (a field, a set, map entries, the value of a listed position removed
// or updated), each read replays a bounded number of commits, the same for a run four times as
// long: none starts below the whole run of undone commits. Where it is not (the xarray set whole),
// the read may replay the run. Either way the documents are those of a plain replay, without the
// caches.
namespace {

// The runs over the changes of a list (those named "xarray ...") or over the others.
void undoAndRedoRuns(bool overXArrays) {
    Model model;
    const auto key = model.itemKey(1);
    struct Change {
        const char* name;
        // Given the positions inserted so far.
        std::function<void(CommitMutableState&, int32_t, const std::vector<UUId>&)> change;
        // Whether it is made in place: the runs over it are bounded.
        bool apart;
    };
    const Change changes[] = {
        {"field", [&](CommitMutableState& m, int32_t i, const auto&) { m.update(model.doc, key, field("n"), i32(i)); },
         true},
        {"set",
         [&](CommitMutableState& m, int32_t i, const auto&) {
             m.unionInSet(model.doc, key, field("s"), model.intSet({i}));
         },
         true},
        {"map entries",
         [&](CommitMutableState& m, int32_t i, const auto&) {
             if (i % 8 == 0)
                 m.subtractInMap(model.doc, key, field("m"), model.stringSet({std::to_string(i - 4)}));
             else
                 m.unionInMap(model.doc, key, field("m"), model.intMap({{std::to_string(i), i}}));
         },
         true},
        // An element inserted before, drawn at random: some removed twice, some updated after a remove.
        {"xarray removes",
         [&](CommitMutableState& m, int32_t i, const std::vector<UUId>& inserted) {
             m.removeInXArray(model.doc, key, field("x"), inserted[static_cast<size_t>(i) * 7919 % inserted.size()]);
         },
         true},
        {"xarray updates and removes",
         [&](CommitMutableState& m, int32_t i, const std::vector<UUId>& inserted) {
             const UUId& position = inserted[static_cast<size_t>(i) * 7919 % inserted.size()];
             if (i % 8 == 0)
                 m.removeInXArray(model.doc, key, field("x"), position);
             else
                 m.updateInXArray(model.doc, key, field("x"), position, i32(-i));
         },
         true},
        {"xarray whole",
         [&](CommitMutableState& m, int32_t i, const auto&) {
             auto x = ValueXArray::make(TypeXArray::make(TypeInt32::instance()));
             x->insert(ValueXArray::endMarker(), i32(i), UUId::create());
             m.update(model.doc, key, field("x"), x);
         },
         false},
    };
    CommitDatabase::CacheBudgets budgets = smallBudgets();
    // Enough for the checkpoints of the longer list: what is counted is the run, not their budget.
    budgets.checkpoints = 16 << 20;
    const auto plainOpcodeKey = ValueOpcodeKey(model.doc->runtimeId(), key->instanceId(), model.item->runtimeId());
    for (const Change& change : changes) {
        if ((std::string_view(change.name).rfind("xarray", 0) == 0) != overXArrays) continue;
        for (const int commits : change.apart ? std::vector<int>{128, 512} : std::vector<int>{100}) {
            SCOPED_TRACE(std::string(change.name) + " " + std::to_string(commits));
            const auto counting = std::make_shared<CountingDriver>(CommitDatabaseSQLite::createInMemory());
            const auto db = CommitDatabase::make(counting, budgets);
            db->extendDefinitions(model.definitions);
            const auto store = CommitStore::make();
            store->use(db);
            store->dispatchSet("document", model.doc, key, model.docOf(0));
            std::vector<UUId> inserted;
            for (int32_t i = 1; i <= commits; ++i) {
                auto m = CommitMutableState::make(store->state());
                if (i % 4 == 0) {
                    change.change(*m, i, inserted);
                } else {
                    inserted.push_back(UUId::create());
                    m->insertInXArray(model.doc, key, field("x"), ValueXArray::endMarker(), inserted.back(), i32(i));
                }
                store->commitMutations("edit", m);
            }
            const auto plain = [&] {
                const auto& state = *store->state();
                const auto document = CommitState::make(state.commitId(), model.definitions, state.evalActions())
                                          ->evaluate(plainOpcodeKey);
                return document ? document->representation() : "none";
            };
            for (const auto step : {&CommitStore::undo, &CommitStore::redo}) {
                int most = 0;
                long total = 0;
                for (int i = 1; i <= commits && !testing::Test::HasFailure(); ++i) {
                    (store.get()->*step)();
                    const int before = commitLoads(*counting);
                    const std::string text = documentText(*store->state(), model.doc, key);
                    most = std::max(most, commitLoads(*counting) - before);
                    total += commitLoads(*counting) - before;
                    if (i % (change.apart ? 11 : 3) == 0 || i == commits) ASSERT_EQ(text, plain()) << i;
                }
                if (!change.apart) continue;
                // The commit turned over, then at most a checkpoint's spacing below it.
                EXPECT_LE(most, entrySpacing + 4);
                EXPECT_LE(total, 8L * commits);
            }
        }
    }
}

}  // namespace

TEST(CommitCacheBounds, UndoAndRedoRunsOverInsertsAndFieldChangesReplayABoundedCount) {
    undoAndRedoRuns(false);
}

TEST(CommitCacheBounds, UndoAndRedoRunsOverInsertsAndListChangesReplayABoundedCount) {
    undoAndRedoRuns(true);
}

// A list editor's undos that reach its first edit, then edits each undone at once: the top of
// the list is a run of disabled inserts that no redo will enable again, which every edit makes
// longer. A read after a few of those steps, so that no document read before a step gives the
// one after it, replays at most a checkpoint's spacing or two from the checkpoints the reads
// before it put within that run, the same for a run four times as long: never the run from the
// Document_Set. Each document read is the one a plain replay gives.
TEST(CommitCacheBounds, ReadsAboveARunOfUndosGivenUpReplayABoundedCount) {
    Model model;
    const auto key = model.itemKey(1);
    CommitDatabase::CacheBudgets budgets = smallBudgets();
    // Enough for the checkpoints of the longer list: what is counted is the run, not their budget.
    budgets.checkpoints = 16 << 20;
    for (const int undone : {4 * entrySpacing, 16 * entrySpacing}) {
        SCOPED_TRACE(undone);
        const CountedStore counted(model, budgets);
        const auto& counting = counted.counting;
        const auto& store = counted.store;
        store->dispatchSet("document", model.doc, key, model.docOf(0));
        int32_t made = 0;
        std::vector<UUId> inserted;
        const auto edit = [&] {
            auto m = CommitMutableState::make(store->state());
            ++made;
            if (made % 3 == 0) {
                m->removeInXArray(model.doc, key, field("x"), inserted[static_cast<size_t>(made) % inserted.size()]);
            } else {
                inserted.push_back(UUId::create());
                m->insertInXArray(model.doc, key, field("x"), ValueXArray::endMarker(), inserted.back(), i32(made));
            }
            store->commitMutations("edit", m);
        };
        for (int i = 0; i < undone; ++i) edit();
        for (int i = 0; i < undone; ++i) store->undo();
        // The first read replays the whole list: no checkpoint holds its flags yet.
        documentText(*store->state(), model.doc, key);
        int most = 0;
        for (int i = 1; i <= 4 * entrySpacing && !HasFailure(); ++i) {
            edit();
            store->undo();
            if (i % 3 != 0) continue;
            const auto state = store->state();
            const int before = commitLoads(*counting);
            const std::string text = documentText(*state, model.doc, key);
            most = std::max(most, commitLoads(*counting) - before);
            ASSERT_EQ(text, plainText(model, *state, 1)) << i;
        }
        EXPECT_LE(most, 2 * entrySpacing + 8);
    }
}

// An edit made after undos given up, with more of those above it, then undone and redone in
// turn, one read after each step: the document read before the step gives the one after it,
// the edit's inserts disabled or enabled again, whatever disabled commits lie below and above
// it. A read loads the edit at most, never the commits above a checkpoint.
TEST(CommitCacheBounds, AnEditBetweenUndosGivenUpIsTurnedOverInPlaceOfAReplay) {
    Model model;
    const auto key = model.itemKey(1);
    CommitDatabase::CacheBudgets budgets = smallBudgets();
    budgets.checkpoints = 16 << 20;
    const CountedStore counted(model, budgets);
    const auto& counting = counted.counting;
    const auto& store = counted.store;
    store->dispatchSet("document", model.doc, key, model.docOf(0));
    int32_t made = 0;
    const auto edit = [&] {
        auto m = CommitMutableState::make(store->state());
        ++made;
        m->insertInXArray(model.doc, key, field("x"), ValueXArray::endMarker(), UUId::create(), i32(made));
        store->commitMutations("edit", m);
    };
    // Below the edit and above it, a run of edits each undone and given up by the next edit.
    const auto givenUp = [&] {
        for (int i = 0; i < entrySpacing + 8; ++i) {
            edit();
            store->undo();
        }
    };
    givenUp();
    edit();
    givenUp();
    // The first read replays the list: no checkpoint holds its flags yet.
    documentText(*store->state(), model.doc, key);
    int most = 0;
    for (int i = 1; i <= 2 * entrySpacing && !HasFailure(); ++i) {
        if (i % 2 == 1)
            store->undo();
        else
            store->redo();
        const auto state = store->state();
        const int before = commitLoads(*counting);
        const std::string text = documentText(*state, model.doc, key);
        most = std::max(most, commitLoads(*counting) - before);
        ASSERT_EQ(text, plainText(model, *state, 1)) << i;
    }
    EXPECT_LE(most, 1);
}

// An editor's document read after each edit, and between two edits read at an old version (a
// browser of versions), with room for few checkpoints: the read of the old version starts below
// the checkpoint the reads at the head keep, and puts its own, yet the next read at the head
// replays at most a checkpoint's spacing, never from the old version's checkpoint or from one
// of those kept at every anchorSpacing-th entry. Each document read is the one a plain replay
// gives.
TEST(CommitCacheBounds, ReadsOfAnOldVersionLeaveTheHeadItsCheckpoint) {
    Model model;
    const auto key = model.itemKey(1);
    const CountedStore counted(model, smallBudgets());
    const auto& counting = counted.counting;
    const auto& db = counted.db;
    const auto& store = counted.store;
    store->dispatchSet("document", model.doc, key, model.docOf(0));
    std::vector<CommitId> line;
    int32_t made = 0;
    const auto edit = [&] {
        auto m = CommitMutableState::make(store->state());
        ++made;
        m->insertInXArray(model.doc, key, field("x"), ValueXArray::endMarker(), UUId::create(), i32(made));
        store->commitMutations("edit", m);
        line.push_back(store->state()->commitId());
    };
    const int length = 24 * entrySpacing;
    for (int i = 0; i < length; ++i) edit();
    documentText(*store->state(), model.doc, key);
    int most = 0;
    for (int i = 1; i <= 2 * entrySpacing && !HasFailure(); ++i) {
        edit();
        const auto state = store->state();
        const int before = commitLoads(*counting);
        const std::string text = documentText(*state, model.doc, key);
        most = std::max(most, commitLoads(*counting) - before);
        if (i % 8 == 0) {
            ASSERT_EQ(text, plainText(model, *state, 1)) << i;
        }
        documentText(*db->state(line[static_cast<size_t>(length / 2 + 5 * i)]), model.doc, key);
    }
    EXPECT_LE(most, entrySpacing + 2);
}

// Small documents edited in turn, each read after its edit and left unread for a few steps
// between (its checkpoint then among the others, as the budget allows), beside two large
// imports read in turn every third step, whose checkpoints join the others as often as they
// leave the reads: with room for a large one and for the small ones beside it, a read of a small
// document replays at most a checkpoint's spacing and a few commits, never its list from the
// Document_Set. Each document read is the one a plain replay gives.
TEST(CommitCacheBounds, LargeImportsCheckpointsLeaveTheSmallDocumentsTheirs) {
    Model model;
    const auto entries = Model::numbered(12000);
    const auto imported = model.docOf(0, {}, entries);
    const size_t bytes = CommitEvaluationCache::documentBytes(imported.get());
    ASSERT_GT(bytes, CommitEvaluationCache::stepCheckpointBytes);
    CommitDatabase::CacheBudgets budgets = smallBudgets();
    budgets.checkpoints = bytes + bytes / 32;
    const CountedStore counted(model, budgets);
    const auto& counting = counted.counting;
    const auto& store = counted.store;
    constexpr uint32_t small = 6;
    for (uint32_t d = 1; d <= small; ++d) store->dispatchSet("document", model.doc, model.itemKey(d), model.docOf(0));
    for (uint32_t d = small + 1; d <= small + 2; ++d)
        store->dispatchSet("import", model.doc, model.itemKey(d), Value::copy(imported));
    int most = 0;
    for (int i = 0; i < static_cast<int>(small) * 3 * entrySpacing && !HasFailure(); ++i) {
        const auto key = model.itemKey(1 + static_cast<uint32_t>(i) % small);
        auto m = CommitMutableState::make(store->state());
        m->insertInXArray(model.doc, key, field("x"), ValueXArray::endMarker(), UUId::create(), i32(i));
        store->commitMutations("edit", m);
        const auto state = store->state();
        const int before = commitLoads(*counting);
        const std::string text = documentText(*state, model.doc, key);
        if (i >= static_cast<int>(small)) most = std::max(most, commitLoads(*counting) - before);
        if (i % 3 != 2) documentText(*state, model.doc, model.itemKey(small + 1 + static_cast<uint32_t>(i % 3)));
        if (i % 37 == 0) {
            ASSERT_EQ(text, plainText(model, *state, 1 + static_cast<uint32_t>(i) % small)) << i;
        }
    }
    EXPECT_LE(most, entrySpacing + 4);
}

// A document set in one commit (an import), then small edits of it without a read between: no
// edit pays for a large document, neither a load of its Document_Set nor a copy of it kept as a
// checkpoint; the first read replays the edits on the document as the import set it, which the
// import step keeps where the budget allows (the import's own value, shared), else on the loaded
// import. A small one keeps its checkpoints going
// through the edits, so that its first read replays at most a checkpoint's spacing.
TEST(CommitCacheBounds, SmallEditsOfALargeDocumentLoadAndKeepNothingOfIt) {
    Model model;
    struct Imported {
        const char* name;
        int32_t entries;
        bool large;
        // The checkpoints' budget, when it holds the large document (0: the small budgets').
        size_t checkpoints;
    };
    const Imported imports[] = {{"large", 12000, true, 0},
                                {"large within the checkpoints' budget", 12000, true, 16 << 20},
                                {"small", 200, false, 0}};
    const int edits = 3 * entrySpacing + 5;
    for (const Imported& imported : imports) {
        SCOPED_TRACE(imported.name);
        auto entries = Model::numbered(imported.entries);
        const auto document = model.docOf(0, {}, entries);
        const size_t bytes = CommitEvaluationCache::documentBytes(document.get());
        ASSERT_EQ(bytes > CommitEvaluationCache::stepCheckpointBytes, imported.large);
        const auto counting = std::make_shared<CountingDriver>(CommitDatabaseSQLite::createInMemory());
        CommitDatabase::CacheBudgets budgets = smallBudgets();
        if (imported.checkpoints != 0) budgets.checkpoints = imported.checkpoints;
        const auto db = CommitDatabase::make(counting, budgets);
        db->extendDefinitions(model.definitions);
        const auto store = CommitStore::make();
        store->use(db);
        const auto key = model.itemKey(1);
        store->dispatchSet("import", model.doc, key, document);
        if (imported.checkpoints != 0) {
            // Read at once, the document is the one the import step kept: nothing is loaded.
            const int unloaded = commitLoads(*counting);
            EXPECT_EQ(documentText(*store->state(), model.doc, key), document->representation());
            EXPECT_EQ(commitLoads(*counting), unloaded);
        }
        int most = 0;
        for (int32_t i = 1; i <= edits; ++i) {
            auto m = CommitMutableState::make(store->state());
            m->unionInMap(model.doc, key, field("m"), model.intMap({{"entry " + std::to_string(i), -i}}));
            const int before = commitLoads(*counting);
            store->commitMutations("edit", m);
            most = std::max(most, commitLoads(*counting) - before);
        }
        const auto& cache = *db->evaluationCache();
        if (imported.large) {
            EXPECT_EQ(most, 0);
            // No copy: at most the import's own value, shared, where the budget holds it.
            EXPECT_LT(cache.documentCost(), imported.checkpoints != 0 ? 2 * bytes : bytes);
        }
        const int unread = commitLoads(*counting);
        const std::string text = documentText(*store->state(), model.doc, key);
        const int read = commitLoads(*counting) - unread;
        for (int32_t i = 1; i <= edits; ++i) entries["entry " + std::to_string(i)] = -i;
        EXPECT_EQ(text, model.docOf(0, {}, entries)->representation());
        if (!imported.large) EXPECT_LE(read, entrySpacing);
        // The edits replayed on the document as the import set it, kept: the import itself, too
        // large for the commits' cache, is not loaded and decoded again.
        if (imported.checkpoints != 0) EXPECT_LE(read, edits);
    }
}

// An application of more documents than the opening once followed (past 1 024): after a store
// opens its history, the first read of every document finds it ready: the opening follows every
// document and holds each for the reads of that pass, as they would hold it, whatever the
// budgets; past the pass, it keeps as many as the documents' budget holds, the others the last
// checkpoint a read looks for (below the undone commits on top of its list). So does a database
// that read an old commit first and then opens the head. The caches keep within their budgets.
TEST(CommitCacheBounds, FirstReadsAfterOpeningManyDocumentsReplayNothing) {
    struct Scaled {
        const char* name;
        // In documents of the largest size; 0 for the small budgets as they are.
        size_t documents;
        size_t checkpoints;
        // Whether a database that read an old commit first opens the head too.
        bool browses;
    };
    struct Opening {
        HistoryShape shape;
        int length;
        std::vector<Scaled> budgets;
    };
    const Opening openings[] = {
        // Each edit changes 40 documents in turn: lists of about 38 entries, past a checkpoint,
        // with undos and merged branches.
        {{"many", 1050, 40, 2, 1, 300, 40, 20},
         1130,
         {{"every document kept", 2100, 4200, true},
          {"a third kept, the others' checkpoints", 350, 3150, false},
          {"too small for a checkpoint each", 0, 0, false}}},
        // The last 300 edits undone: 24 disabled entries on top of each list of 97, above its
        // last checkpoint; the one below them is pushed out of the cache by those above.
        {{"undone on top", 100, 1200, 300, 0, 0, 8}, 1501, {{"a checkpoint each, about", 1, 120, false}}},
        // Lists of about 30 entries, too short for a checkpoint, past the documents' budget.
        {{"short lists", 1500, 0, 0, 0, 0, 40, 100}, 1100, {{"a third kept", 500, 0, false}}},
    };
    Model model;
    for (const Opening& opening : openings) {
        const HistoryShape& shape = opening.shape;
        SCOPED_TRACE(shape.name);
        const EditedHistory history(model, shape, opening.length, 5);
        // The walk's actions replayed without caches, before any load is counted.
        const auto walked =
            CommitState::make(history.head, model.definitions,
                              history.db->evalActions(history.head, history.db->joinEdges(history.head)));
        std::vector<std::string> expected;
        size_t charge = 0;
        for (uint32_t d = 1; d <= shape.documents; ++d) {
            expected.push_back(documentText(*walked, model.doc, model.itemKey(d)));
            const auto document = walked->get(model.doc, model.itemKey(d))->unwrap();
            charge = std::max(
                charge, CommitEvaluationCache::documentCharge(CommitEvaluationCache::documentBytes(document.get())));
        }
        const auto branchedKey = model.itemKey(EditedHistory::branched);
        const std::string branched = documentText(*walked, model.count, branchedKey);
        // Reads every document of `state` once, against the walk: the most commits one loaded.
        const auto firstReads = [&](const CommitState& state) {
            int most = 0;
            for (uint32_t d = 1; d <= shape.documents; ++d) {
                const int before = commitLoads(*history.counting);
                EXPECT_EQ(documentText(state, model.doc, model.itemKey(d)), expected[d - 1]) << d;
                most = std::max(most, commitLoads(*history.counting) - before);
            }
            EXPECT_EQ(documentText(state, model.count, branchedKey), branched);
            return most;
        };

        for (const Scaled& scaled : opening.budgets) {
            SCOPED_TRACE(scaled.name);
            CommitDatabase::CacheBudgets budgets = smallBudgets();
            if (scaled.documents != 0) budgets.documents = scaled.documents * charge;
            if (scaled.checkpoints != 0) budgets.checkpoints = scaled.checkpoints * charge;
            const auto opened = CommitDatabase::make(history.counting, budgets);
            const auto store = CommitStore::make();
            store->use(opened);
            const int most = firstReads(*store->state());
            const auto& cache = *opened->evaluationCache();
            EXPECT_LE(cache.documentCost(),
                      budgets.documents + budgets.checkpoints + cache.deepCheckpointsBudget() + 2 * charge);
            // Each held for this pass, as its reads would hold it: none replays.
            EXPECT_EQ(most, 0);
            if (!scaled.browses) continue;

            // Opened at an old commit, every document read there, then at the head: the line
            // between them is longer than a batch of loads, and replayed.
            const CommitId& at = history.line[60];
            ASSERT_GT(opened->evaluation(history.head)->depth() - opened->evaluation(at)->depth(),
                      CommitDatabase::Reading::readBatch);
            const auto browsing = CommitDatabase::make(history.counting, budgets);
            const auto old = browsing->state(at);
            for (uint32_t d = 1; d <= shape.documents; ++d) documentText(*old, model.doc, model.itemKey(d));
            EXPECT_EQ(firstReads(*browsing->state(history.head)), 0);
        }
    }
}

// A writer gone back to an old commit, which went on from there without a merge: its head's line
// from the first commit is shorter than a batch of loads, and its walk is that line alone. Opening
// it evaluates the line from the first commit, loading every commit of it on the way: its
// documents are replayed there too, and their first reads load nothing, where each replayed its
// whole list.
TEST(CommitCacheBounds, FirstReadsAfterOpeningAWriterGoneBackLoadNothing) {
    Model model;
    const HistoryShape shape{"plain", 12, 0, 0, 0, 0, 3};
    const EditedHistory history(model, shape, 900, 5);
    CommitId head = history.line[40];
    for (int32_t n = 1; n <= 600; ++n) {
        head = commitOn(*history.db, head, "edit after going back", [&](CommitMutableState& s) {
            s.update(model.doc, model.itemKey(1 + static_cast<uint32_t>(n) % shape.documents), field("n"), i32(-n));
        });
    }
    // The walk's actions replayed without caches, before any load is counted.
    const auto walked =
        CommitState::make(head, model.definitions, history.db->evalActions(head, history.db->joinEdges(head)));
    const auto opened = CommitDatabase::make(history.counting, smallBudgets());
    const auto store = CommitStore::make();
    // The last commit written: the gone back writer's head.
    store->use(opened);
    const auto& state = *store->state();
    ASSERT_EQ(state.commitId(), head);
    ASSERT_LT(opened->evaluation(head)->walkedCount(), CommitDatabase::Reading::readBatch);
    const int before = commitLoads(*history.counting);
    for (uint32_t d = 1; d <= shape.documents; ++d) {
        EXPECT_EQ(documentText(state, model.doc, model.itemKey(d)), documentText(*walked, model.doc, model.itemKey(d)))
            << d;
    }
    EXPECT_EQ(commitLoads(*history.counting) - before, 0);
}

// Two writers: one edits its documents and merges the other's tip every few commits, the other
// edits too and undoes now and then an edit of its own from before its last merge, so that a later
// branch turns over a commit an earlier branch brought. Opening the head (a line past a batch of
// loads, replayed for the first reads) loads each commit once, and a commit a decision turns
// over once more: not a merge's branch again for its replay, nor a commit the branch's own
// decisions turn over, whatever the commits' cache holds. The documents of a commit turned over
// after its replay are replayed again from below it, not left to reads that would start below
// the first such commit: the first reads load nothing.
TEST(CommitCacheBounds, OpeningMergedWritersLoadsEachCommitOnce) {
    Model model;
    const auto inner = CommitDatabaseSQLite::createInMemory();
    const auto counting = std::make_shared<CountingDriver>(inner);
    const auto db = CommitDatabase::make(inner);
    db->extendDefinitions(model.definitions);
    constexpr uint32_t documents = 6;
    CommitId head = commitOn(*db, CommitId(), "documents", [&](CommitMutableState& s) {
        for (uint32_t d = 1; d <= documents; ++d) s.set(model.doc, model.itemKey(d), model.docOf(0));
    });
    CommitId side = head;
    std::vector<CommitId> sideEdits;
    int commits = 1;
    int decisions = 0;
    for (int32_t i = 1; i <= 1100; ++i) {
        head = commitOn(*db, head, "edit", [&](CommitMutableState& s) {
            s.update(model.doc, model.itemKey(1 + uint32_t(i) % documents), field("n"), i32(i));
        });
        side = commitOn(*db, side, "side", [&](CommitMutableState& s) {
            s.unionInSet(model.doc, model.itemKey(1 + uint32_t(3 * i) % documents), field("s"), model.intSet({i}));
        });
        sideEdits.push_back(side);
        commits += 2;
        if (i % 5 == 0) {
            side = db->disableCommit("undo", side, sideEdits[sideEdits.size() - 4]);
            ++commits;
            ++decisions;
        }
        if (i % 8 == 0) {
            head = db->mergeCommit("merge", head, side);
            ++commits;
        }
    }
    head = db->mergeCommit("merge", head, side);
    ++commits;
    ASSERT_GT(db->evaluation(head)->depth(), CommitDatabase::Reading::readBatch);
    const auto walked = CommitState::make(head, model.definitions, db->evalActions(head, db->joinEdges(head)));

    const auto store = CommitStore::make();
    store->use(CommitDatabase::make(counting, smallBudgets()));
    ASSERT_EQ(store->state()->commitId(), head);
    // An undo of a side edit the head merged already turns over a commit replayed before it: its
    // document is replayed again from a checkpoint below it, a few commits (the cache of commits
    // holds almost none), so that the first reads find every document ready.
    EXPECT_LE(commitLoads(*counting), commits + decisions + decisions * entrySpacing / 4);
    const int opened = commitLoads(*counting);
    for (uint32_t d = 1; d <= documents; ++d)
        EXPECT_EQ(documentText(*store->state(), model.doc, model.itemKey(d)),
                  documentText(*walked, model.doc, model.itemKey(d)));
    EXPECT_EQ(commitLoads(*counting) - opened, 0);
}

// One document, set by the first commit of a database in memory, and a counting driver over the
// same database for the stores that open it (the writes are not counted).
struct OneDocument {
    OneDocument() : counting(std::make_shared<CountingDriver>(inner)), db(CommitDatabase::make(inner)) {
        db->extendDefinitions(model.definitions);
        first = commitOn(*db, CommitId(), "document",
                         [&](CommitMutableState& s) { s.set(model.doc, key, model.docOf(0)); });
    }
    CommitId edit(const CommitId& parent, int32_t n) {
        return commitOn(*db, parent, "edit",
                        [&](CommitMutableState& s) { s.update(model.doc, key, field("n"), i32(n)); });
    }
    // The commits a store loads to open the head; its first read of the document, which gives the
    // document of the walk, loads none.
    int opening(const CommitId& head) {
        const auto walked = CommitState::make(head, model.definitions, db->evalActions(head, db->joinEdges(head)));
        const auto store = CommitStore::make();
        const int before = commitLoads(*counting);
        store->use(CommitDatabase::make(counting, smallBudgets()));
        const int opened = commitLoads(*counting);
        EXPECT_EQ(documentText(*store->state(), model.doc, key), documentText(*walked, model.doc, key));
        EXPECT_EQ(commitLoads(*counting) - opened, 0);
        return opened - before;
    }
    Model model;
    const std::shared_ptr<CommitDatabasing> inner = CommitDatabaseSQLite::createInMemory();
    const std::shared_ptr<CountingDriver> counting;
    const std::shared_ptr<CommitDatabase> db;
    const std::shared_ptr<ValueKey> key = model.itemKey(1);
    CommitId first;
};

// A line past a batch of loads: its undos are redone by disabling them, and a branch merged near
// the top disables an edit 500 below it. Opening the head replays the document with the flags the
// line settles (an undo redone is no turn-over to replay again), and at the entry after the merge
// replays it again once, from a checkpoint the cache keeps below the old edit, found under the
// evaluation's print; the first read then loads nothing.
TEST(CommitCacheBounds, OpeningReplaysAFarDecisionOfABranchOnceFromBelowIt) {
    OneDocument one;
    CommitId head = one.first;
    int commits = 1;
    std::vector<CommitId> edits;
    const auto edit = [&](int32_t n) {
        edits.push_back(head = one.edit(head, n));
        ++commits;
    };
    for (int32_t n = 1; n <= 1200; ++n) {
        edit(n);
        if (n % 10 != 0) continue;
        const CommitId undo = head = one.db->disableCommit("undo", head, edits.back());
        head = one.db->disableCommit("redo", head, undo);
        commits += 2;
    }
    const CommitId side = one.db->disableCommit("disable", head, edits[700]);
    edit(1201);
    head = one.db->mergeCommit("merge", head, side);
    commits += 2;
    for (int32_t n = 1202; n <= 1300; ++n) edit(n);
    ASSERT_GT(one.db->evaluation(head)->depth(), CommitDatabase::Reading::readBatch);
    EXPECT_LE(one.opening(head), commits + (1200 - 700) + 3 * entrySpacing);
}

// A writer that went back to the first commit and then merged the line it left: the head's own
// line is five commits, its merge's branch the whole history. Opening it replays the branch as a
// long line is replayed, so that the first read loads nothing.
TEST(CommitCacheBounds, OpeningAShortLineThatMergedTheHistoryReplaysIt) {
    OneDocument one;
    CommitId left = one.first;
    for (int32_t n = 1; n <= 1500; ++n) left = one.edit(left, n);
    CommitId head = one.first;
    for (int32_t n = 1; n <= 3; ++n) {
        head = commitOn(*one.db, head, "back", [&](CommitMutableState& s) {
            s.unionInSet(one.model.doc, one.key, field("s"), one.model.intSet({n}));
        });
    }
    head = one.db->mergeCommit("merge", head, left);
    EXPECT_LE(one.opening(head), 1500 + 5);
}

// One document, an old edit of which is undone and redone again and again, each time by a
// decision on the last decision (a redo disables the undo, the next undo the redo), an edit
// after each. Made on the line itself, the line's flags settle the edit at the newest decision
// that reaches it: opening replays the document once, a load a commit, and the first read loads
// nothing. Made by another writer and merged after each, the flips come with the branches: each
// turns the edit over, and the document is replayed again from a checkpoint below the edit, far
// below the top (or from its start, for an edit below the first checkpoint); past what its first
// read would replay from there, once more at the end of the line, which leaves its first read
// nothing to load. A document too large for checkpoints is replayed again there at once.
TEST(CommitCacheBounds, OpeningAnOldEditTurnedOverAgainAndAgainReplaysItsDocumentBoundedly) {
    Model model;
    const auto key = model.itemKey(1);
    const auto large = model.docOf(0, {}, Model::numbered(4000));
    ASSERT_GT(CommitEvaluationCache::documentBytes(large.get()), CommitLineReplay::checkpointBytes);
    struct Shape {
        bool merged;
        int edited;
        bool large;
    };
    for (const Shape& shape : {Shape{false, 200, false}, {true, 200, false}, {true, 20, false}, {true, 200, true}}) {
        const bool merged = shape.merged;
        const int edited = shape.edited;
        const bool isLarge = shape.large;
        SCOPED_TRACE(merged ? "flipped by another writer" : "flipped on the line");
        SCOPED_TRACE(testing::Message() << "edit " << edited << (isLarge ? ", large" : ""));
        const auto inner = CommitDatabaseSQLite::createInMemory();
        const auto db = CommitDatabase::make(inner);
        db->extendDefinitions(model.definitions);
        CommitId head = commitOn(*db, CommitId(), "document", [&](CommitMutableState& s) {
            s.set(model.doc, key, isLarge ? Value::copy(large) : model.docOf(0));
        });
        const auto edit = [&](int32_t n) {
            return head = commitOn(*db, head, "edit",
                                   [&](CommitMutableState& s) { s.update(model.doc, key, field("n"), i32(n)); });
        };
        CommitId old;
        for (int32_t n = 1; n <= 1500; ++n) {
            edit(n);
            if (n == edited) old = head;
        }
        // The other writer's line, from the head: its decisions only.
        CommitId last = db->disableCommit("undo", head, old);
        if (!merged) head = last;
        for (int32_t flip = 0; flip <= 60; ++flip) {
            edit(2000 + flip);
            if (merged) head = db->mergeCommit("merge", head, last);
            if (flip == 60) break;
            last = db->disableCommit(flip % 2 == 0 ? "redo" : "undo", merged ? last : head, last);
            if (!merged) head = last;
        }
        const Reopened reopened(model, inner, *db, head);
        const int commits = reopened.commits;
        const int opened = reopened.opened;
        EXPECT_EQ(documentText(*reopened.store->state(), model.doc, key),
                  documentText(*reopened.walked, model.doc, key));
        const int read = commitLoads(*reopened.counting) - opened;
        if (!merged) {
            EXPECT_LE(opened, commits + 2);
            EXPECT_EQ(read, 0);
        } else {
            EXPECT_LE(opened,
                      commits + static_cast<int>(CommitLineReplay::farMost) + (1500 - edited + 60) + 3 * entrySpacing);
            EXPECT_EQ(read, 0);
        }
    }
}

// Another writer undoes and redoes old edits at random, merged after each: every decision turns
// over an edit of two documents among a hundred, whose lists the opening then replays again. In
// all, those replays cost at most the line and a floor, and as much again at the end of the line
// for the documents put off there; the documents read as a plain walk gives them.
TEST(CommitCacheBounds, OpeningALineTurningOverManyDocumentsReplaysThemAgainBoundedly) {
    Model model;
    const auto inner = CommitDatabaseSQLite::createInMemory();
    const auto db = CommitDatabase::make(inner);
    db->extendDefinitions(model.definitions);
    constexpr uint32_t documents = 100;
    std::mt19937 rng(29);
    const auto some = [&] { return 1 + static_cast<uint32_t>(rng() % documents); };
    CommitId head = commitOn(*db, CommitId(), "documents", [&](CommitMutableState& s) {
        for (uint32_t d = 1; d <= documents; ++d) s.set(model.doc, model.itemKey(d), model.docOf(0));
    });
    std::vector<CommitId> edits;
    const auto edit = [&](int32_t n) {
        head = commitOn(*db, head, "edit", [&](CommitMutableState& s) {
            for (int i = 0; i < 2; ++i) s.update(model.doc, model.itemKey(some()), field("n"), i32(n));
        });
        edits.push_back(head);
    };
    for (int32_t n = 1; n <= 2000; ++n) edit(n);
    CommitId decisions = head;
    std::vector<bool> disabled(1500);
    constexpr int flips = 800;
    for (int32_t flip = 0; flip < flips; ++flip) {
        const size_t target = rng() % disabled.size();
        decisions = disabled[target] ? db->enableCommit("redo", decisions, edits[target])
                                     : db->disableCommit("undo", decisions, edits[target]);
        disabled[target] = !disabled[target];
        edit(3000 + flip);
        head = db->mergeCommit("merge", head, decisions);
    }
    const Reopened reopened(model, inner, *db, head);
    const int commits = reopened.commits;
    // The walk, the edit each decision turns over, and a load an entry replayed again at most:
    // twice the line and the floor.
    EXPECT_LE(reopened.opened, commits + flips + 2 * (commits + static_cast<int>(CommitLineReplay::againFloor)));
    for (uint32_t d = 1; d <= documents; d += 9)
        EXPECT_EQ(documentText(*reopened.store->state(), model.doc, model.itemKey(d)),
                  documentText(*reopened.walked, model.doc, model.itemKey(d)));
}

// Large imported documents, each under the checkpoints' budget, edited in turn with a read after
// each edit, then (one alone) undone and redone with a read after each step: no step loads the
// import again (too large for the commits' cache, which holds the small edits), neither when the
// documents push each other's checkpoints out of the budget nor when a run of undos passes below
// the checkpoints it keeps. Each document read is the one its edits make.
TEST(CommitCacheBounds, LargeImportsEditedInTurnAndUndoneNeverLoadTheirImport) {
    Model model;
    const auto entries = Model::numbered(12000);
    const auto imported = model.docOf(0, {}, entries);
    const size_t bytes = CommitEvaluationCache::documentBytes(imported.get());
    ASSERT_GT(bytes, CommitEvaluationCache::stepCheckpointBytes);
    struct Shape {
        const char* name;
        uint32_t documents;
        // The budgets in documents, as 64 and 32 MiB are for documents of 25, 40 and 60 MiB.
        double checkpoints;
        double documentsKept;
        bool undone;
    };
    const Shape shapes[] = {
        {"three in turn", 3, 2.5, 1.3, false}, {"one of 40", 1, 1.6, 0.8, true}, {"one of 60", 1, 1.07, 0.53, true}};
    const int edits = 2 * entrySpacing + 7;
    for (const Shape& shape : shapes) {
        SCOPED_TRACE(shape.name);
        CommitDatabase::CacheBudgets budgets;
        budgets.commits = 256 << 10;
        budgets.checkpoints = static_cast<size_t>(shape.checkpoints * static_cast<double>(bytes));
        budgets.documents = static_cast<size_t>(shape.documentsKept * static_cast<double>(bytes));
        const auto counting = std::make_shared<CountingDriver>(CommitDatabaseSQLite::createInMemory());
        const auto db = CommitDatabase::make(counting, budgets);
        db->extendDefinitions(model.definitions);
        const auto store = CommitStore::make();
        store->use(db);
        for (uint32_t d = 1; d <= shape.documents; ++d)
            store->dispatchSet("import", model.doc, model.itemKey(d), Value::copy(imported));
        // The entries each document holds after each of its edits.
        std::vector<std::map<std::string, int32_t>> made(shape.documents, entries);
        std::vector<std::string> texts;
        int most = 0;
        const auto readAfter = [&](uint32_t d, bool compare, const std::string& expected) {
            const int before = commitLoads(*counting);
            const std::string text = documentText(*store->state(), model.doc, model.itemKey(d));
            most = std::max(most, commitLoads(*counting) - before);
            // Not printed: a document of 12 000 entries.
            if (compare) EXPECT_TRUE(text == expected) << d;
        };
        for (int i = 1; i <= edits && !HasFailure(); ++i) {
            const uint32_t d = static_cast<uint32_t>(i) % shape.documents;
            auto m = CommitMutableState::make(store->state());
            m->unionInMap(model.doc, model.itemKey(d + 1), field("m"),
                          model.intMap({{"entry " + std::to_string(i), -i}}));
            store->commitMutations("edit", m);
            made[d]["entry " + std::to_string(i)] = -i;
            const std::string expected = model.docOf(0, {}, made[d])->representation();
            if (shape.undone) texts.push_back(expected);
            readAfter(d + 1, i % 5 == 0 || i == edits, expected);
        }
        for (int i = edits - 1; shape.undone && i >= 0 && !HasFailure(); --i) {
            store->undo();
            readAfter(1, i % 5 == 0, i > 0 ? texts[static_cast<size_t>(i - 1)] : imported->representation());
        }
        for (int i = 1; shape.undone && i <= edits && !HasFailure(); ++i) {
            store->redo();
            readAfter(1, i % 5 == 0 || i == edits, texts[static_cast<size_t>(i - 1)]);
        }
        EXPECT_EQ(most, 0);
    }
}

// Small steps of large documents of each kind (a map, a set, an xarray, a structure's field),
// each read after it: edits made on top, then undone and redone one by one. A step costs what it
// changed, in bytes of the document walked and copied: no read walks the document to estimate
// its size (the estimate follows what each step carries), an edit or a redo copies it once (the
// document below, which the read does not change), an undo twice only where it passes below the
// checkpoint kept and makes the one below it, once in a checkpoint's spacing; the document the
// read hands out, the reader's own, is not a copy of another when the one the step left is free.
// Each document read is the one a state evaluated from scratch gives.
TEST(CommitCacheBounds, SmallStepsOfLargeDocumentsNeitherWalkNorCopyThemAgain) {
    Model model;
    const int32_t entries = 8000;
    std::map<std::string, int32_t> mapped;
    std::vector<int32_t> numbers;
    for (int32_t i = 0; i < entries; ++i) {
        mapped["entry " + std::to_string(i)] = i;
        numbers.push_back(i);
    }
    auto xarray = ValueXArray::make(TypeXArray::make(TypeInt32::instance()));
    for (int32_t i = 0; i < entries; ++i) xarray->append(i32(i));
    const std::vector<UUId> listed(xarray->positions().begin(), xarray->positions().end() - 1);
    struct Kind {
        const char* name;
        std::shared_ptr<ValueStructure> imported;
        std::function<void(CommitMutableState&, const std::shared_ptr<ValueKey>&, int32_t)> edit;
        // Whether every edit changes values in place, which an undo turns over in place.
        bool undoneInPlace = true;
    };
    std::vector<Kind> kinds;
    kinds.push_back({"map", model.docOf(0, {}, mapped), [&](auto& m, const auto& key, int32_t i) {
                         m.unionInMap(model.doc, key, field("m"), model.intMap({{"entry " + std::to_string(i), -i}}));
                     }});
    // Its numbers are not counted by the estimate: large by its map.
    kinds.push_back({"set", model.docOf(0, numbers, mapped), [&](auto& m, const auto& key, int32_t i) {
                         m.unionInSet(model.doc, key, field("s"), model.intSet({-i}));
                     }});
    kinds.push_back({"xarray", model.docOf(0), [&](auto& m, const auto& key, int32_t i) {
                         if (i % 2 == 0)
                             m.insertInXArray(model.doc, key, field("x"), listed[static_cast<size_t>(i)],
                                              UUId::create(), i32(-i));
                         else
                             m.updateInXArray(model.doc, key, field("x"), listed[static_cast<size_t>(i)], i32(-i));
                     }});
    kinds.back().imported->set("x", xarray);
    kinds.back().undoneInPlace = false;
    kinds.push_back({"structure", model.docOf(0, {}, mapped),
                     [&](auto& m, const auto& key, int32_t i) { m.update(model.doc, key, field("n"), i32(i)); }});
    const int edits = 2 * entrySpacing + 7;
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.name);
        const size_t bytes = CommitEvaluationCache::documentBytes(kind.imported.get());
        ASSERT_GT(bytes, CommitEvaluationCache::stepCheckpointBytes);
        // As 64 and 32 MiB are for a document of 60 MiB: one checkpoint of it fits.
        CommitDatabase::CacheBudgets budgets;
        budgets.commits = 256 << 10;
        budgets.checkpoints = bytes + bytes / 16;
        budgets.documents = bytes / 2;
        const auto db = CommitDatabase::make(CommitDatabaseSQLite::createInMemory(), budgets);
        db->extendDefinitions(model.definitions);
        const auto store = CommitStore::make();
        store->use(db);
        const auto key = model.itemKey(1);
        store->dispatchSet("import", model.doc, key, Value::copy(kind.imported));
        const auto opcodeKey = ValueOpcodeKey(model.doc->runtimeId(), key->instanceId(), model.item->runtimeId());
        const auto& work = db->evaluationCache()->work();
        // The most bytes walked and copied by a step of each kind, and the undos that copy twice.
        struct Most {
            uint64_t measured = 0;
            uint64_t copied = 0;
            // The steps whose read copies the document twice, the copy it hands out counted.
            int twice = 0;
        };
        Most most[3];
        int copiedTwice = 0;
        const auto readAfter = [&](Most& kindMost, int i) {
            const uint64_t measured = work.measured;
            const uint64_t copied = work.copied;
            const uint64_t whole = CommitWork::here().copiedBytes;
            const auto read = store->state()->get(model.doc, key);
            kindMost.twice += CommitWork::here().copiedBytes - whole > bytes + bytes / 8 ? 1 : 0;
            kindMost.measured = std::max(kindMost.measured, work.measured - measured);
            kindMost.copied = std::max(kindMost.copied, work.copied - copied);
            copiedTwice += work.copied - copied > bytes + bytes / 8 ? 1 : 0;
            if (i % 8 == 0) {
                const auto& state = *store->state();
                const auto scratch =
                    CommitState::make(state.commitId(), model.definitions, state.evalActions())->evaluate(opcodeKey);
                // Not printed: a document of 8 000 elements.
                EXPECT_TRUE(scratch && !read->isNil() && scratch->representation() == read->unwrap()->representation())
                    << i;
            }
            // The reader's own: its change reaches no later read.
            if (!read->isNil()) std::static_pointer_cast<ValueStructure>(read->unwrap())->set("n", i32(-7));
        };
        // The copies the read hands out counted too, in bytes.
        struct Measuring {
            Measuring() { CommitWork::here().measuresBytes = true; }
            ~Measuring() { CommitWork::here().measuresBytes = false; }
        } measuring;
        for (int32_t i = 1; i <= edits && !HasFailure(); ++i) {
            {
                // An editor that keeps no state but the store's.
                auto m = CommitMutableState::make(store->state());
                kind.edit(*m, key, i);
                store->commitMutations("edit", m);
            }
            readAfter(most[0], i);
        }
        for (int i = 1; i <= edits && !HasFailure(); ++i) {
            store->undo();
            readAfter(most[1], i);
        }
        const int undosCopiedTwice = std::exchange(copiedTwice, 0);
        for (int i = 1; i <= edits && !HasFailure(); ++i) {
            store->redo();
            readAfter(most[2], i);
        }
        for (const Most& kindMost : most) {
            EXPECT_EQ(kindMost.measured, 0u);
            EXPECT_LE(kindMost.copied, 2 * (bytes + bytes / 8));
        }
        EXPECT_LE(most[0].copied, bytes + bytes / 8);
        EXPECT_LE(most[2].copied, bytes + bytes / 8);
        EXPECT_LE(undosCopiedTwice, edits / entrySpacing);
        // The document the read hands out is the one the step left, brought over by it, when
        // nothing else holds that: one copy a step, the one the caches keep. Twice for the first
        // edit, over the document as the import set it (kept as it is), and once in a checkpoint's
        // spacing; an undo of an insert of positions copies the document it takes too.
        EXPECT_LE(most[0].twice, 1 + edits / entrySpacing);
        if (kind.undoneInPlace) EXPECT_LE(most[1].twice, edits / entrySpacing);
        EXPECT_LE(most[2].twice, edits / entrySpacing);
    }
}

// Writers on one database (two, then six), each a store on a line of its own, edit one document
// that only one checkpoint of fits in the budget, in runs of a few steps each, and each reads it
// after its step. Each read starts from the checkpoint its writer's last read left, whatever the
// other writers' reads left meanwhile: at most a spacing and the steps of its run replayed, the
// same for a history of any length. So too when states of two tips are made and left unread at
// each turn (as by a merge made both ways, of which a writer reads one): they start no pass of
// reads that would let the writers' checkpoints go. With one checkpoint kept for the document,
// or the last two lines' only, the reads of the writers would replay their lines from the
// document's Document_Set.
TEST(CommitCacheBounds, WritersOfOneDocumentEachReadFromTheirOwnCheckpoint) {
    Model model;
    const auto mapped = Model::numbered(1000);
    const auto imported = model.docOf(0, {}, mapped);
    const size_t bytes = CommitEvaluationCache::documentBytes(imported.get());
    ASSERT_LT(bytes, CommitEvaluationCache::stepCheckpointBytes);
    CommitDatabase::CacheBudgets budgets = smallBudgets();
    budgets.checkpoints = bytes + bytes / 16;
    budgets.documents = bytes / 2;
    const auto key = model.itemKey(1);
    const auto opcodeKey = ValueOpcodeKey(model.doc->runtimeId(), key->instanceId(), model.item->runtimeId());
    constexpr int run = 3;
    for (const auto& [writers, unread] : {std::pair{2, 0}, {2, 2}, {6, 0}}) {
        SCOPED_TRACE(testing::Message() << writers << " writers, " << unread << " states left unread at each turn");
        const int steps = 6 * writers * entrySpacing;
        const auto db = CommitDatabase::make(CommitDatabaseSQLite::createInMemory(), budgets);
        db->extendDefinitions(model.definitions);
        std::vector<std::shared_ptr<CommitStore>> stores;
        for (int w = 0; w < writers; ++w) {
            stores.push_back(CommitStore::make());
            stores.back()->use(db);
            if (w == 0)
                stores[0]->dispatchSet("import", model.doc, key, Value::copy(imported));
            else
                stores.back()->useCommit(stores[0]->state()->commitId());
        }
        uint64_t most = 0;
        for (int step = 1; step <= steps && !HasFailure(); ++step) {
            const size_t writer = static_cast<size_t>(step / run % writers);
            if (step % run == 0)
                for (int s = 0; s < unread; ++s)
                    db->state(stores[static_cast<size_t>(s % writers)]->state()->commitId());
            CommitStore& store = *stores[writer];
            store.dispatchUpdate("edit", model.doc, key, field("n"), i32(step));
            const uint64_t applied = CommitWork::here().programs;
            const auto read = store.state()->get(model.doc, key);
            if (step > 2 * writers * entrySpacing) most = std::max(most, CommitWork::here().programs - applied);
            if (step % 16 != 0) continue;
            const auto& state = *store.state();
            const auto scratch =
                CommitState::make(state.commitId(), model.definitions, state.evalActions())->evaluate(opcodeKey);
            EXPECT_TRUE(scratch && !read->isNil() && scratch->representation() == read->unwrap()->representation())
                << step;
        }
        EXPECT_LE(most, static_cast<uint64_t>(entrySpacing + run));
    }
}

// An editor reads every document once in a while, and the steps between read nothing. The
// documents the steps left alone are found as the last such read returned them: the states the
// steps made, read by no one, start no pass of reads that would let them go, so a read of every
// document replays only those edited since. Otherwise it would replay every document's list
// again, and copy each document it passes.
TEST(CommitCacheBounds, AReadOfEveryDocumentReplaysOnlyThoseEditedSinceTheLast) {
    Model model;
    constexpr uint32_t documents = 300;
    constexpr int between = 8;
    const auto db = CommitDatabase::make(CommitDatabaseSQLite::createInMemory(), smallBudgets());
    db->extendDefinitions(model.definitions);
    const auto store = CommitStore::make();
    store->use(db);
    store->useCommit(commitOn(*db, CommitId(), "documents", [&](CommitMutableState& s) {
        for (uint32_t d = 1; d <= documents; ++d) s.set(model.doc, model.itemKey(d), model.docOf(0));
    }));
    const auto readAll = [&] {
        for (uint32_t d = 1; d <= documents; ++d) documentText(*store->state(), model.doc, model.itemKey(d));
    };
    readAll();
    uint32_t edited = 0;
    for (int turn = 1; turn <= 12 && !HasFailure(); ++turn) {
        for (int step = 0; step < between; ++step) {
            edited = edited % documents + 1;
            store->dispatchUpdate("edit", model.doc, model.itemKey(edited), field("n"), i32(turn));
        }
        const uint64_t applied = CommitWork::here().programs;
        readAll();
        // Each edited document's edit, on the document as the last read returned it.
        EXPECT_LE(CommitWork::here().programs - applied, static_cast<uint64_t>(between)) << turn;
    }
}

// A document read now and then, a few edits since its last read: the read replays those edits on
// the document the last read returned, not the entries above the checkpoint below them.
TEST(CommitCacheBounds, AReadAFewEditsAfterTheLastReplaysOnlyThoseEdits) {
    Model model;
    constexpr int between = 5;
    const CountedStore counted(model, smallBudgets());
    CommitStore& store = *counted.store;
    store.useCommit(commitOn(*counted.db, CommitId(), "documents", [&](CommitMutableState& s) {
        for (uint32_t d = 1; d <= 2; ++d) s.set(model.doc, model.itemKey(d), model.docOf(0));
    }));
    int step = 0;
    for (int turn = 1; turn <= 40 && !HasFailure(); ++turn) {
        for (int i = 0; i < between; ++i) {
            ++step;
            store.dispatchUpdate("edit", model.doc, model.itemKey(1), field("n"), i32(step));
            if (step % 3 == 0) store.dispatchUpdate("other", model.doc, model.itemKey(2), field("n"), i32(step));
        }
        const uint64_t applied = CommitWork::here().programs;
        const std::string read = documentText(*store.state(), model.doc, model.itemKey(1));
        EXPECT_LE(CommitWork::here().programs - applied, static_cast<uint64_t>(between)) << turn;
        EXPECT_EQ(read, plainText(model, *store.state(), 1)) << turn;
    }
}

// Documents larger together than the checkpoints' budget, several edited a step, read every one now
// and then: the steps between keep the checkpoints their lists reach, which is no read. Each read
// of every document starts from the checkpoint the last left pinned, or from a newer one a step
// kept: what was edited since, and a spacing a document. Counted as reads, those steps let the
// pins of the last read go after two of them, and the budget let them go: the reads went back to
// the checkpoints kept at every anchorSpacing-th entry, or to the Document_Set.
TEST(CommitCacheBounds, StepsBetweenReadsOfEveryDocumentLeaveTheirPins) {
    Model model;
    constexpr uint32_t documents = 10;
    constexpr uint32_t editedAStep = 9;
    constexpr int between = 48;
    const auto mapped = Model::numbered(300);
    const CountedStore counted(model, smallBudgets());
    CommitStore& store = *counted.store;
    store.useCommit(commitOn(*counted.db, CommitId(), "documents", [&](CommitMutableState& s) {
        for (uint32_t d = 1; d <= documents; ++d) s.set(model.doc, model.itemKey(d), model.docOf(0, {}, mapped));
    }));
    const auto readAll = [&] {
        for (uint32_t d = 1; d <= documents; ++d) documentText(*store.state(), model.doc, model.itemKey(d));
    };
    readAll();
    int most = 0;
    for (int turn = 1, step = 0; turn <= 12 && !HasFailure(); ++turn) {
        for (int i = 0; i < between; ++i, ++step) {
            const auto mutable_ = store.mutableState();
            for (uint32_t e = 0; e < editedAStep; ++e)
                mutable_->update(model.doc, model.itemKey(1 + (step + e) % documents), field("n"), i32(step));
            store.commitMutations("edit", mutable_);
        }
        const uint64_t applied = CommitWork::here().programs;
        readAll();
        most = std::max(most, static_cast<int>(CommitWork::here().programs - applied));
    }
    EXPECT_LE(most, between * static_cast<int>(editedAStep) + static_cast<int>(documents) * entrySpacing);
    const auto& state = *store.state();
    for (uint32_t d = 1; d <= documents; ++d)
        EXPECT_EQ(documentText(state, model.doc, model.itemKey(d)), plainText(model, state, d)) << d;
}

// Decisions on old commits within a fixed reach, with reads of every document after them: each
// decision changes the prints of the entries above the decided one, so the reads put new
// checkpoints at the ranks of the old ones. Those no state reads again must not thin out the
// checkpoints kept at every anchorSpacing-th entry as if the history were that much longer: at
// four times the history, the spacing is the same, and a read replays at most the reach and a
// spacing below it. Otherwise the spacing doubles with every few reads and the reads start again
// from the Document_Set.
TEST(CommitCacheBounds, DecisionsOnOldCommitsLeaveTheDeepCheckpointsTheirSpacing) {
    Model model;
    const auto mapped = Model::numbered(24);
    constexpr uint32_t documents = 2;
    constexpr int reach = 2 * static_cast<int>(CommitEvaluationCache::anchorSpacing);
    constexpr int decideEvery = 8;
    constexpr int readEvery = 16;
    std::array<unsigned, 2> levels{};
    std::array<int, 2> mostLoads{};
    for (const int length : {2 * reach, 8 * reach}) {
        SCOPED_TRACE(length);
        const CountedStore counted(model, smallBudgets());
        CommitStore& store = *counted.store;
        store.useCommit(commitOn(*counted.db, CommitId(), "documents", [&](CommitMutableState& s) {
            for (uint32_t d = 1; d <= documents; ++d) s.set(model.doc, model.itemKey(d), model.docOf(0, {}, mapped));
        }));
        std::mt19937 rng(5);
        // The edits by step, and the steps of those disabled.
        std::vector<CommitId> edits;
        std::vector<int> disabled;
        int most = 0;
        for (int step = 1; step <= length && !HasFailure(); ++step) {
            const auto key = model.itemKey(1 + static_cast<uint32_t>(step) % documents);
            store.dispatchUpdate("edit", model.doc, key, field("n"), i32(step));
            edits.push_back(store.state()->commitId());
            if (step % decideEvery == 0) {
                std::erase_if(disabled, [&](int at) { return at + reach < step; });
                if (!disabled.empty() && rng() % 2 == 0) {
                    const size_t chosen = rng() % disabled.size();
                    store.enableCommit(edits[static_cast<size_t>(disabled[chosen])]);
                    disabled.erase(disabled.begin() + static_cast<std::ptrdiff_t>(chosen));
                } else {
                    const int at = step - 1 - static_cast<int>(rng() % static_cast<uint32_t>(std::min(step, reach)));
                    if (std::find(disabled.begin(), disabled.end(), at) == disabled.end()) {
                        store.disableCommit(edits[static_cast<size_t>(at)]);
                        disabled.push_back(at);
                    }
                }
            }
            if (step % readEvery != 0) continue;
            const int before = commitLoads(*counted.counting);
            for (uint32_t d = 1; d <= documents; ++d) documentText(*store.state(), model.doc, model.itemKey(d));
            if (step > length * 3 / 4) most = std::max(most, commitLoads(*counted.counting) - before);
        }
        const auto& state = *store.state();
        for (uint32_t d = 1; d <= documents; ++d)
            EXPECT_EQ(documentText(state, model.doc, model.itemKey(d)), plainText(model, state, d)) << d;
        const size_t at = length == 2 * reach ? 0 : 1;
        levels[at] = counted.db->evaluationCache()->deepCheckpointLevel();
        mostLoads[at] = most;
    }
    EXPECT_EQ(levels[1], levels[0]);
    // The commits above the lowest decided since the last read, the decisions among them, and
    // each document's entries down to a checkpoint below it, at the spacing of the shorter history.
    const int spacing = static_cast<int>(CommitEvaluationCache::anchorSpacing << levels[0]);
    EXPECT_LE(mostLoads[1], reach + reach / decideEvery + documents * spacing) << levels[0] << " " << levels[1];
}

// A writer that goes back to an old commit of its line, edits on, and merges the tip it left:
// its line stays a tenth of its walk, whose lists hold the history. Read in turn, the documents
// leave the passes between their reads and start again from the checkpoints kept at every
// anchorSpacing-th entry, budgeted by the commits walked: at four times the history they keep
// their spacing, and a read replays at most a spacing and what was edited since. Budgeted by
// the line's depth, they thinned out as the lists grew.
TEST(CommitCacheBounds, AWriterMergingTheTipsItLeftKeepsTheDeepCheckpointsOfItsWalk) {
    Model model;
    const auto mapped = Model::numbered(30);
    constexpr uint32_t documents = 4;
    constexpr int every = 80;
    constexpr int back = 74;
    constexpr int readEvery = 3;
    std::array<unsigned, 2> levels{};
    std::array<int, 2> mostLoads{};
    constexpr int shorter = 1200;
    for (const int length : {shorter, 4 * shorter}) {
        SCOPED_TRACE(length);
        CommitDatabase::CacheBudgets budgets = smallBudgets();
        budgets.checkpoints = 16 << 10;
        const CountedStore counted(model, budgets);
        CommitStore& store = *counted.store;
        store.useCommit(commitOn(*counted.db, CommitId(), "documents", [&](CommitMutableState& s) {
            for (uint32_t d = 1; d <= documents; ++d) s.set(model.doc, model.itemKey(d), model.docOf(0, {}, mapped));
        }));
        // The head's parent line, oldest first.
        std::vector<CommitId> line{store.state()->commitId()};
        CommitId left;
        int most = 0;
        for (int step = 1; step <= length && !HasFailure(); ++step) {
            if (step % every == 0) {
                left = line.back();
                line.resize(line.size() - std::min<size_t>(back, line.size() - 1));
                store.useCommit(line.back());
            } else if (step % every == 2 && left.isValid()) {
                store.mergeCommit(left);
                line.push_back(store.state()->commitId());
            }
            const auto key = model.itemKey(1 + static_cast<uint32_t>(step) % documents);
            store.dispatchUpdate("edit", model.doc, key, field("n"), i32(step));
            line.push_back(store.state()->commitId());
            if (step % readEvery != 0) continue;
            const int before = commitLoads(*counted.counting);
            documentText(*store.state(), model.doc, key);
            if (step > length * 3 / 4) most = std::max(most, commitLoads(*counted.counting) - before);
        }
        const auto& state = *store.state();
        for (uint32_t d = 1; d <= documents; ++d)
            EXPECT_EQ(documentText(state, model.doc, model.itemKey(d)), plainText(model, state, d)) << d;
        const size_t at = length == shorter ? 0 : 1;
        levels[at] = counted.db->evaluationCache()->deepCheckpointLevel();
        mostLoads[at] = most;
    }
    EXPECT_EQ(levels[1], levels[0]);
    const int spacing = static_cast<int>(CommitEvaluationCache::anchorSpacing << levels[0]);
    EXPECT_LE(mostLoads[1], spacing + every);
}

// A writer goes back to an old commit, edits one document there and merges the tip it left: the
// merge's walk holds the tip's commits above the old one ranked higher by the edit, in the tip's
// order. The documents the edit left alone are the tip's, entry for entry, and are read from what
// the tip's reads kept (a checkpoint's spacing at most), not replayed from below the old commit;
// the edited one is a document no line held and replays what the tip's line did to it.
TEST(CommitCacheBounds, AMergeOntoAnOldCommitReadsTheDocumentsItLeftAloneAsTheTipKeptThem) {
    Model model;
    constexpr uint32_t documents = 3;
    constexpr int edits = 900;
    constexpr int back = 600;
    const CountedStore counted(model, smallBudgets());
    CommitStore& store = *counted.store;
    store.useCommit(commitOn(*counted.db, CommitId(), "documents", [&](CommitMutableState& s) {
        for (uint32_t d = 1; d <= documents; ++d) s.set(model.doc, model.itemKey(d), model.docOf(0));
    }));
    std::vector<CommitId> line{store.state()->commitId()};
    for (int step = 1; step <= edits; ++step) {
        const auto key = model.itemKey(1 + static_cast<uint32_t>(step) % documents);
        store.dispatchUpdate("edit", model.doc, key, field("n"), i32(step));
        if (step % 5 == 0) store.dispatchUpdate("mark", model.doc, key, field("s"), model.intSet({step}));
        line.push_back(store.state()->commitId());
    }
    for (uint32_t d = 1; d <= documents; ++d) documentText(*store.state(), model.doc, model.itemKey(d));
    const CommitId tip = line.back();
    store.useCommit(line[line.size() - 1 - back]);
    store.dispatchUpdate("edit", model.doc, model.itemKey(1), field("n"), i32(-1));
    store.mergeCommit(tip);
    const auto& merged = *store.state();
    for (uint32_t d = 1; d <= documents; ++d) {
        SCOPED_TRACE(d);
        const uint64_t applied = CommitWork::here().programs;
        const std::string read = documentText(merged, model.doc, model.itemKey(d));
        if (d != 1) EXPECT_LE(CommitWork::here().programs - applied, static_cast<uint64_t>(entrySpacing));
        EXPECT_EQ(read, plainText(model, merged, d));
    }
}
