// CommitState: the documents at one commit, their checks, the document cache and its counters,
// keys and presence; the trees that evaluations share and the bounded caches the states of one
// database share.

#include "commitstate/commit_state_support.h"

#include <random>

#include "Oktra_CommitEvaluationCache.h"
#include "Oktra_PersistentSummedVector.h"
#include "Oktra_PersistentTree.h"
#include "Oktra_PersistentVector.h"
#include "Oktra_ValueVector.h"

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

namespace {
struct Counted {
    uint64_t count = 0;
    uint64_t sum = 0;
    static Counted leaf(const uint64_t& key, const int&) { return {1, key}; }
    Counted operator+(const Counted& other) const { return {count + other.count, sum + other.sum}; }
};
struct Identity {
    size_t operator()(uint64_t key) const { return static_cast<size_t>(key); }
};
using Tree = PersistentTree<uint64_t, int, Counted, Identity>;
}  // namespace

// A version set from another leaves the other as it was; summaries, prefixes and searches
// answer what a plain map of the same entries answers.
TEST(PersistentTree, VersionsAreIndependentAndSummariesExact) {
    std::mt19937 rng(5);
    std::map<uint64_t, int> plain;
    Tree tree;
    std::vector<std::pair<Tree, std::map<uint64_t, int>>> versions;
    for (int i = 0; i < 3000; ++i) {
        const uint64_t key = rng() % 1000;
        const int value = static_cast<int>(rng() % 7);
        tree = tree.set(key, value);
        plain[key] = value;
        if (i % 300 == 0) versions.emplace_back(tree, plain);
    }
    for (const auto& [version, expected] : versions) {
        uint64_t sum = 0;
        for (const auto& [key, value] : expected) sum += key;
        EXPECT_EQ(version.summary().count, expected.size());
        EXPECT_EQ(version.summary().sum, sum);
        for (uint64_t probe : {0u, 17u, 500u, 999u}) {
            uint64_t below = 0;
            for (const auto& [key, value] : expected) below += key <= probe ? 1 : 0;
            EXPECT_EQ(version.prefix(probe).count, below);
            const auto found = expected.find(probe);
            const int* got = version.find(probe);
            EXPECT_EQ(got == nullptr, found == expected.end());
            if (got != nullptr) EXPECT_EQ(*got, found->second);
        }
        // The greatest key holding a 6, and the ones in a range, in order.
        const auto* last =
            version.last([](const Counted&) { return true; }, [](const Tree::Node& node) { return node.mapped == 6; });
        uint64_t greatest = UINT64_MAX;
        for (const auto& [key, value] : expected)
            if (value == 6) greatest = key;
        EXPECT_EQ(last == nullptr ? UINT64_MAX : last->key, greatest);
        std::vector<uint64_t> ranged;
        version.range(
            100, 200, [](const Counted&) { return true; }, [&](const Tree::Node& node) { ranged.push_back(node.key); });
        std::vector<uint64_t> wanted;
        for (const auto& [key, value] : expected)
            if (key >= 100 && key <= 200) wanted.push_back(key);
        EXPECT_EQ(ranged, wanted);
    }
}

// Keys in order, as ranks come: the tree stays shallow, and a long one goes away without a deep
// recursion.
TEST(PersistentTree, KeysInOrderStayShallow) {
    Tree tree;
    for (uint64_t key = 0; key < 400000; ++key) tree = tree.set(key, 1);
    size_t depth = 0;
    std::vector<std::pair<const Tree::Node*, size_t>> stack{{tree.root().get(), 1}};
    while (!stack.empty()) {
        const auto [node, at] = stack.back();
        stack.pop_back();
        depth = std::max(depth, at);
        if (node->left) stack.emplace_back(node->left.get(), at + 1);
        if (node->right) stack.emplace_back(node->right.get(), at + 1);
    }
    EXPECT_LE(depth, 80u);
    EXPECT_EQ(tree.summary().count, 400000u);
    tree = Tree();
}

