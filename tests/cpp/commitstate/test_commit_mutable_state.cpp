// CommitMutableState: pending mutations over a state, each checked before it is recorded, and
// reads that see them.

#include "commitstate/commit_state_support.h"

using namespace Oktra;
using namespace StateTest;

namespace {

// The component expected in errors that CommitMutableState raises itself. A refusal from a type
// cast names the type's own component, so the operand table below lets a row override it.
const std::string mutableComponent = "Oktra.CommitMutableState";

// A database whose first commit holds item 1's document, and a mutable state over it.
struct Pending {
    // Members initialise in declaration order and each uses the ones before it: the model defines
    // the database, the database takes the base commit, the state reads that commit, and the
    // mutable state lies over it. Reordering them would use a member before it exists.
    Model model;
    std::shared_ptr<CommitDatabase> db = memoryDatabase(model);
    // The base holds n = 1, s = {1}, m = {a: 1} for item 1, plus a count of 1. These opcodes
    // belong to the commit, not to the pending program, so recorded() starts at 0.
    CommitId base = commitOn(*db, CommitId(), "base", [&](CommitMutableState& s) {
        s.set(model.doc, model.itemKey(1), model.docOf(1, {1}, {{"a", 1}}));
        s.set(model.count, model.itemKey(1), i32(1));
    });
    std::shared_ptr<CommitState> state = db->state(base);
    std::shared_ptr<CommitMutableState> mutable_ = CommitMutableState::make(state);

    // Counts pending opcodes, not calls: one insertInXArray adds two, and a refused call or an
    // empty operand adds none.
    size_t recorded() const { return mutable_->program()->allOpcodes().size(); }
    // The kinds in the order they were recorded, so a test can compare a sequence or look at the
    // last one.
    std::vector<ValueOpcodeKind> kinds() const {
        std::vector<ValueOpcodeKind> result;
        for (const auto& opcode : mutable_->program()->allOpcodes())
            result.push_back(static_cast<ValueOpcodeKind>(opcode->kind()));
        return result;
    }
};

// The error's component, domain and code, and its message's location.
void expectRefusal(const Error& error, const std::string& domain, int64_t code, const std::string& where) {
    // The component is left to the caller, because it differs between rows of the operand table.
    // Each check prints the error's text, since the helper is called from loops.
    EXPECT_EQ(error.domain(), domain) << error.text();
    EXPECT_EQ(error.code(), code) << error.text();
    // Only the end of the message is compared, for example " [Oktra::CommitMutableState::set].",
    // so one helper serves messages with different beginnings.
    const std::string suffix = " [" + where + "].";
    // The size test must come first: on a shorter message the unsigned subtraction would wrap to a
    // huge offset and compare would throw instead of failing the expectation.
    EXPECT_TRUE(error.message().size() >= suffix.size() &&
                error.message().compare(error.message().size() - suffix.size(), suffix.size(), suffix) == 0)
        << error.text();
}

}  // namespace

