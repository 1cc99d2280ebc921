// The evaluation of commits: which mutations commits a state replays and which of them are
// enabled, over chains, disables, enables and merges; the action lists shared between states;
// graphs no merge makes; and histories far longer than any stack.

#include "commitstate/commit_state_support.h"

#include <algorithm>
#include <map>
#include <random>
#include <sstream>

#include "Oktra_CommitEvaluationCache.h"
#include "Oktra_CommitStore.h"
#include "Oktra_ValueXArray.h"

using namespace Oktra;
using namespace StateTest;

namespace {

// A history sketched step by step: "B<A" is a mutations commit B on A, "A<" a first commit,
// "D<C-B" a disable of B on C, "E<D~B" an enable, "M<B+X" a merge of X on B. Each mutations
// commit sets the count of its own item.
struct Sketch {
    Model model;
    std::shared_ptr<CommitDatabase> db = memoryDatabase(model);
    std::map<std::string, CommitId> ids;
    std::map<CommitId, std::string> names{{CommitId(), "0"}};

    void run(const std::vector<std::string>& steps) {
        for (const auto& step : steps) add(step);
    }

    void add(const std::string& step) {
        const size_t less = step.find('<');
        const std::string name = step.substr(0, less);
        const std::string rest = step.substr(less + 1);
        const size_t mark = rest.find_first_of("-~+");
        const CommitId parent = rest.empty() || mark == 0 ? CommitId() : ids.at(rest.substr(0, mark));
        CommitId id;
        if (mark == std::string::npos) {
            const uint32_t n = static_cast<uint32_t>(ids.size());
            id = commitOn(*db, parent, name, [&](CommitMutableState& s) {
                s.set(model.count, model.itemKey(n), i32(static_cast<int32_t>(n)));
            });
        } else {
            const CommitId target = ids.at(rest.substr(mark + 1));
            if (rest[mark] == '-') id = db->disableCommit(name, parent, target);
            if (rest[mark] == '~') id = db->enableCommit(name, parent, target);
            if (rest[mark] == '+') id = db->mergeCommit(name, parent, target);
        }
        ids[name] = id;
        names[id] = name;
    }

    std::string actions(const std::string& start) {
        return actionsText(db->state(ids.at(start))->evalActions(), names);
    }

    // "A+ B- ...", by name.
    std::string enabled(const std::string& start) {
        std::vector<std::string> entries;
        for (const auto& [id, on] : db->enabledByCommitId(ids.at(start)))
            entries.push_back(names.at(id) + (on ? "+" : "-"));
        std::sort(entries.begin(), entries.end());
        return join(entries);
    }

    // "X>A" for the pair (X, A), "A>0" for a link to the invalid id, by name.
    std::string joinEdges(const std::string& start) {
        std::vector<std::string> entries;
        for (const auto& [from, to] : db->joinEdges(ids.at(start)))
            entries.push_back(names.at(from) + ">" + names.at(to));
        std::sort(entries.begin(), entries.end());
        return join(entries);
    }

    static std::string join(const std::vector<std::string>& entries) {
        std::string text;
        for (const auto& entry : entries) text += (text.empty() ? "" : " ") + entry;
        return text;
    }
};

struct EvaluationCase {
    const char* what;
    std::vector<std::string> steps;
    std::string start;
    std::string actions;
    std::string enabled;
};

const std::vector<std::string> chain = {"A<", "B<A", "C<B"};
const std::vector<std::string> merged = {"A<", "B<A", "X<A", "M<B+X"};

std::vector<std::string> with(std::vector<std::string> steps, const std::vector<std::string>& more) {
    steps.insert(steps.end(), more.begin(), more.end());
    return steps;
}

const std::vector<EvaluationCase> evaluationCases = {
    {"a chain", chain, "C", "C B A", "A+ B+ C+"},
    {"a chain seen from its middle", chain, "B", "B A", "A+ B+"},
    {"a disabled commit", with(chain, {"D<C-B"}), "D", "C B- A", "A+ B- C+ D+"},
    {"a disabled commit enabled again", with(chain, {"D<C-B", "E<D~B"}), "E", "C B A", "A+ B+ C+ D+ E+"},
    {"a disable disabled", with(chain, {"D<C-B", "E<D-D"}), "E", "C B A", "A+ B+ C+ D- E+"},
    {"a disable outliving its own disabling", with(chain, {"D<C-B", "E<D-B", "F<E-D"}), "F", "C B- A",
     "A+ B- C+ D- E+ F+"},
    {"an enable disabled", with(chain, {"D<C-B", "E<D~B", "F<E-E"}), "F", "C B- A", "A+ B- C+ D+ E- F+"},
    {"the newest mutations disabled", with(chain, {"D<C-C"}), "D", "C- B A", "A+ B+ C- D+"},
    {"an enable of an enabled commit", with(chain, {"E<C~A"}), "E", "C B A", "A+ B+ C+ E+"},
    {"a disable of no ancestor", {"A<", "B<A", "Y<A", "D<B-Y"}, "D", "B A", "A+ B+ D+ Y-"},
    {"a merge", merged, "M", "X B A", "A+ B+ M+ X+"},
    {"a merge disabled", with(merged, {"D<M-M"}), "D", "X- B A", "A+ B+ D+ M- X-"},
    {"a merged branch disabling the parent line",
     {"A<", "B<A", "X<A", "Y<X-B", "M<B+Y"},
     "M",
     "X B- A",
     "A+ B- M+ X+ Y+"},
    {"a disabled merge silences the decisions it brought",
     {"A<", "B<A", "X<A", "Y<X-B", "M<B+Y", "D<M-M"},
     "D",
     "X- B A",
     "A+ B+ D+ M- X- Y-"},
};

}  // namespace

