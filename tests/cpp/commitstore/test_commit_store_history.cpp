// A long use of one store: dispatches of sets, updates, diffs and xarray inserts and removals
// over several documents, with undo and redo between them, checked after every step against a
// reference kept here (a snapshot of the documents for each entry of the history and the
// position among them). Reopening the file shows the same documents.

#include "commitstore/commit_store_support.h"

#include <random>
#include <thread>

#include "Oktra_Clock.h"

using namespace Oktra;
using namespace StateTest;
using namespace StoreTest;

namespace {

// What the run changes in a Doc: its number and the visible elements of its xarray.
struct RefDoc {
    int32_t n = 0;
    std::vector<std::pair<UUId, int32_t>> x;
};

struct Snapshot {
    std::map<uint32_t, RefDoc> docs;     // by item
    std::map<uint32_t, int32_t> counts;  // by item
};

std::string describe(const RefDoc& doc) {
    std::string text = "n=" + std::to_string(doc.n) + " x=[";
    for (const auto& [position, value] : doc.x)
        text += position.representation().substr(0, 8) + ":" + std::to_string(value) + " ";
    return text + "]";
}

class Session {
public:
    static constexpr uint32_t docItems[] = {1, 2, 3};
    static constexpr uint32_t countItems[] = {1, 4};

    Session(uint32_t seed, const std::filesystem::path& path) : rng_(seed) {
        db = CommitDatabase::create(path, "store history");
        db->extendDefinitions(model.definitions);
        store->setNotifier(recorder);
        store->use(db);
        recorder->take();
    }

    Model model;
    std::shared_ptr<CommitDatabase> db;
    std::shared_ptr<CommitStore> store = CommitStore::make();
    std::shared_ptr<Recorder> recorder = std::make_shared<Recorder>();
    std::vector<Snapshot> history{Snapshot{}};
    size_t position = 0;
    int dispatches = 0;

    // One step: a dispatch, or now and then an undo or a redo. Returns what it did, and the
    // notifications it expects in `expected`.
    std::string step(Events& expected) {
        const uint32_t roll = below(100);
        if (roll < 15) {
            store->undo();
            expected = position == 0 ? Events{} : Events{"stateDidChange"};
            if (position == 0) return "undo at the base";
            --position;
            return "undo";
        }
        if (roll < 25) {
            store->redo();
            const bool atEnd = position + 1 == history.size();
            expected = atEnd ? Events{} : Events{"stateDidChange"};
            if (atEnd) return "redo at the end";
            ++position;
            return "redo";
        }
        return dispatchOne(expected);
    }

    std::string dispatchOne(Events& expected) {
        expected = {"stateDidChange"};
        Snapshot next = history[position];
        const std::string what = dispatch(next);
        history.resize(position + 1);
        history.push_back(std::move(next));
        ++position;
        ++dispatches;
        return what;
    }

    CommitHeaderPtr current() const { return db->commitHeader(store->state()->commitId()); }

    // Empty when the getting holds exactly the reference's documents at the position.
    std::string mismatch(const AttachmentGetting& getting) const {
        const Snapshot& expected = history[position];
        std::string text;
        for (const uint32_t item : docItems) {
            const auto found = expected.docs.find(item);
            const auto got = getting.get(model.doc, key(item));
            const std::string want = found == expected.docs.end() ? "none" : describe(found->second);
            const std::string have = got->isNil() ? "none" : describe(refOf(got->unwrap()));
            if (want != have) text += "doc " + std::to_string(item) + ": want " + want + ", got " + have + "\n";
        }
        for (const uint32_t item : countItems) {
            const auto found = expected.counts.find(item);
            const std::string want = found == expected.counts.end() ? "none" : std::to_string(found->second);
            const std::string have = documentText(getting, model.count, key(item));
            if (want != have) text += "count " + std::to_string(item) + ": want " + want + ", got " + have + "\n";
        }
        return text;
    }

private:
    std::shared_ptr<ValueKey> key(uint32_t item) const { return model.itemKey(item, item == 3); }

