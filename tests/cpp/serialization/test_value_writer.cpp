/*
 * Checks the exact bytes a value is written as, by comparing what `written` returns with arrays
 * spelled out by hand. The same forms then serve as hash input in two ways: after the type's
 * runtime id for ValueWriter::hash, and after each field's name and type for the runtime id of a
 * structure. Those digests are rebuilt from bytes and a plain hash, so a change of layout breaks
 * the byte tables and the ids together. The named types built here share the namespace shapes,
 * whose UUID is part of the structure ids.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "Oktra_HashMD5.h"
#include "Oktra_HashSHA1.h"
#include "Oktra_Types.h"
#include "Oktra_ValueWriter.h"
#include "Oktra_Values.h"
#include "serialization/value_test_support.h"
#include "types/type_test_support.h"
#include "values/strange_value.h"

using namespace Oktra;
using ValueTest::concat;
using ValueTest::le;
using ValueTest::text;
using Bytes = std::vector<uint8_t>;
using ValueTest::written;

namespace {

const NameSpace shapes(UUId("1f0e5a2b-3c4d-4e5f-8a6b-7c8d9e0f1a2b"), "shapes");

}  // namespace

TEST(ValueWriter, ScalarForms) {
    BlobId::Bytes digest{};
    // Distinct bytes 1, 2, 3 and on, so a swapped or dropped byte shows in the comparison.
    for (size_t i = 0; i < digest.size(); ++i) digest[i] = static_cast<uint8_t>(i + 1);
    const Bytes digestBytes(digest.begin(), digest.end());
    // A UUID is expected in the order of its text, 00 11 22 and on, while integers go lowest byte
    // first: 0x0102 is written 02 01.
    const UUId uuid("00112233-4455-6677-8899-aabbccddeeff");
    struct Case {
        std::shared_ptr<Value> value;
        Bytes bytes;
    };
    // Each form is the bare value with no type in front, so a reader has to know the type already.
    // Void takes no byte, -2 as an Int16 is 0xfffe and so fe ff, and -0.0 differs from 0.0 only by
    // the 0x80 in its last byte. A blob starts with an 8-byte count, which the empty one writes
    // too. The string with a zero inside is given its length of 3, as the literal alone would end
    // at the zero.
    const Case cases[] = {
        {ValueVoid::instance(), {}},
        {ValueBool::trueValue(), {1}},
        {ValueBool::falseValue(), {0}},
        {ValueUInt8::make(0xab), {0xab}},
        {ValueUInt16::make(0x0102), {0x02, 0x01}},
        {ValueUInt32::make(0x01020304), {4, 3, 2, 1}},
        {ValueUInt64::make(0x0102030405060708ULL), {8, 7, 6, 5, 4, 3, 2, 1}},
        {ValueInt8::make(-1), {0xff}},
        {ValueInt16::make(-2), {0xfe, 0xff}},
        {ValueInt32::make(5), {5, 0, 0, 0}},
        {ValueInt64::make(std::numeric_limits<int64_t>::min()), {0, 0, 0, 0, 0, 0, 0, 0x80}},
        {ValueFloat::make(1.0f), {0, 0, 0x80, 0x3f}},
        {ValueDouble::make(-0.0), {0, 0, 0, 0, 0, 0, 0, 0x80}},
        {ValueBlobId::make(BlobId(digest)), digestBytes},
        {ValueCommitId::make(CommitId(digest)), digestBytes},
        {ValueUUId::make(uuid),
         {0x00, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88, 0x99, 0xaa, 0xbb, 0xcc, 0xdd, 0xee, 0xff}},
        {ValueString::make("hi"), text("hi")},
        {ValueString::make(std::string("a\0b", 3)), text(std::string("a\0b", 3))},
        {ValueBlob::make(Blob{9, 8}), concat({le(2, 8), {9, 8}})},
        {ValueBlob::emptyValue(), le(0, 8)},
    };
    for (const auto& c : cases) {
        // All cases share one assertion, so the trace tells which value failed.
        SCOPED_TRACE(c.value->description());
        EXPECT_EQ(written(c.value), c.bytes);
    }
}

TEST(ValueWriter, DigestCoversTheTypeIdThenTheForm) {
    auto hexOf = [](const std::shared_ptr<Value>& value) {
        auto sha1 = HashSHA1::make();
        sha1->update("stale", 5);  // the digest starts afresh
        ValueWriter::hash(value, sha1);
        return sha1->hexdigest();
    };
    const auto five32 = ValueInt32::make(5);
    // The expected input is put together here without the writer's hash: the id of Int32 first,
    // then 05 00 00 00.
    const auto id = TypeInt32::instance()->runtimeId().bytes();
    Bytes input(id.begin(), id.end());
    for (uint8_t b : written(five32)) input.push_back(b);
    EXPECT_EQ(hexOf(five32), HashSHA1::hash(input.data(), input.size()));
    // SHA-1 gives 20 bytes, hence 40 hex digits.
    EXPECT_EQ(hexOf(five32).size(), 40u);
    // The same number as an Int64 differs in the type id and also in the length of its form, 8
    // bytes against 4.
    EXPECT_NE(hexOf(five32), hexOf(ValueInt64::make(5)));
}

// A structure's runtime id digests, after its namespace and name, each field's name, type and
// default value; computed here from bytes spelled out by hand and MD5 alone.
TEST(ValueWriter, StructureRuntimeIdsIncludeTheDefaultValues) {
    auto descriptor = TypeStructureDescriptor::make("Point", "");
    descriptor->addFieldWithValue("x", ValueInt32::make(5), "");
    descriptor->addFieldWithValue("label", ValueString::make("origin"), "");
    // This field has no default, so in the bytes below its type code is followed directly by the
    // name of the next field.
    descriptor->addField("visible", TypeBool::instance(), "");
    descriptor->addFieldWithValue("weight", ValueDouble::make(2.5), "");
    descriptor->addFieldWithValue("flag", ValueBool::trueValue(), "");
    // The id comes from the name and the descriptor alone; no structure type has to be made first.
    const UUId runtimeId = runtimeIdOfStructure(TypeName(shapes, "Point"), *descriptor);

    const auto nameSpaceBytes = shapes.uuid().bytes();
    // Fields follow in the order they were added, with no count and no separator, so reordering
    // the calls above changes the id. The double 2.5 is 0x4004000000000000, which puts 04 40 at
    // the end of its eight bytes.
    const Bytes input = concat({
        Bytes(nameSpaceBytes.begin(), nameSpaceBytes.end()),
        text("Point"),
        text("x"),
        {TypeCode::Int32},
        {5, 0, 0, 0},
        text("label"),
        {TypeCode::String},
        text("origin"),
        text("visible"),
        {TypeCode::Bool},
        text("weight"),
        {TypeCode::Double},
        {0, 0, 0, 0, 0, 0, 0x04, 0x40},
        text("flag"),
        {TypeCode::Bool},
        {1},
    });
    MD5Core md5;
    md5.update(input.data(), input.size());
    const auto digest = md5.digest();
    UUId::Bytes expected{};
    // An MD5 digest has 16 bytes, as a UUID does, so it fills the id completely.
    std::copy(digest.begin(), digest.begin() + 16, expected.begin());
    EXPECT_EQ(runtimeId, UUId::fromBytes(expected));

    // Another default is another structure.
    auto other = TypeStructureDescriptor::make("Point", "");
    // Only this default differs, 6 in place of 5. Name, field types and the other defaults are
    // repeated unchanged, so the value alone must move the id.
    other->addFieldWithValue("x", ValueInt32::make(6), "");
    other->addFieldWithValue("label", ValueString::make("origin"), "");
    other->addField("visible", TypeBool::instance(), "");
    other->addFieldWithValue("weight", ValueDouble::make(2.5), "");
    other->addFieldWithValue("flag", ValueBool::trueValue(), "");
    EXPECT_NE(runtimeIdOfStructure(TypeName(shapes, "Point"), *other), runtimeId);

    // The field keeps the default and shows it after "=".
    EXPECT_EQ(descriptor->fields()[0]->defaultValue()->representation(), "5");
    // The default appears in its own representation, which quotes a string, while the number above
    // stands bare.
    EXPECT_EQ(descriptor->fields()[1]->representation(), "label:string='origin'");
}

TEST(ValueWriter, AKindBeyondTheTableRaisesThePanic) {
    // A value of a kind the writer has no case for must end in an Error, not in a form that
    // silently lacks it.
    const Error error = TypeTest::raised([] { written(std::make_shared<ValueTest::StrangeValue>()); });
    EXPECT_EQ(error.component(), "Oktra.ValueWriter");
    EXPECT_EQ(error.domain(), "PanicErrors");
    EXPECT_EQ(error.code(), 0);
    // The whole text is compared, including the class and function it names, so this expectation
    // has to follow any change of that name in the message.
    EXPECT_EQ(error.message(),
              "Panic: unhandled type strange [Oktra::ValueWriter::`anonymous-namespace'::Writer::writeValue].");
    // Encoding through a codec must fail with the same message as `written` does.
    const Error encoding = TypeTest::raised(
        [] { ValueWriter::encode(std::make_shared<ValueTest::StrangeValue>(), Codec::check("StreamBinary")); });
    EXPECT_EQ(encoding.message(), error.message());
}

namespace {

// Copies the id's fixed array into a vector, which is what concat joins, keeping the byte order.
Bytes uuidBytes(const UUId& id) {
    const auto bytes = id.bytes();
    return Bytes(bytes.begin(), bytes.end());
}

}  // namespace

TEST(ValueWriter, CompositeForms) {
    const auto optionalInt32 = TypeOptional::make(TypeInt32::instance());
    const auto colors = TypeTest::makeEnumeration(shapes, "Color", {"red", "green", "blue"});
    const auto vehicle = TypeTest::makeConcept(shapes, "Vehicle");
    const auto point =
        TypeTest::makeStructure(shapes, "Point", {{"x", TypeInt32::instance()}, {"name", TypeString::instance()}});
    auto pointValue = ValueStructure::make(point);
    // Fields are set by name, but the form holds only their values in the order of the type: ff ff
    // ff ff for -1, then the string.
    pointValue->set("x", ValueInt32::make(-1));
    pointValue->set("name", ValueString::make("p"));
    const UUId instance("00112233-4455-6677-8899-aabbccddeeff");
    // Only element 1 is set. Element 0 keeps its initial zero, so the expected form starts with
    // four zero bytes.
    const auto floats = ValueVec::make(TypeVec::make(TypeFloat::instance(), 2));
    floats->set(1, ValueFloat::make(1.0f));
    const auto strings = ValueVector::make(TypeVector::make(TypeString::instance()), false, nullptr);
    strings->append(ValueString::make("a"));
    strings->append(ValueString::make(""));

    struct Case {
        std::shared_ptr<Value> value;
        Bytes bytes;
    };
    // An optional starts with a byte that is 1 when a value follows and 0 when none does. An any
    // does the same but puts the type form before the value, so 5 becomes 1, the Int32 code, 5 0 0
    // 0. Tuples and structures write their members with no count, so an empty tuple takes no byte.
    // The enumeration and the variant start with a one-byte index: 2 for blue, 1 for the string
    // alternative. A key is the instance id and then the concept id, 16 bytes each, which makes
    // the default key 32 zeros.
    const Case cases[] = {
        {ValueOptional::make(optionalInt32, ValueInt32::make(5)), {1, 5, 0, 0, 0}},
        {ValueOptional::make(optionalInt32), {0}},
        {ValueAny::make(), {0}},
        {ValueAny::make(ValueInt32::make(5)), {1, TypeCode::Int32, 5, 0, 0, 0}},
        {ValueAny::make(ValueOptional::make(TypeOptional::make(TypeString::instance()), ValueString::make("a"))),
         concat({{1, TypeCode::Optional, TypeCode::String, 1}, text("a")})},
        {ValueAny::make(ValueEnumeration::make(colors, 2)),
         concat({{1, TypeCode::Enumeration}, uuidBytes(colors->runtimeId()), {2}})},
        {ValueTuple::make({ValueInt32::make(1), ValueString::make("x")}), concat({{1, 0, 0, 0}, text("x")})},
        {ValueTuple::make(ValueList{}), {}},
        {ValueEnumeration::make(colors, 2), {2}},
        {ValueEnumeration::make(colors), {0}},
        {pointValue, concat({{0xff, 0xff, 0xff, 0xff}, text("p")})},
        {Value::create(point), concat({{0, 0, 0, 0}, text("")})},
        {ValueKey::make(TypeKey::make(vehicle), instance),
         concat({uuidBytes(instance), uuidBytes(vehicle->runtimeId())})},
        {Value::create(TypeKey::make(vehicle)), Bytes(32, 0)},
        {ValueVariant::make(TypeVariant::make({TypeInt32::instance(), TypeString::instance()}), ValueString::make("x")),
         concat({{1}, text("x")})},
        {floats, {0, 0, 0, 0, 0, 0, 0x80, 0x3f}},
        {strings, concat({le(2, 8), text("a"), text("")})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value->description());
        EXPECT_EQ(written(c.value), c.bytes);
    }
    // Numbers of a vector as objects, as read (no object) and packed: one array of the same bytes.
    const auto int32s = TypeVector::make(TypeInt32::instance());
    const int32_t numbers[] = {1, -2};
    // How a vector holds its numbers must not show in its form. Each of the four vectors gives 16
    // bytes: a count of 2 in eight, then 1 and -2 in four each, where -2 is 0xfffffffe.
    for (const bool packed : {false, true}) {
        const auto objects = ValueVector::make(int32s, packed, Codec::check("StreamBinary"));
        for (const int32_t n : numbers) objects->append(ValueInt32::make(n));
        const auto read = ValueVector::make(int32s, packed, Codec::check("StreamBinary"));
        // The 2 is the length of `numbers` and has to change with it.
        read->appendNumbers(numbers, 2);
        for (const auto& vector : {objects, read})
            EXPECT_EQ(written(vector), concat({le(2, 8), le(1, 4), le(0xfffffffe, 4)}));
    }
}

// Defaults of every kind that admits one, structures inside structures included, enter the
// runtime id in their value form after the field's type form.
TEST(ValueWriter, StructureRuntimeIdsIncludeCompositeDefaultValues) {
    const auto colors = TypeTest::makeEnumeration(shapes, "Color", {"red", "green"});
    const auto inner = TypeTest::makeStructure(shapes, "Inner", {{"n", TypeInt64::instance()}});
    auto innerDefault = ValueStructure::make(inner);
    innerDefault->set("n", ValueInt64::make(9));
    const auto pair = TypeTuple::make({TypeInt32::instance(), TypeString::instance()});

    auto descriptor = TypeStructureDescriptor::make("Outer", "");
    // Index 1 is green, so the default adds the single byte 1 after the enumeration's code and id.
    descriptor->addFieldWithValue("color", ValueEnumeration::make(colors, 1), "");
    descriptor->addFieldWithValue(
        "maybe", ValueOptional::make(TypeOptional::make(TypeInt32::instance()), ValueInt32::make(7)), "");
    // An empty optional is still a default and adds a 0 byte, unlike a field without a default,
    // which adds nothing after its type.
    descriptor->addFieldWithValue("none", ValueOptional::make(TypeOptional::make(TypeString::instance())), "");
    descriptor->addFieldWithValue("pair", ValueTuple::make(pair, {ValueInt32::make(3), ValueString::make("t")}), "");
    descriptor->addFieldWithValue("inner", innerDefault, "");
    const UUId runtimeId = runtimeIdOfStructure(TypeName(shapes, "Outer"), *descriptor);

    // The type forms vary in length: an optional is its code and that of its element, a tuple its
    // code, an 8-byte member count and the member codes, and an enumeration or structure its code
    // and runtime id. The count belongs to the tuple's type only; its value is just 3 0 0 0 and
    // the string.
    const Bytes input = concat({
        uuidBytes(shapes.uuid()),
        text("Outer"),
        text("color"),
        {TypeCode::Enumeration},
        uuidBytes(colors->runtimeId()),
        {1},
        text("maybe"),
        {TypeCode::Optional, TypeCode::Int32},
        {1, 7, 0, 0, 0},
        text("none"),
        {TypeCode::Optional, TypeCode::String},
        {0},
        text("pair"),
        {TypeCode::Tuple},
        le(2, 8),
        {TypeCode::Int32, TypeCode::String},
        {3, 0, 0, 0},
        text("t"),
        text("inner"),
        {TypeCode::Structure},
        uuidBytes(inner->runtimeId()),
        le(9, 8),
    });
    MD5Core md5;
    md5.update(input.data(), input.size());
    const auto digest = md5.digest();
    UUId::Bytes expected{};
    std::copy(digest.begin(), digest.begin() + 16, expected.begin());
    EXPECT_EQ(runtimeId, UUId::fromBytes(expected));

    // The field's default is its own copy: changing the value given does not change the id.
    innerDefault->set("n", ValueInt64::make(10));
    // If the descriptor held the caller's object, the last eight bytes of the input would now be
    // 10 and not 9.
    EXPECT_EQ(runtimeIdOfStructure(TypeName(shapes, "Outer"), *descriptor), runtimeId);
}
