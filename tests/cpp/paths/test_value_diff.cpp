/*
 * Tests ValueOpcode::diff, which lists the opcodes that turn one value into another. The first
 * tests render the list with texts() and compare it with hand-written lines, which pins kind,
 * path, operand and order. The last test takes random pairs from Documents and lets
 * expectDiffLeadsFromTo run each diff through ValueProcessor, once as made and once after encoding
 * and decoding. The key k goes into each diff and must come back on each opcode.
 */
#include <random>

#include "Oktra_EnumNames.h"
#include "paths/path_test_support.h"
#include "serialization/definitions_test_support.h"

using namespace Oktra;
using namespace PathTest;

namespace {

const ValueOpcodeKey k = key(1, 2, 3);

// "Kind path value" per opcode, for the kinds the diff makes.
std::vector<std::string> texts(const ValueOpcode::List& list) {
    std::vector<std::string> result;
    for (const auto& opcode : list) {
        EXPECT_EQ(opcode->key(), k);
        std::string text = opcodeTypeName(opcode->kind());
        // The kind alone picks the class, and static_cast checks nothing at run time, so each case
        // must name the class that belongs to its kind.
        switch (static_cast<ValueOpcodeKind>(opcode->kind())) {
            case ValueOpcodeKind::DocumentSet:
                text += " " + static_cast<const ValueOpcodeDocumentSet&>(*opcode).value()->representation();
                break;
            case ValueOpcodeKind::DocumentUpdate: {
                const auto& o = static_cast<const ValueOpcodeDocumentUpdate&>(*opcode);
                text += " " + o.path()->representation() + " " + o.value()->representation();
                break;
            }
            case ValueOpcodeKind::SetUnion: {
                const auto& o = static_cast<const ValueOpcodeSetUnion&>(*opcode);
                text += " " + o.path()->representation() + " " + o.value()->representation();
                break;
            }
            case ValueOpcodeKind::SetSubtract: {
                const auto& o = static_cast<const ValueOpcodeSetSubtract&>(*opcode);
                text += " " + o.path()->representation() + " " + o.value()->representation();
                break;
            }
            case ValueOpcodeKind::MapUnion: {
                const auto& o = static_cast<const ValueOpcodeMapUnion&>(*opcode);
                text += " " + o.path()->representation() + " " + o.value()->representation();
                break;
            }
            case ValueOpcodeKind::MapSubtract: {
                const auto& o = static_cast<const ValueOpcodeMapSubtract&>(*opcode);
                text += " " + o.path()->representation() + " " + o.value()->representation();
                break;
            }
            // Map_Update and the XArray kinds end up here; the extra word makes the comparison
            // with the expected texts fail.
            default:
                text += " unexpected";
                break;
        }
        result.push_back(text);
    }
    return result;
}

using Texts = std::vector<std::string>;

}  // namespace

TEST(ValueDiff, TopLevelKinds) {
    EXPECT_TRUE(ValueOpcode::diff(k, int32Set({1}), int32Set({1}), false).empty());
    EXPECT_EQ(texts(ValueOpcode::diff(k, i64(5), i64(6), false)), Texts{"Document_Set 6"});
    // Subtraction comes first and only differences travel: 1 is in the old set alone, 4 in the new
    // one alone, 2 and 3 are left out.
    EXPECT_EQ(texts(ValueOpcode::diff(k, int32Set({1, 2, 3}), int32Set({2, 3, 4}), false)),
              (Texts{"Set_Subtract . {1}", "Set_Union . {4}"}));
    EXPECT_EQ(
        texts(ValueOpcode::diff(k, stringIntMap({{"a", 1}, {"b", 2}}), stringIntMap({{"a", 1}, {"c", 3}}), false)),
        (Texts{"Map_Subtract . {'b'}", "Map_Union . {'c': 3}"}));
    // The target still has 'a' but nothing is new, and an empty Map_Union follows the subtraction.
    // The last case below has an empty target and gets the Map_Subtract alone.
    EXPECT_EQ(texts(ValueOpcode::diff(k, stringIntMap({{"a", 1}, {"b", 2}}), stringIntMap({{"a", 1}}), false)),
              (Texts{"Map_Subtract . {'b'}", "Map_Union . {}"}));
    // A kept key with a changed value needs no subtraction, because Map_Union overwrites the value
    // it finds under that key.
    EXPECT_EQ(texts(ValueOpcode::diff(k, stringIntMap({{"a", 1}}), stringIntMap({{"a", 2}}), false)),
              (Texts{"Map_Union . {'a': 2}"}));
    EXPECT_EQ(texts(ValueOpcode::diff(k, stringIntMap({}), stringIntMap({{"a", 1}}), false)),
              (Texts{"Map_Union . {'a': 1}"}));
    EXPECT_EQ(texts(ValueOpcode::diff(k, stringIntMap({{"a", 1}}), stringIntMap({}), false)),
              (Texts{"Map_Subtract . {'a'}"}));
}