// The vectors of the evaluation against a plain vector: every version, as pushes, sets and takes
// of a prefix made it, holds what the plain one held then, and the summed one sums and searches as it does.
// The summed one grows and changes in place (as a step's builder does), the other by new versions:
// the versions kept along the way stay as they were, and both count the same copies.
TEST(PersistentVector, VersionsHoldWhatAPlainVectorHeld) {
    struct Summed {
        uint64_t count = 0;
        uint64_t sum = 0;
        static Summed leaf(const uint64_t& item) { return {1, item}; }
        Summed operator+(const Summed& other) const { return {count + other.count, sum + other.sum}; }
    };
    std::mt19937 rng(11);
    PersistentVector<uint64_t> vector;
    PersistentSummedVector<uint64_t, Summed> summed;
    std::vector<uint64_t> plain;
    std::vector<std::tuple<PersistentVector<uint64_t>, PersistentSummedVector<uint64_t, Summed>, std::vector<uint64_t>>>
        versions;
    uint64_t copied = 0;
    uint64_t copiedInPlace = 0;
    for (int i = 0; i < 40000; ++i) {
        const uint64_t item = rng() % 100;
        if (i % 211 == 0) {
            // Taken back to a prefix: a few items, or down to a size drawn anew, then grown again.
            const size_t kept =
                i % 1055 != 0 ? plain.size() - std::min<size_t>(plain.size(), rng() % 40) : rng() % (plain.size() + 1);
            vector = vector.take(kept);
            summed = summed.take(kept);
            plain.resize(kept);
        } else if (!plain.empty() && rng() % 3 == 0) {
            const uint64_t at = rng() % plain.size();
            vector = vector.set(at, item, &copied);
            summed.setInPlace(at, item, &copiedInPlace);
            plain[at] = item;
        } else {
            vector = vector.push(item, &copied);
            summed.pushInPlace(item, &copiedInPlace);
            plain.push_back(item);
        }
        if (i % 4999 == 0 || i % 211 == 0 || i % 37 == 0 || i == 33 || i == 1057)
            versions.emplace_back(vector, summed, plain);
    }
    EXPECT_EQ(copiedInPlace, copied);
    for (const auto& [v, s, expected] : versions) {
        ASSERT_EQ(v.size(), expected.size());
        ASSERT_EQ(s.size(), expected.size());
        uint64_t sum = 0;
        for (uint64_t at = 0; at < expected.size(); ++at) {
            EXPECT_EQ(v[at], expected[at]);
            EXPECT_EQ(s[at], expected[at]);
            sum += expected[at];
            if (at % 97 == 0 || at + 1 == expected.size()) EXPECT_EQ(s.prefix(at).sum, sum);
        }
        EXPECT_EQ(s.summary().sum, sum);
        EXPECT_EQ(s.summary().count, expected.size());
        // The last item of each value, found through the sums.
        for (uint64_t wanted : {0u, 42u, 99u, 100u}) {
            uint64_t last = decltype(s)::none;
            for (uint64_t at = 0; at < expected.size(); ++at)
                if (expected[at] == wanted) last = at;
            EXPECT_EQ(s.last([](const Summed& sums) { return sums.count != 0; },
                             [&](uint64_t item) { return item == wanted; }),
                      last);
        }
    }
}

