// The commit store around its database: a new store, the guards of every operation, opening
// and closing a database, the raw setters, the process-wide store and the notifications a
// caller sends through the store.

#include "commitstore/commit_store_support.h"

using namespace Oktra;
using namespace StateTest;
using namespace StoreTest;

namespace {

using Ids = std::pair<std::vector<CommitId>, std::optional<uint64_t>>;
const Ids noIds{{}, std::nullopt};

std::string noDatabase(const std::string& where) {
    return "Oktra.CommitStore:CommitStoreErrors:0:No database specified [Oktra::CommitStore::" + where + "].";
}
std::string noState(const std::string& where) {
    return "Oktra.CommitStore:CommitStoreErrors:1:No state specified [Oktra::CommitStore::" + where + "].";
}

struct Guarded {
    std::string name;
    std::function<void(CommitStore&, const Model&)> call;
    // The where text of the state guard, empty when the operation needs no state.
    std::string stateWhere;
};

// Every operation with a guard; a dispatch reaches its state through mutableState.
std::vector<Guarded> guardedOperations() {
    const CommitId some = CommitId::parse(std::string(39, '0') + "1");
    return {
        {"checkDatabase", [](CommitStore& s, const Model&) { s.checkDatabase(); }, ""},
        {"definitions", [](CommitStore& s, const Model&) { s.definitions(); }, ""},
        {"attachmentGetting", [](CommitStore& s, const Model&) { s.attachmentGetting(); }, "attachmentGetting"},
        {"mutableState", [](CommitStore& s, const Model&) { s.mutableState(); }, "mutableState"},
        {"useCommit", [=](CommitStore& s, const Model&) { s.useCommit(some); }, ""},
        {"commitMutations",
         [](CommitStore& s, const Model& m) {
             s.commitMutations("m", CommitMutableState::make(CommitState::makeInitial(m.definitions)));
         },
         "commitMutations"},
        {"dispatchSet", [](CommitStore& s, const Model& m) { s.dispatchSet("d", m.count, m.itemKey(1), i32(1)); },
         "mutableState"},
        {"dispatchDiff",
         [](CommitStore& s, const Model& m) { s.dispatchDiff("d", m.count, m.itemKey(1), i32(1), true); },
         "mutableState"},
        {"dispatchUpdate",
         [](CommitStore& s, const Model& m) { s.dispatchUpdate("d", m.doc, m.itemKey(1), field("n"), i32(1)); },
         "mutableState"},
        {"dispatchEnableCommit", [=](CommitStore& s, const Model&) { s.dispatchEnableCommit(some, false); },
         "dispatchEnableCommit"},
        {"enableCommit", [=](CommitStore& s, const Model&) { s.enableCommit(some); }, "enableCommit"},
        {"disableCommit", [=](CommitStore& s, const Model&) { s.disableCommit(some); }, "disableCommit"},
        {"mergeCommit", [=](CommitStore& s, const Model&) { s.mergeCommit(some); }, "mergeCommit"},
        {"deleteCommit", [=](CommitStore& s, const Model&) { s.deleteCommit(some); }, ""},
        {"forward", [](CommitStore& s, const Model&) { s.forward(); }, "forward"},
        {"reduceHeads", [](CommitStore& s, const Model&) { s.reduceHeads(); }, ""},
        {"reset", [](CommitStore& s, const Model&) { s.reset(); }, ""},
        {"extendDefinitions", [](CommitStore& s, const Model& m) { s.extendDefinitions(m.definitions); }, ""},
    };
}

}  // namespace

TEST(CommitStore, NewStoreHasNothing) {
    const auto store = CommitStore::make();
    EXPECT_EQ(store->undoStack().commitIds(), noIds);
    EXPECT_EQ(store->undoStack().current(), CommitId::invalid());
    EXPECT_EQ(store->state(), nullptr);
    EXPECT_EQ(store->database(), nullptr);
    EXPECT_EQ(store->notifier(), nullptr);
    EXPECT_FALSE(store->hasDatabase());
    EXPECT_FALSE(store->hasState());
    EXPECT_FALSE(store->canUndo());
    EXPECT_FALSE(store->canRedo());
    // Nothing to undo or redo: nothing happens, nothing is raised, though no database is there.
    store->undo();
    store->redo();
    EXPECT_EQ(store->undoStack().commitIds(), noIds);
    EXPECT_EQ(raisedLine([&] { store->resetUndoRedo(); }), noState("resetUndoRedo"));
}

