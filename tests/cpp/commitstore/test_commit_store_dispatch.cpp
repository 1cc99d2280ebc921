// What the store commits: the dispatches and where their errors go, undo and redo through
// compensating commits, enabling, disabling and merging by hand, deletion, forwarding, head
// reduction, reset and the extension of the definitions.

#include "commitstore/commit_store_support.h"

#include <regex>

using namespace Oktra;
using namespace StateTest;
using namespace StoreTest;

namespace {

using Ids = std::pair<std::vector<CommitId>, std::optional<uint64_t>>;
const Ids noIds{{}, std::nullopt};

int32_t typeOf(CommitType type) {
    return static_cast<int32_t>(type);
}

const std::string definitionsMismatch =
    "Oktra.CommitDatabase:CommitErrors:30:The Definitions used by the state is not the Database Definitions.";

}  // namespace

// Each dispatch commits one mutations commit on the current state, moves there, pushes it and
// tells the notifier; undo brings the former document back.
TEST(CommitStoreDispatch, EachDispatchCommitsOnTheCurrentState) {
    struct Case {
        std::string label;
        std::function<void(CommitStore&, const Model&)> dispatch;
        std::function<std::shared_ptr<Value>(const Model&)> expected;
    };
    const std::vector<Case> cases = {
        {"set", [](CommitStore& s, const Model& m) { s.dispatchSet("set", m.doc, m.itemKey(1), m.docOf(5)); },
         [](const Model& m) { return m.docOf(5); }},
        {"diff",
         [](CommitStore& s, const Model& m) {
             s.dispatchDiff("diff", m.doc, m.itemKey(1), m.docOf(6, {1, 2}, {{"b", 2}}), true);
         },
         [](const Model& m) { return m.docOf(6, {1, 2}, {{"b", 2}}); }},
        {"flat diff",
         [](CommitStore& s, const Model& m) { s.dispatchDiff("flat diff", m.doc, m.itemKey(1), m.docOf(6), false); },
         [](const Model& m) { return m.docOf(6); }},
        {"update",
         [](CommitStore& s, const Model& m) { s.dispatchUpdate("update", m.doc, m.itemKey(1), field("n"), i32(7)); },
         [](const Model& m) { return m.docOf(7, {1}, {{"a", 1}}); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        Observed o;
        const auto former = o.model.docOf(1, {1}, {{"a", 1}});
        const CommitId base = commitOn(*o.db, CommitId(), "base",
                                       [&](CommitMutableState& s) { s.set(o.model.doc, o.model.itemKey(1), former); });
        o.store->use(o.db);
        o.recorder->take();

        c.dispatch(*o.store, o.model);
        EXPECT_EQ(o.recorder->take(), Events{"stateDidChange"});
        const CommitId made = o.store->state()->commitId();
        EXPECT_EQ(o.db->commitIds().size(), 2u);
        const auto header = o.current();
        EXPECT_EQ(header->label(), c.label);
        EXPECT_EQ(header->type(), typeOf(CommitType::Mutations));
        EXPECT_EQ(header->parentId(), base);
        EXPECT_EQ(o.store->undoStack().commitIds(), (Ids{{made}, 0}));
        const std::string expected = c.expected(o.model)->representation();
        EXPECT_EQ(documentText(*o.store->state(), o.model.doc, o.model.itemKey(1)), expected);
        EXPECT_EQ(documentText(*o.db->state(made), o.model.doc, o.model.itemKey(1)), expected);

        o.store->undo();
        EXPECT_EQ(documentText(*o.store->state(), o.model.doc, o.model.itemKey(1)), former->representation());
    }
}

// Undo disables the dispatch; redo disables that Disable commit; undo again enables it. Every
// step is a new commit on the current one, and the history keeps its one entry.
TEST(CommitStoreDispatch, UndoAndRedoAddCompensatingCommits) {
    Observed o;
    commitOn(*o.db, CommitId(), "base",
             [&](CommitMutableState& s) { s.set(o.model.count, o.model.itemKey(1), i32(1)); });
    o.store->use(o.db);
    const CommitId added = o.setCount(2, "add");
    o.recorder->take();

    struct Step {
        std::function<void()> move;
        std::string label;
        CommitType type;
        std::string count;
        std::optional<uint64_t> position;
    };
    CommitId undone;  // the Disable commit of the first undo
    // What an observer finds when told: the store already at the new commit, the history moved.
    std::string seen;
    o.recorder->onEvent = [&](const std::string&) {
        seen = o.store->state()->commitId().encoded() + (o.store->canUndo() ? " undo" : "") +
               (o.store->canRedo() ? " redo" : "");
    };
    const std::vector<Step> steps = {
        {[&] { o.store->undo(); }, "Undo [add]", CommitType::Disable, "1", std::nullopt},
        {[&] { o.store->redo(); }, "Redo [add]", CommitType::Disable, "2", 0},
        {[&] { o.store->undo(); }, "Undo [add]", CommitType::Enable, "1", std::nullopt},
        {[&] { o.store->redo(); }, "Redo [add]", CommitType::Disable, "2", 0},
    };
    for (size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE("step " + std::to_string(i));
        const CommitId before = o.store->state()->commitId();
        steps[i].move();
        EXPECT_EQ(o.recorder->take(), Events{"stateDidChange"});
        const auto header = o.current();
        EXPECT_EQ(header->label(), steps[i].label);
        EXPECT_EQ(header->type(), typeOf(steps[i].type));
        EXPECT_EQ(header->parentId(), before);
        if (i == 0) undone = header->commitId();
        // Only the dispatch itself is disabled; later steps act on its compensating commit.
        EXPECT_EQ(header->targetId(), i == 0 ? added : undone);
        EXPECT_EQ(o.count(), steps[i].count);
        EXPECT_EQ(o.store->undoStack().commitIds(), (Ids{{added}, steps[i].position}));
        EXPECT_EQ(o.store->canUndo(), steps[i].position.has_value());
        EXPECT_EQ(o.store->canRedo(), !steps[i].position.has_value());
        EXPECT_EQ(seen, header->commitId().encoded() + (steps[i].position ? " undo" : " redo"));
    }
    EXPECT_EQ(o.db->commitIds().size(), 6u);
}

// Beyond the ends of the history undo and redo commit nothing and tell nobody.
TEST(CommitStoreDispatch, UndoAndRedoBeyondTheEndsDoNothing) {
    Observed o;
    commitOn(*o.db, CommitId(), "base",
             [&](CommitMutableState& s) { s.set(o.model.count, o.model.itemKey(1), i32(1)); });
    o.store->use(o.db);
    o.recorder->take();
    const auto opened = o.store->state();
    o.store->undo();
    o.store->redo();
    EXPECT_EQ(o.store->state(), opened);
    EXPECT_EQ(o.db->commitIds().size(), 1u);

    o.setCount(2);
    o.store->redo();
    o.store->undo();
    o.recorder->take();
    const auto undone = o.store->state();
    o.store->undo();
    EXPECT_EQ(o.store->state(), undone);
    EXPECT_EQ(o.db->commitIds().size(), 3u);
    EXPECT_EQ(o.recorder->take(), Events{});
    EXPECT_EQ(o.count(), "1");
}

// Two dispatches stand in the history; after an undo the next dispatch replaces what could
// have been redone.
TEST(CommitStoreDispatch, DispatchAfterUndoDropsTheRedoEntries) {
    Observed o;
    o.store->use(o.db);
    const CommitId one = o.setCount(1, "one");
    const CommitId two = o.setCount(2, "two");
    EXPECT_EQ(o.store->undoStack().commitIds(), (Ids{{one, two}, 1}));

    o.store->undo();
    EXPECT_EQ(o.count(), "1");
    const CommitId three = o.setCount(3, "three");
    EXPECT_EQ(o.store->undoStack().commitIds(), (Ids{{one, three}, 1}));
    EXPECT_FALSE(o.store->canRedo());
    // The dispatch stands on the Undo commit, not on the commit it undid.
    EXPECT_EQ(o.db->commitHeader(o.current()->parentId())->label(), "Undo [two]");

    o.store->undo();
    EXPECT_EQ(o.count(), "1");
    o.store->undo();
    EXPECT_EQ(o.count(), "none");
    EXPECT_EQ(o.store->undoStack().commitIds(), (Ids{{one, three}, std::nullopt}));
    o.store->redo();
    EXPECT_EQ(o.count(), "1");
    o.store->redo();
    EXPECT_EQ(o.count(), "3");
    EXPECT_EQ(o.current()->label(), "Redo [three]");
}

// commitMutations takes what a caller filled over the store's state: several mutations make
// one commit, undone as one. The new commit stands on the mutable state's base.
TEST(CommitStoreDispatch, CommitMutationsOfACallersMutableState) {
    Observed o;
    o.store->use(o.db);
    const CommitId first = o.setCount(1);
    auto mutable_ = o.store->mutableState();
    EXPECT_EQ(mutable_->state(), o.store->state());
    mutable_->set(o.model.count, o.model.itemKey(1), i32(10));
    mutable_->set(o.model.count, o.model.itemKey(2), i32(20));
    mutable_->set(o.model.label, o.model.tagKey(1), Oktra::ValueString::make("red"));
    o.recorder->take();
    o.store->commitMutations("batch", mutable_);
    EXPECT_EQ(o.recorder->take(), Events{"stateDidChange"});
    const CommitId batch = o.store->state()->commitId();
    EXPECT_EQ(o.current()->parentId(), first);
    EXPECT_EQ(o.count(1) + " " + o.count(2), "10 20");
    EXPECT_EQ(documentText(*o.store->state(), o.model.label, o.model.tagKey(1)), "'red'");
    EXPECT_EQ(o.store->undoStack().commitIds(), (Ids{{first, batch}, 1}));
    o.store->undo();
    EXPECT_EQ(o.count(1) + " " + o.count(2), "1 none");

    // A mutable state taken before a dispatch forks the history from where it was taken.
    auto late = o.store->mutableState();
    late->set(o.model.count, o.model.itemKey(2), i32(5));
    const CommitId between = o.setCount(7);
    o.store->commitMutations("late", late);
    EXPECT_EQ(o.current()->parentId(), late->state()->commitId());
    EXPECT_NE(o.current()->parentId(), between);
    EXPECT_EQ(o.count(1) + " " + o.count(2), "1 5");
    EXPECT_EQ(o.db->headCommitIds().size(), 2u);
}

// An error inside a dispatch commits nothing and leaves state and history as they were; it
// goes to dispatchError when someone observes and to the caller otherwise. Other exceptions
// become GeneralErrors 0 of the store.
TEST(CommitStoreDispatch, DispatchErrorsGoToTheNotifierOrTheCaller) {
    using Direct = std::function<void(CommitMutableState&, const Model&)>;
    struct Case {
        std::string name;
        std::function<void(CommitStore&, const Model&)> dispatch;
        // The error expected: the one `direct` raises on a mutable state when given, else `error`.
        Direct direct;
        std::string error;
    };
    const std::vector<Case> cases = {
        {"set with a wrong key",
         [](CommitStore& s, const Model& m) { s.dispatchSet("bad", m.doc, m.tagKey(1), m.docOf(1)); },
         [](CommitMutableState& s, const Model& m) { s.set(m.doc, m.tagKey(1), m.docOf(1)); }, ""},
        {"diff with a wrong key",
         [](CommitStore& s, const Model& m) { s.dispatchDiff("bad", m.doc, m.tagKey(1), m.docOf(1), true); },
         [](CommitMutableState& s, const Model& m) { s.diff(m.doc, m.tagKey(1), m.docOf(1), true); }, ""},
        {"update with a wrong key",
         [](CommitStore& s, const Model& m) { s.dispatchUpdate("bad", m.doc, m.tagKey(1), field("n"), i32(1)); },
         [](CommitMutableState& s, const Model& m) { s.update(m.doc, m.tagKey(1), field("n"), i32(1)); }, ""},
        {"set failing in the driver",
         [](CommitStore& s, const Model& m) { s.dispatchSet("bad", m.count, m.itemKey(1), i32(2)); }, nullptr,
         "Oktra.CommitStore:GeneralErrors:0:disk on fire"},
        {"enable of a missing commit",
         [](CommitStore& s, const Model&) { s.dispatchEnableCommit(CommitId::parse(std::string(40, 'e')), true); },
         nullptr, "Oktra.CommitDatabase:CommitErrors:1:Missing header for commit " + std::string(40, 'e') + "."},
    };
    Model model;
    for (const bool observed : {true, false}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.name + (observed ? ", observed" : ", unobserved"));
            auto driver = std::make_shared<HookedDriver>(CommitDatabase::createInMemory()->databasing());
            auto db = CommitDatabase::make(driver);
            db->extendDefinitions(model.definitions);
            auto store = CommitStore::make();
            auto recorder = std::make_shared<Recorder>();
            if (observed) store->setNotifier(recorder);
            store->use(db);
            store->dispatchSet("first", model.count, model.itemKey(1), i32(1));
            const auto state = store->state();
            const Ids history = store->undoStack().commitIds();
            recorder->take();
            const std::string expected =
                c.direct ? raisedLine([&] { c.direct(*CommitMutableState::make(state), model); }) : c.error;
            driver->before = [](const std::string& operation) {
                if (operation == "createCommitData") throw std::runtime_error("disk on fire");
            };

            if (observed) {
                c.dispatch(*store, model);
                EXPECT_EQ(recorder->take(), Events{"dispatchError"});
                ASSERT_EQ(recorder->errors.size(), 1u);
                EXPECT_EQ(errorLine(recorder->errors[0]), expected);
            } else {
                EXPECT_EQ(raisedLine([&] { c.dispatch(*store, model); }), expected);
            }
            driver->before = nullptr;
            EXPECT_EQ(store->state(), state);
            EXPECT_EQ(store->undoStack().commitIds(), history);
            EXPECT_EQ(db->commitIds().size(), 1u);
        }
    }
}