TEST(CommitEvaluation, ActionsAndDecisions) {
    for (const auto& c : evaluationCases) {
        SCOPED_TRACE(c.what);
        Sketch sketch;
        sketch.run(c.steps);
        EXPECT_EQ(sketch.actions(c.start), c.actions);
        EXPECT_EQ(sketch.enabled(c.start), c.enabled);
    }
}

TEST(CommitEvaluation, JoinEdgesMarkTheLinksToWhatWasWalked) {
    Sketch sketch;
    sketch.run(merged);
    EXPECT_EQ(sketch.joinEdges("M"), "A>0 X>A");
    EXPECT_EQ(sketch.joinEdges("B"), "A>0");
    EXPECT_TRUE(sketch.db->joinEdges(CommitId()).empty());
    EXPECT_TRUE(sketch.db->evalActions(CommitId(), {}).empty());
    EXPECT_TRUE(sketch.db->evalEnabled(CommitId(), {}).empty());
    // The walks over the edges give what the state holds.
    const CommitId m = sketch.ids.at("M");
    EXPECT_EQ(actionsText(sketch.db->evalActions(m, sketch.db->joinEdges(m)), sketch.names), "X B A");
}

// A merge of a branch that itself took a merge: every commit is listed once, the merged
// branch before the parent line.
TEST(CommitEvaluation, AMergeOfMergesListsEachCommitOnce) {
    Sketch sketch;
    sketch.run({"A<", "B<A", "X<A", "M<B+X", "Y<A", "C<B", "N<C+Y", "Z<N", "O<Z+M"});
    EXPECT_EQ(sketch.actions("O"), "X Z Y C B A");
    EXPECT_EQ(sketch.enabled("O"), "A+ B+ C+ M+ N+ O+ X+ Y+ Z+");
}

TEST(CommitEvaluation, WalksOfAnUnknownCommitFailWhileLoading) {
    Sketch sketch;
    sketch.run(chain);
    const CommitId unknown = CommitId::fromData(std::string("nowhere").data(), 7);
    EXPECT_STATE_ERROR(sketch.db->enabledByCommitId(unknown), "Oktra.CommitDatabase", "CommitErrors", 2,
                       "Missing data for commit " + unknown.encoded() + ".");
    // A peer's commit whose parent never arrived: the walk fails at the parent.
    const auto orphan = commitData(unknown, 5, "orphan", CommitType::Disable, sketch.ids.at("A"));
    sketch.db->databasing()->createCommitData(orphan);
    EXPECT_STATE_ERROR(sketch.db->state(orphan->header()->commitId()), "Oktra.CommitDatabase", "CommitErrors", 2,
                       "Missing data for commit " + unknown.encoded() + ".");
}

// Opcodes are decoded against the definitions as they stand when the commit is loaded.
TEST(CommitEvaluation, CommitsNamingUnknownTypesLoadOnceTheDefinitionsKnowThem) {
    TempDir dir;
    const auto path = dir / "late.oktra";
    Model model;
    auto writer = memoryDatabase(model);
    auto mutable_ = CommitMutableState::make(writer->initialState());
    mutable_->set(model.doc, model.itemKey(1), model.docOf(5, {1}));
    const CommitId id = writer->commitMutations("first", mutable_);

    auto reader = CommitDatabase::create(path, "late");
    reader->databasing()->createCommitData(writer->databasing()->commitData(id));
    raised([&] { reader->state(id); });
    CommitDatabase::open(path, false)->extendDefinitions(model.definitions);
    EXPECT_EQ(documentText(*reader->state(id), model.doc, model.itemKey(1)), model.docOf(5, {1})->representation());
}

