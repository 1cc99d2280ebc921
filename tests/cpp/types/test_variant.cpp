/*
 * Checks how a variant finds and orders its alternatives. An index is a position in the order
 * given to make, while sortTypesByTypeCode gives a separate view that leaves that order alone.
 * Lookups go by equality of types, not by address.
 */
#include <gtest/gtest.h>

#include "type_test_support.h"

using namespace Oktra;

TEST(TypeVariant, IndexContainsAndSortedAlternatives) {
    const auto variant = TypeVariant::make({TypeString::instance(), TypeInt32::instance()});
    EXPECT_EQ(variant->index(*TypeInt32::instance()), std::optional<uint8_t>(1));
    EXPECT_EQ(variant->index(*TypeDouble::instance()), std::nullopt);
    EXPECT_TRUE(variant->contains(*TypeString::instance()));
    ASSERT_EQ(variant->sortTypesByTypeCode().size(), 2u);
    // int32 has code 8 and string has 15, so the sorted view swaps the two given alternatives.
    EXPECT_EQ(variant->sortTypesByTypeCode()[0]->typeCode(), TypeCode::Int32);
    EXPECT_EQ(variant->sortTypesByTypeCode()[1]->typeCode(), TypeCode::String);
    // The given order is kept.
    EXPECT_EQ(variant->types()[0]->typeCode(), TypeCode::String);

    // A separately made, equal type is found.
    const auto withVector = TypeVariant::make({TypeInt8::instance(), TypeVector::make(TypeString::instance())});
    EXPECT_EQ(withVector->index(*TypeVector::make(TypeString::instance())), std::optional<uint8_t>(1));
}

TEST(TypeVariant, SortIsStableWithinACode) {
    const NameSpace ns = TypeTest::nameSpace("dddddddd-0000-4000-8000-000000000004", "N");
    const auto s = TypeTest::makeStructure(ns, "S", {});
    const auto t = TypeTest::makeStructure(ns, "T", {});
    const auto variant = TypeVariant::make({s, TypeInt8::instance(), t});
    const auto& sorted = variant->sortTypesByTypeCode();
    ASSERT_EQ(sorted.size(), 3u);
    EXPECT_EQ(sorted[0]->typeCode(), TypeCode::Int8);
    // Both structures have the same code, so only their addresses show that s still stands before
    // t.
    EXPECT_EQ(sorted[1].get(), s.get());
    EXPECT_EQ(sorted[2].get(), t.get());
}

TEST(TypeVariant, TwoHundredFiftySixAlternatives) {
    std::vector<std::shared_ptr<const Type>> types;
    // The sizes 0 to 255 make 256 different types of one code. The last index, 255, fills a
    // uint8_t, so a missing type is told by nullopt and not by a reserved number.
    for (uint64_t i = 0; i < 256; ++i) types.push_back(TypeVec::make(TypeInt8::instance(), i));
    const auto variant = TypeVariant::make(types);
    EXPECT_EQ(variant->index(*TypeVec::make(TypeInt8::instance(), 255)), std::optional<uint8_t>(255));
    EXPECT_EQ(variant->index(*TypeVec::make(TypeInt8::instance(), 256)), std::nullopt);
}