// An observer that fails when told of the new state gets its failure back as a dispatch
// error; the commit made stays, and the store stands on it.
TEST(CommitStoreDispatch, FailingObserverKeepsTheCommit) {
    Observed o;
    o.store->use(o.db);
    const CommitId one = o.setCount(1);
    o.recorder->take();
    o.recorder->onEvent = [](const std::string& event) {
        if (event == "stateDidChange") throw std::runtime_error("observer broke");
    };
    o.store->dispatchSet("set", o.model.doc, o.model.itemKey(1), o.model.docOf(4));
    o.recorder->onEvent = nullptr;
    EXPECT_EQ(o.recorder->take(), (Events{"stateDidChange", "dispatchError"}));
    ASSERT_EQ(o.recorder->errors.size(), 1u);
    EXPECT_EQ(errorLine(o.recorder->errors[0]), "Oktra.CommitStore:GeneralErrors:0:observer broke");
    EXPECT_EQ(o.current()->parentId(), one);
    EXPECT_EQ(documentText(*o.store->state(), o.model.doc, o.model.itemKey(1)), o.model.docOf(4)->representation());
    EXPECT_EQ(o.store->undoStack().commitIds().first.size(), 2u);
}

// dispatchEnableCommit labels its commit after the target's label and enters the history like
// a dispatch.
TEST(CommitStoreDispatch, DispatchEnableCommitIsUndoneLikeADispatch) {
    Observed o;
    o.store->use(o.db);
    const CommitId one = o.setCount(1, "one");
    const CommitId more = o.setCount(2, "more");
    o.recorder->take();

    o.store->dispatchEnableCommit(more, false);
    EXPECT_EQ(o.recorder->take(), Events{"stateDidChange"});
    const CommitId disabling = o.store->state()->commitId();
    EXPECT_EQ(o.current()->label(), "Disable [more]");
    EXPECT_EQ(o.current()->type(), typeOf(CommitType::Disable));
    EXPECT_EQ(o.current()->targetId(), more);
    EXPECT_EQ(o.count(), "1");
    EXPECT_EQ(o.store->undoStack().commitIds(), (Ids{{one, more, disabling}, 2}));

    o.store->undo();
    EXPECT_EQ(o.current()->label(), "Undo [Disable [more]]");
    EXPECT_EQ(o.current()->targetId(), disabling);
    EXPECT_EQ(o.count(), "2");
    o.store->redo();
    EXPECT_EQ(o.current()->label(), "Redo [Disable [more]]");
    EXPECT_EQ(o.count(), "1");

    o.store->dispatchEnableCommit(more, true);
    EXPECT_EQ(o.current()->label(), "Enable [more]");
    EXPECT_EQ(o.current()->type(), typeOf(CommitType::Enable));
    EXPECT_EQ(o.count(), "2");
    EXPECT_EQ(o.store->undoStack().commitIds(), (Ids{{one, more, disabling, o.store->state()->commitId()}, 3}));
}