// The state of a commit over a parent already evaluated is one step from the parent's: the
// commit ranked above every commit of the parent's walk.
TEST(CommitEvaluation, StatesStepFromTheirParents) {
    Sketch sketch;
    sketch.run(with(chain, {"D<C-B", "E<D", "F<E", "G<F"}));
    auto& db = *sketch.db;
    const auto c = db.state(sketch.ids.at("C"));
    const auto d = db.state(sketch.ids.at("D"));
    const auto e = db.state(sketch.ids.at("E"));
    ASSERT_NE(e->evaluation(), nullptr);
    const auto rankOf = [&](const CommitState& s, const char* name) {
        return s.evaluation()->rankOf(sketch.ids.at(name));
    };
    EXPECT_EQ(rankOf(*e, "E"), rankOf(*d, "D") + 1);
    EXPECT_EQ(rankOf(*e, "D"), rankOf(*d, "D"));
    EXPECT_EQ(e->evaluation()->effective(rankOf(*e, "E")), true);
    EXPECT_EQ(actionsText(e->evalActions(), sketch.names), "E C B- A");

    const auto g = db.state(sketch.ids.at("G"));
    const auto f = db.state(sketch.ids.at("F"));
    EXPECT_EQ(rankOf(*g, "G"), rankOf(*f, "F") + 1);
    EXPECT_EQ(g->evalActions().size(), 6u);
    // What they share is what a walk from scratch gives.
    for (const char* name : {"C", "D", "E", "F", "G"}) {
        const CommitId id = sketch.ids.at(name);
        EXPECT_EQ(actionsText(db.state(id)->evalActions(), sketch.names),
                  actionsText(db.evalActions(id, db.joinEdges(id)), sketch.names))
            << name;
    }
    EXPECT_EQ(actionsText(c->evalActions(), sketch.names), "C B A");
}

// Merges written by a peer whose target is already an ancestor of the parent: the merge
// brings nothing, and the state is the parent's.
TEST(CommitEvaluation, AMergeOfAnAncestorChangesNothing) {
    Model model;
    auto db = memoryDatabase(model);
    const CommitId a = commitOn(*db, CommitId(), "A",
                                [&](CommitMutableState& s) { s.set(model.doc, model.itemKey(1), model.docOf(1)); });
    const CommitId t = commitOn(*db, a, "T", [&](CommitMutableState& s) {
        s.unionInSet(model.doc, model.itemKey(1), field("s"), model.intSet({2}));
    });
    const CommitId p = commitOn(
        *db, t, "P", [&](CommitMutableState& s) { s.update(model.doc, model.itemKey(1), field("n"), i32(3)); });
    const std::map<CommitId, std::string> names{{a, "A"}, {t, "T"}, {p, "P"}};
    for (const CommitId& target : {t, a}) {
        const auto merge = commitData(p, 9, "merge of an ancestor", CommitType::Merge, target);
        db->databasing()->createCommitData(merge);
        const CommitId m = merge->header()->commitId();
        SCOPED_TRACE(names.at(target));
        EXPECT_EQ(actionsText(db->state(m)->evalActions(), names), "P T A");
        EXPECT_EQ(documentText(*db->state(m), model.doc, model.itemKey(1)), model.docOf(3, {2})->representation());
        auto fresh = CommitDatabase::make(db->databasing());
        EXPECT_EQ(documentText(*fresh->state(m), model.doc, model.itemKey(1)), model.docOf(3, {2})->representation());
        EXPECT_EQ(fresh->enabledByCommitId(m).size(), 4u);
    }
}

