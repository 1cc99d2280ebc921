/*
 * Tests the running of opcodes on a document by ValueProcessor and ValueProcessorTraced. execute
 * works through a list in order and changes the document behind the pointer it is given, or puts
 * another in its place. Its first flag makes it go on after errors; the second selects full mode,
 * while false applies XArray inserts alone. The traced variant takes the mode from a
 * ValueProcessorTrace, goes on after errors and records them there. Fixture gives a test its own
 * document with default fields, and s, m and x are paths into it.
 */
#include "paths/path_test_support.h"

using namespace Oktra;
using namespace PathTest;

namespace {

const ValueOpcodeKey k = key(1, 2, 3);

// struct Doc { s: set<int32>, m: map<string, int32>, x: xarray<int32>, n: int32 }
struct Fixture {
    std::shared_ptr<const TypeStructure> docType =
        structure("Doc", {{"s", TypeSet::make(int32Type()), nullptr},
                          {"m", TypeMap::make(stringType(), int32Type()), nullptr},
                          {"x", TypeXArray::make(int32Type()), nullptr},
                          {"n", int32Type(), nullptr}});
    // Declared after docType, which it is made from; members are initialised in that order. It is
    // a ValuePtr because execute may replace the whole value.
    ValuePtr document = ValueStructure::make(docType);

    std::string field(const std::string& name) const {
        return ValueStructure::cast(document)->at(name)->representation();
    }
    // Looks the array up in the current document on each call. The cast needs a structure at the
    // root, so this and field() fit only while no Document_Set has put something else there.
    std::shared_ptr<ValueXArray> xarray() const { return ValueXArray::cast(ValueStructure::cast(document)->at("x")); }
};

const auto s = Path::fromField("s");
const auto m = Path::fromField("m");
const auto x = Path::fromField("x");

}  // namespace

TEST(ValueProcessor, DocumentSetAndUpdate) {
    ValuePtr document;
    const auto original = int32Set({1});
    ValueProcessor::execute(false, true, {ValueOpcodeSetUnion::make(k, Path::make(), int32Set({2}))}, document);
    // Without a document the union has nothing to work on: no error is raised, although errors are
    // not ignored here, and the pointer stays null.
    EXPECT_EQ(document, nullptr);
    ValueProcessor::execute(false, true, {ValueOpcodeDocumentSet::make(k, original)}, document);
    ASSERT_NE(document, nullptr);
    const auto opcode = ValueOpcodeDocumentSet::make(k, original);
    ValueProcessor::execute(false, true, {opcode}, document);
    // Changes the document right after it was set from opcode. The opcode must still hold {1}, so
    // execute has to store a copy, and the same list can be run again.
    ValueSet::cast(document)->add(i32(9));
    EXPECT_EQ(opcode->value()->representation(), "{1}");

    Fixture f;
    ValueProcessor::execute(false, true, {ValueOpcodeDocumentUpdate::make(k, Path::fromField("n"), i32(4))},
                            f.document);
    EXPECT_EQ(f.field("n"), "4");
    // The root cannot be updated in place.
    EXPECT_EQ(raised([&] {
                  ValueProcessor::execute(false, true, {ValueOpcodeDocumentUpdate::make(k, Path::make(), i32(4))},
                                          f.document);
              }).code(),
              0);
}

TEST(ValueProcessor, SetAndMapOperations) {
    Fixture f;
    auto run = [&](const std::shared_ptr<const ValueOpcode>& opcode) {
        ValueProcessor::execute(false, true, {opcode}, f.document);
    };
    run(ValueOpcodeSetUnion::make(k, s, int32Set({1, 2})));
    run(ValueOpcodeSetUnion::make(k, s, int32Set({2, 3})));
    EXPECT_EQ(f.field("s"), "{1, 2, 3}");
    run(ValueOpcodeSetSubtract::make(k, s, int32Set({2, 5})));
    EXPECT_EQ(f.field("s"), "{1, 3}");

    const auto operand = stringIntMap({{"a", 9}, {"c", 3}});
    run(ValueOpcodeMapUnion::make(k, m, stringIntMap({{"a", 1}, {"b", 2}})));
    run(ValueOpcodeMapUnion::make(k, m, operand));
    // The operand wins for a key on both sides: 'a' turns from 1 into 9, 'b' stays, 'c' is added.
    EXPECT_EQ(f.field("m"), "{'a': 9, 'b': 2, 'c': 3}");
    // Puts the map back to a=1, b=2, so that the next operation is seen from the same start.
    run(ValueOpcodeDocumentUpdate::make(k, m, stringIntMap({{"a", 1}, {"b", 2}})));
    run(ValueOpcodeMapUpdate::make(k, m, operand));
    // Map_Update touches existing keys only: 'a' becomes 9 and 'c' is dropped, where the union
    // above added it.
    EXPECT_EQ(f.field("m"), "{'a': 9, 'b': 2}");
    run(ValueOpcodeDocumentUpdate::make(k, m, stringIntMap({{"a", 1}, {"b", 2}})));
    run(ValueOpcodeMapSubtract::make(k, m, stringSet({"a", "z"})));
    EXPECT_EQ(f.field("m"), "{'b': 2}");
}

