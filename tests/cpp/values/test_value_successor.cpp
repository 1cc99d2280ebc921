/*
 * Checks Nexter::next, which derives a successor from a value of any of the kinds tried here.
 * Numbers step by one and wrap at their limits, strings and blobs grow, and identifiers are
 * replaced by fresh ones. Containers and holders apply the same rule to one part of themselves, so
 * their results rest on the scalar cases tested first. The source must stay unchanged, which is
 * why several tests read it again after taking its successor.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "Oktra_Nexter.h"
#include "values/composite_test_support.h"

using namespace Oktra;
using namespace CompositeTest;
using TypeTest::raised;

namespace {

// Built at start-up, before the tests run, and shared by the concept, club, enumeration and
// structure types below.
const NameSpace ns = TypeTest::nameSpace("2a3b4c5d-6e7f-4a8b-9c0d-1e2f3a4b5c6d", "succ");

// Gives the successor as text, which lets a container be checked in one comparison without casting
// the result.
std::string nextText(const ValuePtr& value) {
    return Nexter::next(value)->representation();
}

}  // namespace

TEST(ValueSuccessor, ScalarsWrapAndGrow) {
    struct Case {
        ValuePtr value;
        ValuePtr expected;
    };
    // Integers wrap from their maximum to their minimum: 255 to 0 for uint8, 127 to -128 for int8.
    // Floats add 1, and the largest finite value goes to its negative. At 1e30f adding 1 is lost
    // in rounding, so the value stays, as infinity does. Strings gain a "+" and blobs a zero byte.
    // The explicit lengths 3 and 4 keep the zero byte inside the string, where a plain literal
    // would stop. Blob ids become invalid, while void and the invalid commit id return themselves.
    const Case cases[] = {
        {ValueBool::make(false), ValueBool::make(true)},
        {ValueBool::make(true), ValueBool::make(false)},
        {ValueUInt8::make(255), ValueUInt8::make(0)},
        {ValueUInt8::make(7), ValueUInt8::make(8)},
        {ValueUInt16::make(65535), ValueUInt16::make(0)},
        {ValueUInt32::make(4294967295u), ValueUInt32::make(0)},
        {ValueUInt64::make(UINT64_MAX), ValueUInt64::make(0)},
        {ValueInt8::make(127), ValueInt8::make(-128)},
        {ValueInt8::make(-1), ValueInt8::make(0)},
        {ValueInt16::make(32767), ValueInt16::make(-32768)},
        {ValueInt32::make(INT32_MAX), ValueInt32::make(INT32_MIN)},
        {ValueInt64::make(INT64_MAX), ValueInt64::make(INT64_MIN)},
        {ValueFloat::make(1.5f), ValueFloat::make(2.5f)},
        {ValueFloat::make(3.4028234663852886e38f), ValueFloat::make(-3.4028234663852886e38f)},
        {ValueFloat::make(1e30f), ValueFloat::make(1e30f)},
        {ValueDouble::make(std::numeric_limits<double>::max()), ValueDouble::make(-std::numeric_limits<double>::max())},
        {ValueDouble::make(-0.5), ValueDouble::make(0.5)},
        {ValueDouble::make(INFINITY), ValueDouble::make(INFINITY)},
        {ValueString::make(""), ValueString::make("+")},
        {ValueString::make(std::string("a\0b", 3)), ValueString::make(std::string("a\0b+", 4))},
        {ValueBlob::emptyValue(), ValueBlob::make(Blob{0})},
        {ValueBlob::make(Blob{9, 8}), ValueBlob::make(Blob{9, 8, 0})},
        {ValueBlobId::make(BlobId(BlobLayout::parse("uchar-1"), Blob{1})), ValueBlobId::invalid()},
        {ValueCommitId::invalid(), ValueCommitId::invalid()},
        {ValueVoid::instance(), ValueVoid::instance()},
    };
    for (const auto& c : cases) {
        // Names the failing row, since the same checks run for the whole table.
        SCOPED_TRACE(c.value->description());
        const auto next = Nexter::next(c.value);
        EXPECT_TRUE(next->equal(c.expected)) << next->description();
        // A successor keeps the type of its source, also where the value wraps or falls back to an
        // invalid id.
        EXPECT_TRUE(Type::equal(next->type(), c.value->type()));
    }
    // NaN is tested with isnan, which does not depend on how equal treats NaN.
    const auto nan = Nexter::next(ValueDouble::make(NAN));
    EXPECT_TRUE(std::isnan(ValueDouble::cast(nan)->value()));
}

TEST(ValueSuccessor, IdentifiersAreFresh) {
    const auto uuid = ValueUUId::create();
    const auto first = Nexter::next(uuid);
    EXPECT_FALSE(first->equal(uuid));
    // Two successors of the same uuid also differ from each other, so the result is newly
    // generated and not computed from the source.
    EXPECT_FALSE(first->equal(Nexter::next(uuid)));

    const auto thing = TypeTest::makeConcept(ns, "Thing");
    // The key gets an explicit instance id, so the successor's id has something definite to differ
    // from.
    const auto key = ValueKey::make(TypeKey::make(thing), UUId::create());
    const auto nextKey = ValueKey::cast(Nexter::next(key));
    // Only the instance id moves on; the successor is still a key of the same type.
    EXPECT_TRUE(Type::equal(nextKey->type(), key->type()));
    EXPECT_NE(nextKey->instanceId(), key->instanceId());

    const auto club = TypeTest::makeClub(ns, "Group");
    const auto clubKey = ValueKey::make(TypeKey::make(club));
    // A key over a club type has no successor. The call raises instead of returning the key
    // unchanged.
    const Error error = raised([&] { Nexter::next(clubKey); });
    EXPECT_EQ(error.domain(), "KeyErrors");
    EXPECT_EQ(error.code(), 2);
}

TEST(ValueSuccessor, ContainersAdvanceInACopy) {
    auto vec = ValueVec::make(TypeVec::make(int32Type(), 3));
    for (int i = 0; i < 3; ++i) vec->set(i, ValueInt32::make(i + 1));
    // Only the first element advances, 1 to 2; the others are carried over as they were.
    EXPECT_EQ(nextText(vec), "(2, 2, 3)");
    EXPECT_EQ(vec->representation(), "(1, 2, 3)");

    auto mat = ValueMat::make(TypeMat::make(TypeUInt8::instance(), 2, 2));
    // Starting the first cell at its maximum shows that the element follows the scalar rule: 255
    // wraps to 0, with no carry into the next cell implied.
    mat->set(0, ValueUInt8::make(255));
    const auto nextMat = ValueMat::cast(Nexter::next(mat));
    EXPECT_EQ(ValueUInt8::cast(nextMat->at(0))->value(), 0);
    EXPECT_EQ(ValueUInt8::cast(mat->at(0))->value(), 255);

    auto set = ValueSet::make(TypeSet::make(TypeUInt8::instance()));
    set->add(ValueUInt8::make(255));
    // A set grows by the successor of an element: 255 wraps to 0, and the text lists the new
    // element first.
    EXPECT_EQ(nextText(set), "{0, 255}");
    EXPECT_EQ(set->size(), 1u);
    // An empty set has no element to advance, so it receives the element type's default, 0.
    EXPECT_EQ(nextText(ValueSet::make(TypeSet::make(TypeUInt8::instance()))), "{0}");

    auto map = ValueMap::make(TypeMap::make(TypeBool::instance(), int32Type()));
    // With true as the one key, its successor is false, which is not yet present. The map
    // therefore grows to two entries, the new one holding the int32 default 0.
    map->set(ValueBool::make(true), ValueInt32::make(5));
    const auto grown = ValueMap::cast(Nexter::next(map));
    EXPECT_EQ(grown->size(), 2u);
    EXPECT_TRUE(grown->at(ValueBool::make(false))->equal(ValueInt32::make(0)));
    // With both keys, the greatest key's successor (false) is replaced by the default.
    grown->set(ValueBool::make(false), ValueInt32::make(9));
    const auto replaced = ValueMap::cast(Nexter::next(grown));
    // The size stays at 2 because a bool has no third key. The 9 stored under false gives way to
    // 0, in the copy alone.
    EXPECT_EQ(replaced->size(), 2u);
    EXPECT_TRUE(replaced->at(ValueBool::make(false))->equal(ValueInt32::make(0)));
    EXPECT_TRUE(grown->at(ValueBool::make(false))->equal(ValueInt32::make(9)));

    auto vector = ValueVector::cast(Value::create(TypeVector::make(stringType())));
    vector->append(ValueString::make("x"));
    // A vector grows by one element at its end, so one becomes two while the source keeps its
    // single element.
    EXPECT_EQ(ValueVector::cast(Nexter::next(vector))->size(), 2u);
    EXPECT_EQ(vector->size(), 1u);

    auto xarray = ValueXArray::make(TypeXArray::make(int32Type()));
    const auto a = ValueXArray::cast(Nexter::next(xarray));
    const auto b = ValueXArray::cast(Nexter::next(xarray));
    EXPECT_EQ(a->size(), 1u);
    EXPECT_EQ(xarray->size(), 0u);
    // Both arrays come from the same empty source, yet their new elements sit at different
    // positions: a position is generated afresh on each call.
    EXPECT_NE(a->positions().front(), b->positions().front());
}

TEST(ValueSuccessor, HeldValuesAdvance) {
    const auto optional = TypeOptional::make(int32Type());
    // An empty optional moves to one holding the default of its element type; a filled one
    // advances what it holds, 4 to 5.
    EXPECT_TRUE(Nexter::next(ValueOptional::make(optional))->equal(ValueOptional::make(optional, ValueInt32::make(0))));
    EXPECT_TRUE(Nexter::next(ValueOptional::make(optional, ValueInt32::make(4)))
                    ->equal(ValueOptional::make(optional, ValueInt32::make(5))));

    // An empty any has no declared element type to take a default from, and its successor holds a
    // uint64 zero.
    EXPECT_TRUE(Nexter::next(ValueAny::make())->equal(ValueAny::make(ValueUInt64::make(0))));
    EXPECT_TRUE(Nexter::next(ValueAny::make(ValueString::make("a")))->equal(ValueAny::make(ValueString::make("a+"))));

    const auto variantType = TypeVariant::make({int32Type(), stringType()});
    const auto five = ValueVariant::make(variantType, ValueInt32::make(5));
    const auto six = ValueVariant::make(variantType, ValueInt32::make(6));
    // The held int32 advances and the variant's type is kept.
    EXPECT_TRUE(Nexter::next(five)->equal(six));
    const auto tuple = ValueTuple::make({five, ValueString::make("t")});
    const auto nextTuple = ValueTuple::cast(Nexter::next(tuple));
    // The rule nests: the tuple advances its first element, a variant, which in turn advances the
    // 5 it holds to 6.
    EXPECT_TRUE(nextTuple->at(0)->equal(six));
    EXPECT_TRUE(tuple->at(0)->equal(five));
    // With no first element to advance, an empty tuple's successor equals it.
    EXPECT_TRUE(Nexter::next(ValueTuple::make({}))->equal(ValueTuple::make({})));
}

TEST(ValueSuccessor, EnumerationsCycleAndStructuresAdvanceTheirFirstField) {
    const auto color = TypeTest::makeEnumeration(ns, "Color", {"Red", "Green", "Blue"});
    EXPECT_EQ(ValueEnumeration::cast(Nexter::next(ValueEnumeration::make(color, uint8_t{0})))->name(), "Green");
    // Blue, at index 2, is the last of three names, so the cycle returns to Red at index 0.
    EXPECT_EQ(ValueEnumeration::cast(Nexter::next(ValueEnumeration::make(color, uint8_t{2})))->name(), "Red");
    const auto single = TypeTest::makeEnumeration(ns, "Single", {"Only"});
    // With a single name the cycle leads straight back to it.
    EXPECT_EQ(ValueEnumeration::cast(Nexter::next(ValueEnumeration::make(single)))->name(), "Only");

    const auto point = makeStructure(ns, "Point", {{"x", int32Type(), nullptr}, {"label", stringType(), nullptr}});
    auto value = ValueStructure::make(point);
    value->set("x", ValueInt32::make(41));
    const auto next = ValueStructure::cast(Nexter::next(value));
    EXPECT_TRUE(next->at("x")->equal(ValueInt32::make(42)));
    // Only x, the first field declared, advances. The label keeps its empty default and does not
    // gain a "+".
    EXPECT_TRUE(next->at("label")->equal(ValueString::make("")));
    EXPECT_TRUE(value->at("x")->equal(ValueInt32::make(41)));
    const auto empty = makeStructure(ns, "Empty", {});
    // A structure without fields behaves like the empty tuple: its successor equals it.
    EXPECT_TRUE(Nexter::next(ValueStructure::make(empty))->equal(ValueStructure::make(empty)));

    // A null source raises an error with code 0.
    EXPECT_EQ(raised([] { Nexter::next(nullptr); }).code(), 0);
}