TEST(ValueDiff, StructuresFieldByField) {
    const auto inner = structure("Inner", {{"y", int32Type(), nullptr}, {"u", TypeSet::make(int32Type()), nullptr}});
    const auto outer = structure("Outer", {{"x", int32Type(), nullptr},
                                           {"s", TypeSet::make(int32Type()), nullptr},
                                           {"i", inner, nullptr},
                                           {"o", TypeOptional::make(TypeSet::make(int32Type())), nullptr}});
    auto a = ValueStructure::make(outer);
    a->set("x", i32(1));
    a->set("s", int32Set({1}));
    // b must be a separate copy: the set calls below would otherwise change a as well and leave
    // nothing to diff.
    auto b = ValueStructure::cast(Value::copy(a));
    b->set("x", i32(2));
    b->set("s", int32Set({2}));
    EXPECT_EQ(texts(ValueOpcode::diff(k, a, b, false)),
              (Texts{"Document_Update .x 2", "Set_Subtract .s {1}", "Set_Union .s {2}"}));

    auto c = ValueStructure::cast(Value::copy(a));
    ValueStructure::cast(c->at("i"))->set("y", i32(7));
    ValueStructure::cast(c->at("i"))->set("u", int32Set({4}));
    ValueOptional::cast(c->at("o"))->wrap(int32Set({5}));
    // Without recursion the nested structure is one unit, so changes to y and u send all of .i in
    // a single update.
    EXPECT_EQ(texts(ValueOpcode::diff(k, a, c, false)),
              (Texts{"Document_Update .i {y=7, u={4}}", "Document_Update .o Optional({5})"}));
    // With recursion .i.y and .i.u are reported apart, the set by a union of its own. The
    // optional, empty before, is still sent whole.
    EXPECT_EQ(texts(ValueOpcode::diff(k, a, c, true)),
              (Texts{"Document_Update .i.y 7", "Set_Union .i.u {4}", "Document_Update .o Optional({5})"}));
}

TEST(ValueDiff, OpcodesHoldTheirOwnCopies) {
    auto next = stringIntMap({{"a", 1}});
    const auto list = ValueOpcode::diff(k, stringIntMap({}), next, false);
    // If the opcode shared this map instead of holding a copy, its text would now read {'a': 5}.
    next->set(str("a"), i32(5));
    EXPECT_EQ(texts(list), (Texts{"Map_Union . {'a': 1}"}));
}

namespace {

// Makes random documents of one type. One generator serves all draws, so an added or moved draw
// changes the values that come after it. The narrow ranges let two documents share keys and
// elements, which gives the diff kept, changed, added and removed parts.
class Documents {
public:
    explicit Documents(uint64_t seed) : random_(seed) {}

    // Has to stand before doc: members are initialised in declaration order, and doc is built from
    // inner.
    std::shared_ptr<const TypeStructure> inner =
        structure("DiffInner", {{"y", int32Type(), nullptr},
                                {"u", TypeSet::make(int32Type()), nullptr},
                                {"w", TypeMap::make(int32Type(), stringType()), nullptr}});
    std::shared_ptr<const TypeStructure> doc = structure("DiffDoc", {{"x", int32Type(), nullptr},
                                                                     {"s", TypeSet::make(stringType()), nullptr},
                                                                     {"m", TypeMap::make(stringType(), inner), nullptr},
                                                                     {"i", inner, nullptr},
                                                                     {"o", TypeOptional::make(int32Type()), nullptr},
                                                                     {"v", TypeVector::make(int32Type()), nullptr},
                                                                     {"ss", TypeSet::make(inner), nullptr}});