    static RefDoc refOf(const std::shared_ptr<Value>& value) {
        const auto structure = ValueStructure::cast(value);
        RefDoc doc;
        doc.n = ValueInt32::cast(structure->at("n"))->value();
        for (const auto& [position, element] : ValueXArray::cast(structure->at("x"))->items())
            doc.x.emplace_back(position, ValueInt32::cast(element)->value());
        return doc;
    }

    uint32_t below(uint32_t bound) { return std::uniform_int_distribution<uint32_t>(0, bound - 1)(rng_); }
    int32_t small() { return static_cast<int32_t>(below(1000)); }
    UUId freshPosition() {
        UUId::Bytes bytes;
        for (auto& byte : bytes) byte = static_cast<uint8_t>(below(256));
        bytes[0] |= 1;
        return UUId::fromBytes(bytes);
    }
    std::string label(const std::string& what) { return what + " #" + std::to_string(dispatches); }

    // Dispatches one mutation and applies it to `next`; returns what it did.
    std::string dispatch(Snapshot& next) {
        uint32_t kind = below(6);
        const uint32_t item = docItems[below(3)];
        auto found = next.docs.find(item);
        if (kind == 4) {
            const uint32_t counted = countItems[below(2)];
            const int32_t n = small();
            store->dispatchSet(label("count"), model.count, key(counted), i32(n));
            next.counts[counted] = n;
            return "count " + std::to_string(counted) + " = " + std::to_string(n);
        }
        // The operations on a document need one; those on an element need an element.
        if (found == next.docs.end()) kind = 0;
        if (kind == 3 && found->second.x.empty()) kind = 2;

        switch (kind) {
            case 0: {
                RefDoc doc{small(), {}};
                auto value = model.docOf(doc.n);
                auto x = ValueXArray::cast(value->at("x"));
                for (uint32_t i = below(3); i > 0; --i) {
                    doc.x.emplace_back(freshPosition(), small());
                    x->insert(ValueXArray::endMarker(), i32(doc.x.back().second), doc.x.back().first);
                }
                store->dispatchSet(label("set"), model.doc, key(item), value);
                next.docs[item] = doc;
                return "set doc " + std::to_string(item) + " " + describe(doc);
            }
            case 1: {
                const int32_t n = small();
                store->dispatchUpdate(label("update"), model.doc, key(item), field("n"), i32(n));
                found->second.n = n;
                return "update doc " + std::to_string(item) + " n = " + std::to_string(n);
            }
            case 2: {
                auto& x = found->second.x;
                const size_t at = below(static_cast<uint32_t>(x.size() + 1));
                const UUId before = at == x.size() ? ValueXArray::endMarker() : x[at].first;
                const UUId position = freshPosition();
                const int32_t value = small();
                auto mutable_ = store->mutableState();
                mutable_->insertInXArray(model.doc, key(item), field("x"), before, position, i32(value));
                store->commitMutations(label("insert"), mutable_);
                x.insert(x.begin() + static_cast<long>(at), {position, value});
                return "insert in doc " + std::to_string(item) + " at " + std::to_string(at);
            }
            case 3: {
                auto& x = found->second.x;
                const size_t at = below(static_cast<uint32_t>(x.size()));
                auto mutable_ = store->mutableState();
                mutable_->removeInXArray(model.doc, key(item), field("x"), x[at].first);
                store->commitMutations(label("remove"), mutable_);
                x.erase(x.begin() + static_cast<long>(at));
                return "remove in doc " + std::to_string(item) + " at " + std::to_string(at);
            }
            default: {
                const int32_t n = small();
                auto target = Value::copy(store->state()->get(model.doc, key(item))->unwrap());
                ValueStructure::cast(target)->set("n", i32(n));
                const bool recursive = below(2) == 0;
                store->dispatchDiff(label("diff"), model.doc, key(item), target, recursive);
                found->second.n = n;
                return "diff doc " + std::to_string(item) + " n = " + std::to_string(n) +
                       (recursive ? " recursive" : "");
            }
        }
    }