// Enabling, disabling and merging by hand name the target in the label, move the state and
// leave the history alone; their errors reach the caller even when someone observes.
TEST(CommitStoreDispatch, EnableDisableAndMergeByHand) {
    struct Case {
        std::string name;
        std::function<void(CommitStore&, const CommitId& last, const CommitId& sibling)> call;
        std::string prefix;
        CommitType type;
        bool targetsSibling;
        std::string counts;  // of items 1 and 2 afterwards
    };
    const std::vector<Case> cases = {
        {"disable", [](CommitStore& s, const CommitId& last, const CommitId&) { s.disableCommit(last); }, "Disable of ",
         CommitType::Disable, false, "1 none"},
        {"enable", [](CommitStore& s, const CommitId& last, const CommitId&) { s.enableCommit(last); }, "Enable of ",
         CommitType::Enable, false, "2 none"},
        {"merge", [](CommitStore& s, const CommitId&, const CommitId& sibling) { s.mergeCommit(sibling); }, "Merge of ",
         CommitType::Merge, true, "2 5"},
    };
    const std::regex labelShape("^(Enable|Disable|Merge) of [0-9a-f]{40}$");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Observed o;
        o.store->use(o.db);
        const CommitId first = o.setCount(1, "first");
        const CommitId last = o.setCount(2, "last");
        const CommitId sibling = commitOn(
            *o.db, first, "sibling", [&](CommitMutableState& s) { s.set(o.model.count, o.model.itemKey(2), i32(5)); });
        const Ids history = o.store->undoStack().commitIds();
        o.recorder->take();

        c.call(*o.store, last, sibling);
        EXPECT_EQ(o.recorder->take(), Events{"stateDidChange"});
        const CommitId target = c.targetsSibling ? sibling : last;
        const auto header = o.current();
        EXPECT_EQ(header->label(), c.prefix + target.encoded());
        EXPECT_TRUE(std::regex_match(header->label(), labelShape)) << header->label();
        EXPECT_EQ(header->type(), typeOf(c.type));
        EXPECT_EQ(header->targetId(), target);
        EXPECT_EQ(header->parentId(), last);
        EXPECT_EQ(o.count(1) + " " + o.count(2), c.counts);
        EXPECT_EQ(o.store->undoStack().commitIds(), history);
    }

    Observed o;
    o.store->use(o.db);
    const CommitId first = o.setCount(1, "first");
    o.setCount(2, "last");
    const auto state = o.store->state();
    o.recorder->take();
    const CommitId missing = CommitId::parse(std::string(40, 'a'));
    EXPECT_EQ(raisedLine([&] { o.store->mergeCommit(first); }),
              "Oktra.CommitDatabase:CommitErrors:2:commit " + state->commitId().encoded() + " and " + first.encoded() +
                  " is not mergeable (one is the ancestor of the other).");
    EXPECT_EQ(raisedLine([&] { o.store->enableCommit(missing); }),
              "Oktra.CommitDatabase:CommitErrors:0:Missing commit " + missing.encoded() + ".");
    EXPECT_EQ(raisedLine([&] { o.store->disableCommit(missing); }),
              "Oktra.CommitDatabase:CommitErrors:0:Missing commit " + missing.encoded() + ".");
    EXPECT_EQ(o.recorder->take(), Events{});
    EXPECT_EQ(o.store->state(), state);
}

