/*
 * Holds the scalar value classes to their visible behaviour: texts, hashes, equality, order,
 * checked casts and the errors they raise. Several tests walk the list from oneOfEachScalar(),
 * where a value's index doubles as its type code, so one list serves for kind reporting, order
 * across kinds and null arguments. Expected hashes are literals or come from a small FNV-1a
 * written in the test, so a change of hashing shows even when the values still agree among
 * themselves. Failures are caught by raised(), which runs a callable and hands back the Error for
 * its parts to be compared. The last test hashes values from eight threads at once.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "Oktra_Types.h"
#include "Oktra_Values.h"
#include "types/type_test_support.h"

using namespace Oktra;
using TypeTest::raised;

namespace {

using ValuePtr = std::shared_ptr<Value>;

// One of every scalar kind, in type-code order, all distinct objects.
std::vector<ValuePtr> oneOfEachScalar() {
    // The position is the contract: void stands at 0, uint8 at 2, int8 at 6, blob at 16. The tests
    // compare the index with typeCode(), and the null test pairs it with a list of class names, so
    // a new kind has to go in at its own code and in both lists.
    return {ValueVoid::instance(),   ValueBool::make(true), ValueUInt8::make(200),   ValueUInt16::make(1),
            ValueUInt32::make(1),    ValueUInt64::make(1),  ValueInt8::make(-3),     ValueInt16::make(1),
            ValueInt32::make(1),     ValueInt64::make(1),   ValueFloat::make(1.0f),  ValueDouble::make(1.0),
            ValueBlobId::make(),     ValueCommitId::make(), ValueUUId::make(UUId()), ValueString::make("z"),
            ValueBlob::make(Blob{1})};
}

}  // namespace

TEST(ScalarValues, KindsReportTheirCodeTypeAndKeyword) {
    const auto values = oneOfEachScalar();
    for (size_t i = 0; i < values.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(values[i]->typeCode(), i);
        EXPECT_EQ(values[i]->type()->typeCode(), i);
        EXPECT_TRUE(Type::equal(values[i]->type(), primitiveTypeOfCode(static_cast<TypeCode>(i))));
    }
}

TEST(ScalarValues, KindsOrderByTypeCodeWhateverTheirContents) {
    const auto values = oneOfEachScalar();
    for (size_t i = 0; i < values.size(); ++i) {
        for (size_t j = 0; j < values.size(); ++j) {
            SCOPED_TRACE(std::to_string(i) + " vs " + std::to_string(j));
            // The whole matrix is walked, so each pair is compared in both directions. For i = 2
            // and j = 6 the values are uint8 200 and int8 -3: the order is less, because the codes
            // decide before the contents are looked at.
            const int expected = i < j ? orderLess : (i > j ? orderGreater : orderEqual);
            EXPECT_EQ(values[i]->compare(values[j]), expected);
            EXPECT_EQ(values[i]->equal(values[j]), i == j);
        }
    }
}

TEST(ScalarValues, BooleansAreTheTwoSharedInstances) {
    // Comparing two shared_ptrs compares addresses, so this asserts that make() hands out the
    // shared instance, not merely an equal one.
    EXPECT_EQ(ValueBool::make(true), ValueBool::trueValue());
    EXPECT_EQ(ValueBool::make(true).get(), ValueBool::make(true).get());
    EXPECT_EQ(ValueBool::make(false), ValueBool::falseValue());
    // These are the FNV-1a hashes of the single bytes 0 and 1. Being literals, they catch a change
    // of algorithm that a comparison between two values would miss.
    EXPECT_EQ(ValueBool::falseValue()->hash(), 0xaf63bd4c8601b7dfULL);
    EXPECT_EQ(ValueBool::trueValue()->hash(), 0xaf63bc4c8601b62cULL);
    EXPECT_EQ(ValueBool::falseValue()->compare(ValueBool::trueValue()), orderLess);
    EXPECT_EQ(ValueBool::trueValue()->compare(ValueBool::falseValue()), orderGreater);
    EXPECT_EQ(ValueBool::trueValue()->description(), "true:bool");
}

TEST(ScalarValues, Texts) {
    struct Case {
        ValuePtr value;
        std::string representation;
        std::string description;
    };
    // Reals show six significant digits, so 123456.7 becomes 123457 and 1234567.5 becomes
    // 1.23457e+06, while whole ones such as 2.0 and 1e20 are written out with a trailing .0.
    // Strings are quoted without escaping, and a NUL stays inside: quote, a, NUL, b, quote is 5
    // characters, and the 7 of ":string" make 12. Those texts need an explicit length, since
    // building a std::string from a bare literal stops at the NUL.
    const Case cases[] = {
        {ValueVoid::instance(), "void", "void"},
        {ValueBool::falseValue(), "false", "false:bool"},
        {ValueInt32::make(42), "42", "42:int32"},
        {ValueInt8::make(-128), "-128", "-128:int8"},
        {ValueUInt8::make(65), "65", "65:uint8"},
        {ValueUInt64::make(std::numeric_limits<uint64_t>::max()), "18446744073709551615",
         "18446744073709551615:uint64"},
        {ValueInt64::make(std::numeric_limits<int64_t>::min()), "-9223372036854775808", "-9223372036854775808:int64"},
        {ValueDouble::make(-0.0), "-0.0", "-0.0:double"},
        {ValueDouble::make(2.0), "2.0", "2.0:double"},
        {ValueDouble::make(2.5), "2.5", "2.5:double"},
        {ValueDouble::make(1e20), "100000000000000000000.0", "100000000000000000000.0:double"},
        {ValueDouble::make(123456.7), "123457", "123457:double"},
        {ValueDouble::make(1234567.5), "1.23457e+06", "1.23457e+06:double"},
        {ValueDouble::make(1e-07), "1e-07", "1e-07:double"},
        {ValueFloat::make(0.1f), "0.1", "0.1:float"},
        {ValueFloat::make(3.0f), "3.0", "3.0:float"},
        {ValueString::make("abc"), "'abc'", "'abc':string"},
        {ValueString::make("it's"), "'it's'", "'it's':string"},
        {ValueString::emptyValue(), "''", "'':string"},
        {ValueString::make(std::string("a\0b", 3)), std::string("'a\0b'", 5), std::string("'a\0b':string", 12)},
        {ValueBlobId::invalid(), std::string(40, '0'), std::string(40, '0') + ":blob_id"},
        {ValueCommitId::invalid(), std::string(40, '0'), std::string(40, '0') + ":commit_id"},
        {ValueUUId::invalid(), "00000000-0000-0000-0000-000000000000", "00000000-0000-0000-0000-000000000000:uuid"},
        {ValueBlob::emptyValue(), "blob(0)", "blob(0):blob"},
        {ValueBlob::make(Blob{1, 2, 3}), "blob(3)", "blob(3):blob"},
    };
    // A scalar's type belongs to no namespace, so describing it from a foreign one must give
    // exactly the plain description.
    const NameSpace elsewhere(UUId("8a0fc3a5-6a4f-4d0e-9a1c-2f3b4c5d6e7f"), "elsewhere");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.description);
        EXPECT_EQ(c.value->representation(), c.representation);
        EXPECT_EQ(c.value->description(), c.description);
        EXPECT_EQ(c.value->descriptionInNameSpace(elsewhere), c.description);
    }
}

TEST(ScalarValues, HashesAreFnv1aOfTheLittleEndianBytes) {
    // FNV-1a spelled out over explicit byte lists, independent of the value code.
    auto fnv = [](std::initializer_list<uint8_t> bytes) {
        // Starts from the FNV offset basis, then xors in each byte before multiplying; the product
        // wraps modulo 2^64 by unsigned arithmetic. With no bytes the basis itself comes back,
        // which is the hash expected of the empty string below.
        uint64_t h = 0xcbf29ce484222325ULL;
        for (uint8_t b : bytes) h = (h ^ b) * 0x100000001b3ULL;
        return h;
    };
    // 258 is 0x0102, so the low byte 02 is hashed first. Spelling the bytes out keeps the
    // expectation the same on a big-endian machine, where hashing raw memory would give another
    // result.
    EXPECT_EQ(ValueInt16::make(258)->hash(), fnv({0x02, 0x01}));
    EXPECT_EQ(ValueUInt32::make(0x01020304)->hash(), fnv({4, 3, 2, 1}));
    EXPECT_EQ(ValueInt64::make(-2)->hash(), fnv({0xfe, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff}));
    // 1.0f has the bits 0x3f800000, hence 00 00 80 3f from the low end. In the same way 2.0 is
    // 0x4000000000000000, and its one non-zero byte comes last.
    EXPECT_EQ(ValueFloat::make(1.0f)->hash(), fnv({0x00, 0x00, 0x80, 0x3f}));
    EXPECT_EQ(ValueDouble::make(2.0)->hash(), fnv({0, 0, 0, 0, 0, 0, 0, 0x40}));
    EXPECT_EQ(ValueString::make("ab")->hash(), fnv({'a', 'b'}));
    EXPECT_EQ(ValueString::emptyValue()->hash(), 0xcbf29ce484222325ULL);
    EXPECT_EQ(ValueString::make(std::string("a\0", 2))->hash(), fnv({'a', 0}));
    // Void has no content to hash, so it takes the hash of its type's runtime id instead of the
    // bare FNV basis, which would make it collide with the empty string.
    EXPECT_EQ(ValueVoid::instance()->hash(), TypeVoid::instance()->runtimeId().hash());

    // Same bytes, different kinds: equal hashes, unequal values, ordered by type code.
    const ValuePtr minusOne = ValueInt8::make(-1);
    const ValuePtr max8 = ValueUInt8::make(255);
    EXPECT_EQ(minusOne->hash(), max8->hash());
    EXPECT_FALSE(minusOne->equal(max8));
    // 255 sorts before -1 here because uint8 has code 2 and int8 code 6. The shared byte 0xff
    // makes the hashes meet, so a matching hash alone never proves equality.
    EXPECT_EQ(max8->compare(minusOne), orderLess);
    EXPECT_EQ(minusOne->compare(max8), orderGreater);
    EXPECT_EQ(ValueInt16::make(-1)->hash(), ValueUInt16::make(65535)->hash());
}

TEST(ScalarValues, ZeroHashesAlikeWhateverItsSign) {
    // The two zeros differ in their sign bit, so hashing the raw bytes would separate them. They
    // are equal and compare as equal, and equal values must hash alike or hashed lookups would
    // miss one of them. The text still keeps the sign, as "-0.0" shows above.
    EXPECT_EQ(ValueDouble::make(-0.0)->hash(), ValueDouble::make(0.0)->hash());
    EXPECT_EQ(ValueFloat::make(-0.0f)->hash(), ValueFloat::zero()->hash());
    EXPECT_TRUE(ValueDouble::make(-0.0)->equal(ValueDouble::zero()));
    EXPECT_EQ(ValueDouble::make(-0.0)->compare(ValueDouble::zero()), orderEqual);
}

TEST(ScalarValues, NumbersCompareWithinTheirKind) {
    EXPECT_EQ(ValueInt32::make(-5)->compare(ValueInt32::make(3)), orderLess);
    // Read as signed, the largest uint64 would be -1 and sort below 1; the comparison has to stay
    // in the kind's own type.
    EXPECT_EQ(ValueUInt64::make(std::numeric_limits<uint64_t>::max())->compare(ValueUInt64::make(1)), orderGreater);
    EXPECT_EQ(ValueInt64::make(std::numeric_limits<int64_t>::min())->compare(ValueInt64::make(0)), orderLess);
    EXPECT_EQ(ValueUInt8::make(200)->compare(ValueInt8::make(-3)), orderLess);
    // There is no numeric promotion: int32 5 and int64 5 are different values, and the larger type
    // code makes the int64 one greater.
    EXPECT_FALSE(ValueInt32::make(5)->equal(ValueInt64::make(5)));
    EXPECT_EQ(ValueInt64::make(5)->compare(ValueInt32::make(5)), orderGreater);

    const ValuePtr zero = ValueInt32::make(0);
    // make(0) returns a new object rather than the shared zero(), so equality and order must come
    // from the content, not from the address.
    EXPECT_NE(zero, ValueInt32::zero());
    EXPECT_TRUE(zero->equal(ValueInt32::zero()));
    EXPECT_EQ(zero->compare(ValueInt32::zero()), orderEqual);
    EXPECT_EQ(ValueInt32::one()->value(), 1);
    EXPECT_EQ(ValueDouble::one()->value(), 1.0);
}

// For NaNs equal() and compare() part ways: two separate NaN objects are not equal, yet compare()
// gives orderEqual, whatever their sign bits. Code that needs a total order, such as sorting, must
// go by compare(), and orderEqual must not be taken to imply equal().
TEST(ScalarValues, NaNEqualsOnlyItselfButOrdersLastAndTotally) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const ValuePtr a = ValueDouble::make(nan);
    const ValuePtr b = ValueDouble::make(-nan);
    const ValuePtr one = ValueDouble::make(1.0);
    const ValuePtr infinity = ValueDouble::make(std::numeric_limits<double>::infinity());
    // The same object is equal to itself even when it holds a NaN, although the numbers inside
    // would fail an == test.
    EXPECT_TRUE(a->equal(a));
    EXPECT_FALSE(a->equal(b));
    EXPECT_FALSE(a->equal(one));
    EXPECT_EQ(a->compare(a), orderEqual);
    EXPECT_EQ(a->compare(b), orderEqual);
    EXPECT_EQ(a->compare(one), orderGreater);
    EXPECT_EQ(one->compare(a), orderLess);
    EXPECT_EQ(a->compare(infinity), orderGreater);
    EXPECT_EQ(infinity->compare(a), orderLess);
    const ValuePtr floatNaN = ValueFloat::make(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(floatNaN->compare(ValueFloat::make(-1e30f)), orderGreater);
    EXPECT_EQ(ValueFloat::make(-1e30f)->compare(floatNaN), orderLess);
}

TEST(ScalarValues, SortingDoublesWithNaNsIsDeterministicAndTotal) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    std::vector<double> numbers = {3.0, nan, -inf, 0.0, -0.0, nan, 1e-300, inf, -2.5, nan, 7.0, -nan};
    // Adds a NaN at each multiple of 7 and otherwise whole numbers from -50 to 50; i = 3 gives 111
    // % 101 - 50 = -40. The residues repeat after 101 steps, so the list also holds duplicates,
    // which a sort must treat consistently.
    for (int i = 0; i < 200; ++i) numbers.push_back(i % 7 == 0 ? nan : (i * 37 % 101) - 50.0);
    // std::sort requires a strict weak order, and plain < on doubles is none once NaNs are
    // present: a NaN would seem equivalent to every number while the numbers differ, and the
    // sort's behaviour would be undefined.
    auto less = [](const ValuePtr& x, const ValuePtr& y) { return x->compare(y) == orderLess; };

    std::vector<ValuePtr> values;
    for (double n : numbers) values.push_back(ValueDouble::make(n));
    std::mt19937 random(7);
    std::vector<ValuePtr> first;
    for (int round = 0; round < 5; ++round) {
        std::shuffle(values.begin(), values.end(), random);
        std::sort(values.begin(), values.end(), less);
        // Strict weak order: the sorted sequence is non-decreasing under compare, and every
        // NaN stands after every number.
        for (size_t i = 1; i < values.size(); ++i) EXPECT_NE(values[i]->compare(values[i - 1]), orderLess);
        // Everything from the first NaN to the end must be NaN, which rules out a number after it.
        // The check has substance because the input contains NaNs; with none, the range would be
        // empty and all_of true regardless.
        const auto firstNaN = std::find_if(values.begin(), values.end(),
                                           [](const ValuePtr& v) { return std::isnan(ValueDouble::cast(v)->value()); });
        EXPECT_TRUE(std::all_of(firstNaN, values.end(),
                                [](const ValuePtr& v) { return std::isnan(ValueDouble::cast(v)->value()); }));
        // Whatever the input order, every place holds a value equivalent to the first sort's
        // (equal elements, -0.0 and 0.0 or two NaNs, may trade places).
        if (round == 0) first = values;
        // In round 0 this compares the sequence with its own copy; rounds 1 to 4, each shuffled
        // anew, are the ones that test independence from the input order.
        for (size_t i = 0; i < values.size(); ++i) EXPECT_EQ(values[i]->compare(first[i]), orderEqual) << i;
    }
}

TEST(ScalarValues, StringsCompareTheirBytesUnsigned) {
    EXPECT_EQ(ValueString::make("ab")->compare(ValueString::make("abc")), orderLess);
    // 0xc3 is 195 and z is 122. Compared as signed chars, 0xc3 would be -61 and the order would
    // turn round.
    EXPECT_EQ(ValueString::make("\xc3")->compare(ValueString::make("z")), orderGreater);
    // The strings first differ after the NUL, so a comparison that stopped there, as strcmp does,
    // would call them equal.
    EXPECT_EQ(ValueString::make(std::string("a\0b", 3))->compare(ValueString::make(std::string("a\0a", 3))),
              orderGreater);
    EXPECT_FALSE(ValueString::make(std::string("a\0b", 3))->equal(ValueString::make("a")));
    EXPECT_TRUE(ValueString::make("abc")->equal(ValueString::make("abc")));
    EXPECT_EQ(ValueString::make("abc")->compare(ValueString::make("abc")), orderEqual);
}

TEST(ScalarValues, VoidIsOneValueBeforeEveryOther) {
    EXPECT_EQ(ValueVoid::instance().get(), ValueVoid::instance().get());
    EXPECT_TRUE(ValueVoid::instance()->equal(ValueVoid::instance()));
    EXPECT_EQ(ValueVoid::instance()->compare(ValueBool::falseValue()), orderLess);
    EXPECT_EQ(ValueBool::falseValue()->compare(ValueVoid::instance()), orderGreater);
    EXPECT_EQ(ValueVoid::cast(ValueVoid::instance()), ValueVoid::instance());
}

TEST(ScalarValues, CastReturnsTheSameObjectOrRaisesTypeErrors110) {
    const ValuePtr five = ValueInt32::make(5);
    EXPECT_EQ(ValueInt32::cast(five).get(), five.get());
    // A cast checks the kind and never converts: even int32 to int64, which would lose nothing,
    // raises. The message names the wanted kind, the kind received and the qualified method.
    const Error error = raised([&] { ValueInt64::cast(five); });
    EXPECT_EQ(error.component(), "Oktra.ValueInt64");
    EXPECT_EQ(error.domain(), "TypeErrors");
    EXPECT_EQ(error.code(), 110);
    EXPECT_EQ(error.message(), "expected int64, got int32 [Oktra::ValueInt64::cast].");

    struct Case {
        // Each cast is stored as a callable so that it runs inside raised() and not while the
        // table is being built. The lambdas capture text and five by reference, so both must
        // outlive the table.
        std::function<void()> cast;
        std::string component;
        std::string message;
    };
    const ValuePtr text = ValueString::make("x");
    const Case cases[] = {
        {[&] { ValueVoid::cast(text); }, "Oktra.ValueVoid", "expected void, got string [Oktra::ValueVoid::cast]."},
        {[&] { ValueBool::cast(text); }, "Oktra.ValueBool", "expected bool, got string [Oktra::ValueBool::cast]."},
        {[&] { ValueDouble::cast(text); }, "Oktra.ValueDouble",
         "expected double, got string [Oktra::ValueDouble::cast]."},
        {[&] { ValueUInt8::cast(five); }, "Oktra.ValueUInt8", "expected uint8, got int32 [Oktra::ValueUInt8::cast]."},
        {[&] { ValueString::cast(five); }, "Oktra.ValueString",
         "expected string, got int32 [Oktra::ValueString::cast]."},
        {[&] { ValueBlobId::cast(five); }, "Oktra.ValueBlobId",
         "expected blob_id, got int32 [Oktra::ValueBlobId::cast]."},
        {[&] { ValueCommitId::cast(five); }, "Oktra.ValueCommitId",
         "expected commit_id, got int32 [Oktra::ValueCommitId::cast]."},
        {[&] { ValueUUId::cast(five); }, "Oktra.ValueUUId", "expected uuid, got int32 [Oktra::ValueUUId::cast]."},
        {[&] { ValueBlob::cast(five); }, "Oktra.ValueBlob", "expected blob, got int32 [Oktra::ValueBlob::cast]."},
    };
    for (const auto& c : cases) {
        const Error e = raised(c.cast);
        EXPECT_EQ(e.component(), c.component);
        EXPECT_EQ(e.code(), 110);
        EXPECT_EQ(e.message(), c.message);
    }
}

TEST(ScalarValues, NullOthersRaiseContainerErrors0NamingClassAndOperation) {
    const auto values = oneOfEachScalar();
    // Follows the order of oneOfEachScalar(), since both are read with the same index.
    const char* names[] = {"ValueVoid",   "ValueBool",     "ValueUInt8", "ValueUInt16", "ValueUInt32", "ValueUInt64",
                           "ValueInt8",   "ValueInt16",    "ValueInt32", "ValueInt64",  "ValueFloat",  "ValueDouble",
                           "ValueBlobId", "ValueCommitId", "ValueUUId",  "ValueString", "ValueBlob"};
    for (size_t i = 0; i < values.size(); ++i) {
        const std::string name = names[i];
        // The null check must come before any shortcut by identity or type code, so kinds with
        // shared instances, such as void and bool, raise like the rest.
        const Error equal = raised([&] { values[i]->equal(nullptr); });
        EXPECT_EQ(equal.component(), "Oktra." + name);
        EXPECT_EQ(equal.domain(), "ContainerErrors");
        EXPECT_EQ(equal.code(), 0);
        EXPECT_EQ(equal.message(), "Unexpected null value [Oktra::" + name + "::equal].");
        const Error compare = raised([&] { values[i]->compare(nullptr); });
        EXPECT_EQ(compare.message(), "Unexpected null value [Oktra::" + name + "::compare].");
    }
}

TEST(ScalarValues, CheckTypeComparesTheTypeCode) {
    const ValuePtr five = ValueInt32::make(5);
    // A matching type returns quietly; an exception here would fail the test. On a mismatch the
    // first argument becomes the error's component and the second the place in brackets, so the
    // error points to the caller and not to the value class.
    five->checkType("Oktra.Caller", "Oktra::Caller::run", *TypeInt32::instance());
    const Error e = raised([&] { five->checkType("Oktra.Caller", "Oktra::Caller::run", *TypeInt64::instance()); });
    EXPECT_EQ(e.component(), "Oktra.Caller");
    EXPECT_EQ(e.code(), 110);
    EXPECT_EQ(e.message(), "expected int64, got int32 [Oktra::Caller::run].");
    ValueBlob::emptyValue()->checkType("c", "w", *TypeBlob::instance());
    EXPECT_EQ(raised([&] { ValueBlob::emptyValue()->checkType("c", "w", *TypeBlobId::instance()); }).code(), 110);
}

TEST(IdentifierValues, BlobAndCommitIdsFoldTheirBytes) {
    const ValuePtr fresh = ValueBlobId::make();
    EXPECT_NE(fresh, ValueBlobId::invalid());
    // An id made without arguments is a new object with the same content as invalid(), so a
    // different address must not be read as a valid id.
    EXPECT_TRUE(fresh->equal(ValueBlobId::invalid()));
    EXPECT_EQ(fresh->compare(ValueBlobId::invalid()), orderEqual);
    EXPECT_EQ(ValueBlobId::invalid()->hash(), 0x40b4df4b522c8512ULL);
    EXPECT_EQ(ValueCommitId::make()->hash(), 0x40b4df4b522c8512ULL);

    BlobId::Bytes bytes{};
    // Setting just the last of the 20 bytes makes the hash and the comparison reach the end of the
    // id to notice it.
    bytes[19] = 7;
    const ValuePtr blobId = ValueBlobId::make(BlobId(bytes));
    const ValuePtr commitId = ValueCommitId::make(CommitId(bytes));
    EXPECT_FALSE(blobId->equal(commitId));
    // The kind does not enter the hash, so a blob id and a commit id with the same bytes collide;
    // equal() and the type codes, 12 and 13, tell them apart.
    EXPECT_EQ(blobId->hash(), commitId->hash());
    EXPECT_EQ(blobId->compare(commitId), orderLess);
    EXPECT_EQ(commitId->compare(blobId), orderGreater);

    BlobId::Bytes high{};
    high[0] = 0x80;
    BlobId::Bytes low{};
    low[0] = 0x7f;
    // The trailing 0xff would win if the bytes were compared from the end, and 0x80 would lose if
    // they were signed. The expected result holds only for unsigned comparison from the first
    // byte.
    low[19] = 0xff;
    EXPECT_EQ(ValueBlobId::make(BlobId(high))->compare(ValueBlobId::make(BlobId(low))), orderGreater);
    EXPECT_EQ(blobId->compare(ValueBlobId::invalid()), orderGreater);
}

TEST(IdentifierValues, UUIdValues) {
    const ValuePtr a = ValueUUId::create();
    const ValuePtr b = ValueUUId::create();
    EXPECT_FALSE(a->equal(b));
    EXPECT_NE(a->compare(b), orderEqual);
    // Which of the two fresh ids is smaller is not known beforehand, so the result is checked
    // against the order of the ids themselves. Equality is already excluded, so anything but
    // orderLess means greater.
    EXPECT_EQ(a->compare(b) == orderLess, ValueUUId::cast(a)->value() < ValueUUId::cast(b)->value());
    EXPECT_EQ(a->hash(), ValueUUId::cast(a)->value().hash());
    EXPECT_TRUE(ValueUUId::make(ValueUUId::cast(a)->value())->equal(a));
}

TEST(BlobValues, BytesTextHashAndOrder) {
    const ValuePtr abc = ValueBlob::make(Blob{'a', 'b', 'c'});
    const ValuePtr ab = ValueBlob::make(Blob{'a', 'b'});
    // An empty blob hashes to 0, unlike an empty string, which gives the FNV basis: blobs follow a
    // different hashing rule.
    EXPECT_EQ(ValueBlob::emptyValue()->hash(), 0u);
    EXPECT_EQ(abc->hash(), 0xfb58c6023e6f2332ULL);
    EXPECT_EQ(ab->compare(abc), orderLess);
    EXPECT_EQ(abc->compare(ab), orderGreater);
    EXPECT_EQ(ValueBlob::make(Blob{0x80})->compare(ValueBlob::make(Blob{0x7f})), orderGreater);
    EXPECT_EQ(abc->compare(ValueString::make("abc")), orderGreater);
    EXPECT_FALSE(abc->equal(ValueString::make("abc")));
    EXPECT_TRUE(abc->equal(ValueBlob::make(Blob{'a', 'b', 'c'})));

    // The explicit uint64_t selects the overload that takes a size. make(uint64_t{4}) is four zero
    // bytes, whereas make(Blob{4}) would be one byte of value 4.
    const ValuePtr zeroSized = ValueBlob::make(uint64_t{0});
    EXPECT_NE(zeroSized, ValueBlob::emptyValue());
    EXPECT_TRUE(zeroSized->equal(ValueBlob::emptyValue()));
    EXPECT_EQ(ValueBlob::make(uint64_t{4})->representation(), "blob(4)");
    EXPECT_EQ(ValueBlob::cast(ValueBlob::make(uint64_t{4}))->value(), Blob(4, 0));
}

TEST(BlobValues, WritingInPlaceDropsTheCachedHash) {
    const auto blob = ValueBlob::make(Blob{'a', 'b', 'x'});
    // Asking for the hash before writing is essential: it fills the cache, without which the
    // checks below could not tell a dropped hash from one never stored.
    const uint64_t before = blob->hash();
    const uint8_t c = 'c';
    blob->write(2, &c, 1);
    EXPECT_NE(blob->hash(), before);
    EXPECT_EQ(blob->hash(), 0xfb58c6023e6f2332ULL);

    // The store happens after writableData() has returned, where the value cannot observe it, so
    // handing out the pointer must itself drop the hash that the previous check cached again.
    blob->writableData()[0] = 'z';
    EXPECT_EQ(blob->hash(), ValueBlob::make(Blob{'z', 'b', 'c'})->hash());

    // Offset 2 plus 2 bytes ends at 4 in a blob of 3. The first byte would still fit, but the
    // unchanged content checked below shows that a refused write is not done in part.
    const Error outside = raised([&] { blob->write(2, &c, 2); });
    EXPECT_EQ(outside.code(), -2);
    EXPECT_EQ(blob->value(), (Blob{'z', 'b', 'c'}));
    // UINT64_MAX + 1 wraps to 0, so a bounds check that merely added offset and size would let
    // this through.
    EXPECT_EQ(raised([&] { blob->write(UINT64_MAX, &c, 1); }).code(), -2);
}

// The shared instances are read from any thread; the first hash of each may race with another.
TEST(ScalarValues, SharedInstancesHashAlikeFromManyThreads) {
    const std::shared_ptr<Value> shared[] = {ValueString::make("shared text"), ValueBlob::make(Blob{1, 2, 3}),
                                             ValueBlobId::make(), ValueCommitId::make()};
    std::vector<uint64_t> expected;
    for (const auto& value : shared) {
        expected.push_back(value->hash());
    }
    // Same contents as above but new objects whose hash nobody has asked for yet, so the threads
    // meet at the first computation. Reusing the first array would let them read hashes already
    // computed.
    const std::shared_ptr<Value> fresh[] = {ValueString::make("shared text"), ValueBlob::make(Blob{1, 2, 3}),
                                            ValueBlobId::make(), ValueCommitId::make()};
    std::vector<std::thread> threads;
    // Sized before the threads start, so the outer vector never reallocates under them, and each
    // thread appends only to its own slot without a lock.
    std::vector<std::vector<uint64_t>> seen(8);
    for (size_t t = 0; t < seen.size(); ++t) {
        // t is captured by copy because the loop goes on changing it while the thread runs.
        threads.emplace_back([&, t] {
            for (const auto& value : fresh) seen[t].push_back(value->hash());
        });
    }
    // Joining first makes the threads' results visible here and ensures that none still writes to
    // seen while it is compared.
    for (auto& thread : threads) thread.join();
    for (const auto& hashes : seen) EXPECT_EQ(hashes, expected);
}
