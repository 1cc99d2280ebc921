/*
 * Checks how enumeration and structure types are built from descriptors and then searched. A
 * descriptor collects cases or fields in order, the runtime id is computed from the type name and
 * that descriptor, and make joins the three into a type. The type keeps the entries the descriptor
 * held at that moment, so later additions reach the descriptor alone.
 */
#include <gtest/gtest.h>

#include "type_test_support.h"

using namespace Oktra;

namespace {
const NameSpace ns = TypeTest::nameSpace("eeeeeeee-0000-4000-8000-000000000005", "N");
}

TEST(TypeEnumeration, CasesByNameAndPosition) {
    auto descriptor = TypeEnumerationDescriptor::make("E", "doc");
    // 256 cases is the most a descriptor takes, so the positions 0 to 255 fill the uint8_t range
    // that caseAt accepts.
    for (int i = 0; i < 256; ++i) descriptor->addCase("c" + std::to_string(i), "");
    const TypeName name(ns, "E");
    const auto e = TypeEnumeration::make(name, runtimeIdOfEnumeration(name, *descriptor), *descriptor);
    for (int i = 0; i < 256; ++i) {
        const auto c = e->caseAt("L", static_cast<uint8_t>(i));
        EXPECT_EQ(c->name(), "c" + std::to_string(i));
        EXPECT_EQ(e->index(*c), i);
        EXPECT_EQ(e->query(c->name()).get(), c.get());  // the same case object
    }
    EXPECT_EQ(e->documentation(), "doc");
    EXPECT_FALSE(e->query("nope"));
    // The type shares the case objects of the descriptor; it does not rebuild them.
    EXPECT_EQ(e->cases()[0].get(), descriptor->cases()[0].get());

    // Names compare exactly; the empty name is a case.
    auto d = TypeEnumerationDescriptor::make("F", "");
    d->addCase("Red", "");
    d->addCase("red", "");
    d->addCase("", "");
    EXPECT_EQ(d->cases().size(), 3u);

    // Any case object with the name is found, wherever it comes from.
    const auto other = TypeTest::makeEnumeration(ns, "G", {"x", "c7"});
    // "c7" sits at position 1 in G but at 7 in e. The result 7 shows that index searches by name
    // and ignores the case's position in its own enumeration.
    EXPECT_EQ(e->index(*other->cases()[1]), 7);
}

TEST(TypeEnumeration, TheTypeKeepsTheCasesItWasBuiltWith) {
    auto descriptor = TypeEnumerationDescriptor::make("E", "");
    descriptor->addCase("a", "");
    const TypeName name(ns, "E");
    const auto e = TypeEnumeration::make(name, runtimeIdOfEnumeration(name, *descriptor), *descriptor);
    descriptor->addCase("b", "");
    EXPECT_EQ(e->cases().size(), 1u);
    EXPECT_FALSE(e->query("b"));
    // A failed addition changes nothing.
    EXPECT_EQ(TypeTest::raised([&] { descriptor->addCase("a", ""); }).code(), 30);
    EXPECT_EQ(descriptor->cases().size(), 2u);
}

TEST(TypeStructure, FieldsIndexesAndCompactness) {
    auto descriptor = TypeStructureDescriptor::make("S", "doc");
    descriptor->addField("x", TypeInt32::instance(), "the x");
    EXPECT_THROW(descriptor->addField("class", TypeInt32::instance(), ""), Error);  // uses up no index
    descriptor->addField("X", TypeFloat::instance(), "");
    descriptor->addField("k", TypeKey::anyConcept(), "");
    ASSERT_EQ(descriptor->fields().size(), 3u);
    // The refused "class" leaves no gap: "x", "X" and "k" get 0, 1 and 2.
    for (uint64_t i = 0; i < 3; ++i) EXPECT_EQ(descriptor->fields()[i]->index(), i);
    EXPECT_EQ(descriptor->fields()[0]->documentation(), "the x");
    EXPECT_EQ(descriptor->fields()[0]->representation(), "x:int32");
    EXPECT_FALSE(descriptor->fields()[0]->defaultValue());

    const TypeName name(ns, "S");
    const auto s = TypeStructure::make(name, runtimeIdOfStructure(name, *descriptor), *descriptor);
    // Field names are case-sensitive too, so "X" finds the float at index 1 and not the int32 "x"
    // at index 0.
    EXPECT_EQ(s->check("X").get(), descriptor->fields()[1].get());
    EXPECT_FALSE(s->query("y"));
    EXPECT_FALSE(s->isCompact());
    EXPECT_EQ(s->documentation(), "doc");
    descriptor->addField("late", TypeInt8::instance(), "");
    EXPECT_EQ(s->fields().size(), 3u);

    // With no field to rule it out, an empty structure counts as compact.
    EXPECT_TRUE(TypeTest::makeStructure(ns, "Empty", {})->isCompact());
    EXPECT_TRUE(
        TypeTest::makeStructure(ns, "C", {{"b", TypeBool::instance()}, {"d", TypeDouble::instance()}})->isCompact());
    // A vec field is enough to lose compactness, even with a fixed count of floats.
    EXPECT_FALSE(TypeTest::makeStructure(ns, "V", {{"v", TypeVec::make(TypeFloat::instance(), 2)}})->isCompact());
    EXPECT_FALSE(TypeTest::makeStructure(ns, "T", {{"t", TypeString::instance()}})->isCompact());
}

TEST(TypeStructure, FieldsDescription) {
    auto descriptor = TypeStructureDescriptor::make("S", "");
    descriptor->addField("x", TypeInt64::instance(), "");
    descriptor->addField("e", TypeTest::makeEnumeration(ns, "E", {"a"}), "");
    // Type names are written relative to the given namespace: from the global one E needs its
    // prefix, from N itself it does not.
    EXPECT_EQ(structureFieldsDescription(NameSpace(), descriptor->fields()), "{x:int64, e:N::E}");
    EXPECT_EQ(structureFieldsDescription(ns, descriptor->fields()), "{x:int64, e:E}");
    EXPECT_EQ(structureFieldsDescription(ns, {}), "{}");
}