// A history longer than any stack, written by a peer in one transaction: the walks, the
// forwarding, the evaluation and the release of what they built are iterative.
TEST(CommitEvaluation, AHundredThousandCommits) {
    const int total = 100000;
    Model model;
    auto driver = CommitDatabaseSQLite::createInMemory();
    driver->extendDefinitions(model.definitions);
    const ValueOpcodeKey key(model.doc->runtimeId(), model.itemKey(1)->instanceId(), model.item->runtimeId());
    // Most commits record nothing; every ten thousandth adds to the set.
    const Blob nothing = ValueOpcode::encode({}, binary());
    const auto opcodesAt = [&](int i) {
        if (i == 0) return ValueOpcode::encode({ValueOpcodeDocumentSet::make(key, model.docOf(0))}, binary());
        if (i % 10000 != 0) return nothing;
        return ValueOpcode::encode({ValueOpcodeSetUnion::make(key, field("s"), model.intSet({i / 10000})),
                                    ValueOpcodeDocumentUpdate::make(key, field("n"), i32(i))},
                                   binary());
    };
    std::vector<CommitId> ids;
    ids.reserve(total);
    driver->beginTransaction(0);
    CommitId parent;
    for (int i = 0; i < total; ++i) {
        const auto data = commitData(parent, 1000.0 + i, "c", CommitType::Mutations, CommitId(), opcodesAt(i));
        driver->createCommitData(data);
        parent = data->header()->commitId();
        ids.push_back(parent);
    }
    driver->commit();

    auto counting = std::make_shared<CountingDriver>(driver);
    auto db = CommitDatabase::make(counting);
    EXPECT_TRUE(db->isAncestor(ids.front(), ids.back()));
    EXPECT_EQ(db->forward(ids.front()), ids.back());
    EXPECT_EQ(db->fastForward(ids.front()), ids.back());
    const auto state = db->state(ids.back());
    EXPECT_EQ(state->evalActions().size(), static_cast<size_t>(total));
    EXPECT_EQ(documentText(*state, model.doc, model.itemKey(1)),
              model.docOf(90000, {1, 2, 3, 4, 5, 6, 7, 8, 9})->representation());
    EXPECT_EQ(state->keys(model.doc)->size(), 1u);

    // Evaluated once, the history is kept: a step on it loads its own commits and at most a
    // checkpoint's spacing of those of the document it changes (the history's evaluation replayed
    // the document on its way, without keeping its commits), not the history.
    const int loaded = counting->count("commitData");
    const CommitId undone = db->disableCommit("undo", ids.back(), ids[total - 10000]);
    EXPECT_EQ(documentText(*db->state(undone), model.doc, model.itemKey(1)),
              model.docOf(80000, {1, 2, 3, 4, 5, 6, 7, 8})->representation());
    EXPECT_LE(counting->count("commitData") - loaded, 4 + static_cast<int>(CommitEvaluationCache::checkpointSpacing));

    // An old state is made from the anchor below it, and read from the checkpoints the read of the
    // head kept: about an anchor's spacing of steps, not the half of the history below it.
    for (const int back : {50007, 73001}) {
        const int before = counting->count("commitData");
        const auto old = db->state(ids[total - 1 - back]);
        const int at = total - 1 - back;
        std::vector<int32_t> set;
        for (int i = 1; i <= at / 10000; ++i) set.push_back(i);
        EXPECT_EQ(documentText(*old, model.doc, model.itemKey(1)),
                  model.docOf(at / 10000 * 10000, set)->representation());
        EXPECT_LE(counting->count("commitData") - before,
                  static_cast<int>(CommitEvaluationCache::anchorSpacing + CommitEvaluationCache::checkpointSpacing));
    }
}

// An editor reads every document after each step: the documents the step left alone are found
// again, even when together they exceed the budget of the documents kept; only the one the step
// changed is replayed.
TEST(CommitEvaluation, AReadOfEveryDocumentAfterAStepReplaysOnlyWhatItChanged) {
    Model model;
    CommitDatabase::CacheBudgets budgets;
    // Replays load the commits they pass: the commits kept are few.
    budgets.commits = 8 << 10;
    budgets.documents = 8 << 10;
    budgets.checkpoints = 8 << 10;
    const CountedStore counted(model, budgets);
    // Named one by one: lambdas below capture them, which structured bindings do not allow.
    const auto& counting = counted.counting;
    const auto& db = counted.db;
    const auto& store = counted.store;
    constexpr int documents = 40;
    std::vector<int32_t> many(500);
    for (int32_t i = 0; i < 500; ++i) many[static_cast<size_t>(i)] = i;
    for (int d = 0; d < documents; ++d)
        store->dispatchSet("doc", model.doc, model.itemKey(1 + d), model.docOf(d, many));
    for (int i = 0; i < 400; ++i)
        store->dispatchUpdate("n", model.doc, model.itemKey(1 + i % documents), field("n"), i32(i));
    std::vector<std::string> shown(documents);
    const auto readAll = [&] {
        for (int d = 0; d < documents; ++d)
            shown[static_cast<size_t>(d)] = documentText(*store->state(), model.doc, model.itemKey(1 + d));
    };
    readAll();
    EXPECT_GT(db->evaluationCache()->passCost(), budgets.documents);
    for (int step = 0; step < 30; ++step) {
        const int before = counting->count("commitData");
        const auto cursor = store->state()->evaluation()->mutations().size();
        if (step < 20)
            store->undo();
        else
            store->redo();
        readAll();
        // The commit of the step, and at most a checkpoints' spacing of the one document it changed.
        EXPECT_LE(counting->count("commitData") - before,
                  2 + static_cast<int>(CommitEvaluationCache::checkpointSpacing))
            << "step " << step << " of " << cursor;
    }
}