// Every operation checks the key first, in this order: null, nil instance id, the attachment's
// registration, the key's type. A refused call records nothing.
TEST(CommitMutableState, KeysAreCheckedFirst) {
    Pending p;
    auto& m = *p.mutable_;
    const auto& model = p.model;
    // Built in a registry of its own, so the database's definitions do not hold this attachment,
    // although its concept is also called Item.
    const auto stray = [] {
        auto registry = Definitions::make();
        const auto item = registry->createConcept(shelf(), "Item", nullptr, "");
        return registry->createAttachment(shelf(), "stray", item, TypeInt32::instance(), "");
    }();
    const UUId position = instance(900);
    using Call = std::function<void(const std::shared_ptr<const Attachment>&, const std::shared_ptr<ValueKey>&)>;
    // Each entry fixes the operands and leaves the attachment and key open. The i32(1) given to
    // set does not fit doc and would be refused with code 110, so getting 0 for a null key and 10
    // for a nil id shows that the key is looked at before the operand.
    const std::vector<std::pair<std::string, Call>> operations = {
        {"has", [&](auto a, auto k) { m.has(a, k); }},
        {"get", [&](auto a, auto k) { m.get(a, k); }},
        {"set", [&](auto a, auto k) { m.set(a, k, i32(1)); }},
        {"diff", [&](auto a, auto k) { m.diff(a, k, i32(1), false); }},
        {"update", [&](auto a, auto k) { m.update(a, k, field("n"), i32(1)); }},
        {"unionInSet", [&](auto a, auto k) { m.unionInSet(a, k, field("s"), model.intSet({1})); }},
        {"subtractInSet", [&](auto a, auto k) { m.subtractInSet(a, k, field("s"), model.intSet({1})); }},
        {"unionInMap", [&](auto a, auto k) { m.unionInMap(a, k, field("m"), model.intMap({{"a", 1}})); }},
        {"subtractInMap", [&](auto a, auto k) { m.subtractInMap(a, k, field("m"), model.stringSet({"a"})); }},
        {"updateInMap", [&](auto a, auto k) { m.updateInMap(a, k, field("m"), model.intMap({{"a", 1}})); }},
        {"insertInXArray",
         [&](auto a, auto k) { m.insertInXArray(a, k, field("x"), ValueXArray::endMarker(), position, i32(1)); }},
        {"updateInXArray", [&](auto a, auto k) { m.updateInXArray(a, k, field("x"), position, i32(1)); }},
        {"removeInXArray", [&](auto a, auto k) { m.removeInXArray(a, k, field("x"), position); }},
    };
    // This key is wrong twice, with a nil instance id and the Tag concept where doc wants Item.
    // Code 10 rather than 110 proves the id is checked first. CommitState's own reads check in the
    // other order and answer 110 for such a key.
    const auto nilTag = ValueKey::make(model.label->typeKey(), model.tag, UUId());
    struct Case {
        const char* what;
        std::shared_ptr<const Attachment> attachment;
        std::shared_ptr<ValueKey> key;
        std::string domain;
        int64_t code;
    };
    const std::vector<Case> cases = {
        {"a null key", model.doc, nullptr, "ContainerErrors", 0},
        {"a nil instance id before the key's type", model.doc, nilTag, "KeyErrors", 10},
        {"an unregistered attachment", stray, model.itemKey(1), "TypeErrors", 85},
        {"a key of another concept", model.doc, model.tagKey(1), "TypeErrors", 110},
    };
    // Thirteen operations by four cases make 52 refused calls on the same mutable state, so an
    // opcode left by one of them would still be there for the count after the loops.
    for (const auto& [name, call] : operations) {
        for (const auto& c : cases) {
            SCOPED_TRACE(name + ": " + c.what);
            // The init capture is needed because call is a structured binding, which a C++17
            // lambda cannot capture directly.
            const Error error = raised([&, &call = call] { call(c.attachment, c.key); });
            EXPECT_EQ(error.component(), mutableComponent);
            expectRefusal(error, c.domain, c.code, "Oktra::CommitMutableState::" + name);
        }
    }
    // Reads are in the table too, so this also shows that a refused has or get leaves the program
    // empty.
    EXPECT_EQ(p.recorded(), 0u);
}