    std::mt19937 rng_;
};

std::string errorsOf(const Recorder& recorder) {
    std::string text;
    for (const auto& error : recorder.errors) text += errorLine(error) + "\n";
    return text;
}

}  // namespace

TEST(CommitStoreHistory, DispatchesUndoAndRedoFollowTheReference) {
    TempDir dir;
    const auto path = dir / "history.oktra";
    Session run(20261212, path);
    for (int i = 0; run.dispatches < 200; ++i) {
        Events expected;
        const std::string what = run.step(expected);
        const std::string context = "step " + std::to_string(i) + ": " + what;
        ASSERT_EQ(run.recorder->take(), expected) << context << "\n" << errorsOf(*run.recorder);
        ASSERT_EQ(run.mismatch(*run.store->state()), "") << context;
        const auto ids = run.store->undoStack().commitIds();
        ASSERT_EQ(ids.first.size(), run.history.size() - 1) << context;
        ASSERT_EQ(ids.second, run.position == 0 ? std::nullopt : std::optional<uint64_t>(run.position - 1)) << context;
    }
    // Reopening goes to the latest commit by timestamp, in whole milliseconds: the final
    // dispatch comes in a millisecond of its own, whatever breaks ties between commits.
    const double previous = run.current()->timestamp();
    while (currentTimestamp() <= previous) std::this_thread::yield();
    Events expected;
    run.dispatchOne(expected);
    ASSERT_EQ(run.recorder->take(), expected) << errorsOf(*run.recorder);
    ASSERT_EQ(run.mismatch(*run.store->state()), "");
    ASSERT_GT(run.current()->timestamp(), previous);

    const CommitId last = run.store->state()->commitId();
    // A state evaluated afresh from the database agrees with the one the store moved to.
    EXPECT_EQ(run.mismatch(*run.db->state(last)), "");

    run.store->close();
    run.db->close();
    auto reopened = CommitDatabase::open(path, false);
    auto store = CommitStore::make();
    auto recorder = std::make_shared<Recorder>();
    store->setNotifier(recorder);
    store->use(reopened);
    EXPECT_EQ(recorder->take(), (Events{"databaseDidOpen", "stateDidChange"}));
    EXPECT_EQ(store->state()->commitId(), last);
    EXPECT_EQ(run.mismatch(*store->state()), "");
    EXPECT_FALSE(store->canUndo());
}