TEST(ValueProcessor, XArrayOperations) {
    Fixture f;
    const UUId p = UUId::create();
    const UUId q = UUId::create();
    ValueProcessor::execute(
        false, true,
        {ValueOpcodeXArrayInsert::make(k, x, ValueXArray::endMarker(), p), ValueOpcodeXArrayInsert::make(k, x, p, q),
         ValueOpcodeXArrayUpdate::make(k, x, p, i32(1)), ValueOpcodeXArrayUpdate::make(k, x, q, i32(2))},
        f.document);
    // p went in before the end marker and q before p, so the order is q, p, though p was inserted
    // and filled first.
    EXPECT_EQ(f.field("x"), "[2, 1]");
    ValueProcessor::execute(false, true, {ValueOpcodeXArrayRemove::make(k, x, q)}, f.document);
    EXPECT_EQ(f.field("x"), "[1]");
    // A removal takes away the value but keeps the position, which the text leaves out.
    EXPECT_TRUE(f.xarray()->hasPosition(q));
    // Not disabled: a later update stores again.
    ValueProcessor::execute(false, true, {ValueOpcodeXArrayUpdate::make(k, x, q, i32(5))}, f.document);
    EXPECT_EQ(f.field("x"), "[5, 1]");
    // p is already in the array, yet the code is 30 and not 31: the unknown before-position is
    // noticed first. The next check has a known before-position and a taken q, and gets 31.
    EXPECT_EQ(raised([&] {
                  ValueProcessor::execute(false, true, {ValueOpcodeXArrayInsert::make(k, x, UUId::create(), p)},
                                          f.document);
              }).code(),
              30);
    EXPECT_EQ(raised([&] {
                  ValueProcessor::execute(false, true, {ValueOpcodeXArrayInsert::make(k, x, p, q)}, f.document);
              }).code(),
              31);
}

TEST(ValueProcessor, InsertOnlyMode) {
    Fixture f;
    const UUId p = UUId::create();
    const ValueOpcode::List list = {
        ValueOpcodeXArrayInsert::make(k, x, ValueXArray::endMarker(), p),
        ValueOpcodeXArrayUpdate::make(k, x, p, i32(1)),
        ValueOpcodeDocumentUpdate::make(k, Path::fromField("n"), i32(4)),
        ValueOpcodeSetUnion::make(k, s, int32Set({1})),
        ValueOpcodeDocumentSet::make(k, i32(0)),
    };
    // Only the insert takes effect, and it leaves the position disabled. Had the Document_Set run
    // too, the root would be the number 0 and the lookups below would not find a structure.
    ValueProcessor::execute(false, false, list, f.document);
    EXPECT_TRUE(f.xarray()->hasPosition(p));
    EXPECT_TRUE(f.xarray()->isDisabled(p));
    EXPECT_EQ(f.field("x"), "[]");
    EXPECT_EQ(f.field("n"), "0");
    EXPECT_EQ(f.field("s"), "{}");
    // A later update in full mode does nothing at the disabled position.
    ValueProcessor::execute(false, true, {ValueOpcodeXArrayUpdate::make(k, x, p, i32(1))}, f.document);
    EXPECT_EQ(f.field("x"), "[]");

    // Without a document, nothing happens.
    ValuePtr none;
    ValueProcessor::execute(false, false, list, none);
    EXPECT_EQ(none, nullptr);
}

TEST(ValueProcessor, ErrorsStopTheRunOrAreIgnored) {
    const ValueOpcode::List list = {
        ValueOpcodeSetUnion::make(k, s, int32Set({1})),
        ValueOpcodeSetUnion::make(k, m, int32Set({2})),  // a map at the path
        ValueOpcodeSetUnion::make(k, s, int32Set({3})),
    };
    {
        Fixture f;
        const std::string mapText = ValueStructure::cast(f.document)->at("m")->type()->representation();
        expectError(raised([&] { ValueProcessor::execute(false, true, list, f.document); }), "Oktra.ValueProcessor",
                    "TypeErrors", 110,
                    "expected set, got " + mapText + " [Oktra::ValueProcessor::`anonymous-namespace'::checkSet].");
        // The opcode before the failure stays applied; the one after it never ran.
        EXPECT_EQ(f.field("s"), "{1}");
    }
    {
        Fixture f;
        ValueProcessor::execute(true, true, list, f.document);
        EXPECT_EQ(f.field("s"), "{1, 3}");
    }
    {
        // The same in insert-only mode.
        Fixture f;
        const UUId p = UUId::create();
        const ValueOpcode::List inserts = {
            ValueOpcodeXArrayInsert::make(k, x, ValueXArray::endMarker(), p),
            ValueOpcodeXArrayInsert::make(k, s, ValueXArray::endMarker(), UUId::create()),
            ValueOpcodeXArrayInsert::make(k, x, p, UUId::create()),
        };
        EXPECT_EQ(raised([&] { ValueProcessor::execute(false, false, inserts, f.document); }).message(),
                  "expected xarray, got set<int32> [Oktra::ValueProcessor::`anonymous-namespace'::checkXArray].");
        // The run stopped at the second insert, so p is the only new position; the other one
        // counted is there from the start.
        EXPECT_EQ(f.xarray()->positions().size(), 2u);
        // The same list again: p is now a duplicate and the set is still no xarray, both errors
        // are ignored, and the third insert brings the count from 2 to 3.
        ValueProcessor::execute(true, false, inserts, f.document);
        EXPECT_EQ(f.xarray()->positions().size(), 3u);
    }
    EXPECT_EQ(raised([] { ValueProcessor::checkMap(i32(1)); }).message(),
              "expected map, got int32 [Oktra::ValueProcessor::`anonymous-namespace'::checkMap].");
}