TEST(CommitStore, InstanceIsOneStoreForTheProcess) {
    const auto first = CommitStore::instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(CommitStore::instance(), first);
    EXPECT_NE(CommitStore::make(), first);
    EXPECT_NE(CommitStore::make(), CommitStore::make());
}

// The database guard comes first; the state guard names the operation, but for the dispatches
// that reach the state through mutableState. Nothing is committed and nobody is told.
TEST(CommitStore, GuardsNameTheOperation) {
    for (const auto& operation : guardedOperations()) {
        SCOPED_TRACE(operation.name);
        Observed o;
        EXPECT_EQ(raisedLine([&] { operation.call(*o.store, o.model); }), noDatabase(operation.name));
        EXPECT_EQ(o.recorder->take(), Events{});

        if (operation.stateWhere.empty()) continue;
        // Without a notifier even the dispatches raise to the caller.
        o.store->setNotifier(nullptr);
        o.store->setDatabase(o.db);
        EXPECT_EQ(raisedLine([&] { operation.call(*o.store, o.model); }), noState(operation.stateWhere));
        EXPECT_TRUE(o.db->commitIds().empty());
        EXPECT_EQ(o.recorder->take(), Events{});
    }
}

// With a notifier the dispatches do not raise once the database guard passed: the state guard
// reaches dispatchError instead. dispatchEnableCommit guards its state before, and raises.
TEST(CommitStore, DispatchWithoutStateTellsTheNotifier) {
    Observed o;
    o.store->setDatabase(o.db);
    o.store->dispatchSet("d", o.model.count, o.model.itemKey(1), i32(1));
    o.store->dispatchDiff("d", o.model.count, o.model.itemKey(1), i32(1), false);
    o.store->dispatchUpdate("d", o.model.doc, o.model.itemKey(1), field("n"), i32(1));
    EXPECT_EQ(o.recorder->take(), (Events{"dispatchError", "dispatchError", "dispatchError"}));
    for (const auto& error : o.recorder->errors) EXPECT_EQ(errorLine(error), noState("mutableState"));
    EXPECT_EQ(raisedLine([&] { o.store->dispatchEnableCommit(CommitId::invalid(), true); }),
              noState("dispatchEnableCommit"));
    EXPECT_EQ(o.recorder->take(), Events{});
    EXPECT_TRUE(o.db->commitIds().empty());
}

TEST(CommitStore, UseOfAnEmptyDatabase) {
    Observed o;
    o.store->use(o.db);
    EXPECT_EQ(o.recorder->take(), Events{"databaseDidOpen"});
    ASSERT_NE(o.store->state(), nullptr);
    EXPECT_EQ(o.store->state()->commitId(), CommitId::invalid());
    EXPECT_EQ(o.store->database(), o.db);
    EXPECT_EQ(o.store->checkDatabase(), o.db);
    EXPECT_EQ(o.store->definitions(), o.db->definitions());
    EXPECT_EQ(o.store->state()->definitions(), o.db->definitions());
    EXPECT_EQ(o.store->attachmentGetting(), o.store->state());
    EXPECT_FALSE(o.store->canUndo());
    EXPECT_EQ(o.store->undoStack().commitIds(), noIds);

    // The first dispatch makes the first commit, and can be undone back to nothing.
    const CommitId first = o.setCount(1);
    EXPECT_EQ(o.db->firstCommitId(), first);
    EXPECT_FALSE(o.current()->parentId().isValid());
    o.store->undo();
    EXPECT_EQ(o.count(), "none");
}