    // Gives 0 to n - 1; n must not be 0.
    uint64_t below(uint64_t n) { return random_() % n; }

    std::shared_ptr<ValueStructure> innerValue() {
        auto value = ValueStructure::make(inner);
        value->set("y", i32(static_cast<int32_t>(below(3))));
        auto u = ValueSet::cast(value->at("u"));
        // The count, 0 to 3, is drawn once at the start. A number drawn twice is stored once, so
        // the set may be smaller than the count.
        for (uint64_t i = below(4); i > 0; --i) u->add(i32(static_cast<int32_t>(below(6))));
        auto w = ValueMap::cast(value->at("w"));
        for (uint64_t i = below(4); i > 0; --i) w->set(i32(static_cast<int32_t>(below(6))), str(below(2) ? "p" : "q"));
        return value;
    }

    std::shared_ptr<ValueStructure> document() {
        auto value = ValueStructure::make(doc);
        value->set("x", i32(static_cast<int32_t>(below(3))));
        auto s = ValueSet::cast(value->at("s"));
        for (uint64_t i = below(5); i > 0; --i) s->add(str(std::string(1, char('a' + below(6)))));
        auto m = ValueMap::cast(value->at("m"));
        for (uint64_t i = below(5); i > 0; --i) m->set(str(std::string(1, char('a' + below(6)))), innerValue());
        value->set("i", innerValue());
        // One draw in two leaves the optional empty, so pairs also go from empty to filled and
        // back.
        if (below(2)) ValueOptional::cast(value->at("o"))->wrap(i32(static_cast<int32_t>(below(3))));
        auto v = ValueVector::cast(value->at("v"));
        for (uint64_t i = below(3); i > 0; --i) v->append(i32(static_cast<int32_t>(below(3))));
        auto ss = ValueSet::cast(value->at("ss"));
        for (uint64_t i = below(3); i > 0; --i) ss->add(innerValue());
        return value;
    }

private:
    std::mt19937_64 random_;
};

// Applies the diff to a copy of `a` and expects `b`.
void expectDiffLeadsFromTo(const ValuePtr& a, const ValuePtr& b, bool recursive,
                           const std::shared_ptr<const DefinitionsLookup>& definitions) {
    const auto before = Value::copy(a);
    const auto list = ValueOpcode::diff(k, a, b, recursive);
    ValuePtr document = Value::copy(a);
    ValueProcessor::execute(false, true, list, document);
    // A fatal failure ends this helper but not the test that called it, which is why the caller
    // asks HasFatalFailure() after each round.
    ASSERT_TRUE(document->equal(b)) << "from " << a->representation() << "\nto   " << b->representation() << "\ngot  "
                                    << document->representation();
    EXPECT_TRUE(a->equal(before));
    // The list survives the stored form.
    ValuePtr replayed = Value::copy(a);
    // Values in the list may be of the structure types, so decode is given the definitions that
    // hold them.
    const auto decoded = ValueOpcode::decode(ValueOpcode::encode(list, binary()), definitions, binary());
    ValueProcessor::execute(false, true, decoded, replayed);
    EXPECT_TRUE(replayed->equal(b));
}

}  // namespace

TEST(ValueDiff, RandomPairsOfDocuments) {
    Documents documents(0x64696666);
    const auto definitions = SerializationTest::TestDefinitions::make(documents.inner, documents.doc);
    for (int round = 0; round < 400; ++round) {
        const auto a = documents.document();
        const auto b = documents.document();
        // Even rounds recurse and odd ones do not, so each mode sees 200 pairs.
        expectDiffLeadsFromTo(a, b, round % 2 == 0, definitions);
        // The fields are also diffed as documents of their own, which puts a map, a set and a
        // vector at the root.
        expectDiffLeadsFromTo(a->at("m"), b->at("m"), false, definitions);
        expectDiffLeadsFromTo(a->at("s"), b->at("s"), false, definitions);
        expectDiffLeadsFromTo(a->at("v"), b->at("v"), false, definitions);
        if (HasFatalFailure()) return;
    }
}
