/*
 * Checks enumeration values through their public calls: building them from a type with an index, a
 * case or nothing, then printing, comparing, hashing and refusing bad input. The tests share the
 * two-case type from color(), so expectations about identity, order and hash all refer to the same
 * type object. Comparison results appear as the bare numbers 0, 1 and 2 for less, equal and
 * greater. Failures are provoked inside a lambda given to raised, and the error it returns is then
 * checked for its code, domain or full message.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "values/composite_test_support.h"

using namespace Oktra;
using namespace CompositeTest;
using TypeTest::raised;

namespace {

// The static keeps one type object for the whole run. Repeated calls return the same pointer, so a
// case taken from one call can be compared by address with a case held by a value made through
// another.
std::shared_ptr<const TypeEnumeration> color() {
    static const auto type = TypeTest::makeEnumeration(NameSpace(), "Color", {"red", "green"});
    return type;
}

// Computes the expected name hash independently of the library: 64-bit FNV-1a, which xors each
// byte in before multiplying. Reading the text as unsigned char keeps bytes above 127 from being
// sign-extended into the upper bits, and the multiplication wraps modulo 2^64.
uint64_t fnv1a(const std::string& text) {
    uint64_t h = 0xcbf29ce484222325ULL;
    for (unsigned char c : text) {
        h ^= c;
        h *= 0x100000001b3ULL;
    }
    return h;
}

}  // namespace

TEST(ValueEnumeration, MakersAndTexts) {
    // Without an index the value takes the first declared case, here red at index 0.
    const auto red = ValueEnumeration::make(color());
    EXPECT_EQ(red->representation(), ".red");
    EXPECT_EQ(red->description(), ".red:Color");
    EXPECT_EQ(red->name(), "red");
    EXPECT_EQ(red->index(), 0);
    // The value refers to the type's own case object, so the pointers match and not just the
    // names.
    EXPECT_EQ(red->enumerationCase().get(), color()->cases()[0].get());

    const auto green = ValueEnumeration::make(color(), 1);
    EXPECT_EQ(green->representation(), ".green");
    EXPECT_EQ(green->description(), ".green:Color");
    EXPECT_EQ(green->index(), 1);
    EXPECT_EQ(ValueEnumeration::make(color(), color()->cases()[1])->representation(), ".green");

    const auto created = Value::create(color());
    EXPECT_EQ(created->representation(), ".red");
    // Creating twice gives two objects, while copying returns the very same pointer: a copy of an
    // enumeration value is shared, not cloned.
    EXPECT_NE(created.get(), Value::create(color()).get());
    EXPECT_EQ(Value::copy(created).get(), created.get());

    // Two cases leave 0 and 1 as valid indices, so 2 is the first one refused; 255 is refused in
    // the same way and is not wrapped or clamped.
    expectError(raised([&] { ValueEnumeration::make(color(), 2); }), "Oktra.TypeEnumeration", "TypeErrors", 34,
                "the index 2 is not defined for enum Color [Oktra.EnumerationCase.make].");
    expectError(raised([&] { ValueEnumeration::make(color(), 255); }), "Oktra.TypeEnumeration", "TypeErrors", 34,
                "the index 255 is not defined for enum Color [Oktra.EnumerationCase.make].");

    // A case that the type does not hold is refused by name.
    const auto foreign = TypeTest::makeEnumeration(NameSpace(), "Shade", {"blue"});
    // Blue has index 0 in its own type, which would be valid in Color too; the refusal comes from
    // the missing name and has code 33, not the 34 of a bad index.
    const Error error = raised([&] { ValueEnumeration::make(color(), foreign->cases()[0]); });
    EXPECT_EQ(error.code(), 33);
    EXPECT_EQ(error.domain(), "TypeErrors");

    const NameSpace paint = TypeTest::nameSpace("3c4d5e6f-7a8b-4c9d-8e0f-1a2b3c4d5e6f", "paint");
    const auto tone = TypeTest::makeEnumeration(paint, "Tone", {"dark"});
    EXPECT_EQ(ValueEnumeration::make(tone)->description(), ".dark:paint::Tone");
    // Seen from its own namespace the type loses the paint:: prefix.
    EXPECT_EQ(ValueEnumeration::make(tone)->descriptionInNameSpace(paint), ".dark:Tone");

    const ValuePtr number = ValueInt32::make(1);
    expectError(raised([&] { ValueEnumeration::cast(number); }), "Oktra.ValueEnumeration", "TypeErrors", 110,
                "expected enum, got int32 [Oktra::ValueEnumeration::cast].");
}

TEST(ValueEnumeration, WithoutCasesNoValueIsMade) {
    const auto none = TypeTest::makeEnumeration(NameSpace(), "None", {});
    // Wrapping both lambdas in std::function gives them one type, which the braced list needs
    // because each lambda has a type of its own.
    for (const auto& make : {std::function<void()>([&] { ValueEnumeration::make(none); }),
                             std::function<void()>([&] { Value::create(none); })}) {
        // raised is not used here because the expected exception is std::out_of_range, not the
        // library's Error. The explicit failure after the call catches the case where nothing is
        // thrown.
        try {
            make();
            ADD_FAILURE() << "no exception";
        } catch (const std::out_of_range& error) {
            EXPECT_STREQ(error.what(), "invalid vector subscript");
        }
    }
    // An explicit index 0 takes the checked route and ends in the library error 34, unlike the
    // default choice of a first case above.
    EXPECT_EQ(raised([&] { ValueEnumeration::make(none, 0); }).code(), 34);
}

TEST(ValueEnumeration, OrderIsByCaseNameNotDeclaration) {
    const auto red = ValueEnumeration::make(color(), 0);
    const auto green = ValueEnumeration::make(color(), 1);
    // Green is declared second but sorts first, since "green" precedes "red" alphabetically.
    EXPECT_EQ(green->compare(red), 0);
    EXPECT_EQ(red->compare(green), 2);
    EXPECT_EQ(red->compare(ValueEnumeration::make(color())), 1);
    EXPECT_TRUE(red->equal(ValueEnumeration::make(color())));
    EXPECT_FALSE(red->equal(green));

    const auto animals = TypeTest::makeEnumeration(NameSpace(), "Animal", {"zebra", "apple", "app"});
    const auto zebra = ValueEnumeration::make(animals, 0);
    const auto apple = ValueEnumeration::make(animals, 1);
    const auto app = ValueEnumeration::make(animals, 2);
    EXPECT_EQ(apple->compare(zebra), 0);
    EXPECT_EQ(app->compare(apple), 0);  // a prefix first
    EXPECT_EQ(apple->compare(app), 2);

    // Cases are matched by name: another type's case object of the same name is still "red"
    // to the type, yet the values of two types never equal each other.
    const auto sameNames = TypeTest::makeEnumeration(NameSpace(), "Light", {"red", "green"});
    const auto otherRed = ValueEnumeration::make(sameNames);
    EXPECT_FALSE(red->equal(otherRed));
    // Values of different types are ordered by the runtime ids of the types. The expected result
    // is computed from those ids, as the case names, both red here, do not decide it.
    EXPECT_EQ(red->compare(otherRed), color()->runtimeId().compare(sameNames->runtimeId()));
    EXPECT_TRUE(ValueEnumeration::make(color(), sameNames->cases()[0])->equal(red));

    const auto structure = ValueStructure::make(makeStructure(NameSpace(), "S", {}));
    const auto key = ValueKey::make(TypeKey::make(TypeTest::makeConcept(NameSpace(), "Thing")));
    // Against other kinds of value the content plays no part: an enumeration sorts before
    // structures and keys and after any and string, even when the string reads "red".
    EXPECT_EQ(red->compare(structure), 0);
    EXPECT_EQ(red->compare(key), 0);
    EXPECT_EQ(red->compare(ValueAny::make()), 2);
    EXPECT_EQ(red->compare(ValueString::make("red")), 2);

    red->checkType("C", "W", *color());
    // Sharing the same case names is not enough for checkType; the type passed in is reported as
    // expected and the value's own type as found.
    expectError(raised([&] { red->checkType("C", "W", *sameNames); }), "C", "TypeErrors", 110,
                "expected Light, got Color [W].");
    expectError(raised([&] { red->equal(nullptr); }), "Oktra.ValueEnumeration", "ContainerErrors", 0,
                "Unexpected null value [Oktra::ValueEnumeration::equal].");
    expectError(raised([&] { red->compare(nullptr); }), "Oktra.ValueEnumeration", "ContainerErrors", 0,
                "Unexpected null value [Oktra::ValueEnumeration::compare].");
}

TEST(ValueEnumeration, HashOfTypeAndName) {
    const auto green = ValueEnumeration::make(color(), 1);
    // The type's id is mixed in by xor, so equally named cases of two types with different id
    // hashes get different hashes.
    const uint64_t expected = color()->runtimeId().hash() ^ fnv1a("green");
    EXPECT_EQ(green->hash(), expected);
    EXPECT_EQ(green->hash(), expected);

    // Read from several threads at once: the hash is fixed at construction.
    const auto red = ValueEnumeration::make(color());
    std::vector<std::thread> threads;
    std::vector<uint64_t> seen(8);
    // Each thread writes to its own element of a vector sized beforehand, so the writes do not
    // collide. The index is captured by value because the loop variable changes while threads run;
    // joining them all comes before the results are read.
    for (size_t i = 0; i < seen.size(); ++i) threads.emplace_back([&, i] { seen[i] = red->hash(); });
    for (auto& thread : threads) thread.join();
    for (uint64_t h : seen) EXPECT_EQ(h, color()->runtimeId().hash() ^ fnv1a("red"));
}
