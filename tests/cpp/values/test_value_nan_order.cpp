/*
 * Checks that ordering by compare stays total when doubles and floats include NaN, alone or inside
 * a composite. A table of small factories wraps one number in each kind of holder, and the same
 * comparisons and sorts run over every entry. A second test fills sets, where the order also
 * decides which elements count as duplicates. The order expected throughout is negative infinity,
 * finite numbers, infinity, NaN.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "composite_test_support.h"

using namespace Oktra;
using namespace CompositeTest;

namespace {

const double NaN = std::numeric_limits<double>::quiet_NaN();
const double infinity = std::numeric_limits<double>::infinity();

ValuePtr number(double d) {
    return ValueDouble::make(d);
}

// The name labels failures. The function builds a new value around the given number on each call,
// so two calls with the same number give separate objects and compare has to look at their
// content.
struct Wrapper {
    const char* name;
    std::function<ValuePtr(double)> wrap;
};

// Every kind that holds doubles and compares element by element, each holding one double.
std::vector<Wrapper> wrappers() {
    const auto d = TypeDouble::instance();
    const auto point = makeStructure(NameSpace(), "P", {{"x", d, nullptr}});
    // One base xarray is built here with a fixed position, and its factory copies it and
    // overwrites the element. Appending to a new xarray each time would risk different positions,
    // which would then decide the order instead of the number.
    const auto xarray = ValueXArray::make(TypeXArray::make(d));
    const UUId position("00000000-0000-4000-8000-000000000001");
    xarray->insert(ValueXArray::endMarker(), number(0), position);
    return {
        {"double", [](double x) { return number(x); }},
        {"float", [](double x) { return ValueFloat::make(static_cast<float>(x)); }},
        {"optional", [=](double x) { return ValueOptional::make(TypeOptional::make(d), number(x)); }},
        {"any", [](double x) { return ValueAny::make(number(x)); }},
        {"tuple", [](double x) { return ValueTuple::make({ValueInt32::make(1), number(x)}); }},
        {"structure",
         [=](double x) {
             auto s = ValueStructure::make(point);
             s->set("x", number(x));
             return s;
         }},
        {"variant",
         [=](double x) { return ValueVariant::make(TypeVariant::make({TypeString::instance(), d}), number(x)); }},
        {"vector generic",
         [=](double x) {
             auto v = ValueVector::make(TypeVector::make(d), false, nullptr);
             // The first element is the same in every result, so compare has to pass it as equal
             // and decide on the second. The tuple, vec and mat entries work the same way.
             v->append(number(1));
             v->append(number(x));
             return v;
         }},
        {"vec",
         [=](double x) {
             auto v = ValueVec::make(TypeVec::make(d, 2));
             v->set(1, number(x));
             return v;
         }},
        {"mat",
         [=](double x) {
             auto m = ValueMat::make(TypeMat::make(d, 1, 2));
             // The one diagonal cell (0, 0) keeps its default 1 and the number goes to row 1.
             m->set(0, 1, number(x));
             return m;
         }},
        {"map value",
         [=](double x) {
             auto m = ValueMap::make(TypeMap::make(TypeInt64::instance(), d));
             // The key is fixed so that the mapped value decides. The next entry turns this round
             // and puts the number in the key.
             m->set(ValueInt64::make(1), number(x));
             return m;
         }},
        {"map key",
         [=](double x) {
             auto m = ValueMap::make(TypeMap::make(d, TypeInt64::instance()));
             m->set(number(x), ValueInt64::make(1));
             return m;
         }},
        {"set",
         [=](double x) {
             auto s = ValueSet::make(TypeSet::make(d));
             s->add(number(x));
             return s;
         }},
        // Positions order before elements: every xarray here shares its one position.
        {"xarray",
         [=](double x) {
             auto a = ValueXArray::cast(Value::copy(xarray));
             a->set(position, number(x));
             return a;
         }},
    };
}

}  // namespace

// compare is a total order through every composite: NaN after every number, equal to NaN, so
// that ordered containers and sorts stay strict weak orders whatever holds the NaN.
TEST(NaNOrder, EveryCompositeOrdersNaNLastAndEqualToNaN) {
    for (const Wrapper& w : wrappers()) {
        SCOPED_TRACE(w.name);
        // With the built-in operators NaN is neither less than, equal to nor greater than
        // anything, so each expectation with a NaN needs an explicit rule in compare.
        EXPECT_EQ(w.wrap(NaN)->compare(w.wrap(NaN)), orderEqual);
        EXPECT_EQ(w.wrap(1.0)->compare(w.wrap(NaN)), orderLess);
        EXPECT_EQ(w.wrap(NaN)->compare(w.wrap(1.0)), orderGreater);
        EXPECT_EQ(w.wrap(infinity)->compare(w.wrap(NaN)), orderLess);
        EXPECT_EQ(w.wrap(NaN)->compare(w.wrap(-infinity)), orderGreater);
        EXPECT_EQ(w.wrap(-NaN)->compare(w.wrap(NaN)), orderEqual);  // the sign of a NaN does not order it
        EXPECT_EQ(w.wrap(1.0)->compare(w.wrap(2.0)), orderLess);
        EXPECT_EQ(w.wrap(2.0)->compare(w.wrap(1.0)), orderGreater);

        // Sorting any arrangement by compare gives one order, the NaNs last.
        const std::vector<double> numbers = {NaN, 1.0, -infinity, 2.0, NaN, infinity};
        std::vector<size_t> order(numbers.size());
        // Indexes are permuted instead of the numbers, since next_permutation on doubles would
        // itself compare NaN with the built-in operator. Starting in ascending order makes the
        // loop visit all 6! = 720 arrangements before it returns false.
        for (size_t i = 0; i < order.size(); ++i) order[i] = i;
        std::vector<std::string> first;
        do {
            std::vector<ValuePtr> values;
            for (size_t i : order) values.push_back(w.wrap(numbers[i]));
            // Only orderLess counts as less. Treating equal as less would break the strict weak
            // order that the sort requires.
            std::stable_sort(values.begin(), values.end(),
                             [](const ValuePtr& a, const ValuePtr& b) { return a->compare(b) == orderLess; });
            std::vector<std::string> texts;
            // Texts are compared because every round wraps the numbers in new objects. The two
            // NaNs print alike, so their relative order does not matter.
            for (const auto& v : values) texts.push_back(v->representation());
            // The first arrangement sets the reference that the later ones must match.
            if (first.empty()) first = texts;
            ASSERT_EQ(texts, first);
        } while (std::next_permutation(order.begin(), order.end()));
        EXPECT_EQ(first.back(), w.wrap(NaN)->representation());
        EXPECT_EQ(first.front(), w.wrap(-infinity)->representation());
    }
}

// A set of doubles keeps one NaN beside the numbers, whatever the order of insertion.
TEST(NaNOrder, SetsKeepEveryElementInAnyInsertionOrder) {
    // The last row adds NaN three times among two numbers and must still end with three elements.
    // In the first row, a set ordered by the plain less-than would find 1.0 equivalent to the NaN
    // already there and drop it.
    const std::vector<std::vector<double>> insertions = {
        {NaN, 1.0, 2.0}, {1.0, NaN, 2.0}, {1.0, 2.0, NaN}, {2.0, NaN, 1.0}, {NaN, NaN, 2.0, 1.0, NaN},
    };
    // Both pointers are converted to the base type because a braced list in a range loop needs a
    // single element type.
    for (const auto& type :
         {std::shared_ptr<const Type>(TypeDouble::instance()), std::shared_ptr<const Type>(TypeFloat::instance())}) {
        for (const auto& insertion : insertions) {
            SCOPED_TRACE(type->representation() + " " + std::to_string(insertion.size()));
            auto set = ValueSet::make(TypeSet::make(type));
            for (double d : insertion)
                set->add(type->typeCode() == TypeCode::Double ? number(d)
                                                              : ValuePtr(ValueFloat::make(static_cast<float>(d))));
            EXPECT_EQ(set->size(), 3u);
            EXPECT_EQ(set->representation(), "{1.0, 2.0, nan}");
        }
    }
}
