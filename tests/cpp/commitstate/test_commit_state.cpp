// CommitState: the documents at one commit, their checks, the document cache and its counters,
// keys and presence; the persistent action lists and the bounded caches the states of one
// database share.

#include "commitstate/commit_state_support.h"

#include "Oktra_CommitEvalActions.h"
#include "Oktra_CommitEvaluationCache.h"

using namespace Oktra;
using namespace StateTest;

namespace {

const std::string stateComponent = "Oktra.CommitState";

// An attachment no database of these tests knows.
std::shared_ptr<const Attachment> strayAttachment() {
    static const auto definitions = [] {
        auto registry = Definitions::make();
        const auto item = registry->createConcept(shelf(), "Item", nullptr, "");
        registry->createAttachment(shelf(), "stray", item, TypeInt32::instance(), "");
        return registry;
    }();
    return definitions->attachments().front();
}

}  // namespace

// has, get and trace check, in order: a null key, the attachment's registration, the key's
// type, the instance id. A refused get is not counted.
TEST(CommitState, RequestsAreCheckedBeforeTheyAreCounted) {
    Model model;
    auto db = memoryDatabase(model);
    const CommitId id = commitOn(*db, CommitId(), "first",
                                 [&](CommitMutableState& s) { s.set(model.count, model.itemKey(1), i32(1)); });
    const auto state = db->state(id);
    const auto stray = strayAttachment();
    const auto nilInstance = ValueKey::make(model.count->typeKey(), model.item, UUId());
    const auto nilTag = ValueKey::make(model.label->typeKey(), model.tag, UUId());
    struct Case {
        const char* what;
        std::shared_ptr<const Attachment> attachment;
        std::shared_ptr<ValueKey> key;
        std::string domain;
        int64_t code;
        std::string message;  // before " [where]."
    };
    const std::vector<Case> cases = {
        {"a null key", model.count, nullptr, "ContainerErrors", 0, "Unexpected null value"},
        {"an unregistered attachment", stray, model.itemKey(1), "TypeErrors", 85,
         "unregistered attachment " + stray->runtimeId().bracedRepresentation()},
        {"a key of another concept", model.count, model.tagKey(1), "TypeErrors", 110,
         "expected key<Shelf::Item>, got key<Shelf::Tag>"},
        {"a nil instance id", model.count, nilInstance, "KeyErrors", 10, "the instanceId of the key is invalid"},
        {"the key's type before its instance", model.count, nilTag, "TypeErrors", 110,
         "expected key<Shelf::Item>, got key<Shelf::Tag>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_STATE_ERROR(state->get(c.attachment, c.key), stateComponent, c.domain, c.code,
                           c.message + " [Oktra::CommitState::get].");
        EXPECT_STATE_ERROR(state->has(c.attachment, c.key), stateComponent, c.domain, c.code,
                           c.message + " [Oktra::CommitState::has].");
    }
    EXPECT_EQ(state->cacheRequests(), 0u);
    EXPECT_EQ(state->cacheHitRate(), 0.0f);
    EXPECT_STATE_ERROR(
        state->keys(stray), stateComponent, "TypeErrors", 85,
        "unregistered attachment " + stray->runtimeId().bracedRepresentation() + " [Oktra::CommitState::keys].");
}

