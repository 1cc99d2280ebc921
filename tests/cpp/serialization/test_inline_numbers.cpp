/*
 * Values are built from separate objects, written to bytes or JSON, and read back; the read side,
 * whose numbers sit as bare bits in its slots, is then compared with the object-built side by
 * bytes, text, hash, equality and order. The helpers below supply the shared types, the
 * object-built values and the round trip through a named codec. The tests go on to set, copy and
 * cut short what was read, so that slots holding bits and slots holding objects get mixed in one
 * holder. Slot positions are checked by number, so they depend on the order in which fields are
 * declared.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Oktra_Codec.h"
#include "Oktra_JsonValueDecoder.h"
#include "Oktra_JsonValueEncoder.h"
#include "Oktra_StreamCodecInstancing.h"
#include "Oktra_Types.h"
#include "Oktra_ValueReader.h"
#include "Oktra_ValueScalarBits.h"
#include "Oktra_ValueWriter.h"
#include "Oktra_Values.h"
#include "types/type_test_support.h"

// Scalar fields, tuple members and vector elements read from bytes or text keep their numbers
// inline; every reader of the holder must see exactly what it would see with a value object per
// number.

using namespace Oktra;

namespace {

// Built on the first call and kept until the program ends, so the returned reference stays valid
// for the types made from it.
const NameSpace& space() {
    static const NameSpace ns = TypeTest::nameSpace("5d1e2f3a-4b5c-4d6e-8f70-8192a3b4c5d6", "inline");
    return ns;
}

// Calls share one type object, so pairs made apart, by hand or by a reader, are values of the very
// same type.
std::shared_ptr<const TypeStructure> pairType() {
    static const auto type =
        TypeTest::makeStructure(space(), "Pair", {{"x", TypeDouble::instance()}, {"y", TypeDouble::instance()}});
    return type;
}

// One field of every scalar kind, a string between them and a nested structure of scalars.
std::shared_ptr<const TypeStructure> recordType() {
    // The order is part of the tests: they address i64, f and d as slots 9, 10 and 11, and expect
    // objects at 5 (name) and 12 (pair). A field added in the middle shifts those numbers and the
    // positional list in record().
    static const auto type = TypeTest::makeStructure(space(), "Record",
                                                     {{"flag", TypeBool::instance()},
                                                      {"u8", TypeUInt8::instance()},
                                                      {"u16", TypeUInt16::instance()},
                                                      {"u32", TypeUInt32::instance()},
                                                      {"u64", TypeUInt64::instance()},
                                                      {"name", TypeString::instance()},
                                                      {"i8", TypeInt8::instance()},
                                                      {"i16", TypeInt16::instance()},
                                                      {"i32", TypeInt32::instance()},
                                                      {"i64", TypeInt64::instance()},
                                                      {"f", TypeFloat::instance()},
                                                      {"d", TypeDouble::instance()},
                                                      {"pair", pairType()}});
    return type;
}

std::shared_ptr<ValueStructure> pair(double x, double y) {
    return ValueStructure::make(pairType(), ValueList{ValueDouble::make(x), ValueDouble::make(y)});
}

// The record with a value object in every field.
std::shared_ptr<ValueStructure> record(int64_t i64, double d, float f = -0.0f) {
    // The numbers show a wrong width or sign: 200 taken as a signed byte would be -56, and 65000
    // as a signed 16-bit number -536. The shift binds before the or, giving 4611686018427387909,
    // which a double cannot hold exactly. The explicit length 3 keeps the zero byte inside the
    // string.
    return ValueStructure::make(recordType(),
                                ValueList{ValueBool::make(true), ValueUInt8::make(200), ValueUInt16::make(65000),
                                          ValueUInt32::make(4000000000u), ValueUInt64::make(uint64_t{1} << 62 | 5),
                                          ValueString::make(std::string("a\0b", 3)), ValueInt8::make(-128),
                                          ValueInt16::make(-300), ValueInt32::make(-70000), ValueInt64::make(i64),
                                          ValueFloat::make(f), ValueDouble::make(d), pair(0.25, -1.5)});
}

// The value's own type drives the read, so the result differs from the input only in how it holds
// its content. Two calls on the same value give two independent results.
std::shared_ptr<ValueStructure> decoded(const std::shared_ptr<Value>& value, const std::string& codec) {
    const auto& instancing = Codec::check(codec);
    return ValueStructure::cast(
        ValueReader::decode(ValueWriter::encode(value, instancing), instancing, value->type(), nullptr, false));
}

// Works for any holder with slots(), here structures and tuples. Returning all flags at once lets
// one comparison check which positions hold bits and also how many there are.
template <class Holder>
std::vector<bool> inlineSlots(const Holder& holder) {
    std::vector<bool> kept;
    for (const auto& slot : holder.slots()) kept.push_back(slot.isInline());
    return kept;
}

}  // namespace

TEST(InlineNumbers, ReadersKeepScalarsInlineAndEveryReaderSeesTheSameValue) {
    const auto objects = record(-(int64_t{1} << 62), 2.5);
    const std::string json = JsonValueEncoder::encode(objects);
    for (const char* codec : {"StreamBinary", "StreamRaw", "StreamTokenBinary"}) {
        SCOPED_TRACE(codec);
        const auto read = decoded(objects, codec);
        // Only the string at 5 and the nested structure at 12 need an object of their own; the
        // eleven scalars around them do not.
        EXPECT_EQ(inlineSlots(*read),
                  (std::vector<bool>{true, true, true, true, true, false, true, true, true, true, true, true, false}));
        // The nested pair is an object in its parent, yet its own two numbers are inline: the rule
        // applies again at each level.
        EXPECT_EQ(inlineSlots(*ValueStructure::cast(read->at("pair"))), (std::vector<bool>{true, true}));

        // Bytes, texts, hashes, equality and order as with objects, both ways round.
        EXPECT_EQ(ValueWriter::encode(read, Codec::check(codec)), ValueWriter::encode(objects, Codec::check(codec)));
        EXPECT_EQ(JsonValueEncoder::encode(read), json);
        EXPECT_EQ(JsonValueEncoder::encodeBson(read), JsonValueEncoder::encodeBson(objects));
        EXPECT_EQ(read->representation(), objects->representation());
        EXPECT_EQ(read->description(), objects->description());
        EXPECT_EQ(read->hash(), objects->hash());
        EXPECT_TRUE(read->equal(objects));
        EXPECT_TRUE(objects->equal(read));
        EXPECT_EQ(read->compare(objects), orderEqual);
        // field(i) hands out a value even where the slot holds only bits, so this checks the value
        // made from those bits, field by field, where the whole-record checks above would not say
        // which one differs.
        for (size_t i = 0; i < read->fieldCount(); ++i) {
            EXPECT_TRUE(read->field(i)->equal(objects->field(i))) << i;
            EXPECT_EQ(read->field(i)->hash(), objects->field(i)->hash()) << i;
        }
        // An inline field against an inline one: -0.0 equals +0.0, order by number.
        EXPECT_TRUE(decoded(record(5, 0.0), codec)->equal(decoded(record(5, -0.0), codec)));
        // Equal values must hash alike. The two zeros differ in their sign bit, so a hash taken
        // straight from the stored bits would break this.
        EXPECT_EQ(decoded(record(5, 0.0), codec)->hash(), decoded(record(5, -0.0), codec)->hash());
        // The first differing field decides: i64 is 4 against 5, so the record is less although
        // its later d is 9.0 against 1.0.
        EXPECT_EQ(decoded(record(4, 9.0), codec)->compare(decoded(record(5, 1.0), codec)), orderLess);
        // The same two records the other way round, now with bits on the left and objects on the
        // right, so the mixed comparison is covered as well.
        EXPECT_EQ(decoded(record(5, 1.0), codec)->compare(record(4, 9.0)), orderGreater);
        EXPECT_FALSE(decoded(record(5, 1.0), codec)->equal(decoded(record(5, 1.5), codec)));
    }

    // The typed text reader keeps them inline too, and agrees.
    const auto fromText = ValueStructure::cast(JsonValueDecoder::decode(json, recordType(), nullptr));
    // Slot 9 is i64, whose value of -4611686018427387904 needs the full 64-bit path through the
    // text.
    EXPECT_TRUE(fromText->slots()[9].isInline());
    EXPECT_TRUE(fromText->equal(objects));
    EXPECT_EQ(JsonValueEncoder::encode(fromText), json);
}

TEST(InlineNumbers, FieldsChangeAndCopyAsObjectsDo) {
    const auto read = decoded(record(7, 2.5), "StreamBinary");
    // A value asked for is a value of the field's kind; one stored is kept as that very object.
    EXPECT_EQ(ValueInt64::cast(read->at("i64"))->value(), 7);
    // Comparing shared pointers compares addresses: asking for a true flag yields the one shared
    // true object, not a new one.
    EXPECT_EQ(read->at("flag"), ValueBool::trueValue());
    // The value is 8, not the 7 that was read, so a set that left the old number in place could
    // not pass unseen.
    const auto seven = ValueInt64::make(8);
    read->set("i64", seven);
    EXPECT_EQ(read->at("i64"), seven);
    // The slot changed from bits to an object on set; from here on this structure holds both sorts
    // of slot among its numbers.
    EXPECT_FALSE(read->slots()[9].isInline());

    // A structure taken out of the structure and changed, in an inline field, changes it.
    const auto inner = ValueStructure::cast(read->at("pair"));
    // The change is made through the handle and looked up again through the parent, which works
    // only if at() gives out the held structure itself and not a copy.
    inner->set("x", ValueDouble::make(9.75));
    EXPECT_EQ(ValueDouble::cast(ValueStructure::cast(read->at("pair"))->at("x"))->value(), 9.75);
    // Copying must carry over the stored object in i64 and the changed x as well as the untouched
    // inline fields; a stale number in either place would alter the bytes.
    EXPECT_EQ(ValueWriter::encode(read, Codec::check("StreamBinary")),
              ValueWriter::encode(ValueStructure::cast(Value::copy(read)), Codec::check("StreamBinary")));

    // A copy keeps the numbers and is apart from its source.
    const auto copy = read->copy();
    EXPECT_TRUE(copy->equal(read));
    // Slot 11 is d: copying takes the bits over without making an object for them.
    EXPECT_TRUE(copy->slots()[11].isInline());
    copy->set("d", ValueDouble::make(-1.0));
    // The nested pair must be copied too. Were it shared, this set would also turn the source's y
    // from -1.5 into 3.0.
    ValueStructure::cast(copy->at("pair"))->set("y", ValueDouble::make(3.0));
    EXPECT_EQ(ValueDouble::cast(read->at("d"))->value(), 2.5);
    EXPECT_EQ(ValueDouble::cast(ValueStructure::cast(read->at("pair"))->at("y"))->value(), -1.5);
}

TEST(InlineNumbers, ANaNKeepsItsObjectSoThatACopyStillEqualsItsSource) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (const char* codec : {"StreamBinary", "StreamTokenBinary"}) {
        // Both f and d are NaN here, so slots 10 and 11 are expected to hold objects while the
        // ordinary numbers around them are not looked at.
        const auto read = decoded(record(1, nan, std::numeric_limits<float>::quiet_NaN()), codec);
        EXPECT_FALSE(read->slots()[10].isInline());
        EXPECT_FALSE(read->slots()[11].isInline());
        // isnan is needed because a NaN compares unequal even to itself, so no equality check on
        // the number could succeed.
        EXPECT_TRUE(std::isnan(ValueDouble::cast(read->at("d"))->value()));
        EXPECT_TRUE(read->copy()->equal(read));           // one NaN object, shared by the copy
        EXPECT_FALSE(decoded(read, codec)->equal(read));  // two NaNs read apart are unequal
    }
    // Readers may not hand a structure a NaN or a missing value in place of an object.
    ValueStructure::Values values(2);
    // Raw NaN bits are put in by hand, as a faulty reader might do. The second slot is valid, so
    // the refusal with code 10 can only come from the first.
    values[0] = ValueStructure::Slot::ofBits(ValueScalarBits::of(nan));
    values[1] = ValueStructure::Slot::ofBits(ValueScalarBits::of(1.0));
    EXPECT_EQ(TypeTest::raised([&] { ValueStructure::makeTyped(pairType(), values); }).code(), 10);
    const auto stringPair = TypeTest::makeStructure(space(), "Named", {{"s", TypeString::instance()}});
    // Values(1) is one slot that was never filled. A string field has no inline form to fall back
    // on, so the structure is refused, this time with code 0.
    EXPECT_EQ(TypeTest::raised([&] { ValueStructure::makeTyped(stringPair, ValueStructure::Values(1)); }).code(), 0);
}

TEST(InlineNumbers, TupleMembersAreKeptAndSeenAsStructureFieldsAre) {
    const auto inner = TypeTuple::make({TypeInt32::instance(), TypeDouble::instance()});
    const auto type = TypeTuple::make(
        {TypeBool::instance(), TypeInt8::instance(), TypeUInt64::instance(), TypeString::instance(), inner});
    // The list follows the member order of the type. 2 to the power 40 does not fit in 32 bits,
    // and -3 and -0.0 each lose something if their sign is dropped.
    const auto objects = ValueTuple::make(
        type, ValueList{ValueBool::make(false), ValueInt8::make(-3), ValueUInt64::make(uint64_t{1} << 40),
                        ValueString::make("s"),
                        ValueTuple::make(inner, ValueList{ValueInt32::make(-9), ValueDouble::make(-0.0)})});
    for (const char* codec : {"StreamBinary", "StreamRaw", "StreamTokenBinary"}) {
        SCOPED_TRACE(codec);
        const auto& instancing = Codec::check(codec);
        const auto read = ValueTuple::cast(
            ValueReader::decode(ValueWriter::encode(objects, instancing), instancing, type, nullptr, false));
        // Position 3 is the string and 4 the inner tuple, the two members that stay objects.
        EXPECT_EQ(inlineSlots(*read), (std::vector<bool>{true, true, true, false, false}));
        EXPECT_EQ(inlineSlots(*ValueTuple::cast(read->at(4))), (std::vector<bool>{true, true}));
        EXPECT_EQ(ValueWriter::encode(read, instancing), ValueWriter::encode(objects, instancing));
        EXPECT_EQ(JsonValueEncoder::encode(read), JsonValueEncoder::encode(objects));
        EXPECT_EQ(read->representation(), objects->representation());
        EXPECT_EQ(read->hash(), objects->hash());
        // Equality is asked from both sides, since the code that meets bits on the left and an
        // object on the right differs from the reverse; the copy adds bits against bits.
        EXPECT_TRUE(read->equal(objects) && objects->equal(read) && read->copy()->equal(read));
        EXPECT_EQ(read->compare(objects), orderEqual);
        EXPECT_EQ(ValueInt8::cast(read->at(1))->value(), -3);

        const auto copy = read->copy();
        const auto stored = ValueInt8::make(4);
        copy->set(1, stored);
        EXPECT_EQ(copy->at(1), stored);
        // Member 0 is false in both, so member 1 decides: 4 is greater than -3.
        EXPECT_EQ(copy->compare(read), orderGreater);
        EXPECT_EQ(ValueInt8::cast(read->at(1))->value(), -3);
        // A tuple taken out and changed changes its holder, as before.
        ValueTuple::cast(read->at(4))->set(1, ValueDouble::make(5.5));
        // The second at(4) must find the same inner tuple that was just changed from -0.0 to 5.5.
        // The loop reads a new tuple for each codec, so the change does not reach the next round.
        EXPECT_EQ(ValueDouble::cast(ValueTuple::cast(read->at(4))->at(1))->value(), 5.5);
    }
}

TEST(InlineNumbers, VectorElementsAreKeptAndSeenAsObjectsWouldBe) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const auto type = TypeVector::make(TypeDouble::instance());
    const auto samples = TypeTest::makeStructure(space(), "Samples", {{"v", type}});
    const auto binary = Codec::check("StreamBinary");
    // Built with false, this vector holds its elements one by one; the one built with true below
    // keeps them encoded. Together with the vector read back, that makes three layouts of the same
    // five numbers.
    const auto objects = ValueVector::make(type, false, binary);
    for (double d : {1.5, -0.0, 1e3, 0.0, -7.25}) objects->append(ValueDouble::make(d));
    const auto packed = ValueVector::make(type, true, binary);
    // Filled from the other vector, so the two cannot drift apart when the list of numbers is
    // edited.
    packed->extend(objects);
    for (const char* codec : {"StreamBinary", "StreamRaw", "StreamTokenBinary"}) {
        SCOPED_TRACE(codec);
        const auto& instancing = Codec::check(codec);
        const auto read = ValueVector::cast(
            ValueReader::decode(ValueWriter::encode(objects, instancing), instancing, type, nullptr, false));
        // The assertion ends the test if there is no element list, because the next line
        // dereferences the pointer.
        ASSERT_NE(read->genericElements(), nullptr);
        for (const auto& slot : *read->genericElements()) EXPECT_TRUE(slot.isInline());
        EXPECT_EQ(ValueWriter::encode(read, instancing), ValueWriter::encode(objects, instancing));
        EXPECT_EQ(JsonValueEncoder::encode(read), JsonValueEncoder::encode(objects));
        // Bson needs an object at the top, so the vector is wrapped as the single field of a
        // structure before it is written.
        const auto held = [&](const std::shared_ptr<Value>& vector) {
            return JsonValueEncoder::encodeBson(ValueStructure::make(samples, ValueList{vector}));
        };
        EXPECT_EQ(held(read), held(objects));
        EXPECT_EQ(read->representation(), objects->representation());
        EXPECT_EQ(read->description(), objects->description());
        for (const auto& other : {std::shared_ptr<ValueVector>(objects), packed}) {
            EXPECT_EQ(read->hash(), other->hash());
            EXPECT_TRUE(read->equal(other) && other->equal(read));
            EXPECT_EQ(read->compare(other), orderEqual);
            EXPECT_EQ(other->compare(read), orderEqual);
        }
        // -0.0 is found as +0.0, as by the objects' equal.
        EXPECT_EQ(read->index(ValueDouble::make(0.0)), std::optional<uint64_t>(1));
        // The two matches are elements 1 (-0.0) and 3 (0.0).
        EXPECT_EQ(read->count(ValueDouble::make(0.0)), 2u);

        // Changes reach only the vector changed; an object stored is kept as that very object.
        const auto copy = read->copy();
        const auto stored = ValueDouble::make(2.0);
        copy->set(0, stored);
        EXPECT_EQ(copy->at(0), stored);
        EXPECT_EQ(copy->compare(read), orderGreater);
        EXPECT_EQ(ValueDouble::cast(read->at(0))->value(), 1.5);
        // The copy was 2.0, -0.0, 1000.0, 0.0, -7.25. Exchanging the ends puts the stored object
        // last and -7.25 first, pop(0) returns that -7.25, and four elements remain before the
        // source's five are added and 3.0 is put in front: ten in all, as the text below lists.
        copy->exchange(0, 4);
        EXPECT_EQ(copy->back(), stored);
        EXPECT_EQ(ValueDouble::cast(copy->pop(0))->value(), -7.25);
        copy->extend(read);
        copy->insert(0, ValueDouble::make(3.0));
        EXPECT_EQ(copy->representation(), "[3.0, -0.0, 1000.0, 0.0, 2.0, 1.5, -0.0, 1000.0, 0.0, -7.25]");
    }

    // A NaN read in bulk keeps its object: a copy shares it and stays equal to its source.
    const std::vector<double> numbers{1.0, nan};
    const auto withNaN = ValueVector::make(type, false, binary);
    // This adds from a plain array of doubles, so no value objects exist beforehand; the vector
    // itself must notice the NaN at index 1 and make one.
    withNaN->appendNumbers(numbers.data(), numbers.size());
    EXPECT_FALSE((*withNaN->genericElements())[1].isInline());
    EXPECT_TRUE(withNaN->copy()->equal(withNaN));
    // Growing from two to three elements fills the new place with 0.0 and must leave the NaN
    // object beside it intact.
    withNaN->resize(3);
    EXPECT_EQ(ValueDouble::cast(withNaN->at(2))->value(), 0.0);
    EXPECT_EQ(JsonValueEncoder::encode(withNaN), JsonValueEncoder::encode(withNaN->copy()));

    // The typed text reader keeps numbers inline too.
    const auto fromText = ValueVector::cast(JsonValueDecoder::decode("[1.5, -0.0, 4.0]", type, nullptr));
    EXPECT_TRUE((*fromText->genericElements())[2].isInline());
    EXPECT_EQ(fromText->representation(), "[1.5, -0.0, 4.0]");
}

// A structure keeps its fields in its own block, sized by its width: narrow ones come from the
// bulk read's chunks, wide ones from the general blocks. Every width reads, writes, changes and
// copies alike, alone and as the records of a vector, from bytes and from text, and a read that
// fails half-way leaves nothing behind.
TEST(InlineNumbers, StructuresOfEveryWidthHoldTheirFieldsAloneAndInBulk) {
    for (const size_t width : {size_t{0}, size_t{1}, size_t{8}, size_t{17}, size_t{40}}) {
        SCOPED_TRACE(width);
        TypeTest::Fields fields;
        ValueList objects;
        for (size_t i = 0; i < width; ++i) {
            // Text falls on indices 1, 4, 7 and so on. The last field is therefore text for widths
            // 8 and 17 and a number for widths 1 and 40, so the later change of the last field
            // covers both kinds.
            const bool text = i % 3 == 1;
            fields.emplace_back("f" + std::to_string(i), text ? std::shared_ptr<const Type>(TypeString::instance())
                                                              : std::shared_ptr<const Type>(TypeInt64::instance()));
            // The index is made signed before it is negated; negating a size_t would wrap to a
            // huge positive number. Field 2, for example, gets -2000006.
            objects.push_back(text ? std::shared_ptr<Value>(ValueString::make(std::string(i, 'x')))
                                   : std::shared_ptr<Value>(ValueInt64::make(-static_cast<int64_t>(i) * 1000003)));
        }
        const auto type = TypeTest::makeStructure(space(), "Wide" + std::to_string(width), fields);
        const auto made = ValueStructure::make(type, objects);
        const auto vectorType = TypeVector::make(type);
        const auto records = ValueVector::make(vectorType, false, nullptr);
        // Each record is its own copy, so the vector does not hold one structure a hundred times
        // over.
        for (int i = 0; i < 100; ++i) records->append(made->copy());

        const auto& binary = Codec::check("StreamBinary");
        const Blob bytes = ValueWriter::encode(records, binary);
        const auto read = ValueVector::cast(ValueReader::decode(bytes, binary, vectorType, nullptr, false));
        const auto fromText =
            ValueVector::cast(JsonValueDecoder::decode(JsonValueEncoder::encode(records), vectorType, nullptr));
        // Both bulk paths, bytes and text, must give the same records and write the same bytes
        // again.
        for (const auto& bulk : {read, fromText}) {
            EXPECT_TRUE(bulk->equal(records));
            EXPECT_EQ(ValueWriter::encode(bulk, binary), bytes);
        }
        const auto one = decoded(made, "StreamBinary");
        EXPECT_TRUE(one->equal(made));
        EXPECT_EQ(one->hash(), made->hash());
        EXPECT_EQ(one->representation(), made->representation());

        // With no fields there is nothing to set, and width - 1 would wrap around.
        if (width == 0) continue;
        // A field set after the read is the structure's; a copy keeps apart from it.
        const auto last = "f" + std::to_string(width - 1);
        const auto element = ValueStructure::cast(read->at(99));
        // Taken before the sets below, so it must still equal the original at the end.
        const auto copy = element->copy();
        element->set(last, Value::copy(objects.back()));
        // The same modulo rule as above, applied to the last index, so that the new value has the
        // kind its field requires.
        const auto replacement = (width - 1) % 3 == 1 ? std::shared_ptr<Value>(ValueString::make("changed"))
                                                      : std::shared_ptr<Value>(ValueInt64::make(7));
        // The record is fetched anew, yet the earlier handle sees the change: both refer to the
        // one structure held by the vector.
        ValueStructure::cast(read->at(99))->set(last, replacement);
        EXPECT_EQ(element->at(last), replacement);
        EXPECT_FALSE(element->equal(copy));
        EXPECT_TRUE(copy->equal(made));

        // Bytes cut short within the last record fail the read; what was built goes away with it.
        const Blob cut(bytes.begin(), bytes.end() - 1);
        EXPECT_EQ(TypeTest::raised([&] { ValueReader::decode(cut, binary, vectorType, nullptr, false); }).domain(),
                  "StreamErrors");
    }
}