// Deleting a head moves to its parent and starts the history there; deleting the first commit
// leaves the initial state. A commit with a child cannot be deleted and nothing changes.
TEST(CommitStoreDispatch, DeleteCommitMovesToTheParent) {
    Observed o;
    o.store->use(o.db);
    const CommitId one = o.setCount(1);
    const CommitId two = o.setCount(2);
    const auto state = o.store->state();
    const Ids history = o.store->undoStack().commitIds();
    o.recorder->take();
    EXPECT_EQ(raisedLine([&] { o.store->deleteCommit(one); }),
              "Oktra.CommitDatabase:CommitErrors:11:" + one.encoded() + " is not a head.");
    EXPECT_EQ(o.store->state(), state);
    EXPECT_EQ(o.store->undoStack().commitIds(), history);
    EXPECT_EQ(o.recorder->take(), Events{});

    o.store->deleteCommit(two);
    EXPECT_EQ(o.recorder->take(), Events{"stateDidChange"});
    EXPECT_EQ(o.store->state()->commitId(), one);
    EXPECT_EQ(o.count(), "1");
    EXPECT_EQ(o.store->undoStack().current(), one);
    EXPECT_EQ(o.store->undoStack().commitIds(), noIds);
    EXPECT_FALSE(o.db->commitExists(two));

    o.store->deleteCommit(one);
    EXPECT_EQ(o.store->state()->commitId(), CommitId::invalid());
    EXPECT_EQ(o.count(), "none");
    EXPECT_EQ(o.store->undoStack().current(), CommitId::invalid());
    EXPECT_TRUE(o.db->commitIds().empty());
    // The store goes on from nothing.
    const CommitId again = o.setCount(3);
    EXPECT_EQ(o.db->firstCommitId(), again);
}

