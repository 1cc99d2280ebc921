/*
 * Checks that keyword texts, type code numbers, printed type names and the code predicates all
 * agree with each other. One table pairs each keyword with its expected text and number, and the
 * first test walks it once to prove order, uniqueness and the absence of gaps. The later tests tie
 * enumerator names to keywords and run each listed predicate over the 256 values of a byte. Adding
 * a kind or a keyword therefore means updating the table, its expected size and the expected code
 * sets together.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "Oktra_EnumNames.h"
#include "Oktra_TypeCodes.h"
#include "Oktra_TypeKeywords.h"

using namespace Oktra;

namespace {

// The keyword is held by reference, so filling the table copies no string and the comparisons read
// the Keywords objects themselves when the test runs.
struct KeywordCase {
    const std::string& keyword;
    const char* text;
    int typeCode;  // -1: a definition word without a kind
};

// In byte order of the text.
const std::vector<KeywordCase> keywordCases = {
    {Keywords::any, "any", 25},
    {Keywords::anyConcept, "any_concept", 32},
    {Keywords::attachment, "attachment", -1},
    {Keywords::attachmentFunctionPool, "attachment_function_pool", -1},
    {Keywords::blob, "blob", 16},
    {Keywords::blobId, "blob_id", 12},
    {Keywords::bool_, "bool", 1},
    {Keywords::club, "club", 31},
    {Keywords::commitId, "commit_id", 13},
    {Keywords::concept_, "concept", 30},
    {Keywords::double_, "double", 11},
    {Keywords::enum_, "enum", 27},
    {Keywords::float_, "float", 10},
    {Keywords::function, "function", -1},
    {Keywords::functionPool, "function_pool", -1},
    {Keywords::int16, "int16", 7},
    {Keywords::int32, "int32", 8},
    {Keywords::int64, "int64", 9},
    {Keywords::int8, "int8", 6},
    {Keywords::isA, "is a", -1},
    {Keywords::key, "key", 29},
    {Keywords::map, "map", 23},
    {Keywords::mat, "mat", 18},
    {Keywords::membership, "membership", -1},
    {Keywords::mutable_, "mutable", -1},
    {Keywords::namespace_, "namespace", -1},
    {Keywords::nil, "nil", -1},
    {Keywords::optional, "optional", 20},
    {Keywords::set, "set", 22},
    {Keywords::string, "string", 15},
    {Keywords::struct_, "struct", 28},
    {Keywords::tuple, "tuple", 19},
    {Keywords::uint16, "uint16", 3},
    {Keywords::uint32, "uint32", 4},
    {Keywords::uint64, "uint64", 5},
    {Keywords::uint8, "uint8", 2},
    {Keywords::uuid, "uuid", 14},
    {Keywords::variant, "variant", 26},
    {Keywords::vec, "vec", 17},
    {Keywords::vector, "vector", 21},
    {Keywords::void_, "void", 0},
    {Keywords::xarray, "xarray", 24},
};

}  // namespace

TEST(TypeKeywords, TextsAndTypeCodes) {
    // 33 rows carry a code and 9 carry -1. The fixed total makes a dropped or added row show up
    // before the finer checks run.
    ASSERT_EQ(keywordCases.size(), 42u);
    std::set<int> codes;
    for (size_t i = 0; i < keywordCases.size(); ++i) {
        const KeywordCase& c = keywordCases[i];
        EXPECT_EQ(c.keyword, c.text);
        if (i > 0) {
            // Order goes by character, not by number: "int64" stands before "int8" because '6' is
            // less than '8'. Comparing neighbours is enough, as the order is transitive.
            EXPECT_LT(keywordCases[i - 1].keyword, c.keyword);  // strictly ordered: no duplicates
        }
        if (c.typeCode >= 0) {
            // insert reports false in second when the code is already in the set, so two keywords
            // sharing a code fail here.
            EXPECT_TRUE(codes.insert(c.typeCode).second) << c.text;
            // A kind prints exactly as its keyword is spelled.
            EXPECT_EQ(typeCodeName(static_cast<uint8_t>(c.typeCode)), c.keyword);
        }
    }
    EXPECT_EQ(codes.size(), typeCodeCount);
    // The codes are distinct and not negative, so 33 of them with 32 as the largest can only be 0
    // to 32 without a gap.
    EXPECT_EQ(*codes.rbegin(), static_cast<int>(typeCodeCount) - 1);
}

TEST(TypeKeywords, IsAHoldsOneBlank) {
    EXPECT_EQ(Keywords::isA.size(), 4u);
    // Together with the length of 4, exactly one blank rules out a doubled or trailing space.
    EXPECT_EQ(std::count(Keywords::isA.begin(), Keywords::isA.end(), ' '), 1);
    EXPECT_EQ(Keywords::isA, "is a");
}

TEST(TypeCodes, EnumeratorsNameTheirKeywords) {
    // The table above works on bare numbers; these checks tie the enumerator names to keywords,
    // including names spelled differently, such as Structure for struct.
    EXPECT_EQ(typeCodeName(TypeCode::Void), Keywords::void_);
    EXPECT_EQ(typeCodeName(TypeCode::UUId), Keywords::uuid);
    EXPECT_EQ(typeCodeName(TypeCode::XArray), Keywords::xarray);
    EXPECT_EQ(typeCodeName(TypeCode::Enumeration), Keywords::enum_);
    EXPECT_EQ(typeCodeName(TypeCode::Structure), Keywords::struct_);
    EXPECT_EQ(typeCodeName(TypeCode::AnyConcept), Keywords::anyConcept);
    static_assert(sizeof(TypeCode) == 1);
}

namespace {

// trueFor is the complete set of codes the predicate accepts; a byte value outside it must give
// false.
struct PredicateCase {
    const char* name;
    bool (*predicate)(uint8_t);
    std::set<unsigned> trueFor;
};

// Both ends are included: range(2, 9) holds eight codes. A first above last gives an empty set.
std::set<unsigned> range(unsigned first, unsigned last) {
    std::set<unsigned> codes;
    for (unsigned code = first; code <= last; ++code) codes.insert(code);
    return codes;
}

}  // namespace

TEST(TypeCodes, PredicatesHoldForExactlyTheirCodes) {
    const std::vector<PredicateCase> cases = {
        {"isTypeCode", isTypeCode, range(0, 32)},
        {"isPrimitiveTypeCode", isPrimitiveTypeCode, range(0, 16)},
        {"isBoolOrNumericTypeCode", isBoolOrNumericTypeCode, range(1, 11)},
        {"isIntegerTypeCode", isIntegerTypeCode, range(2, 9)},
        {"isNumericTypeCode", isNumericTypeCode, range(2, 11)},
        {"isRealTypeCode", isRealTypeCode, {10, 11}},
        {"isPolymorphicTypeCode", isPolymorphicTypeCode, {25, 26, 31, 32}},
        {"isConceptTypeCode", isConceptTypeCode, {30, 31, 32}},
    };
    // The inner counter is wider than a byte on purpose: a uint8_t would wrap from 255 to 0 and
    // never reach 256. Values above 32, which are no type codes, must be refused by each predicate
    // too.
    for (const PredicateCase& c : cases)
        for (unsigned code = 0; code < 256; ++code)
            EXPECT_EQ(c.predicate(static_cast<uint8_t>(code)), c.trueFor.count(code) == 1)
                << c.name << "(" << code << ")";

    // The boundaries that callers lean on.
    EXPECT_FALSE(isNumericTypeCode(TypeCode::Bool));
    EXPECT_TRUE(isBoolOrNumericTypeCode(TypeCode::Bool));
    EXPECT_TRUE(isPrimitiveTypeCode(TypeCode::Blob));
    EXPECT_FALSE(isPrimitiveTypeCode(TypeCode::Vec));
    EXPECT_FALSE(isPolymorphicTypeCode(TypeCode::Concept));
    EXPECT_TRUE(isPolymorphicTypeCode(TypeCode::Club));
}

TEST(TypeCodes, PredicatesAreConstantExpressions) {
    // These are evaluated while compiling, so a predicate that is no longer constexpr breaks the
    // build instead of failing a run.
    static_assert(isNumericTypeCode(TypeCode::Double) && !isNumericTypeCode(TypeCode::Bool));
    static_assert(isConceptTypeCode(TypeCode::AnyConcept) && !isConceptTypeCode(TypeCode::Key));
}
