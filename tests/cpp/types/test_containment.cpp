/*
 * Checks through a table of types which containers containsSetOrMap looks into when it searches
 * for a set or a map.
 */
#include <gtest/gtest.h>

#include "type_test_support.h"

using namespace Oktra;

TEST(ContainsSetOrMap, WalksXArraysTuplesVariantsAndStructures) {
    const auto int64 = TypeInt64::instance();
    const auto string = TypeString::instance();
    const auto set = TypeSet::make(int64);
    const auto map = TypeMap::make(string, int64);
    const NameSpace ns = TypeTest::nameSpace("abababab-0000-4000-8000-000000000007", "N");
    // The search passes through xarrays, tuples, variants and structures but stops at optionals
    // and vectors, even inside a structure. Nesting is followed to the end: variant, xarray,
    // tuple, set gives true. Empty tuples and structures give false.
    const struct {
        std::shared_ptr<const Type> type;
        bool expected;
    } cases[] = {
        {set, true},
        {map, true},
        {TypeXArray::make(set), true},
        {TypeTuple::make({int64, map}), true},
        {TypeTuple::make({}), false},
        {TypeOptional::make(set), false},
        {TypeVector::make(map), false},
        {TypeVariant::make({int64, string}), false},
        {TypeVariant::make({int64, TypeXArray::make(TypeTuple::make({set}))}), true},
        {TypeTest::makeStructure(ns, "S", {{"m", TypeXArray::make(map)}}), true},
        {TypeTest::makeStructure(ns, "Empty", {}), false},
        {TypeTest::makeStructure(ns, "V", {{"v", TypeVector::make(set)}}), false},
        {TypeAny::instance(), false},
        {TypeKey::anyConcept(), false},
    };
    // The type's representation is printed on failure, since the table rows have no names.
    for (const auto& c : cases) EXPECT_EQ(containsSetOrMap(c.type), c.expected) << c.type->representation();
}