// A document larger than the checkpoints' budget keeps its last checkpoints alone: each undo of a
// run over it replays a few dozen commits from one, not its history from its Document_Set.
TEST(CommitEvaluation, ADocumentLargerThanTheBudgetsIsNotReplayedFromItsStart) {
    Model model;
    CommitDatabase::CacheBudgets budgets;
    // Replays load the commits they pass: the commits kept are few.
    budgets.commits = 8 << 10;
    budgets.documents = 16 << 10;
    budgets.checkpoints = 16 << 10;
    const CountedStore counted(model, budgets);
    // Named one by one: lambdas below capture them, which structured bindings do not allow.
    const auto& counting = counted.counting;
    const auto& db = counted.db;
    const auto& store = counted.store;
    const auto entries = Model::numbered(300);
    ASSERT_GT(CommitEvaluationCache::documentBytes(model.docOf(0, {}, entries).get()), budgets.checkpoints);
    const auto key = model.itemKey(1);
    store->dispatchSet("doc", model.doc, key, model.docOf(-1, {}, entries));
    constexpr int edits = 400;
    for (int i = 0; i < edits; ++i) store->dispatchUpdate("n", model.doc, key, field("n"), i32(i));
    documentText(*store->state(), model.doc, key);

    std::vector<int> loads;
    for (int i = edits - 1; i >= 0; --i) {
        const int before = counting->count("commitData");
        store->undo();
        ASSERT_EQ(documentText(*store->state(), model.doc, key), model.docOf(i - 1, {}, entries)->representation());
        loads.push_back(counting->count("commitData") - before);
    }
    std::sort(loads.begin(), loads.end());
    EXPECT_LE(loads[loads.size() / 2], 2 + static_cast<int>(CommitEvaluationCache::checkpointSpacing));
    EXPECT_LE(db->evaluationCache()->documentCost(),
              budgets.documents + 2 * (CommitEvaluationCache::documentBytes(model.docOf(0, {}, entries).get()) + 256));
}

// Caches far smaller than the history: evaluations are made again from older ones or from the
// first commit, documents replayed again. Every answer is the one a database of its own gives.
TEST(CommitEvaluation, AStateOverSmallCachesAnswersTheSame) {
    const uint64_t held = 1024;
    const int total = static_cast<int>(4096 + 3 * held);
    Model model;
    CommitDatabase::CacheBudgets budgets;
    budgets.evaluations = 64 << 10;
    budgets.documents = 16 << 10;
    budgets.checkpoints = 16 << 10;
    auto db = CommitDatabase::make(CommitDatabaseSQLite::createInMemory(), budgets);
    db->extendDefinitions(model.definitions);
    std::vector<CommitId> ids;
    ids.reserve(total);
    // The first commit sets a document and a label that nothing later sets again; every commit
    // counts on an item of its own, and every thousandth adds to the document.
    ids.push_back(commitOn(*db, CommitId(), "first", [&](CommitMutableState& s) {
        s.set(model.doc, model.itemKey(1), model.docOf(0));
        s.set(model.label, model.tagKey(1), ValueString::make("first"));
    }));
    for (int i = 1; i < total; ++i)
        ids.push_back(commitOn(*db, ids.back(), "c", [&](CommitMutableState& s) {
            s.set(model.count, model.itemKey(static_cast<uint32_t>(2 + i % 5)), i32(i));
            if (i % 1000 == 0) s.unionInSet(model.doc, model.itemKey(1), field("s"), model.intSet({i / 1000}));
        }));
    const auto state = db->state(ids.back());
    EXPECT_EQ(state->evalActions().size(), static_cast<size_t>(total));

    // A database of its own over the same rows walks the whole history once and keeps it.
    const auto whole = CommitDatabase::make(db->databasing())->state(ids.back());
    const auto idsOf = [](const CommitState& s) {
        std::vector<std::pair<CommitId, bool>> list;
        for (const auto& action : s.evalActions()) list.emplace_back(action->header()->commitId(), action->enabled());
        return list;
    };
    const auto traceOf = [&](const CommitStateTracing& s, const std::shared_ptr<const Attachment>& attachment,
                             const std::shared_ptr<ValueKey>& key) {
        const auto trace = s.trace(attachment, key);
        std::string text = trace->value()->representation();
        for (const auto& program : trace->programs()) text += " " + program->header()->commitId().encoded();
        return text;
    };
    for (const auto& s : {state, db->state(ids[held + 3])}) {
        SCOPED_TRACE(s == state ? "the newest state" : "an older state");
        const auto& reference = s == state ? whole : CommitDatabase::make(db->databasing())->state(s->commitId());
        EXPECT_EQ(idsOf(*s), idsOf(*reference));
        for (const auto& [attachment, key] : {std::pair{model.doc, model.itemKey(1)},
                                              {model.label, model.tagKey(1)},
                                              {model.count, model.itemKey(3)},
                                              {model.count, model.itemKey(9)}}) {
            EXPECT_EQ(documentText(*s, attachment, key), documentText(*reference, attachment, key));
            EXPECT_EQ(s->has(attachment, key), reference->has(attachment, key));
            EXPECT_EQ(traceOf(*s, attachment, key), traceOf(*reference, attachment, key));
        }
        for (const auto& attachment : {model.doc, model.label, model.count})
            EXPECT_EQ(s->keys(attachment)->representation(), reference->keys(attachment)->representation());
        const auto pending = CommitMutableState::make(s);
        EXPECT_EQ(documentText(*pending, model.label, model.tagKey(1)), "'first'");
    }
    EXPECT_EQ(documentText(*state, model.doc, model.itemKey(1)),
              model.docOf(0, {1, 2, 3, 4, 5, 6, 7})->representation());
}