TEST(CommitStore, UseOfADatabaseWithCommits) {
    Observed o;
    const CommitId first = commitOn(*o.db, CommitId(), "first",
                                    [&](CommitMutableState& s) { s.set(o.model.count, o.model.itemKey(1), i32(1)); });
    const CommitId last = commitOn(*o.db, first, "last",
                                   [&](CommitMutableState& s) { s.set(o.model.count, o.model.itemKey(1), i32(2)); });
    o.store->use(o.db);
    EXPECT_EQ(o.recorder->take(), (Events{"databaseDidOpen", "stateDidChange"}));
    EXPECT_EQ(o.store->state()->commitId(), last);
    EXPECT_EQ(o.count(), "2");
    EXPECT_EQ(o.store->undoStack().current(), last);
    EXPECT_EQ(o.store->undoStack().commitIds(), noIds);
    EXPECT_FALSE(o.store->canUndo());
    EXPECT_FALSE(o.store->canRedo());
}

// Opening another database forgets the history made on the one before.
TEST(CommitStore, UseReplacesTheHistory) {
    Observed o;
    o.store->use(o.db);
    o.setCount(1);
    o.setCount(2);
    o.store->undo();
    ASSERT_TRUE(o.store->canRedo());

    auto other = memoryDatabase(o.model);
    const CommitId only = commitOn(*other, CommitId(), "only",
                                   [&](CommitMutableState& s) { s.set(o.model.count, o.model.itemKey(1), i32(9)); });
    o.recorder->take();
    o.store->use(other);
    EXPECT_EQ(o.recorder->take(), (Events{"databaseDidOpen", "stateDidChange"}));
    EXPECT_EQ(o.store->database(), other);
    EXPECT_EQ(o.count(), "9");
    EXPECT_EQ(o.store->undoStack().current(), only);
    EXPECT_FALSE(o.store->canUndo());
    EXPECT_FALSE(o.store->canRedo());
}

TEST(CommitStore, CloseDropsDatabaseStateAndHistory) {
    Observed o;
    o.store->use(o.db);
    o.setCount(1);
    o.setCount(2);
    o.recorder->take();
    o.store->close();
    EXPECT_EQ(o.recorder->take(), Events{"databaseDidClose"});
    EXPECT_FALSE(o.store->hasDatabase());
    EXPECT_FALSE(o.store->hasState());
    EXPECT_EQ(o.store->undoStack().commitIds(), noIds);
    EXPECT_EQ(o.store->undoStack().current(), CommitId::invalid());
    EXPECT_FALSE(o.store->canUndo());
    // The database itself stays open for others.
    EXPECT_FALSE(o.db->isClosed());
    EXPECT_EQ(raisedLine([&] { o.setCount(3); }), noDatabase("dispatchSet"));
}

// The setters replace their field only: no notification, the history as it was.
TEST(CommitStore, SettersReplaceTheFieldOnly) {
    Observed o;
    o.store->use(o.db);
    const CommitId one = o.setCount(1);
    o.setCount(2);
    o.recorder->take();
    const Ids before = o.store->undoStack().commitIds();

    const auto older = o.db->state(one);
    o.store->setState(older);
    auto other = memoryDatabase(o.model);
    o.store->setDatabase(other);
    auto quiet = std::make_shared<Recorder>();
    o.store->setNotifier(quiet);
    EXPECT_EQ(o.store->state(), older);
    EXPECT_EQ(o.store->database(), other);
    EXPECT_EQ(o.store->notifier(), quiet);
    EXPECT_EQ(o.store->undoStack().commitIds(), before);
    EXPECT_TRUE(o.store->canUndo());
    EXPECT_EQ(o.recorder->take(), Events{});
    EXPECT_EQ(quiet->take(), Events{});
    EXPECT_EQ(o.count(), "1");
}

