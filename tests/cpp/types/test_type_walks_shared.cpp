#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <string>

#include "Oktra_StreamBinaryCodec.h"
#include "Oktra_StreamCodecInstancing.h"
#include "Oktra_StreamSizing.h"
#include "Oktra_TypeHelper.h"
#include "Oktra_TypeSizer.h"
#include "type_test_support.h"

using namespace Oktra;

// Types share their members: a structure over two fields of the one before, sixty times, spells
// out a tree of 2^59 paths over sixty objects. Every walk of a type costs the objects, not the
// paths (Reliability II, fault 1); these would not end if a walk followed every path.
namespace {

const NameSpace ns = TypeTest::nameSpace("abababab-0000-4000-8000-0000000000d6", "Dag");

// S0 { bottom a; }, S(i) { S(i-1) f; S(i-1) g; }.
std::shared_ptr<const Type> structureDag(int levels, const std::shared_ptr<const Type>& bottom) {
    std::shared_ptr<const Type> type = TypeTest::makeStructure(ns, "S0", {{"a", bottom}});
    for (int i = 1; i < levels; ++i)
        type = TypeTest::makeStructure(ns, "S" + std::to_string(i), {{"f", type}, {"g", type}});
    return type;
}

std::shared_ptr<const Type> tupleDag(int levels, std::shared_ptr<const Type> type) {
    for (int i = 0; i < levels; ++i) type = TypeTuple::make({type, type});
    return type;
}

}  // namespace

TEST(SharedTypeWalks, SizedStructureDag) {
    const auto sizer = StreamBinaryCodec::instance()->createSizer();
    const auto dag = structureDag(60, TypeInt32::instance());
    EXPECT_TRUE(TypeSizer::isSized(dag));
    EXPECT_EQ(TypeSizer::sizeOf(dag, *sizer), uint64_t{4} << 59);
    // Past 64 bits the size saturates.
    const auto deeper = structureDag(70, TypeInt32::instance());
    EXPECT_EQ(TypeSizer::sizeOf(deeper, *sizer), std::numeric_limits<uint64_t>::max());
    // One member that is not sized, at the bottom, is found once.
    const auto unsized = structureDag(60, TypeString::instance());
    EXPECT_FALSE(TypeSizer::isSized(unsized));
    EXPECT_THROW(TypeSizer::sizeOf(unsized, *sizer), Error);
}

TEST(SharedTypeWalks, SizedTupleDag) {
    const auto sizer = StreamBinaryCodec::instance()->createSizer();
    const auto dag = tupleDag(60, TypeInt8::instance());
    EXPECT_TRUE(TypeSizer::isSized(dag));
    EXPECT_EQ(TypeSizer::sizeOf(dag, *sizer), uint64_t{1} << 60);
    EXPECT_FALSE(TypeSizer::isSized(TypeTuple::make({dag, TypeVector::make(TypeInt8::instance())})));
}

TEST(SharedTypeWalks, SetOrMapInADag) {
    EXPECT_FALSE(containsSetOrMap(structureDag(60, TypeInt32::instance())));
    EXPECT_TRUE(containsSetOrMap(structureDag(60, TypeSet::make(TypeInt32::instance()))));
    EXPECT_FALSE(containsSetOrMap(tupleDag(60, TypeXArray::make(TypeInt8::instance()))));
    EXPECT_TRUE(
        containsSetOrMap(tupleDag(60, TypeXArray::make(TypeMap::make(TypeInt8::instance(), TypeInt8::instance())))));
    // Variants are walked too (a variant's alternatives must differ, so it stands at the bottom).
    const auto variant = TypeVariant::make({TypeInt8::instance(), TypeXArray::make(TypeInt8::instance())});
    EXPECT_FALSE(containsSetOrMap(tupleDag(60, variant)));
    const auto withSet = TypeVariant::make({TypeInt8::instance(), TypeSet::make(TypeInt8::instance())});
    EXPECT_TRUE(containsSetOrMap(structureDag(60, withSet)));
}