// Documents replayed across commits: the newest enabled Document_Set starts them, everything
// recorded after it is replayed in order; a disabled commit keeps only its xarray inserts.
TEST(CommitState, DocumentsReplayFromTheNewestEnabledSet) {
    Model model;
    auto db = memoryDatabase(model);
    const auto k = model.itemKey(1);
    const UUId early = instance(501), late = instance(502);
    const CommitId a =
        commitOn(*db, CommitId(), "A", [&](CommitMutableState& s) { s.set(model.doc, k, model.docOf(1, {1})); });
    const CommitId between = commitOn(
        *db, a, "between", [&](CommitMutableState& s) { s.unionInSet(model.doc, k, field("s"), model.intSet({2})); });
    const CommitId b = commitOn(*db, between, "B", [&](CommitMutableState& s) {
        s.set(model.doc, k, model.docOf(10, {10}));
        s.insertInXArray(model.doc, k, field("x"), ValueXArray::endMarker(), early, i32(7));
    });
    const CommitId after = commitOn(*db, b, "after", [&](CommitMutableState& s) {
        s.update(model.doc, k, field("n"), i32(11));
        s.insertInXArray(model.doc, k, field("x"), early, late, i32(8));
    });
    const CommitId offB = db->disableCommit("off B", after, b);
    const CommitId offA = db->disableCommit("off A", offB, a);

    struct Case {
        const char* what;
        CommitId at;
        std::string n, s, x;
    };
    const std::vector<Case> cases = {
        {"set, then updated", between, "1", "{1, 2}", "[]"},
        {"set again: what came between is gone", after, "11", "{10}", "[8, 7]"},
        {"the second set disabled: the first holds, later opcodes replay", offB, "11", "{1, 2}", "[8]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto document = db->state(c.at)->get(model.doc, k)->unwrap();
        const auto doc = ValueStructure::cast(document);
        EXPECT_EQ(doc->at("n")->representation(), c.n);
        EXPECT_EQ(doc->at("s")->representation(), c.s);
        EXPECT_EQ(doc->at("x")->representation(), c.x);
    }
    // The disabled insert left its position, disabled, so that the later insert found its place.
    const auto x = ValueXArray::cast(ValueStructure::cast(db->state(offB)->get(model.doc, k)->unwrap())->at("x"));
    EXPECT_TRUE(x->isDisabled(early));
    EXPECT_FALSE(x->isDisabled(late));

    // Only disabled commits set it: no document, no key.
    const auto none = db->state(offA);
    EXPECT_FALSE(none->has(model.doc, k));
    EXPECT_TRUE(none->get(model.doc, k)->isNil());
    EXPECT_EQ(none->keys(model.doc)->size(), 0u);
}

TEST(CommitState, TheCacheHandsOutCopiesAndCountsHits) {
    Model model;
    auto db = memoryDatabase(model);
    const auto k = model.itemKey(1);
    const CommitId id =
        commitOn(*db, CommitId(), "A", [&](CommitMutableState& s) { s.set(model.doc, k, model.docOf(1, {1})); });
    const auto state = db->state(id);
    EXPECT_EQ(state->cacheHitRate(), 0.0f);
    const auto first = state->get(model.doc, k);
    ValueStructure::cast(first->unwrap())->set("n", i32(99));
    EXPECT_EQ(documentText(*state, model.doc, k), model.docOf(1, {1})->representation());
    // Another state of the same commit sees the stored document, also after a document that
    // evaluate handed out was changed.
    EXPECT_EQ(documentText(*db->state(id), model.doc, k), model.docOf(1, {1})->representation());
    const ValueOpcodeKey documentKey(model.doc->runtimeId(), k->instanceId(), model.item->runtimeId());
    auto document = db->state(id)->evaluate(documentKey);
    ValueStructure::cast(document)->set("n", i32(98));
    EXPECT_EQ(documentText(*db->state(id), model.doc, k), model.docOf(1, {1})->representation());
    EXPECT_EQ(state->cacheRequests(), 2u);
    EXPECT_EQ(state->cacheHits(), 1u);

    // A missing document is cached too.
    EXPECT_TRUE(state->get(model.doc, model.itemKey(2))->isNil());
    EXPECT_TRUE(state->get(model.doc, model.itemKey(2))->isNil());
    EXPECT_EQ(state->cacheRequests(), 4u);
    EXPECT_EQ(state->cacheHits(), 2u);
    EXPECT_EQ(state->cacheHitRate(), 0.5f);
}

// Keys come from the enabled Document_Sets, with the concept each key was set with.
TEST(CommitState, KeysAndPresence) {
    Model model;
    auto db = memoryDatabase(model);
    const CommitId a = commitOn(*db, CommitId(), "A", [&](CommitMutableState& s) {
        s.set(model.count, model.itemKey(1), i32(1));
        s.set(model.count, model.itemKey(3, true), i32(3));
        s.set(model.label, model.tagKey(1), ValueString::make("t"));
    });
    const CommitId b = commitOn(*db, a, "B", [&](CommitMutableState& s) {
        s.set(model.count, model.itemKey(2), i32(2));
        s.set(model.count, model.itemKey(1), i32(11));
    });
    const CommitId off = db->disableCommit("off", b, b);
    struct Case {
        CommitId at;
        std::vector<std::shared_ptr<ValueKey>> keys;
    };
    const std::vector<Case> cases = {
        {a, {model.itemKey(1), model.itemKey(3, true)}},
        {b, {model.itemKey(1), model.itemKey(2), model.itemKey(3, true)}},
        {off, {model.itemKey(1), model.itemKey(3, true)}},
    };
    for (const auto& c : cases) {
        const auto state = db->state(c.at);
        auto expected = ValueSet::make(model.count->keysType());
        for (const auto& key : c.keys) expected->add(key);
        const auto keys = state->keys(model.count);
        EXPECT_TRUE(keys->equal(expected)) << keys->representation();
        EXPECT_EQ(state->keys(model.count)->representation(), keys->representation());
        for (uint32_t n = 1; n <= 3; ++n)
            EXPECT_EQ(state->has(model.count, model.itemKey(n, n == 3)), expected->contains(model.itemKey(n, n == 3)));
        // The same instance under another concept is another document.
        EXPECT_FALSE(state->has(model.count, model.itemKey(3)));
        EXPECT_EQ(state->keys(model.label)->size(), 1u);
    }
    EXPECT_EQ(documentText(*db->state(off), model.count, model.itemKey(1)), "1");
}

// A state made from a bare action list, without the database's caches, reads the same.
TEST(CommitState, AStateOfABareActionListReadsTheSame) {
    Model model;
    auto db = memoryDatabase(model);
    const auto k = model.itemKey(1);
    const CommitId a = commitOn(*db, CommitId(), "A", [&](CommitMutableState& s) {
        s.set(model.doc, k, model.docOf(1));
        s.set(model.count, k, i32(1));
    });
    const CommitId b = commitOn(
        *db, a, "B", [&](CommitMutableState& s) { s.unionInMap(model.doc, k, field("m"), model.intMap({{"a", 1}})); });
    const CommitId off = db->disableCommit("off", b, a);
    for (const CommitId& at : {a, b, off}) {
        const auto cached = db->state(at);
        const auto bare = CommitState::make(at, db->definitions(), cached->evalActions());
        EXPECT_EQ(bare->evalActions().size(), cached->evalActions().size());
        for (const auto& attachment : {model.doc, model.count}) {
            EXPECT_EQ(documentText(*bare, attachment, k), documentText(*cached, attachment, k));
            EXPECT_EQ(bare->has(attachment, k), cached->has(attachment, k));
            EXPECT_EQ(bare->keys(attachment)->representation(), cached->keys(attachment)->representation());
        }
    }
    const auto initial = CommitState::makeInitial(db->definitions());
    EXPECT_FALSE(initial->commitId().isValid());
    EXPECT_TRUE(initial->get(model.count, k)->isNil());
}

// ---- the action lists and the caches behind the states

namespace {

// Mutations commits by hand: one program each, on one document of the count attachment.
struct HandMade {
    Model model;
    std::shared_ptr<const Definitions> definitions = model.definitions;
    ValueOpcodeKey key{model.count->runtimeId(), instance(1), model.item->runtimeId()};
    int serial = 0;

    std::shared_ptr<const CommitEvalAction> action(bool enabled, const ValueOpcode::List& opcodes) {
        const std::string name = "hand " + std::to_string(serial++);
        const CommitId id = CommitId::fromData(name.data(), name.size());
        return CommitEvalAction::make(enabled, CommitHeader::make(id, CommitId(), 0, name, 0, CommitId()),
                                      ValueProgram::make(opcodes));
    }
    std::shared_ptr<const CommitEvalAction> sets(int32_t n) {
        return action(true, {ValueOpcodeDocumentSet::make(key, i32(n))});
    }
    std::shared_ptr<const CommitEvalAction> nothing() { return action(true, {}); }
};

}  // namespace

TEST(CommitEvalActions, ListsShareTheirTails) {
    HandMade hand;
    std::vector<std::shared_ptr<const CommitEvalAction>> actions = {hand.sets(3), hand.nothing(), hand.sets(1)};
    const auto list = CommitEvalActions::fromVector(actions);
    EXPECT_EQ(list->size(), 3u);
    EXPECT_EQ(CommitEvalActions::toVector(list.get()), actions);
    EXPECT_EQ(CommitEvalActions::fromVector({}), nullptr);
    EXPECT_TRUE(CommitEvalActions::toVector(nullptr).empty());

    const auto front = CommitEvalActions::make(hand.sets(4), list);
    EXPECT_EQ(front->next(), list);
    EXPECT_EQ(front->size(), 4u);
    EXPECT_EQ(CommitEvalActions::toVector(front.get()).back(), actions.back());
}

// Lists far longer than any stack go away node by node, also when another list holds a tail.
TEST(CommitEvalActions, LongListsAreReleasedWithoutRecursion) {
    HandMade hand;
    const auto shared = hand.nothing();
    CommitEvalActions::Ptr list;
    for (int i = 0; i < 400000; ++i) list = CommitEvalActions::make(shared, std::move(list));
    CommitEvalActions::Ptr tail = list;
    for (int i = 0; i < 200000; ++i) tail = tail->next();
    auto other = CommitEvalActions::make(hand.sets(1), tail);
    list.reset();
    tail.reset();
    EXPECT_EQ(other->size(), 200001u);
    uint64_t walked = 0;
    for (const CommitEvalActions* node = other.get(); node != nullptr; node = node->next().get()) ++walked;
    EXPECT_EQ(walked, 200001u);
    other.reset();
}

// A run holds disabled actions oldest first and is listed newest first; it is inert while none
// of its actions inserts xarray positions (the one change a disabled action makes); a run far
// longer than any stack goes away cell by cell.
TEST(CommitEvalActions, RunsListTheirActionsNewestFirst) {
    using Run = CommitEvalActions::Run;
    HandMade hand;
    const auto newest = hand.action(false, {});
    const auto inserts = hand.action(
        false, {ValueOpcodeXArrayInsert::make(hand.key, field("x"), ValueXArray::endMarker(), instance(7))});
    const auto oldest = hand.action(false, {ValueOpcodeDocumentSet::make(hand.key, i32(1))});
    const auto newer = Run::make(newest, {}, nullptr);
    const auto middle = Run::make(inserts, {}, newer);
    const auto run = Run::make(oldest, {}, middle);
    EXPECT_TRUE(newer->inert());
    EXPECT_FALSE(middle->inert());
    EXPECT_FALSE(run->inert());
    EXPECT_EQ(run->size(), 3u);

    const auto below = CommitEvalActions::fromVector({hand.sets(2)});
    const auto list = CommitEvalActions::makeRun(run, below, CommitId());
    EXPECT_EQ(list->size(), 4u);
    EXPECT_FALSE(list->isWhole());
    EXPECT_EQ(CommitEvalActions::toVector(list.get()),
              (std::vector<std::shared_ptr<const CommitEvalAction>>{newest, inserts, oldest, below->action()}));
    EXPECT_TRUE(CommitEvalActions::makeWhole(CommitId::fromData("w", 1), 9)->isWhole());

    Run::Ptr longRun;
    for (int i = 0; i < 400000; ++i) longRun = Run::make(newest, {}, std::move(longRun));
    EXPECT_EQ(longRun->size(), 400000u);
    longRun.reset();
}

TEST(CommitEvaluationCache, LeastRecentlyUsedGoFirst) {
    LruCache<int, std::string, std::hash<int>> cache(2);
    cache.put(1, "one");
    cache.put(2, "two");
    ASSERT_NE(cache.find(1), nullptr);  // 1 is now the most recent
    cache.put(3, "three");
    EXPECT_EQ(cache.find(2), nullptr);
    EXPECT_EQ(*cache.find(1), "one");
    cache.put(1, "uno");  // replaced, and most recent
    cache.put(4, "four");
    EXPECT_EQ(cache.find(3), nullptr);
    EXPECT_EQ(*cache.find(1), "uno");
    cache.erase(1);
    EXPECT_EQ(cache.find(1), nullptr);
    EXPECT_EQ(*cache.find(4), "four");
    cache.clear();
    EXPECT_EQ(cache.find(4), nullptr);
}

// A document read at a state is kept at the state's first node; the state one mutations
// commit further starts from it and replays that commit's opcodes only. A document planted at
// a node shows which one was used.
TEST(CommitEvaluationCache, TheNextStateStartsFromTheDocumentAtItsParentsNode) {
    HandMade hand;
    auto cache = std::make_shared<CommitEvaluationCache>();
    const auto base = CommitEvalActions::fromVector({hand.nothing(), hand.sets(1)});
    const auto parent = CommitState::make(CommitId(), hand.definitions, base, cache);
    EXPECT_EQ(parent->evaluate(hand.key)->representation(), "1");
    ASSERT_NE(cache->document(base.get(), hand.key), nullptr);
    EXPECT_EQ((*cache->document(base.get(), hand.key))->representation(), "1");

    cache->putDocument(base, hand.key, i32(40));
    const auto next = CommitEvalActions::make(
        hand.action(true, {ValueOpcodeDocumentUpdate::make(hand.key, Path::make(), i32(0))}), base);
    // A root update fails and is skipped: the planted document comes through unchanged.
    EXPECT_EQ(CommitState::make(CommitId(), hand.definitions, next, cache)->evaluate(hand.key)->representation(), "40");
    EXPECT_EQ(CommitState::make(CommitId(), hand.definitions, base, cache)->evaluate(hand.key)->representation(), "40");
    // A state that sets the document itself does not look further.
    const auto reset = CommitEvalActions::make(hand.sets(7), base);
    EXPECT_EQ(CommitState::make(CommitId(), hand.definitions, reset, cache)->evaluate(hand.key)->representation(), "7");
    // Nothing at a node: nothing further on either.
    cache->putDocument(base, hand.key, nullptr);
    const auto other = CommitEvalActions::make(hand.nothing(), base);
    EXPECT_EQ(CommitState::make(CommitId(), hand.definitions, other, cache)->evaluate(hand.key), nullptr);
}

TEST(CommitEvaluationCache, DocumentsAtNodesAreBounded) {
    HandMade hand;
    CommitEvaluationCache cache;
    std::vector<CommitEvalActions::Ptr> nodes;
    for (int i = 0; i < 20000; ++i) {
        nodes.push_back(CommitEvalActions::make(hand.nothing(), nullptr));
        cache.putDocument(nodes.back(), hand.key, i32(i));
    }
    EXPECT_EQ(cache.document(nodes.front().get(), hand.key), nullptr);
    ASSERT_NE(cache.document(nodes.back().get(), hand.key), nullptr);
    EXPECT_EQ((*cache.document(nodes.back().get(), hand.key))->representation(), "19999");
}

// The lists are kept within a budget of estimated bytes: each entry is charged the nodes made
// for it, the least recently used go first, and a list costing more than the whole budget is
// not kept at all.
TEST(CommitEvaluationCache, ListsStayWithinTheirBudget) {
    HandMade hand;
    const size_t one = CommitEvaluationCache::listEntryCost + CommitEvaluationCache::nodeCost;
    const size_t budget = 10 * one;
    CommitEvaluationCache cache(nullptr, budget);
    const auto idOf = [](int i) {
        const std::string text = "list " + std::to_string(i);
        return CommitId::fromData(text.data(), text.size());
    };
    CommitEvalActions::Ptr list;
    for (int i = 0; i < 100; ++i) {
        list = CommitEvalActions::make(hand.nothing(), list);
        cache.putActions(idOf(i), list, 1);
        EXPECT_LE(cache.listCost(), budget);
    }
    EXPECT_EQ(cache.listCost(), budget);
    EXPECT_EQ(cache.actions(idOf(89)), nullptr);
    ASSERT_NE(cache.actions(idOf(90)), nullptr);
    EXPECT_EQ(cache.actions(idOf(99))->get(), list.get());

    // A whole list of four nodes takes the room of as many one-node lists as its entry and its
    // four nodes cost (four with the costs of now), and says it is whole.
    cache.putActions(idOf(100), list, 4, true);
    EXPECT_LE(cache.listCost(), budget);
    int kept = 0;
    for (int i = 90; i < 100; ++i) kept += cache.actions(idOf(i)) != nullptr ? 1 : 0;
    const size_t four = CommitEvaluationCache::listEntryCost + 4 * CommitEvaluationCache::nodeCost;
    EXPECT_EQ(kept, static_cast<int>(10 - (four + one - 1) / one));
    bool whole = false;
    ASSERT_NE(cache.actions(idOf(100), &whole), nullptr);
    EXPECT_TRUE(whole);
    ASSERT_NE(cache.actions(idOf(99), &whole), nullptr);
    EXPECT_FALSE(whole);

    // One list charged more than the budget is dropped, and drops nothing else.
    const size_t before = cache.listCost();
    cache.putActions(idOf(101), list, 20);
    EXPECT_EQ(cache.actions(idOf(101)), nullptr);
    EXPECT_EQ(cache.listCost(), before);
}

// A document is kept at a node's address, not with the node: once nobody holds the node, the
// list behind it is freed and its documents are no longer found.
TEST(CommitEvaluationCache, DocumentsDoNotKeepTheirNodes) {
    HandMade hand;
    CommitEvaluationCache cache;
    auto tail = CommitEvalActions::make(hand.nothing(), nullptr);
    const std::weak_ptr<const CommitEvalActions> tailSeen = tail;
    auto node = CommitEvalActions::make(hand.nothing(), std::move(tail));
    cache.putDocument(node, hand.key, i32(5));
    ASSERT_NE(cache.document(node.get(), hand.key), nullptr);
    const CommitEvalActions* address = node.get();
    node.reset();
    EXPECT_TRUE(tailSeen.expired());
    EXPECT_EQ(cache.document(address, hand.key), nullptr);
}