// What a step and the reads after it load from the driver does not grow along a long run of
// undos and redos: documents edited in turn and an xarray appended to, every state read whole
// after every step, with a commit cache too small to hold the history (so every program a read
// replays is counted). Ten thousand undos back and forth, and a run past any length a state
// could hold, load as much at their end as at their start; and what the evaluation cache keeps
// stays within its budgets.
TEST(CommitEvaluation, StepsAndTheirReadsLoadAsMuchAtTheEndOfARunAsAtItsStart) {
    Model model;
    CommitDatabase::CacheBudgets budgets;
    budgets.commits = 64 << 10;
    budgets.evaluations = 1 << 20;
    budgets.documents = 1 << 20;
    budgets.checkpoints = 2 << 20;
    const CountedStore counted(model, budgets);
    // Named one by one: lambdas below capture them, which structured bindings do not allow.
    const auto& counting = counted.counting;
    const auto& db = counted.db;
    const auto& store = counted.store;
    constexpr int documents = 20;
    constexpr int edits = 3000;
    store->dispatchSet("first", model.doc, model.itemKey(1), model.docOf(0));
    for (int d = 0; d < documents; ++d) store->dispatchSet("count", model.count, model.itemKey(2 + d), i32(0));
    const auto readAll = [&] {
        const auto& state = *store->state();
        documentText(state, model.doc, model.itemKey(1));
        for (int d = 0; d < documents; ++d) documentText(state, model.count, model.itemKey(2 + d));
        state.keys(model.count);
    };
    for (int i = 0; i < edits; ++i) {
        if (i % 3 == 0) {
            auto pending = store->mutableState();
            pending->insertInXArray(model.doc, model.itemKey(1), field("x"), ValueXArray::endMarker(), UUId::create(),
                                    i32(i));
            store->commitMutations("append", pending);
        } else {
            store->dispatchUpdate("count", model.count, model.itemKey(2 + i % documents), Path::make(), i32(i));
        }
        if (i % 100 == 0) readAll();
    }
    readAll();

    // The most loads of one step and its read, in each tenth of the run.
    const auto run = [&](const char* what, bool (CommitStore::*can)() const, void (CommitStore::*step)()) {
        std::vector<int> most;
        int done = 0;
        while ((store.get()->*can)()) {
            const int before = counting->count("commitData");
            (store.get()->*step)();
            readAll();
            const size_t tenth = static_cast<size_t>(done++ * 10 / (edits + documents));
            if (most.size() <= tenth) most.resize(tenth + 1, 0);
            most[tenth] = std::max(most[tenth], counting->count("commitData") - before);
            EXPECT_LE(db->evaluationCache()->evaluationCost(), budgets.evaluations);
            // The checkpoints of both kinds.
            EXPECT_LE(db->evaluationCache()->documentCost(), budgets.documents + 2 * budgets.checkpoints);
            EXPECT_LE(db->evaluationCache()->anchorsCost(), budgets.anchors);
        }
        SCOPED_TRACE(what);
        EXPECT_GE(done, edits);
        // A step replays at most two checkpoints' spacing of a document, and loads the commits
        // its evaluation changes: the same bound everywhere in the run.
        for (int most : most) EXPECT_LE(most, 4 * static_cast<int>(CommitEvaluationCache::checkpointSpacing));
    };
    run("undo", &CommitStore::canUndo, &CommitStore::undo);
    EXPECT_FALSE(store->state()->has(model.count, model.itemKey(2)));
    run("redo", &CommitStore::canRedo, &CommitStore::redo);
    EXPECT_TRUE(store->state()->has(model.count, model.itemKey(2)));
}