// forward at the forward target does nothing at all; from an older commit it moves to the head
// and keeps the history.
TEST(CommitStoreDispatch, ForwardMovesOnlyWhenBehind) {
    Observed o;
    o.store->use(o.db);
    const CommitId one = o.setCount(1);
    const CommitId two = o.setCount(2);
    const auto state = o.store->state();
    const Ids history = o.store->undoStack().commitIds();
    o.recorder->take();
    o.store->forward();
    EXPECT_EQ(o.recorder->take(), Events{});
    EXPECT_EQ(o.store->state(), state);

    o.store->useCommit(one);
    EXPECT_EQ(o.recorder->take(), Events{});
    EXPECT_EQ(o.count(), "1");
    o.store->forward();
    EXPECT_EQ(o.recorder->take(), Events{"stateDidChange"});
    EXPECT_EQ(o.store->state()->commitId(), two);
    EXPECT_EQ(o.count(), "2");
    EXPECT_EQ(o.store->undoStack().commitIds(), history);
    EXPECT_EQ(o.db->commitIds().size(), 2u);
}

// With a single head reduceHeads does nothing; with two it merges them and moves there.
TEST(CommitStoreDispatch, ReduceHeadsMovesToTheMerge) {
    Observed o;
    o.store->use(o.db);
    const CommitId one = o.setCount(1);
    const CommitId two = o.setCount(2);
    o.recorder->take();
    o.store->reduceHeads();
    EXPECT_EQ(o.recorder->take(), Events{});
    EXPECT_EQ(o.store->state()->commitId(), two);

    const CommitId sibling = commitOn(*o.db, one, "sibling",
                                      [&](CommitMutableState& s) { s.set(o.model.count, o.model.itemKey(2), i32(5)); });
    const Ids history = o.store->undoStack().commitIds();
    o.store->reduceHeads();
    EXPECT_EQ(o.recorder->take(), Events{"stateDidChange"});
    const auto merge = o.current();
    EXPECT_EQ(merge->type(), typeOf(CommitType::Merge));
    EXPECT_EQ(CommitIdSet({merge->parentId(), merge->targetId()}), CommitIdSet({two, sibling}));
    EXPECT_EQ(merge->label().rfind("merge of ", 0), 0u) << merge->label();
    EXPECT_EQ(o.db->headCommitIds(), CommitIdSet{merge->commitId()});
    EXPECT_EQ(o.count(1) + " " + o.count(2), "2 5");
    EXPECT_EQ(o.store->undoStack().commitIds(), history);
}