TEST(ValueProcessorTraced, RecordsWhatTookEffectAndWhatFailed) {
    Fixture f;
    const ValueOpcode::List list = {
        ValueOpcodeDocumentSet::make(k, f.document),
        ValueOpcodeSetUnion::make(k, m, int32Set({2})),
        ValueOpcodeDocumentUpdate::make(k, Path::fromField("n"), i32(4)),
    };
    const auto trace = ValueProcessorTrace::make(true);
    ValuePtr document;
    ValueProcessorTraced::execute(trace, list, document);
    ASSERT_EQ(trace->opcodes().size(), 3u);
    EXPECT_EQ(trace->opcodes()[0]->opcode(), list[0]);
    EXPECT_FALSE(trace->opcodes()[0]->exception());
    EXPECT_FALSE(trace->opcodes()[2]->exception());
    ASSERT_TRUE(trace->opcodes()[1]->exception());
    const std::string& text = *trace->opcodes()[1]->exception();
    const std::string expected =
        ":Oktra.ValueProcessorTraced:TypeErrors:110:expected set, got map<string, int32> "
        "[Oktra::ValueProcessorTraced::`anonymous-namespace'::checkSet].";
    // Guards the subtraction below: with a shorter text the unsigned difference would wrap and
    // substr would throw.
    ASSERT_GE(text.size(), expected.size());
    // Compared from the end only: component, domain, code and message are fixed here, and of what
    // comes before just the opening bracket is checked.
    EXPECT_EQ(text.substr(text.size() - expected.size()), expected);
    EXPECT_EQ(text.front(), '[');
    EXPECT_EQ(ValueStructure::cast(document)->at("n")->representation(), "4");
}

TEST(ValueProcessorTraced, PassedOverOpcodesLeaveNoEntry) {
    Fixture f;
    const UUId p = UUId::create();
    const ValueOpcode::List list = {
        ValueOpcodeXArrayInsert::make(k, x, ValueXArray::endMarker(), p),
        ValueOpcodeXArrayUpdate::make(k, x, p, i32(1)),
        ValueOpcodeDocumentUpdate::make(k, Path::fromField("n"), i32(4)),
    };
    // No document: nothing of kinds 1 to 9 takes effect.
    const auto none = ValueProcessorTrace::make(true);
    ValuePtr empty;
    ValueProcessorTraced::execute(none, list, empty);
    EXPECT_TRUE(none->opcodes().empty());

    // Insert-only: the insert is recorded, the rest passed over.
    const auto inserts = ValueProcessorTrace::make(false);
    // The insert leaves p in f.document, disabled. The two runs below rely on that, so they must
    // stay after this one and share its fixture.
    ValueProcessorTraced::execute(inserts, list, f.document);
    ASSERT_EQ(inserts->opcodes().size(), 1u);
    EXPECT_EQ(inserts->opcodes()[0]->opcode(), list[0]);
    EXPECT_TRUE(f.xarray()->isDisabled(p));

    // The update at the disabled position is passed over in full mode too.
    const auto full = ValueProcessorTrace::make(true);
    ValueProcessorTraced::execute(full, {list[1], list[2]}, f.document);
    ASSERT_EQ(full->opcodes().size(), 1u);
    EXPECT_EQ(full->opcodes()[0]->opcode(), list[2]);

    // A failing insert in insert-only mode is recorded with its error.
    const auto failing = ValueProcessorTrace::make(false);
    ValueProcessorTraced::execute(failing, {list[0]}, f.document);
    ASSERT_EQ(failing->opcodes().size(), 1u);
    // p has been in the array since the insert-only run, so the same insert now fails as a
    // duplicate with code 31. The entry is made all the same.
    EXPECT_NE(failing->opcodes()[0]->exception()->find(":ContainerErrors:31:"), std::string::npos);
}