// A document's entries after a long undo run: the newest enabled one is found through the sums,
// not by a walk of the disabled run above it (which the sums of what changes the document do not
// skip, inserts changing it disabled too).
TEST(PersistentVector, TheNewestEnabledEntryIsFoundWithoutWalkingTheRunAbove) {
    using Touch = CommitEvaluation::Touch;
    PersistentSummedVector<Touch, CommitEvaluation::TouchSummary> touches;
    for (uint64_t rank = 1; rank <= 20000; ++rank)
        touches = touches.push(Touch::at(rank * 31, rank, rank - 1, rank <= 7 || rank == 900, rank == 1, true));
    uint64_t asked = 0;
    const uint64_t found = touches.last([](const CommitEvaluation::TouchSummary& sums) { return sums.enabled; },
                                        [&](const Touch& touch) {
                                            ++asked;
                                            return touch.enabled != 0;
                                        });
    EXPECT_EQ(found, 899u);
    EXPECT_LE(asked, 200u);
    EXPECT_TRUE(touches.summary().changes && touches.summary().enabled);
    EXPECT_FALSE(touches.take(0).summary().enabled);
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

// Documents are bounded by their estimated bytes: many small ones push out the oldest. One larger
// than the whole budget is not kept among the documents, and is kept alone among the checkpoints
// until the next comes, so that a read of a large document starts near its top.
TEST(CommitEvaluationCache, DocumentsAreBoundedInBytes) {
    HandMade hand;
    CommitEvaluationCache::Budgets budgets;
    budgets.documents = 64 << 10;
    budgets.checkpoints = 64 << 10;
    CommitEvaluationCache cache(nullptr, budgets);
    const auto keyAt = [&](uint64_t i) { return CommitEvaluationCache::DocumentKey{hand.key, i, i, i}; };
    for (uint64_t i = 0; i < 20000; ++i) {
        cache.putDocument(keyAt(i), i32(static_cast<int32_t>(i)));
        cache.putCheckpoint(keyAt(i), 32, i32(static_cast<int32_t>(i)));
    }
    EXPECT_LE(cache.documentCost(), size_t{128} << 10);
    EXPECT_EQ(cache.document(keyAt(0)), nullptr);
    ASSERT_NE(cache.document(keyAt(19999)), nullptr);
    EXPECT_EQ(cache.document(keyAt(19999))->document->representation(), "19999");

    const std::string text(200000, 'x');
    const auto large = ValueString::make(text);
    const size_t bytes = CommitEvaluationCache::documentBytes(large.get());
    EXPECT_GT(bytes, text.size());
    cache.putDocument(keyAt(1), large);
    EXPECT_EQ(cache.document(keyAt(1)), nullptr);
    cache.putCheckpoint(keyAt(1), 32, large);
    ASSERT_NE(cache.checkpoint(keyAt(1), 32), nullptr);
    EXPECT_EQ(cache.checkpoint(keyAt(19999), 32), nullptr);
    EXPECT_LE(cache.documentCost(), (size_t{64} << 10) + bytes + sizeof(CommitEvaluationCache::DocumentKey));
    cache.putCheckpoint(keyAt(2), 32, i32(2));
    EXPECT_EQ(cache.checkpoint(keyAt(1), 32), nullptr);
    EXPECT_LE(cache.documentCost(), size_t{128} << 10);
}

// Once the checkpoints at every anchorSpacing-th entry are thinned out, one put at a count their
// spacing passed by (the pin of a document that left the passes, put back) is kept among the
// others, not dropped: the next read of its document would replay from the deep one below.
TEST(CommitEvaluationCache, ACheckpointTheThinnedSpacingPassesByIsKeptAmongTheOthers) {
    HandMade hand;
    CommitEvaluationCache::Budgets budgets;
    budgets.checkpoints = 64 << 10;
    CommitEvaluationCache cache(nullptr, budgets);
    constexpr uint64_t spacing = CommitEvaluationCache::anchorSpacing;
    const auto keyAt = [&](uint64_t i) { return CommitEvaluationCache::DocumentKey{hand.key, i, i, i}; };
    for (uint64_t k = 1; k <= 4000; ++k) cache.putCheckpoint(keyAt(k), k * spacing, i32(static_cast<int32_t>(k)));
    ASSERT_GE(cache.deepCheckpointLevel(), 1u);
    const uint64_t passedBy = (spacing << cache.deepCheckpointLevel()) * 4001 + spacing;
    cache.putCheckpoint(keyAt(passedBy), passedBy, i32(-1));
    const auto* kept = cache.checkpoint(keyAt(passedBy), passedBy);
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->document->representation(), "-1");
    // Those the spacing takes are found where they were.
    const uint64_t taken = spacing << cache.deepCheckpointLevel();
    ASSERT_NE(cache.checkpoint(keyAt(taken / spacing), taken), nullptr);
}