// Undo and redo over a long history: each step's state is made from the previous one's
// evaluation, and answers as the walks themselves do, at every kind of step (an undo, a redo, a
// further undo, a dispatch that drops the redo entries, the disable of an old commit and its
// undo, an old commit disabled twice). With `readEachStep` the state is read after every step, as
// an application that shows its data does, so that each step starts from the documents, key
// sets and checkpoints the reads before it kept; every 25th step is compared too. Now and then
// a dispatch inserts in an xarray before the position the previous insert made, so that the
// positions of disabled actions place the later ones (the old commit disabled is such a one).
namespace {

void undoAndRedoAnswerAsAWholeWalk(bool readEachStep) {
    const int held = 1024;
    const int total = held + 300;
    Model model;
    auto db = memoryDatabase(model);
    auto store = CommitStore::make();
    store->use(db);
    store->dispatchSet("first", model.doc, model.itemKey(1), model.docOf(0));
    std::vector<CommitId> inserted;
    UUId before = ValueXArray::endMarker();
    for (int i = 1; i <= total; ++i) {
        const auto item = model.itemKey(static_cast<uint32_t>(2 + i % 5));
        if (i % 200 == 0) {
            store->dispatchUpdate("n", model.doc, model.itemKey(1), field("n"), i32(i));
        } else if (i % 7 == 0) {
            auto state = store->mutableState();
            const UUId position = UUId::create();
            state->insertInXArray(model.doc, model.itemKey(1), field("x"), before, position, i32(i));
            store->commitMutations("insert", state);
            before = position;
            inserted.push_back(store->state()->commitId());
        } else {
            store->dispatchSet("count", model.count, item, i32(i));
        }
    }
    const auto idsOf = [](const CommitState& s) {
        std::vector<std::pair<CommitId, bool>> list;
        for (const auto& action : s.evalActions()) list.emplace_back(action->header()->commitId(), action->enabled());
        return list;
    };
    const std::pair<std::shared_ptr<const Attachment>, std::shared_ptr<ValueKey>> read[] = {
        {model.doc, model.itemKey(1)}, {model.count, model.itemKey(2)}, {model.count, model.itemKey(6)}};
    const auto check = [&](const std::string& when) {
        SCOPED_TRACE(when);
        const auto& state = *store->state();
        // The walks themselves, replayed without a cache.
        const auto fresh = CommitDatabase::make(db->databasing());
        const auto reference =
            CommitState::make(state.commitId(), fresh->definitions(),
                              fresh->evalActions(state.commitId(), fresh->joinEdges(state.commitId())));
        EXPECT_EQ(idsOf(state), idsOf(*reference));
        EXPECT_EQ(idsOf(state), idsOf(*fresh->state(state.commitId())));
        for (const auto& [attachment, key] : read) {
            EXPECT_EQ(documentText(state, attachment, key), documentText(*reference, attachment, key));
            EXPECT_EQ(state.has(attachment, key), reference->has(attachment, key));
        }
        EXPECT_EQ(state.keys(model.count)->representation(), reference->keys(model.count)->representation());
    };
    int stepped = 0;
    const auto afterStep = [&](const std::string& what) {
        if (!readEachStep) return;
        const auto& state = *store->state();
        for (const auto& [attachment, key] : read) {
            documentText(state, attachment, key);
            state.has(attachment, key);
        }
        state.keys(model.count);
        if (++stepped % 25 == 0) check(what + ", step " + std::to_string(stepped));
    };
    const auto steps = [&](void (CommitStore::*step)(), int count) {
        for (int i = 0; i < count; ++i) {
            (store.get()->*step)();
            afterStep(step == &CommitStore::undo ? "undo" : "redo");
        }
    };

    afterStep("the last dispatch");
    steps(&CommitStore::undo, 1);
    check("one undo");
    steps(&CommitStore::undo, 9);
    check("ten undos");
    steps(&CommitStore::redo, 5);
    check("five redos");
    steps(&CommitStore::undo, 3);
    check("three further undos");
    store->dispatchSet("again", model.count, model.itemKey(2), i32(-1));
    afterStep("a dispatch");
    check("a dispatch dropping the redo entries");
    store->dispatchEnableCommit(inserted[inserted.size() / 2], false);
    afterStep("a disable");
    check("an old commit disabled");
    steps(&CommitStore::undo, 1);
    check("its disable undone");
    steps(&CommitStore::redo, 1);
    check("its disable redone");
    store->dispatchEnableCommit(inserted[inserted.size() / 2], false);
    afterStep("a second disable");
    steps(&CommitStore::undo, 1);
    check("an old commit disabled twice, once undone");
    for (const int count : {held - 20, 30, 300}) {
        steps(&CommitStore::undo, count);
        check("undone " + std::to_string(count) + " more");
    }
    for (const int count : {1, held, 400}) {
        steps(&CommitStore::redo, count);
        check("redone " + std::to_string(count) + " more");
    }
    store->dispatchSet("last", model.count, model.itemKey(3), i32(-3));
    afterStep("a dispatch");
    check("a dispatch after the redos");
}

}  // namespace

TEST(CommitStoreHistory, UndoAndRedoAnswerAsAWholeWalkDoes) {
    undoAndRedoAnswerAsAWholeWalk(false);
}

TEST(CommitStoreHistory, UndoAndRedoReadAfterEachStepAnswerAsAWholeWalkDoes) {
    undoAndRedoAnswerAsAWholeWalk(true);
}