// reset goes back to the first commit with the history started there, telling before and after.
TEST(CommitStoreDispatch, ResetGoesBackToTheFirstCommit) {
    for (const bool observed : {true, false}) {
        SCOPED_TRACE(observed ? "observed" : "unobserved");
        Observed o;
        if (!observed) o.store->setNotifier(nullptr);
        o.store->use(o.db);
        const CommitId one = o.setCount(1);
        o.setCount(2);
        o.store->undo();
        o.recorder->take();
        // The observer sees the commits before the reset and after it.
        std::vector<size_t> commitCounts;
        o.recorder->onEvent = [&](const std::string&) { commitCounts.push_back(o.db->commitIds().size()); };
        o.store->reset();
        EXPECT_EQ(o.recorder->take(),
                  observed ? (Events{"databaseWillReset", "databaseDidReset", "stateDidChange"}) : Events{});
        EXPECT_EQ(commitCounts, observed ? (std::vector<size_t>{3, 1, 1}) : std::vector<size_t>{});
        EXPECT_EQ(o.store->state()->commitId(), one);
        EXPECT_EQ(o.count(), "1");
        EXPECT_EQ(o.db->commitIds(), CommitIdSet{one});
        EXPECT_EQ(o.store->undoStack().current(), one);
        EXPECT_EQ(o.store->undoStack().commitIds(), noIds);
        o.setCount(3);
        EXPECT_EQ(o.count(), "3");
        EXPECT_EQ(o.store->undoStack().commitIds().second, 0u);
    }
}