// A long run of commits on a small document, none of them read: the checkpoints the commits keep
// going are all that stays of its versions, not one version a commit.
TEST(CommitEvaluation, CommitsWithoutReadsKeepCheckpointsNotVersions) {
    Model model;
    const CountedStore counted(model, CommitDatabase::CacheBudgets{});
    constexpr int edits = 2000;
    counted.store->dispatchSet("first", model.doc, model.itemKey(1), model.docOf(0));
    for (int i = 1; i <= edits; ++i)
        counted.store->dispatchUpdate("n", model.doc, model.itemKey(1), field("n"), i32(i));
    const auto document = counted.store->state()->get(model.doc, model.itemKey(1));
    const size_t version = CommitEvaluationCache::documentBytes(document.get()) + 256;
    EXPECT_LE(counted.db->evaluationCache()->documentCost(),
              (edits / CommitEvaluationCache::checkpointSpacing + 8) * version);
}

// Redos in a row, each read: each finds the document read before it and replays the commit it
// redoes, whatever commits the cache holds; the undos before them replay a checkpoint's spacing
// once every spacing undos.
TEST(CommitEvaluation, EachRedoReplaysTheCommitItRedoes) {
    Model model;
    CommitDatabase::CacheBudgets budgets;
    budgets.commits = 8 << 10;
    const CountedStore counted(model, budgets);
    const auto& counting = counted.counting;
    const auto& store = counted.store;
    constexpr int edits = 300;
    store->dispatchSet("first", model.doc, model.itemKey(1), model.docOf(0));
    for (int i = 1; i <= edits; ++i) {
        store->dispatchUpdate("n", model.doc, model.itemKey(1), field("n"), i32(i));
        documentText(*store->state(), model.doc, model.itemKey(1));
    }
    const auto step = [&](void (CommitStore::*move)(), int expected) {
        const int before = counting->count("commitData");
        (store.get()->*move)();
        EXPECT_EQ(documentText(*store->state(), model.doc, model.itemKey(1)), model.docOf(expected)->representation());
        return counting->count("commitData") - before;
    };
    int undoLoads = 0;
    for (int i = edits - 1; i >= edits - 200; --i) undoLoads += step(&CommitStore::undo, i);
    // A few a step: the undone commit, and the programs a replay from a checkpoint passes once
    // every spacing undos.
    EXPECT_LE(undoLoads, 200 * 4);
    for (int i = edits - 199; i <= edits; ++i) EXPECT_LE(step(&CommitStore::redo, i), 2) << i;
}

namespace {

// What a step's evaluation holds that its parent's does not, written out rank by rank and
// document by document: the ranks added or changed, the lists not shared with the parent's.
std::string written(const CommitEvaluation& evaluation, const CommitEvaluation& parent) {
    std::ostringstream text;
    text << evaluation.walkedCount() << " walked, " << evaluation.documentCount() << " documents, "
         << evaluation.decisionCount() << " decisions, depth " << evaluation.depth() << "\n";
    for (uint64_t rank = 1; rank <= evaluation.walkedCount(); ++rank) {
        const CommitEvaluation::Walked& walked = evaluation.walkedAt(rank);
        const CommitEvaluation::Status& status = evaluation.statusAt(rank);
        if (rank <= parent.walkedCount() && walked.links == parent.walkedAt(rank).links &&
            status.deciders == parent.statusAt(rank).deciders && status.effective == parent.statusAt(rank).effective)
            continue;
        text << rank << " " << walked.commitId.hash() << " type " << walked.type << " target " << walked.target().hash()
             << " owner " << walked.owner().hash() << " deciders " << status.deciders
             << (status.effective ? " on" : " off");
        if (walked.links) {
            text << " next " << walked.links->nextDecider << " owns";
            for (const CommitId& owned : walked.links->owned) text << " " << owned.hash();
        }
        text << "\n";
    }
    evaluation.documents().forEach([&](const CommitEvaluation::Documents::Node& node) {
        const auto* before = parent.touches(node.key);
        if (before != nullptr && before->sameAs(node.mapped) && !evaluation.stepTouched(node.key)) return;
        text << "document " << node.key.hash() << (evaluation.stepTouched(node.key) ? " touched:" : ":");
        for (uint64_t i = 0; i < node.mapped.size(); ++i) {
            const CommitEvaluation::Touch& touch = node.mapped[i];
            text << " " << touch.idHash << "@" << touch.rank << (touch.enabled ? "+" : "-")
                 << (touch.setsDocument ? "s" : "") << (touch.inserts ? "i" : "");
        }
        text << "\n";
    });
    text << "turned";
    for (const uint64_t rank : evaluation.stepTurned()) text << " " << rank;
    return text.str();
}

}  // namespace