// Operands are checked against the document type before anything is recorded; an empty set
// or map records nothing and is not checked further.
TEST(CommitMutableState, OperandsAreCheckedBeforeTheyAreRecorded) {
    Pending p;
    auto& m = *p.mutable_;
    const auto& model = p.model;
    const auto k = model.itemKey(1);
    // Two paths that step inside a container, to a map entry and to a set element. They are
    // refused as not regular, with PathErrors 20, even when the operand's type would suit the
    // target.
    const auto entryPath = field("m")->entry(ValueString::make("a"));
    const auto elementPath = field("s")->element(0);
    const UUId position = instance(900);
    const std::shared_ptr<Value> none;
    struct Case {
        const char* where;
        std::function<void()> call;
        std::string domain;
        int64_t code;
        // The casts to a set, map or xarray type raise their own errors.
        std::string component = mutableComponent;
        // Left empty, the location is built from the operation's name. The two rows that apply a
        // map or xarray operation to a field of another type fill it in, together with the
        // component of the cast that fails.
        std::string location = "";
    };
    // Each row uses item 1's valid key and a registered attachment, so the refusal can come only
    // from the path or the operand.
    const std::vector<Case> refused = {
        {"set", [&] { m.set(model.doc, k, none); }, "ContainerErrors", 0},
        {"set", [&] { m.set(model.doc, k, i32(1)); }, "TypeErrors", 110},
        {"set", [&] { m.set(model.count, k, ValueString::make("1")); }, "TypeErrors", 110},
        {"diff", [&] { m.diff(model.doc, k, none, false); }, "ContainerErrors", 0},
        {"diff", [&] { m.diff(model.count, k, ValueString::make("1"), true); }, "TypeErrors", 110},
        {"update", [&] { m.update(model.doc, k, nullptr, i32(1)); }, "ContainerErrors", 0},
        {"update", [&] { m.update(model.doc, k, field("n"), none); }, "ContainerErrors", 0},
        {"update", [&] { m.update(model.doc, k, entryPath, i32(1)); }, "PathErrors", 20},
        {"update", [&] { m.update(model.doc, k, field("n"), ValueString::make("1")); }, "TypeErrors", 110},
        {"unionInSet", [&] { m.unionInSet(model.doc, k, field("s"), none); }, "ContainerErrors", 0},
        {"unionInSet", [&] { m.unionInSet(model.doc, k, elementPath, model.intSet({1})); }, "PathErrors", 20},
        {"unionInSet", [&] { m.unionInSet(model.doc, k, field("s"), model.stringSet({"a"})); }, "TypeErrors", 110},
        {"subtractInSet", [&] { m.subtractInSet(model.doc, k, field("n"), model.intSet({1})); }, "TypeErrors", 110},
        {"unionInMap", [&] { m.unionInMap(model.doc, k, field("s"), model.intMap({{"a", 1}})); }, "TypeErrors", 110,
         "Oktra.TypeMap", "Oktra::TypeMap::cast"},
        {"insertInXArray",
         [&] { m.insertInXArray(model.doc, k, field("m"), ValueXArray::endMarker(), position, i32(1)); }, "TypeErrors",
         110, "Oktra.TypeXArray", "Oktra::TypeXArray::cast"},
        {"updateInMap", [&] { m.updateInMap(model.doc, k, nullptr, model.intMap({{"a", 1}})); }, "ContainerErrors", 0},
        {"subtractInMap", [&] { m.subtractInMap(model.doc, k, field("m"), model.intSet({1})); }, "TypeErrors", 110},
        {"insertInXArray",
         [&] { m.insertInXArray(model.doc, k, field("x"), ValueXArray::endMarker(), position, none); },
         "ContainerErrors", 0},
        {"insertInXArray",
         [&] {
             // The field, end marker and position are those of a valid insert; the string is what
             // does not fit, as x holds int32 values.
             m.insertInXArray(model.doc, k, field("x"), ValueXArray::endMarker(), position, ValueString::make("1"));
         },
         "TypeErrors", 110},
        {"updateInXArray", [&] { m.updateInXArray(model.doc, k, field("x"), position, ValueString::make("1")); },
         "TypeErrors", 110},
        {"removeInXArray", [&] { m.removeInXArray(model.doc, k, entryPath, position); }, "PathErrors", 20},
        {"removeInXArray", [&] { m.removeInXArray(model.doc, k, nullptr, position); }, "ContainerErrors", 0},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.where);
        const Error error = raised(c.call);
        EXPECT_EQ(error.component(), c.component);
        expectRefusal(error, c.domain, c.code,
                      c.location.empty() ? std::string("Oktra::CommitMutableState::") + c.where : c.location);
    }
    // This matters most for insertInXArray, which records an insertion and then a value: checking
    // the value between the two would leave a position without its value.
    EXPECT_EQ(p.recorded(), 0u);
    // The loop compares only the end of messages, so one is checked whole here, including the path
    // it names.
    EXPECT_STATE_ERROR(
        m.update(model.doc, k, entryPath, i32(1)), mutableComponent, "PathErrors", 20,
        "the path " + entryPath->representation() + " is not regular [Oktra::CommitMutableState::update].");

    // Empty operands: nothing recorded, nothing else looked at.
    m.unionInSet(model.doc, k, entryPath, model.intSet({}));
    // Both the null path and the string element type would be refused with a non-empty set, so
    // returning quietly shows that emptiness is tested before either.
    m.subtractInSet(model.doc, k, nullptr, model.stringSet({}));
    m.unionInMap(model.doc, k, entryPath, model.intMap({}));
    m.updateInMap(model.doc, k, field("n"), model.intMap({}));
    m.subtractInMap(model.doc, k, nullptr, model.intSet({}));
    EXPECT_EQ(p.recorded(), 0u);

    // Removal takes no operand and its path is not typed.
    m.removeInXArray(model.doc, k, field("n"), position);
    // The path leads to n, which is an integer and not an xarray, yet one opcode is recorded. The
    // table above shows what removal does check: a null path and a path that is not regular are
    // refused.
    EXPECT_EQ(p.kinds(), std::vector<ValueOpcodeKind>{ValueOpcodeKind::XArrayRemove});
}