// A store over a database with no commit resets to the initial state.
TEST(CommitStoreDispatch, ResetOfAnEmptyDatabase) {
    Observed o;
    o.store->use(o.db);
    o.recorder->take();
    o.store->reset();
    EXPECT_EQ(o.recorder->take(), (Events{"databaseWillReset", "databaseDidReset", "stateDidChange"}));
    EXPECT_EQ(o.store->state()->commitId(), CommitId::invalid());
    EXPECT_EQ(o.store->state()->definitions(), o.db->definitions());
    EXPECT_FALSE(o.store->canUndo());
}

// Extending the definitions keeps the current state with the former definitions: dispatches
// fail until the state is renewed.
TEST(CommitStoreDispatch, ExtendDefinitionsKeepsTheFormerState) {
    Observed o;
    o.store->use(o.db);
    const CommitId one = o.setCount(1);
    const auto state = o.store->state();
    const auto former = o.store->definitions();
    o.recorder->take();

    auto extra = Definitions::make();
    extra->createConcept(shelf(), "Bin", nullptr, "");
    EXPECT_EQ(o.store->extendDefinitions(extra).count(), 1u);
    EXPECT_EQ(o.recorder->take(), Events{"definitionsDidChange"});
    EXPECT_EQ(o.store->state(), state);
    EXPECT_EQ(state->definitions(), former);
    EXPECT_NE(o.store->definitions(), former);

    o.setCount(2);
    EXPECT_EQ(o.recorder->take(), Events{"dispatchError"});
    ASSERT_EQ(o.recorder->errors.size(), 1u);
    EXPECT_EQ(errorLine(o.recorder->errors[0]), definitionsMismatch);
    EXPECT_EQ(o.db->commitIds(), CommitIdSet{one});

    o.store->useCommit(one);
    EXPECT_EQ(o.store->state()->definitions(), o.store->definitions());
    o.setCount(2);
    EXPECT_EQ(o.recorder->take(), Events{"stateDidChange"});
    EXPECT_EQ(o.count(), "2");
}