// A merge whose target was evaluated takes its branch from that evaluation instead of loading
// it: on seeded histories of several writers (edits, decisions on any commit and on decisions,
// merges of tips, of old commits and of merges, writers going back to old commits), every
// merge's evaluation so made is the one its loads make, entry for entry.
TEST(CommitEvaluation, AMergeTakesItsBranchFromItsTargetAsItsLoadsWouldMakeIt) {
    size_t longer = 0;
    size_t taken = 0;
    for (uint32_t seed = 1; seed <= 12; ++seed) {
        Model model;
        const auto db = memoryDatabase(model);
        std::mt19937 random(seed);
        const auto below = [&](size_t n) { return static_cast<size_t>(random() % n); };
        std::vector<CommitId> all;
        std::vector<std::vector<CommitId>> lines(2 + seed % 4);
        for (size_t w = 0; w < lines.size(); ++w) {
            const CommitId parent = all.empty() ? CommitId() : all[0];
            // Many documents in half the seeds: a branch's entries then come from the programs
            // of its commits rather than from the target's lists.
            lines[w].push_back(commitOn(*db, parent, "start", [&](CommitMutableState& s) {
                s.set(model.count, model.itemKey(uint32_t(w)), i32(int32_t(w)));
                for (uint32_t d = 0; w == 0 && seed % 2 == 0 && d < 2000; ++d)
                    s.set(model.count, model.itemKey(100 + d), i32(int32_t(d)));
            }));
            all.push_back(lines[w].back());
        }
        size_t loads = 0;
        const CommitEvaluation::Load load = [&](const CommitId& id) {
            ++loads;
            return db->commit(id);
        };
        for (int step = 0; step < 600; ++step) {
            auto& line = lines[below(lines.size())];
            const CommitId tip = line.back();
            const size_t draw = below(100);
            CommitId made;
            if (draw < 75) {
                made = commitOn(*db, tip, "edit", [&](CommitMutableState& s) {
                    for (size_t d = 0, n = 1 + below(2); d < n; ++d)
                        s.set(model.count, model.itemKey(uint32_t(below(9))), i32(step));
                });
            } else if (draw < 87) {
                const CommitId target = all[below(all.size())];
                made =
                    below(3) == 0 ? db->enableCommit("enable", tip, target) : db->disableCommit("disable", tip, target);
            } else if (draw < 96) {
                const auto& other = lines[below(lines.size())];
                const CommitId target = below(4) == 0 ? other[below(other.size())] : other.back();
                if (target == tip || !db->isMergeable(tip, target)) continue;
                const CommitEvaluation::Ptr parent = db->evaluation(tip);
                const CommitEvaluation::Ptr theirs = db->evaluation(target);
                made = db->mergeCommit("merge", tip, target);
                const auto merge = db->commit(made);
                loads = 0;
                const std::string loaded = written(*parent->then(*merge, load), *parent);
                const size_t branchLoads = loads;
                loads = 0;
                EXPECT_EQ(
                    written(*parent->then(*merge, load, [&](const CommitEvaluation::Line&, bool) { return theirs; }),
                            *parent),
                    loaded)
                    << "seed " << seed << " step " << step;
                if (branchLoads > 64) ++longer;
                if (loads < branchLoads) ++taken;
            } else {
                line.resize(1 + below(line.size()));
                continue;
            }
            line.push_back(made);
            all.push_back(made);
            db->evaluation(made);
        }
    }
    // A short branch is loaded either way; most long ones took theirs from the target.
    EXPECT_GT(taken, longer / 2);
}