// The steps share one mutable state and build on each other, so the expected documents and counts
// depend on their order.
TEST(CommitMutableState, ReadsSeeThePendingMutations) {
    Pending p;
    auto& m = *p.mutable_;
    const auto& model = p.model;
    const auto one = model.itemKey(1), two = model.itemKey(2), part = model.itemKey(3, true);

    // Item 1's n goes from 1 in the base to 5 with the set, then to 6 with the update.
    m.set(model.doc, one, model.docOf(5, {5}));
    m.update(model.doc, one, field("n"), i32(6));
    EXPECT_EQ(p.kinds(), (std::vector<ValueOpcodeKind>{ValueOpcodeKind::DocumentSet, ValueOpcodeKind::DocumentUpdate}));
    EXPECT_EQ(documentText(m, model.doc, one), model.docOf(6, {5})->representation());
    EXPECT_EQ(documentText(*p.state, model.doc, one), model.docOf(1, {1}, {{"a", 1}})->representation());
    // The single request is the read of the base state just above. Reading the same document
    // through m added none, as the pending set replaces what the base holds.
    EXPECT_EQ(p.state->cacheRequests(), 1u);

    // A path operation on the base state's document replays on top of it.
    m.unionInMap(model.doc, one, field("m"), model.intMap({{"b", 2}}));
    // The map is {b: 2} without the base's a: 1, because the pending set replaced the whole
    // document before this union was recorded.
    EXPECT_EQ(documentText(m, model.doc, one), model.docOf(6, {5}, {{"b", 2}})->representation());

    // Only pending: present and listed, with the concept it was set with.
    EXPECT_FALSE(m.has(model.count, part));
    // part is instance 3 under another concept than itemKey(3), so setting it must not make the
    // plain key present. The two keys listed are then item 1, from the base, and part, from the
    // pending set.
    m.set(model.count, part, i32(3));
    EXPECT_TRUE(m.has(model.count, part));
    EXPECT_FALSE(m.has(model.count, model.itemKey(3)));
    EXPECT_TRUE(m.keys(model.count)->contains(part));
    EXPECT_EQ(m.keys(model.count)->size(), 2u);
    EXPECT_FALSE(p.state->keys(model.count)->contains(part));

    // An insert records the position's insertion and its value.
    const size_t before = p.recorded();
    // The new element's position is instance 700 and its value 70. The count taken before the call
    // marks where its opcodes begin in the list.
    m.insertInXArray(model.doc, one, field("x"), ValueXArray::endMarker(), instance(700), i32(70));
    const auto kinds = p.kinds();
    EXPECT_EQ(std::vector<ValueOpcodeKind>(kinds.begin() + static_cast<long>(before), kinds.end()),
              (std::vector<ValueOpcodeKind>{ValueOpcodeKind::XArrayInsert, ValueOpcodeKind::XArrayUpdate}));
    EXPECT_EQ(ValueStructure::cast(m.get(model.doc, one)->unwrap())->at("x")->representation(), "[70]");

    // A diff of a document that does not exist yet is one Document_Set.
    const size_t beforeDiff = p.recorded();
    // Item 2 has no document in the base or among the pending opcodes, so there is nothing to
    // compare the value with.
    m.diff(model.doc, two, model.docOf(9), false);
    EXPECT_EQ(p.recorded(), beforeDiff + 1);
    EXPECT_EQ(p.kinds().back(), ValueOpcodeKind::DocumentSet);
    EXPECT_EQ(documentText(m, model.doc, two), model.docOf(9)->representation());
    EXPECT_EQ(m.definitions(), p.state->definitions());
}

// A diff turns the current document, pending opcodes included, into the value given.
TEST(CommitMutableState, DiffsTurnTheCurrentDocumentIntoTheValue) {
    for (const bool recursive : {false, true}) {
        SCOPED_TRACE(recursive);
        Pending p;
        auto& m = *p.mutable_;
        const auto& model = p.model;
        const auto one = model.itemKey(1);
        // The current document becomes n = 1, s = {1, 2}, m = {a: 1}. To reach the target, the
        // diff has to change n to 4, drop 1 from s and add 3, and add c: 3 to m, keeping a.
        m.unionInSet(model.doc, one, field("s"), model.intSet({2}));
        const auto target = model.docOf(4, {2, 3}, {{"a", 1}, {"c", 3}});
        m.diff(model.doc, one, target, recursive);
        // An existing document is changed by finer opcodes, not replaced whole as a missing one
        // is.
        EXPECT_NE(p.kinds().back(), ValueOpcodeKind::DocumentSet);
        EXPECT_EQ(documentText(m, model.doc, one), target->representation());
        // The pending opcodes are committed and read back through a new state, so the diff must
        // replay to the same document from the database as it did in memory.
        const CommitId id = p.db->commitMutations("diff", p.mutable_);
        EXPECT_EQ(documentText(*p.db->state(id), model.doc, one), target->representation());
    }
}

// The operands are copied when recorded: changing them afterwards changes nothing.
TEST(CommitMutableState, RecordedOperandsAreCopies) {
    Pending p;
    auto& m = *p.mutable_;
    const auto& model = p.model;
    const auto one = model.itemKey(1);
    auto document = model.docOf(2, {2});
    auto set = model.intSet({3});
    m.set(model.doc, one, document);
    m.unionInSet(model.doc, one, field("s"), set);
    // The changes come after recording but before the first read, so no earlier evaluation can
    // hide an operand that is still shared. Sharing would show up as 99 in n or in s.
    document->set("n", i32(99));
    set->add(i32(99));
    EXPECT_EQ(documentText(m, model.doc, one), model.docOf(2, {2, 3})->representation());
}