// Each pass-through sends the notification of its name; the two about opening and closing clear
// the undo stack first. Without a notifier they send nothing and raise nothing.
TEST(CommitStore, NotificationPassThroughs) {
    struct Case {
        std::function<void(CommitStore&)> notify;
        std::string event;
        bool clearsHistory;
    };
    const std::vector<Case> cases = {
        {[](CommitStore& s) { s.notifyDatabaseDidOpen(); }, "databaseDidOpen", true},
        {[](CommitStore& s) { s.notifyDatabaseDidClose(); }, "databaseDidClose", true},
        {[](CommitStore& s) { s.notifyStateDidChange(); }, "stateDidChange", false},
        {[](CommitStore& s) { s.notifyDefinitionsDidChange(); }, "definitionsDidChange", false},
        {[](CommitStore& s) { s.notifyStopLive(); }, "stopLive", false},
        {[](CommitStore& s) { s.notifyResetDatabase(); }, "resetDatabase", false},
        {[](CommitStore& s) { s.notifyDatabaseWillReset(); }, "databaseWillReset", false},
        {[](CommitStore& s) { s.notifyDatabaseDidReset(); }, "databaseDidReset", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.event);
        Observed o;
        o.store->use(o.db);
        o.setCount(1);
        o.recorder->take();
        c.notify(*o.store);
        EXPECT_EQ(o.recorder->take(), Events{c.event});
        EXPECT_EQ(o.store->canUndo(), !c.clearsHistory);
        EXPECT_TRUE(o.store->hasState());

        o.store->setNotifier(nullptr);
        c.notify(*o.store);
        EXPECT_EQ(o.recorder->take(), Events{});
    }

    Observed o;
    const Error error(Components::CommitStore, "Elsewhere", 7, "told by hand");
    o.store->notifyDispatchError(error);
    EXPECT_EQ(o.recorder->take(), Events{"dispatchError"});
    ASSERT_EQ(o.recorder->errors.size(), 1u);
    EXPECT_EQ(errorLine(o.recorder->errors[0]), "Oktra.CommitStore:Elsewhere:7:told by hand");
}

// With something to undo or redo, undo and redo guard database and state before they touch the
// history.
TEST(CommitStore, UndoAndRedoGuardBeforeMoving) {
    Observed o;
    o.store->use(o.db);
    o.setCount(1);
    o.setCount(2);
    o.store->undo();
    const Ids history = o.store->undoStack().commitIds();
    const auto state = o.store->state();
    o.recorder->take();

    o.store->setDatabase(nullptr);
    EXPECT_EQ(raisedLine([&] { o.store->undo(); }), noDatabase("undo"));
    EXPECT_EQ(raisedLine([&] { o.store->redo(); }), noDatabase("redo"));
    o.store->setDatabase(o.db);
    o.store->setState(nullptr);
    EXPECT_EQ(raisedLine([&] { o.store->undo(); }), noState("undo"));
    EXPECT_EQ(raisedLine([&] { o.store->redo(); }), noState("redo"));
    EXPECT_EQ(o.store->undoStack().commitIds(), history);
    EXPECT_EQ(o.recorder->take(), Events{});
    EXPECT_EQ(o.db->commitIds().size(), 3u);

    o.store->setState(state);
    o.store->redo();
    EXPECT_EQ(o.count(), "2");
}

// resetUndoRedo starts the history at the current commit; clearUndoRedo forgets it down to the
// invalid base. Neither tells anyone.
TEST(CommitStore, HistoryResetAndCleared) {
    Observed o;
    o.store->use(o.db);
    o.setCount(1);
    const CommitId two = o.setCount(2);
    o.recorder->take();
    o.store->resetUndoRedo();
    EXPECT_EQ(o.store->undoStack().commitIds(), noIds);
    EXPECT_EQ(o.store->undoStack().current(), two);
    EXPECT_FALSE(o.store->canUndo());

    const CommitId three = o.setCount(3);
    EXPECT_EQ(o.store->undoStack().commitIds(), (Ids{{three}, 0}));
    o.store->undo();
    EXPECT_EQ(o.count(), "2");
    EXPECT_FALSE(o.store->canUndo());

    o.store->clearUndoRedo();
    EXPECT_EQ(o.store->undoStack().commitIds(), noIds);
    EXPECT_EQ(o.store->undoStack().current(), CommitId::invalid());
    EXPECT_FALSE(o.store->canRedo());
    EXPECT_EQ(o.recorder->take(), (Events{"stateDidChange", "stateDidChange"}));
}
