/*
 * Pins the JSON text and BSON that JsonValueEncoder gives for runtime values. The first tests
 * compare it with literal strings, so they fix the format itself: sorted members, maps as pairs,
 * null for what JSON cannot hold. The later ones take nlohmann::json as the reference, by parsing
 * and dumping the encoder's text again or by calling the library's number and string writers
 * directly. Text goes through json(), and failures of the library come back as messages through
 * libraryError(). The depth limit is different: the encoder raises it as an Error of its own,
 * which raised() catches.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <vector>

#include "Oktra_JsonLibraryError.h"
#include "Oktra_JsonNames.h"
#include "Oktra_JsonValueEncoder.h"
#include "Oktra_Types.h"
#include "Oktra_Values.h"
#include "serialization/value_reader_samples.h"
#include "types/type_test_support.h"

using namespace Oktra;
using TypeTest::raised;

namespace {

// An indent of -1 gives the compact text, as in the library's dump; 0 already breaks lines,
// without leading spaces.
std::string json(const std::shared_ptr<Value>& value, int indent = -1) {
    return JsonValueEncoder::encode(value, indent);
}

// Gives back the message so that a test can compare the whole text. Another kind of exception
// passes through and fails the test by itself.
std::string libraryError(const std::function<void()>& raise) {
    try {
        raise();
    } catch (const JsonLibraryError& error) {
        return error.what();
    }
    // Reached when raise() returns normally. The failure is recorded here because the empty result
    // alone would not say that nothing was thrown.
    ADD_FAILURE() << "no library error raised";
    return "";
}

// Builds a uint8 vector in the generic store (packed is false) and without a codec. An empty list
// gives an empty vector, which the tests use as the smallest container.
std::shared_ptr<Value> bytesVector(std::initializer_list<uint8_t> bytes) {
    auto vector = ValueVector::make(TypeVector::make(TypeUInt8::instance()), false, nullptr);
    for (const uint8_t byte : bytes) vector->append(ValueUInt8::make(byte));
    return vector;
}

}  // namespace

// The largest uint64 and the smallest int64 would be damaged by a detour through int64 or double.
// A float is widened first, so 0.1f shows the digits of its double, 0.10000000149011612. A whole
// double keeps its ".0" and negative zero its sign, while NaN and infinity become null because
// JSON has no number for them.
TEST(JsonValueEncoder, NumbersKeepTheirKindWidthAndSign) {
    const struct {
        std::shared_ptr<Value> value;
        std::string text;
    } cases[] = {
        {ValueUInt64::make(std::numeric_limits<uint64_t>::max()), "18446744073709551615"},
        {ValueInt64::make(std::numeric_limits<int64_t>::min()), "-9223372036854775808"},
        {ValueInt8::make(-1), "-1"},
        {ValueUInt8::make(255), "255"},
        {ValueFloat::make(0.1f), "0.10000000149011612"},
        {ValueDouble::make(2.0), "2.0"},
        {ValueDouble::make(-0.0), "-0.0"},
        {ValueDouble::make(1e300), "1e+300"},
        {ValueDouble::make(std::nan("")), "null"},
        {ValueDouble::make(-std::numeric_limits<double>::infinity()), "null"},
        {ValueBool::trueValue(), "true"},
        {ValueVoid::instance(), "null"},
    };
    for (const auto& c : cases) EXPECT_EQ(json(c.value), c.text) << c.value->description();
}

TEST(JsonValueEncoder, DocumentedContainerForms) {
    // A vector of bytes is an array of numbers; base64 is kept for blobs.
    EXPECT_EQ(json(bytesVector({1, 2})), "[1,2]");

    // Map keys need not be strings, so a map is an array of [key, value] pairs. Key 2 is set
    // before key 1 and still comes second, as the pairs follow key order and not the order of
    // insertion.
    auto map = ValueMap::make(TypeMap::make(TypeInt32::instance(), TypeDouble::instance()));
    map->set(ValueInt32::make(2), ValueDouble::make(1.0));
    map->set(ValueInt32::make(1), ValueDouble::make(0.5));
    EXPECT_EQ(json(map), "[[1,0.5],[2,1.0]]");
    // A string key does not turn the map into an object: the empty one is [] and not {}.
    EXPECT_EQ(json(ValueMap::make(TypeMap::make(TypeString::instance(), TypeInt8::instance()))), "[]");

    // An optional adds no wrapper of its own: empty it is null, and holding 5 it is just 5.
    const auto optionalInt = TypeOptional::make(TypeInt32::instance());
    const auto tuple = ValueTuple::make(TypeTuple::make({TypeInt32::instance(), optionalInt}),
                                        {ValueInt32::make(7), ValueOptional::make(optionalInt)});
    EXPECT_EQ(json(tuple), "[7,null]");
    EXPECT_EQ(json(ValueOptional::make(optionalInt, ValueInt32::make(5))), "5");

    auto vec = ValueVec::make(TypeVec::make(TypeFloat::instance(), 2));
    vec->set(0, ValueFloat::make(1.0f));
    vec->set(1, ValueFloat::make(2.0f));
    EXPECT_EQ(json(vec), "[1.0,2.0]");

    // A matrix is one flat array in which the second index runs fastest: (0,0), (0,1), (1,0),
    // (1,1) give 1, 2, 3, 4. The shape is not in the value; it appears in the type text when an
    // any holds the matrix.
    auto mat = ValueMat::make(TypeMat::make(TypeInt32::instance(), 2, 2));
    mat->set(0, 0, ValueInt32::make(1));
    mat->set(0, 1, ValueInt32::make(2));
    mat->set(1, 0, ValueInt32::make(3));
    mat->set(1, 1, ValueInt32::make(4));
    EXPECT_EQ(json(mat), "[1,2,3,4]");

    // "b" is added first, yet the text is sorted, so equal sets give equal text whatever the order
    // of adding.
    auto set = ValueSet::make(TypeSet::make(TypeString::instance()));
    set->add(ValueString::make("b"));
    set->add(ValueString::make("a"));
    EXPECT_EQ(json(set), R"(["a","b"])");

    // A nil any and an optional holding one are the same null as void.
    EXPECT_EQ(json(ValueAny::make()), "null");
    // Here the optional does hold a value, a nil any, and the text cannot tell this from an empty
    // optional.
    const auto optionalAny = TypeOptional::make(TypeAny::instance());
    EXPECT_EQ(json(ValueOptional::make(optionalAny, ValueAny::make())), "null");
}

TEST(JsonValueEncoder, TextsIdentifiersAndBlobs) {
    // Three bytes make exactly four base64 characters, so no padding appears.
    EXPECT_EQ(json(ValueBlob::make(Blob{'a', 'b', 'c'})), R"("YWJj")");
    // The hex digits go in as capitals and come out in lower case, the one form the text uses.
    EXPECT_EQ(json(ValueUUId::make(UUId("00112233-4455-4677-8899-AABBCCDDEEFF"))),
              R"("00112233-4455-4677-8899-aabbccddeeff")");
    // The other bytes are zero, so 0xab in the last one must show as the last two hex digits; a
    // reversed byte order would put it first.
    BlobId::Bytes digest{};
    digest[19] = 0xab;
    EXPECT_EQ(json(ValueBlobId::make(BlobId(digest))), R"("00000000000000000000000000000000000000ab")");
    EXPECT_EQ(json(ValueCommitId::make(CommitId(digest))), R"("00000000000000000000000000000000000000ab")");
    // Escapes as the library writes them; an embedded NUL is data; UTF-8 is not escaped.
    EXPECT_EQ(json(ValueString::make(std::string("a\0\"\\\n\x1f\x7f", 7))), R"("a\u0000\"\\\n\u001f)"
                                                                            "\x7f\"");
    EXPECT_EQ(json(ValueString::make("gr\xc3\xbc\xc3\x9f")), "\"gr\xc3\xbc\xc3\x9f\"");
    EXPECT_EQ(json(ValueString::emptyValue()), R"("")");
}

TEST(JsonValueEncoder, StringsThatAreNotUtf8FailWithTheLibraryText) {
    // 0xFF cannot occur in UTF-8, and the reported index counts from 0, past "a" and "b".
    EXPECT_EQ(libraryError([] { json(ValueString::make("ab\xff")); }),
              "[json.exception.type_error.316] invalid UTF-8 byte at index 2: 0xFF");
    // 0xC3 opens a two-byte character but the string ends there, so the library reports an
    // incomplete string and not a wrong byte.
    EXPECT_EQ(libraryError([] { json(ValueString::make("ab\xc3")); }),
              "[json.exception.type_error.316] incomplete UTF-8 string; last byte: 0xC3");
}

TEST(JsonValueEncoder, NamedKinds) {
    using namespace ValueReaderSamples;
    // An enumeration is written by the name of its case with a leading dot, not by its index 0.
    EXPECT_EQ(json(ValueEnumeration::make(color(), 0)), R"(".red")");

    // The fields are declared out of alphabetical order on purpose: the members must come out
    // sorted by name. The fields left unset appear with their defaults, "" and false.
    const auto zetaFirst = TypeTest::makeStructure(
        geo(), "Order",
        {{"zeta", TypeInt32::instance()}, {"alpha", TypeString::instance()}, {"mid", TypeBool::instance()}});
    auto structure = ValueStructure::make(zetaFirst);
    structure->set("zeta", ValueInt32::make(3));
    EXPECT_EQ(json(structure), R"({"alpha":"","mid":false,"zeta":3})");

    // A key is a pair: first the instance id, then the runtime id of its concept.
    const UUId instance("0a0b0c0d-0e0f-4011-8213-141516171819");
    EXPECT_EQ(json(ValueKey::make(TypeKey::make(place()), place(), instance)),
              "[\"0a0b0c0d-0e0f-4011-8213-141516171819\",\"" + place()->runtimeId().representation() + "\"]");
    // Without an instance both halves are nil ids, so the concept named by the key's type does not
    // show in the value.
    EXPECT_EQ(json(ValueKey::make(TypeKey::make(place()))),
              R"(["00000000-0000-0000-0000-000000000000","00000000-0000-0000-0000-000000000000"])");
}

TEST(JsonValueEncoder, XArrayGivesItsThreeParts) {
    // A new xarray holds only its end marker, the nil position.
    EXPECT_EQ(json(ValueXArray::make(TypeXArray::make(TypeInt32::instance()))),
              R"([["00000000-0000-0000-0000-000000000000"],[],{}])");

    // Inserting before the end marker appends, so the positions stay in the order b, a, c, d and
    // then the nil id.
    auto xarray = ValueXArray::make(TypeXArray::make(TypeInt32::instance()));
    const UUId b("bbbbbbbb-0000-4000-8000-000000000000");
    const UUId a("aaaaaaaa-0000-4000-8000-000000000000");
    const UUId c("cccccccc-0000-4000-8000-000000000000");
    xarray->insert(ValueXArray::endMarker(), ValueInt32::make(1), b);
    xarray->insert(ValueXArray::endMarker(), ValueInt32::make(2), a);
    xarray->insert(ValueXArray::endMarker(), ValueInt32::make(3), c);
    // A disabled position stays in the first part and is listed in the second, and its value 3 is
    // missing from the third.
    xarray->disablePosition(c);
    // A position inserted without a value shows in the first part alone. The values form an
    // object, so there a comes before b although b was inserted first.
    xarray->insertPosition(ValueXArray::endMarker(), UUId("dddddddd-0000-4000-8000-000000000000"));
    EXPECT_EQ(json(xarray),
              "[[\"bbbbbbbb-0000-4000-8000-000000000000\",\"aaaaaaaa-0000-4000-8000-000000000000\","
              "\"cccccccc-0000-4000-8000-000000000000\",\"dddddddd-0000-4000-8000-000000000000\","
              "\"00000000-0000-0000-0000-000000000000\"],"
              "[\"cccccccc-0000-4000-8000-000000000000\"],"
              "{\"aaaaaaaa-0000-4000-8000-000000000000\":2,\"bbbbbbbb-0000-4000-8000-000000000000\":1}]");
}

TEST(JsonValueEncoder, AnyAndVariantCarryTheTypeOfTheHeldValue) {
    auto vector = ValueVector::make(TypeVector::make(TypeInt32::instance()), false, nullptr);
    vector->append(ValueInt32::make(4));
    // The type text of int32, members sorted by name, spliced into the larger expected texts
    // below. The runtime id is taken from the type so that no id is fixed here.
    const std::string int32 = R"({"class_name":"primitive","name":"int32","runtime_id":")" +
                              TypeInt32::instance()->runtimeId().representation() + "\"}";
    EXPECT_EQ(json(ValueAny::make(vector)),
              R"({"type":{"class_name":"vector","element_type":)" + int32 + R"(},"value":[4]})");

    // The type written is that of the value held, int32, and not the variant with its list of
    // alternatives.
    const auto variantType = TypeVariant::make({TypeString::instance(), TypeInt32::instance()});
    EXPECT_EQ(json(ValueVariant::make(variantType, ValueInt32::make(-2))), R"({"type":)" + int32 + R"(,"value":-2})");

    const auto float3 = ValueVec::make(TypeVec::make(TypeFloat::instance(), 3));
    // Parsed again so that single members can be checked without spelling out the whole text.
    const nlohmann::json type = nlohmann::json::parse(json(ValueAny::make(float3)))["type"];
    EXPECT_EQ(type.size(), 3u);
    EXPECT_EQ(type["class_name"], "vec");
    EXPECT_EQ(type["size"], 3u);
    EXPECT_TRUE(type["size"].is_number_unsigned());
    EXPECT_EQ(type["element_type"]["name"], "float");
    EXPECT_EQ(type["element_type"]["runtime_id"], TypeFloat::instance()->runtimeId().representation());

    // Named types by their name relative to the global namespace; mat and map members sorted.
    using namespace ValueReaderSamples;
    // For a map, element_type is the type of its values, here the matrix. The first number given
    // to TypeMat::make is the columns, 2.
    const auto map = ValueMap::make(TypeMap::make(color(), TypeMat::make(TypeDouble::instance(), 2, 3)));
    const std::string mapType = nlohmann::json::parse(json(ValueAny::make(map)))["type"].dump();
    // A search backwards from position 0 can match only at the start, so this tests the prefix.
    EXPECT_EQ(mapType.rfind(R"({"class_name":"map","element_type":{"class_name":"mat","columns":2,)", 0), 0u)
        << mapType;
    EXPECT_NE(mapType.find(R"("key_type":{"class_name":"enumeration","name":"geo::Color","runtime_id":")" +
                           color()->runtimeId().representation()),
              std::string::npos);
    const auto keyType = TypeKey::make(TypeAnyConcept::instance());
    const auto keyJson = nlohmann::json::parse(json(ValueAny::make(ValueKey::make(keyType))));
    EXPECT_EQ(keyJson["type"]["element_type"]["class_name"], "any_concept");
}

TEST(JsonValueEncoder, PrettyTextWithAnIndent) {
    using namespace ValueReaderSamples;
    // The label is left unset to show a default in pretty text too. An empty container stays [] on
    // one line at an indent of 2.
    auto structure = ValueStructure::make(point());
    structure->set("x", ValueInt32::make(1));
    EXPECT_EQ(json(structure, 2), "{\n  \"label\": \"\",\n  \"x\": 1\n}");
    EXPECT_EQ(json(bytesVector({}), 2), "[]");
    EXPECT_EQ(json(bytesVector({1}), 0), "[\n1\n]");
    // Depth multiplies the indent: with 1, the inner vector starts after one space and its numbers
    // after two.
    const auto nested = ValueTuple::make({bytesVector({1, 2}), bytesVector({})});
    EXPECT_EQ(json(nested, 1), "[\n [\n  1,\n  2\n ],\n []\n]");
}

// The text is byte for byte what the library writes for the same tree, compact and pretty:
// the samples, and empty and one-element containers at every depth under names of every short
// length (the compact writer takes back the comma of a container's last element).
TEST(JsonValueEncoder, TextIsTheLibraryTextOfTheTree) {
    auto samples = ValueReaderSamples::allSamples();
    TypeTest::Fields fields;
    // The letter at the end keeps the two names of a length apart: "a" is a vector of vectors, "b"
    // the string that goes with it. The names are therefore 2 to 25 characters long.
    for (const size_t length : {1, 3, 4, 7, 8, 9, 15, 16, 17, 24}) {
        fields.push_back({std::string(length, 'n') + "a", TypeVector::make(TypeVector::make(TypeUInt8::instance()))});
        fields.push_back({std::string(length, 'n') + "b", TypeString::instance()});
    }
    const auto nested = ValueStructure::make(TypeTest::makeStructure(ValueReaderSamples::geo(), "Names", fields));
    // Steps over the fields in pairs. The remainder by 3 picks the shape: i = 0 leaves the outer
    // vector empty, i = 4 gives [[]] and i = 2 gives [[],[1]]. The string beside it has i
    // characters, from 0 to 18.
    for (size_t i = 0; i < fields.size(); i += 2) {
        auto outer = ValueVector::cast(nested->at(fields[i].first));
        if (i % 3 > 0) outer->append(bytesVector({}));
        if (i % 3 > 1) outer->append(bytesVector({1}));
        nested->set(fields[i + 1].first, ValueString::make(std::string(i, 's')));
    }
    samples.push_back(nested);
    samples.push_back(ValueTuple::make({bytesVector({}), ValueTuple::make({bytesVector({})}), bytesVector({2})}));
    for (const auto& value : samples) {
        for (const int indent : {-1, 0, 3}) {
            const std::string text = json(value, indent);
            // The library sorts object members and uses its own number and escape forms when it
            // dumps, so equality covers the order of members and those forms as well as the
            // punctuation.
            EXPECT_EQ(nlohmann::json::parse(text).dump(indent), text) << value->description();
        }
    }
}

TEST(JsonValueEncoder, Bson) {
    using namespace ValueReaderSamples;
    auto structure = ValueStructure::make(point());
    structure->set("x", ValueInt32::make(7));
    const Blob bson = JsonValueEncoder::encodeBson(structure);
    // Compared as trees: the decoded BSON must hold the same data as the JSON text, whatever its
    // bytes are.
    EXPECT_EQ(nlohmann::json::from_bson(bson), nlohmann::json::parse(json(structure)));

    // A BSON document is an object at the top, so a bare number is refused by the library.
    EXPECT_EQ(libraryError([] { JsonValueEncoder::encodeBson(ValueInt32::make(1)); }),
              "[json.exception.type_error.317] to serialize to BSON, top-level type must be object, but is number");

    const auto big = TypeTest::makeStructure(geo(), "Big", {{"n", TypeUInt64::instance()}});
    auto bigValue = ValueStructure::make(big);
    // 2^63 is one more than the largest int64, the widest integer the library writes to BSON; 2^63
    // - 1 below is the largest value that passes.
    bigValue->set("n", ValueUInt64::make(uint64_t(1) << 63));
    EXPECT_EQ(libraryError([&] { JsonValueEncoder::encodeBson(bigValue); }),
              "[json.exception.out_of_range.407] integer number 9223372036854775808 cannot be represented by BSON "
              "as it does not fit int64");
    bigValue->set("n", ValueUInt64::make((uint64_t(1) << 63) - 1));
    EXPECT_NO_THROW(JsonValueEncoder::encodeBson(bigValue));
}

TEST(JsonValueEncoder, NestingIsBounded) {
    std::shared_ptr<Value> value = ValueInt32::make(1);
    // The number itself is the first level, so the loop starts at 1 and adds maximumDepth - 1
    // anys: the value ends up exactly at the limit. One more any goes over it.
    for (unsigned i = 1; i < JsonValueEncoder::maximumDepth; ++i) value = ValueAny::make(value);
    EXPECT_NO_THROW(json(value));
    value = ValueAny::make(value);
    // The limit is reported as an Error with domain, code and component, not as a
    // JsonLibraryError, so callers can tell it from a failure of the library.
    const Error error = raised([&] { json(value); });
    EXPECT_EQ(error.domain(), "StreamErrors");
    EXPECT_EQ(error.code(), 20);
    EXPECT_EQ(error.component(), "Oktra.JsonValueEncoder");

    // An element written by its vector's element type counts as deep as any other value.
    value = bytesVector({1});
    // The vector and its element already make two levels, so this loop starts at 2 and again ends
    // exactly at the limit.
    for (unsigned i = 2; i < JsonValueEncoder::maximumDepth; ++i) value = ValueAny::make(value);
    EXPECT_NO_THROW(json(value));
    EXPECT_EQ(raised([&] { json(ValueAny::make(value)); }).code(), 20);
}

TEST(JsonNames, SharedTexts) {
    // The encoder's texts above contain class_name and any_concept, so a changed constant would
    // change the format that readers see.
    EXPECT_EQ(JsonNames::ClassName, "class_name");
    EXPECT_EQ(JsonNames::NameSpaceUUId, "namespace_uuid");
    EXPECT_EQ(JsonNames::DefaultValue, "default_value");
    EXPECT_EQ(JsonClassNames::Xarray, "xarray");
    EXPECT_EQ(JsonClassNames::Reference, "reference");
    EXPECT_EQ(JsonClassNames::AnyConcept, "any_concept");
}

// Doubles are written in the library's own shortest form, whether the encoder formats them
// itself (short binary fractions, integers below 10^15) or through the library.
TEST(JsonValueEncoder, DoublesAreTheLibraryText) {
    // Values on both sides of the limits: 1/1024 and 1/2048 as fractions of 10 and 11 binary
    // places, 1e15 - 1 and 1e15 as integers. Some literals round before they are tested:
    // 9007199254740993.0 is 2^53 + 1 and becomes 9007199254740992.
    std::vector<double> values = {0.5,
                                  1.0 / 1024,
                                  3.0 / 1024,
                                  1.0 / 2048,
                                  999999999999999.0,
                                  1e15,
                                  1e15 - 1,
                                  99999999999999.5,
                                  999999999999999.5,
                                  8796093022207.999,
                                  0.1,
                                  1.0 / 3,
                                  123456.789,
                                  1e-5,
                                  4503599627370496.5,
                                  9007199254740993.0,
                                  1e16,
                                  0.0009765625,
                                  12.25,
                                  std::ldexp(1.0, 60),
                                  std::numeric_limits<double>::denorm_min(),
                                  std::numeric_limits<double>::max()};
    // The fixed seed gives the same numbers on every run, so a mismatch can be reproduced.
    std::mt19937_64 random(7);
    for (int i = 0; i < 100000; ++i) {
        // The shift of 0 to 63 spreads the mantissas over all bit lengths, and the division by up
        // to 2^12 gives fractions of up to 12 binary places.
        const uint64_t mantissa = random() >> (random() % 64);
        values.push_back(std::ldexp(static_cast<double>(mantissa), -static_cast<int>(random() % 13)));
        uint64_t bits = random();
        double any;
        std::memcpy(&any, &bits, sizeof any);
        // Raw bits reach exponents that the first form does not. NaN and infinity are left out
        // because the encoder writes them as null and the library's to_chars takes finite numbers
        // only.
        if (std::isfinite(any)) values.push_back(any);
    }
    int mismatches = 0;
    for (const double magnitude : values) {
        for (const double value : {magnitude, -magnitude}) {
            char buffer[64];
            // to_chars returns the end of what it wrote and adds no NUL, so the string is built
            // from the two pointers.
            const std::string expected(buffer, nlohmann::detail::to_chars(buffer, buffer + sizeof buffer, value));
            const std::string text = json(ValueDouble::make(value));
            // The count grows on a mismatch alone, and reports stop after ten so that a broken
            // path does not flood the log.
            if (text != expected && ++mismatches <= 10) ADD_FAILURE() << expected << " written as " << text;
        }
    }
}

// Strings are copied as they are only when the library would write them so: each byte that it
// escapes or checks, at every place of the first words the encoder scans eight bytes at a time.
TEST(JsonValueEncoder, StringsAreTheLibraryText) {
    // The first entry is built by count because a literal would end at the NUL. Beside the escaped
    // bytes stand neighbours that must pass unchanged: the space after 0x1f, "!" and "#" around
    // the quote. 0x80, 0x9f and 0xff are not valid UTF-8 alone.
    const std::string specials[] = {std::string(1, '\0'), "\x1f",         " ",    "\"", "\\", "/",   "\x7f", "\x80",
                                    "\xc3\xbc",           "\xe2\x82\xac", "\xff", "!",  "#",  "\\u", "\x9f"};
    for (const auto& special : specials) {
        // With up to 18 letters the special text starts at offsets 0 to 18: throughout two words
        // of eight bytes and into a third, as well as in the shorter tails.
        for (size_t length = 0; length <= 18; ++length) {
            for (size_t at = 0; at <= length; ++at) {
                std::string text(length, 'a');
                text.insert(at, special);
                std::string expected;
                try {
                    // The false leaves UTF-8 unescaped, and strict makes the library throw on
                    // invalid bytes instead of replacing them.
                    expected = nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::strict);
                } catch (const nlohmann::json::exception& error) {
                    // The encoder must fail with the same message, including the index of the bad
                    // byte. There is no expected text to compare after that.
                    EXPECT_EQ(libraryError([&] { json(ValueString::make(text)); }), error.what());
                    continue;
                }
                EXPECT_EQ(json(ValueString::make(text)), expected);
            }
        }
    }
}
