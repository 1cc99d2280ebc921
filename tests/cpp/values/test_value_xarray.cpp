/*
 * Exercises an ordered container whose elements sit at UUId positions instead of plain indexes. A
 * position can be listed without a value, or be disabled so that index-based reads skip it, and an
 * end marker closes the list so that inserting before it appends. The helpers build int32 xarrays
 * at numbered positions, which lets the tests spell out exact orders, texts and errors. The tests
 * move from building and editing one xarray to comparing, copying and restoring several, where the
 * hidden position state has to match as well as the visible values.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "Oktra_StreamBinaryCodec.h"
#include "values/composite_test_support.h"

using namespace Oktra;
using namespace CompositeTest;
using TypeTest::raised;

namespace {

ValuePtr i32(int32_t n) {
    return ValueInt32::make(n);
}

std::shared_ptr<const TypeXArray> int32XArray() {
    return TypeXArray::make(int32Type());
}

// The marker is itself a listed position, equal to the invalid UUId, so an xarray without elements
// still has a position list of length 1.
const UUId& END = ValueXArray::endMarker();

// Fixed positions, so that failures and orders are repeatable.
UUId at(int n) {
    // A UUId text has 36 characters (8-4-4-4-12 with its dashes) and the 37th byte holds the
    // terminating null. The number fills the last group in decimal, so at(3) ends in 000000000003.
    char text[37];
    std::snprintf(text, sizeof text, "00000000-0000-4000-8000-%012d", n);
    return UUId(text);
}

// Each entry goes in before END, so the elements follow the order of the list, whatever their
// position numbers. A number given twice would raise the duplicate position error.
std::shared_ptr<ValueXArray> xarrayOf(const std::vector<std::pair<int, int32_t>>& entries) {
    auto xarray = ValueXArray::make(int32XArray());
    for (const auto& [position, number] : entries) xarray->insert(END, i32(number), at(position));
    return xarray;
}

}  // namespace

TEST(ValueXArray, NewXArray) {
    const auto xarray = ValueXArray::cast(Value::create(int32XArray()));
    EXPECT_EQ(xarray->size(), 0u);
    EXPECT_EQ(xarray->representation(), "[]");
    EXPECT_EQ(xarray->description(), "[]:xarray<int32>");
    EXPECT_EQ(xarray->hash(), 0u);
    ASSERT_EQ(xarray->positions().size(), 1u);
    EXPECT_EQ(xarray->positions()[0], UUId::invalid());
    // The marker is listed but holds no value, which reads as null, while index 0 has no element
    // behind it and raises. The explicit uint64_t below selects the lookup by index.
    EXPECT_EQ(xarray->at(END), nullptr);
    expectError(raised([&] { xarray->at(uint64_t{0}); }), "Oktra.ValueXArray", "ContainerErrors", -2,
                "Index 0 is out of range [Oktra::ValueXArray::at].");
    expectError(raised([&] { ValueXArray::cast(i32(1)); }), "Oktra.ValueXArray", "TypeErrors", 110,
                "expected xarray, got int32 [Oktra::ValueXArray::cast].");
}

TEST(ValueXArray, InsertAppendAndPositions) {
    auto xarray = xarrayOf({{1, 10}, {2, 20}});
    xarray->insert(at(1), i32(5), at(3));  // before the first: prepends
    EXPECT_EQ(xarray->representation(), "[5, 10, 20]");
    EXPECT_EQ(xarray->description(), "[5, 10, 20]:xarray<int32>");
    EXPECT_EQ(xarray->position(0), at(3));
    EXPECT_EQ(xarray->index(at(1)), 1u);
    // The marker's index is the count of positions before it, here 3. The way back is closed:
    // position(3) answers nothing, because no element stands there.
    EXPECT_EQ(xarray->index(END), 3u);
    EXPECT_FALSE(xarray->index(at(9)).has_value());
    EXPECT_FALSE(xarray->position(3).has_value());

    // append answers the end marker and not the place of the new element, so that place has to be
    // looked up by index afterwards.
    const UUId end = xarray->append(i32(30));
    EXPECT_EQ(end, UUId::invalid());
    EXPECT_EQ(xarray->representation(), "[5, 10, 20, 30]");
    EXPECT_EQ(xarray->positions().back(), END);
    const UUId appended = *xarray->position(3);
    EXPECT_EQ(xarray->at(appended)->representation(), "30");
    // Without a third argument insert makes up a position and returns it. The new element takes
    // index 3 and pushes 30 to index 4.
    const UUId random = xarray->insert(appended, i32(25));
    EXPECT_EQ(xarray->position(3), random);

    EXPECT_EQ(xarray->extend(std::vector<ValuePtr>{i32(40), i32(50)}), END);
    auto vector = ValueVector::make(TypeVector::make(int32Type()), true, StreamBinaryCodec::instance());
    vector->append(i32(60));
    xarray->extend(vector);
    EXPECT_EQ(xarray->representation(), "[5, 10, 20, 25, 30, 40, 50, 60]");
    EXPECT_EQ(xarray->toVector()->representation(), "[5, 10, 20, 25, 30, 40, 50, 60]");
    EXPECT_EQ(xarray->toVector()->typeVector()->representation(), "vector<int32>");
    // The hash is that of the vector of visible values, so positions have no part in it. Two
    // xarrays can therefore share a hash without being equal.
    EXPECT_EQ(xarray->hash(), xarray->toVector()->hash());

    EXPECT_TRUE(xarray->contains(i32(20)));
    EXPECT_FALSE(xarray->contains(i32(21)));
    EXPECT_EQ(xarray->positionOf(i32(10)), at(1));
    EXPECT_EQ(xarray->values().size(), 8u);
    EXPECT_EQ(xarray->items()[1].first, at(1));
}

TEST(ValueXArray, Errors) {
    auto xarray = xarrayOf({{1, 10}});
    // Taken before the failing calls, to show afterwards that none of them left a half-made change
    // in the position list.
    const auto before = xarray->storage();
    struct Case {
        std::function<void()> call;
        int64_t code;
        std::string message;
    };
    const std::string p1 = at(1).bracedRepresentation();
    const std::string p9 = at(9).bracedRepresentation();
    const std::string nil = "{00000000-0000-0000-0000-000000000000}";
    // Code 0 stands for a null value, 110 for a wrong type, 30 for a position that is not listed
    // and 31 for one that already is. The name in brackets is the method that found the fault, not
    // always the one called: append reports insert, and insert before an unknown position reports
    // insertPosition.
    const std::vector<Case> cases = {
        {[&] { xarray->insert(END, nullptr, at(2)); }, 0, "Unexpected null value [Oktra::ValueXArray::insert]."},
        {[&] { xarray->insert(END, ValueInt64::make(1), at(2)); }, 110,
         "expected int32, got int64 [Oktra::ValueXArray::insert]."},
        {[&] { xarray->append(ValueString::make("x")); }, 110,
         "expected int32, got string [Oktra::ValueXArray::insert]."},
        {[&] { xarray->insert(END, i32(1), at(1)); }, 31,
         "Position " + p1 + " is ready defined [Oktra::ValueXArray::insert]."},
        {[&] { xarray->insert(END, i32(1), END); }, 31,
         "Position " + nil + " is ready defined [Oktra::ValueXArray::insert]."},
        {[&] { xarray->insert(at(9), i32(1), at(2)); }, 30,
         "Position " + p9 + " not found [Oktra::ValueXArray::insertPosition]."},
        {[&] { xarray->insertPosition(END, at(1)); }, 31,
         "Position " + p1 + " is ready defined [Oktra::ValueXArray::insertPosition]."},
        {[&] { xarray->disablePosition(END); }, 30,
         "Position " + nil + " not found [Oktra::ValueXArray::disablePosition]."},
        {[&] { xarray->disablePosition(at(9)); }, 30,
         "Position " + p9 + " not found [Oktra::ValueXArray::disablePosition]."},
        // The end marker never becomes an element.
        {[&] { xarray->set(END, i32(1)); }, 30, "Position " + nil + " not found [Oktra::ValueXArray::set]."},
        {[&] { xarray->set(at(9), i32(1)); }, 30, "Position " + p9 + " not found [Oktra::ValueXArray::set]."},
        {[&] { xarray->set(at(1), nullptr); }, 0, "Unexpected null value [Oktra::ValueXArray::set]."},
        {[&] { xarray->remove(END); }, 30, "Position " + nil + " not found [Oktra::ValueXArray::remove]."},
        {[&] { xarray->at(at(9)); }, 30, "Position " + p9 + " not found [Oktra::ValueXArray::at]."},
        {[&] { xarray->contains(nullptr); }, 0, "Unexpected null value [Oktra::ValueXArray::contains]."},
        {[&] { xarray->positionOf(ValueInt64::make(1)); }, 110,
         "expected int32, got int64 [Oktra::ValueXArray::positionOf]."},
        {[&] { xarray->equal(nullptr); }, 0, "Unexpected null value [Oktra::ValueXArray::equal]."},
        {[&] { xarray->compare(nullptr); }, 0, "Unexpected null value [Oktra::ValueXArray::compare]."},
    };
    for (const auto& c : cases) {
        const Error error = raised(c.call);
        EXPECT_EQ(error.code(), c.code);
        EXPECT_EQ(error.message(), c.message);
        EXPECT_EQ(error.component(), "Oktra.ValueXArray");
    }
    // Nothing changed.
    EXPECT_EQ(xarray->positions(), before.positions);
    EXPECT_EQ(xarray->valuesByPosition().size(), 1u);
    EXPECT_TRUE(xarray->disabledPositions().empty());

    // extend stops at the first failure, keeping what it appended.
    const Error error = raised([&] { xarray->extend(std::vector<ValuePtr>{i32(2), nullptr, i32(3)}); });
    // The 2 was appended before the null raised and the 3 was never reached, so there is no
    // rollback and the text is [10, 2].
    EXPECT_EQ(error.code(), 0);
    EXPECT_EQ(xarray->representation(), "[10, 2]");
}

TEST(ValueXArray, RemoveAndDisable) {
    auto xarray = xarrayOf({{1, 10}, {2, 20}, {3, 30}});
    // remove answers how many values it took out: 1, then 0 for a position that is listed but
    // already empty. The position itself stays in the list, which is what lets set put 21 back
    // between 10 and 30.
    EXPECT_EQ(xarray->remove(at(2)), 1u);
    EXPECT_EQ(xarray->remove(at(2)), 0u);
    EXPECT_TRUE(xarray->hasPosition(at(2)));
    EXPECT_FALSE(xarray->isDisabled(at(2)));
    EXPECT_EQ(xarray->at(at(2)), nullptr);
    EXPECT_EQ(xarray->size(), 2u);
    xarray->set(at(2), i32(21));  // back at its old place
    EXPECT_EQ(xarray->representation(), "[10, 21, 30]");

    // b disabled: index 1 is c's.
    xarray->disablePosition(at(2));
    EXPECT_EQ(xarray->position(1), at(3));
    EXPECT_EQ(xarray->at(uint64_t{1})->representation(), "30");
    EXPECT_TRUE(xarray->isDisabled(at(2)));
    xarray->disablePosition(at(2));  // no change the second time
    EXPECT_EQ(xarray->disabledPositions().size(), 1u);
    // A disabled position still takes a value, which nothing index-based shows.
    const auto hashBefore = xarray->hash();
    xarray->set(at(2), i32(99));
    EXPECT_EQ(xarray->at(at(2))->representation(), "99");
    EXPECT_EQ(xarray->size(), 2u);
    EXPECT_EQ(xarray->representation(), "[10, 30]");
    EXPECT_EQ(xarray->hash(), hashBefore);
    EXPECT_FALSE(xarray->contains(i32(99)));
    // index counts every listed position.
    EXPECT_EQ(xarray->index(at(3)), 2u);
}

TEST(ValueXArray, EqualCompareAndCopy) {
    const auto a = xarrayOf({{1, 10}, {2, 20}});
    const auto b = xarrayOf({{1, 10}, {2, 20}});
    EXPECT_TRUE(a->equal(b));
    EXPECT_EQ(a->compare(b), orderEqual);
    EXPECT_EQ(a->hash(), b->hash());

    // Same visible values at other positions: same text and hash, not equal.
    const auto moved = xarrayOf({{3, 10}, {4, 20}});
    EXPECT_EQ(moved->representation(), a->representation());
    EXPECT_EQ(moved->hash(), a->hash());
    EXPECT_FALSE(a->equal(moved));
    // The values agree, so the order comes from the positions: at(1) is below at(3).
    EXPECT_EQ(a->compare(moved), orderLess);

    // The same position lists but the values at other positions: never equal.
    auto left = xarrayOf({{1, 10}});
    // Both lists become at(1), at(2), END, but left holds its 10 at the first position and right
    // at the second. A comparison of lists and visible values alone would call them equal.
    left->insertPosition(END, at(2));
    auto right = xarrayOf({});
    right->insertPosition(END, at(1));
    right->insertPosition(END, at(2));
    right->set(at(2), i32(10));
    EXPECT_EQ(left->positions(), right->positions());
    EXPECT_FALSE(left->equal(right));
    EXPECT_NE(left->compare(right), orderEqual);
    EXPECT_EQ(left->compare(right), orderLess);
    EXPECT_EQ(right->compare(left), orderGreater);

    auto bigger = xarrayOf({{1, 10}, {2, 21}});
    EXPECT_EQ(a->compare(bigger), orderLess);
    auto disabled = xarrayOf({{1, 10}, {2, 20}});
    disabled->disablePosition(at(2));
    EXPECT_FALSE(a->equal(disabled));
    EXPECT_EQ(a->compare(disabled), orderLess);  // the empty disabled set is a prefix

    const auto strings = ValueXArray::make(TypeXArray::make(stringType()));
    const auto ints = xarrayOf({});
    EXPECT_FALSE(ints->equal(strings));
    // Both are empty, so the element types have to decide, and the order is that of the runtime
    // ids of the two xarray types.
    EXPECT_EQ(ints->compare(strings), int32XArray()->runtimeId().compare(strings->typeXArray()->runtimeId()));
    EXPECT_EQ(ints->compare(i32(1)), orderGreater);

    // copy: same positions, values copied deeply.
    const NameSpace geo = TypeTest::nameSpace("1b2c3d4e-5f60-4718-9a2b-3c4d5e6f7a8b", "geo");
    const auto point = makeStructure(geo, "Point", {{"x", TypeInt64::instance(), nullptr}});
    auto points = ValueXArray::make(TypeXArray::make(point));
    auto p = ValueStructure::make(point);
    points->insert(END, p, at(1));
    // insert returns the position it was given, at(2), which is then disabled, so the copy also
    // has a disabled position to carry over.
    points->disablePosition(points->insert(END, ValueStructure::make(point), at(2)));
    const auto copied = ValueXArray::cast(Value::copy(points));
    EXPECT_TRUE(copied->equal(points));
    // The xarray holds the same structure object as p, so this change shows through points as x=3.
    // The copy has a structure of its own and keeps x=0.
    p->set("x", ValueInt64::make(3));
    EXPECT_EQ(points->representation(), "[{x=3}]");
    EXPECT_EQ(copied->representation(), "[{x=0}]");
    EXPECT_TRUE(copied->isDisabled(at(2)));
}

// Copies share their positions until one changes them: each change of a copy, short or long
// (pooled), leaves the xarray it came from and its other copies as they were, either way round.
TEST(ValueXArray, ACopyChangedLeavesTheOthersAsTheyWere) {
    // Each change has to alter the xarray visibly, or the check that it differs from expected
    // fails. That is why at(3) is disabled before restorePosition runs, and why the new positions
    // start at 9000, above the longest length of 600. The setStorage entry keeps END in its list
    // because the later insertPosition needs it.
    const std::vector<std::pair<const char*, std::function<void(ValueXArray&)>>> changes = {
        {"insert", [](ValueXArray& x) { x.insert(at(1), i32(-1), at(9000)); }},
        {"insertPosition", [](ValueXArray& x) { x.insertPosition(END, at(9001)); }},
        {"disablePosition", [](ValueXArray& x) { x.disablePosition(at(2)); }},
        {"restorePosition", [](ValueXArray& x) { x.restorePosition(at(3)); }},
        {"set", [](ValueXArray& x) { x.set(at(1), i32(-2)); }},
        {"setStorage", [](ValueXArray& x) { x.setStorage({{at(5), END}, {}, {{at(5), i32(5)}}}); }},
    };
    for (const int length : {4, 600}) {
        for (const auto& [name, change] : changes) {
            for (const bool original : {false, true}) {
                SCOPED_TRACE(std::string(name) + (original ? " of the original" : " of a copy") + ", length " +
                             std::to_string(length));
                auto xarray = ValueXArray::make(int32XArray());
                for (int i = 1; i <= length; ++i) xarray->insert(END, i32(i), at(i));
                xarray->disablePosition(at(3));
                const auto first = ValueXArray::cast(Value::copy(xarray));
                const auto second = ValueXArray::cast(Value::copy(first));
                // The reference is rebuilt through setStorage before the change, so it records the
                // state the untouched xarrays must still show.
                const auto expected = ValueXArray::make(int32XArray());
                expected->setStorage(xarray->storage());
                auto& changed = original ? *xarray : *first;
                change(changed);
                EXPECT_FALSE(changed.equal(expected));
                // The untouched ones are whichever of xarray and first was not changed, plus
                // second, which is a copy of a copy.
                for (const auto& other : {original ? first : xarray, second}) {
                    EXPECT_TRUE(other->equal(expected));
                    EXPECT_EQ(other->positions(), expected->positions());
                    EXPECT_TRUE(other->isDisabled(at(3)));
                    EXPECT_FALSE(other->hasPosition(at(9000)) || other->hasPosition(at(9001)));
                }
                // A copy changed again, once its own, stays apart from the others.
                changed.insertPosition(END, at(9002));
                EXPECT_FALSE(second->hasPosition(at(9002)));
            }
        }
    }
}

// The copies a cache hands to readers on other threads, each changed there while the others
// and the original are read: every thread sees its own, and the original stays whole.
TEST(ValueXArray, CopiesChangedOnThreadsStayApart) {
    auto xarray = ValueXArray::make(int32XArray());
    for (int i = 0; i < 2000; ++i) xarray->insert(END, i32(i), at(i + 1));
    const std::shared_ptr<const ValueXArray> original = xarray;
    std::vector<std::thread> threads;
    // Each thread writes its own int, so no lock is needed. A vector<bool> would not do here, as
    // its neighbouring elements may share a byte.
    std::vector<int> wrong(6, 0);
    for (int t = 0; t < 6; ++t) {
        threads.emplace_back([&, t] {
            for (int round = 0; round < 200; ++round) {
                const auto mine = original->copy();
                const auto kept = mine->copy();
                mine->insert(END, i32(-t), at(10000 + round));
                mine->disablePosition(at(1 + round));
                // One insert and one disable cancel out, so mine has 2000 + 1 - 1 = 2000 elements,
                // while kept must still have its 2000 with the position enabled. The sum counts
                // the failed rounds.
                wrong[t] += kept->size() != 2000 || mine->size() != 2000 || !kept->hasPosition(at(1 + round)) ||
                            kept->isDisabled(at(1 + round));
            }
        });
    }
    // Joining comes before wrong is read, since the threads write to it and hold references to
    // locals of this test.
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(wrong, std::vector<int>(6, 0));
    EXPECT_EQ(xarray->size(), 2000u);
    EXPECT_EQ(xarray->positions().size(), 2001u);
}

TEST(ValueXArray, StorageAndSetStorage) {
    auto xarray = xarrayOf({{1, 10}, {2, 20}});
    xarray->disablePosition(at(2));
    const auto storage = xarray->storage();
    // The three positions are at(1), at(2) and the marker. Of the two values inserted only the 10
    // is stored, as the 20 belonged to the disabled position.
    EXPECT_EQ(storage.positions.size(), 3u);
    EXPECT_EQ(storage.disabled.size(), 1u);
    EXPECT_EQ(storage.values.size(), 1u);

    auto restored = ValueXArray::make(int32XArray());
    restored->setStorage(storage);
    EXPECT_TRUE(restored->equal(xarray));
    EXPECT_TRUE(restored->hasPosition(at(1)));
    restored->append(i32(30));
    EXPECT_EQ(restored->representation(), "[10, 30]");

    // Parts that disagree raise errors rather than misbehave.
    auto odd = ValueXArray::make(int32XArray());
    // The value belongs to a position that is not listed, so it does not count towards the size.
    // The list also lacks the marker, so append finds no place to insert before and raises code
    // 30.
    odd->setStorage({{at(1)}, {}, {{at(7), i32(70)}}});
    EXPECT_EQ(odd->size(), 0u);
    EXPECT_EQ(raised([&] { odd->append(i32(1)); }).code(), 30);  // no end marker
    EXPECT_EQ(raised([&] { odd->setStorage({{END}, {}, {{at(1), nullptr}}}); }).code(), 0);
}

TEST(ValueXArray, AnyElementsAndCycles) {
    auto xarray = ValueXArray::make(TypeXArray::make(anyType()));
    xarray->append(ValueAny::make(i32(5)));
    EXPECT_EQ(xarray->representation(), "[Any(5)]");
    EXPECT_EQ(xarray->description(), "[5:int32:any]:xarray<any>");
    // An any that wraps the xarray itself would make it contain itself. Both ways in, append and
    // set, refuse this with code 40 and leave the single element alone.
    EXPECT_EQ(raised([&] { xarray->append(ValueAny::make(xarray)); }).code(), 40);
    EXPECT_EQ(raised([&] { xarray->set(*xarray->position(0), ValueAny::make(xarray)); }).code(), 40);
    EXPECT_EQ(xarray->size(), 1u);
}
