/*
 * Checks how a ValueProgram files the opcodes it receives: one list across documents, one list for
 * each key, and, by attachment runtime id, the set of keys that have a document set. The tests
 * build a program through add or make, then compare these views with the source list in insertion
 * order. The per-key list and the key set come back as pointers, null when the program holds
 * nothing for them.
 */
#include "paths/path_test_support.h"

using namespace Oktra;
using namespace PathTest;

TEST(ValueProgram, EmptyProgram) {
    const auto program = ValueProgram::makeEmpty();
    EXPECT_FALSE(program->hasDocumentSet(key(1, 2, 3)));
    EXPECT_EQ(program->opcodes(key(1, 2, 3)), nullptr);
    EXPECT_EQ(program->documentSetKeys(key(1, 2, 3).attachmentRuntimeId()), nullptr);
    EXPECT_TRUE(program->allOpcodes().empty());
}

TEST(ValueProgram, UpdateSetUnionOfOneKey) {
    const auto k = key(1, 2, 3);
    // The set stands between an update and a union under one key, so a lookup that dropped or
    // reordered kinds of opcode would break the equality below.
    const ValueOpcode::List list = {
        ValueOpcodeDocumentUpdate::make(k, Path::fromField("x"), i32(1)),
        ValueOpcodeDocumentSet::make(k, i32(3)),
        ValueOpcodeSetUnion::make(k, Path::make(), int32Set({1})),
    };
    const auto program = ValueProgram::makeEmpty();
    for (const auto& opcode : list) program->add(opcode);
    ASSERT_NE(program->opcodes(k), nullptr);
    EXPECT_EQ(*program->opcodes(k), list);
    EXPECT_EQ(program->allOpcodes(), list);
    EXPECT_TRUE(program->hasDocumentSet(k));
    EXPECT_EQ(program->documentSetKeys(k.attachmentRuntimeId())->count(k), 1u);
}

TEST(ValueProgram, OpcodesByDocument) {
    const auto k = key(1, 2, 3);
    const auto other = key(1, 2, 4);  // the same but for the concept: another document
    // Differs from k in the second number alone, and must still get a list of its own.
    const auto sibling = key(1, 5, 3);
    const ValueOpcode::List list = {
        ValueOpcodeDocumentUpdate::make(k, Path::fromField("x"), i32(1)),
        ValueOpcodeDocumentUpdate::make(sibling, Path::fromField("x"), i32(2)),
        ValueOpcodeDocumentSet::make(k, i32(3)),
        ValueOpcodeSetUnion::make(k, Path::make(), int32Set({1})),
        ValueOpcodeDocumentSet::make(k, i32(4)),
        ValueOpcodeSetUnion::make(other, Path::make(), int32Set({2})),
        ValueOpcodeDocumentUpdate::make(sibling, Path::fromField("y"), i32(5)),
    };
    const auto program = ValueProgram::make(list);
    EXPECT_EQ(program->allOpcodes(), list);

    const auto* own = program->opcodes(k);
    ASSERT_NE(own, nullptr);
    // Indices 1 and 6 belong to sibling and 5 to other, which leaves 0, 2, 3 and 4 for k in their
    // original order.
    EXPECT_EQ(*own, (ValueOpcode::List{list[0], list[2], list[3], list[4]}));
    EXPECT_EQ(*program->opcodes(sibling), (ValueOpcode::List{list[1], list[6]}));
    EXPECT_EQ(*program->opcodes(other), (ValueOpcode::List{list[5]}));

    EXPECT_TRUE(program->hasDocumentSet(k));
    EXPECT_FALSE(program->hasDocumentSet(other));
    EXPECT_FALSE(program->hasDocumentSet(sibling));
    const auto* keys = program->documentSetKeys(k.attachmentRuntimeId());
    ASSERT_NE(keys, nullptr);
    EXPECT_EQ(keys->size(), 1u);  // two Document_Sets, one key

    // Adding later keeps the order of each list.
    const auto late = ValueOpcodeDocumentSet::make(other, i32(6));
    // Until now other had just the union at index 5; this set must join that list and also
    // register the key.
    program->add(late);
    EXPECT_TRUE(program->hasDocumentSet(other));
    EXPECT_EQ(program->opcodes(other)->back(), late);
    EXPECT_EQ(program->allOpcodes().back(), late);
    // The other key shares k's attachment runtime id, so the set grows from one key to two.
    EXPECT_EQ(program->documentSetKeys(k.attachmentRuntimeId())->size(), 2u);
}
