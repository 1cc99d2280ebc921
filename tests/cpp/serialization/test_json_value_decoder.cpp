/*
 * Checks JsonValueDecoder from the outside: each test hands it JSON text or Bson together with a
 * requested type, then compares the value that comes back or the error that is raised. Text mostly
 * goes through decoded(), which supplies the sample definitions, while Bson and the cases with
 * null definitions call the decoder directly. Two kinds of failure are kept apart: errors with a
 * domain and code are collected by raised(), and syntax errors, which surface as JsonLibraryError,
 * by libraryError(). The later tests compute their expectations instead of listing them, taking
 * nlohmann::json, or the decoder's own reading of the same text behind a byte order mark, as the
 * reference.
 */
#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <variant>
#include <vector>

#include "Oktra_JsonLibraryError.h"
#include "Oktra_JsonValueDecoder.h"
#include "Oktra_JsonValueEncoder.h"
#include "Oktra_Types.h"
#include "Oktra_Values.h"
#include "serialization/value_reader_samples.h"
#include "types/type_test_support.h"

using namespace Oktra;
using namespace ValueReaderSamples;
using TypeTest::raised;

namespace {

// Prefix of the function names that many error messages end with. Messages are compared as whole
// strings, so renaming a decoding function, or moving it to another scope, changes the expected
// texts below. Some steps report a bare name such as [decodeType] and are therefore written
// without this prefix.
const std::string step = "Oktra::JsonValueDecoder::`anonymous-namespace'::Decoder::";

// Passes the sample definitions on every call, so types named by a runtime id inside the text can
// be resolved. A test that needs other definitions, or none, has to call JsonValueDecoder::decode
// itself.
std::shared_ptr<Value> decoded(const std::string& text, const std::shared_ptr<const Type>& type) {
    return JsonValueDecoder::decode(text, type, definitions());
}

// Returns the text of the JsonLibraryError that the call raises. An error of another type is not
// caught here and escapes into the test, so a decoder error can't pass for a syntax error. If
// nothing is raised, the failure is recorded without stopping the test, since ADD_FAILURE is not
// fatal.
std::string libraryError(const std::function<void()>& raise) {
    try {
        raise();
    } catch (const JsonLibraryError& error) {
        return error.what();
    }
    ADD_FAILURE() << "no library error raised";
    return "";
}

// Both arguments are pasted in as raw JSON, so a string needs its own quotes: anyOf("\"int32\"")
// yields {"type":"int32","value":1}. This is what lets the failure cases put malformed or wrongly
// typed parts in either place.
std::string anyOf(const std::string& type, const std::string& value = "1") {
    return R"({"type":)" + type + R"(,"value":)" + value + "}";
}

// A type object nested `depth` levels deep: vector<vector<...<int32>>>.
std::string nestedVectorType(unsigned depth) {
    // The innermost type object, which already counts as one level.
    std::string text =
        R"({"class_name":"primitive","runtime_id":")" + TypeInt32::instance()->runtimeId().representation() + "\"}";
    // Wraps from the inside out, one vector per further level: depth 1 leaves the bare int32,
    // depth 3 gives vector<vector<int32>>. The number of type objects in the text thus equals
    // depth.
    for (unsigned i = 1; i < depth; ++i) text = R"({"class_name":"vector","element_type":)" + text + "}";
    return text;
}

}  // namespace

// Runs a table of inputs that must be refused. Within JsonValueDecoderErrors the codes follow a
// pattern: 0 for JSON of the wrong kind or array length, 1 for a missing member, 2 for a member of
// the wrong kind, 10 for a malformed enumeration case and 22 for a type that is no member of the
// variant. Errors of other domains come through with their own codes.
TEST(JsonValueDecoder, Failures) {
    const auto vec3 = TypeVec::make(TypeInt32::instance(), 3);
    const auto intMap = TypeMap::make(TypeInt32::instance(), TypeInt32::instance());
    const auto xarray = TypeXArray::make(TypeInt32::instance());
    const auto variant = TypeVariant::make({TypeInt32::instance(), TypeString::instance()});
    const auto clubKey = TypeKey::make(area());
    const std::string int32Type =
        R"({"class_name":"primitive","runtime_id":")" + TypeInt32::instance()->runtimeId().representation() + "\"}";
    // The value named in a range error is the one after conversion to 64 bits. So "-1" read as
    // uint8 is reported as 18446744073709551615, while "-129" read as int8 keeps its sign. For
    // enumerations, "red" fails on its form for lack of a dot, but ".purple" has the right form
    // and fails later, with a TypeErrors code, because the type has no such case.
    const struct {
        std::string text;
        std::shared_ptr<const Type> type;
        std::string domain;
        int64_t code;
        // Left empty where just the domain and the code are compared.
        std::string message;
    } cases[] = {
        {"256", TypeUInt8::instance(), "NumberParserErrors", 10,
         "256 is not in the range of uint8_t [" + step + "decodeUInt8]."},
        {"-1", TypeUInt8::instance(), "NumberParserErrors", 10,
         "18446744073709551615 is not in the range of uint8_t [" + step + "decodeUInt8]."},
        {"-129", TypeInt8::instance(), "NumberParserErrors", 10,
         "-129 is not in the range of int8_t [" + step + "decodeInt8]."},
        {"1.5", TypeUInt16::instance(), "JsonValueDecoderErrors", 0,
         "expected json uint64_t [" + step + "decodeUInt16]."},
        {"\"1\"", TypeInt64::instance(), "JsonValueDecoderErrors", 0, "expected json int64 [" + step + "decodeInt64]."},
        {"1", TypeDouble::instance(), "JsonValueDecoderErrors", 0, "expected json double [" + step + "decodeDouble]."},
        {"null", TypeDouble::instance(), "JsonValueDecoderErrors", 0,
         "expected json double [" + step + "decodeDouble]."},
        {"2", TypeFloat::instance(), "JsonValueDecoderErrors", 0, "expected json double [" + step + "decodeFloat]."},
        {"0", TypeVoid::instance(), "JsonValueDecoderErrors", 0, "expected json null [" + step + "decodeVoid]."},
        {"1", TypeBool::instance(), "JsonValueDecoderErrors", 0, "expected json bool [" + step + "decodeBool]."},
        {"[1,2]", vec3, "JsonValueDecoderErrors", 0, "expected json array[3] [" + step + "decodeVec]."},
        {"[[1,2],[3]]", intMap, "JsonValueDecoderErrors", 0, "expected json array[2] [" + step + "decodeMap(1)]."},
        {"{}", intMap, "JsonValueDecoderErrors", 0, "expected json array [" + step + "decodeMap]."},
        {"[[],null,{}]", xarray, "JsonValueDecoderErrors", 0, "expected json array [decodeXArray.deletePositions]."},
        {"[{},[],{}]", xarray, "JsonValueDecoderErrors", 0, "expected json array [decodeXArray.positions]."},
        {"[[1],[],{}]", xarray, "JsonValueDecoderErrors", 0, "expected json string [" + step + "decodeUUId]."},
        {"[[],[],[]]", xarray, "JsonValueDecoderErrors", 0, "expected json object [" + step + "decodeXArray]."},
        {"[[],[],{\"x\":1}]", xarray, "UUIdErrors", 1, "The literal x is a malformed UUId."},
        {"\"red\"", color(), "JsonValueDecoderErrors", 10,
         "malformed enum case red while decoding " + step + "decodeEnumeration."},
        {"\"a..red\"", color(), "JsonValueDecoderErrors", 10,
         "malformed enum case a..red while decoding " + step + "decodeEnumeration."},
        {"\"\"", color(), "JsonValueDecoderErrors", 10,
         "malformed enum case  while decoding " + step + "decodeEnumeration."},
        {"\".purple\"", color(), "TypeErrors", 33, ""},
        {"[]", point(), "JsonValueDecoderErrors", 0, "expected json object [" + step + "decodeStructure]."},
        {R"({"x":"1"})", point(), "JsonValueDecoderErrors", 0, "expected json int64 [" + step + "decodeInt32]."},
        {R"({"value":1})", TypeAny::instance(), "JsonValueDecoderErrors", 1,
         "expected member type [" + step + "decodeAny]."},
        {anyOf("\"int32\""), TypeAny::instance(), "JsonValueDecoderErrors", 2,
         "expected member type of type object [" + step + "decodeAny]."},
        {R"({"type":)" + int32Type + "}", TypeAny::instance(), "JsonValueDecoderErrors", 1,
         "expected member value [" + step + "decodeAny]."},
        {anyOf("1"), variant, "JsonValueDecoderErrors", 0, "expected json object [decodeType]."},
        {anyOf("{}"), TypeAny::instance(), "JsonValueDecoderErrors", 1, "expected member class_name [decodeType]."},
        {anyOf(R"({"class_name":1})"), TypeAny::instance(), "JsonValueDecoderErrors", 2,
         "expected member class_name of type string [decodeType]."},
        {anyOf(R"({"class_name":"thing"})"), TypeAny::instance(), "JsonValueDecoderErrors", 0,
         "expected json thing [" + step + "decodeType]."},
        {anyOf(R"({"class_name":"vec"})"), TypeAny::instance(), "JsonValueDecoderErrors", 1,
         "expected member size [" + step + "decodeTypeVec]."},
        {anyOf(R"({"class_name":"vec","size":"2","element_type":{}})"), TypeAny::instance(), "JsonValueDecoderErrors",
         0, "expected json uint64_t [TypeVec.size]."},
        {anyOf(R"({"class_name":"mat","columns":1})"), TypeAny::instance(), "JsonValueDecoderErrors", 1,
         "expected member rows [" + step + "decodeTypeMat]."},
        {anyOf(R"({"class_name":"map","key_type":1})"), TypeAny::instance(), "JsonValueDecoderErrors", 2,
         "expected member key_type of type object [decodeTypeMap.keyType]."},
        {anyOf(R"({"class_name":"map","key_type":)" + int32Type + "}"), TypeAny::instance(), "JsonValueDecoderErrors",
         1, "expected member element_type [decodeTypeMap.elementType]."},
        {anyOf(R"({"class_name":"tuple","types":{}})"), TypeAny::instance(), "JsonValueDecoderErrors", 2,
         "expected member types of type array [" + step + "decodeTypeTuple]."},
        {anyOf(R"({"class_name":"set","element_type":[]})"), TypeAny::instance(), "JsonValueDecoderErrors", 2,
         "expected member element_type of type object [" + step + "decodeTypeSet]."},
        {anyOf(R"({"class_name":"primitive"})"), TypeAny::instance(), "JsonValueDecoderErrors", 1,
         "expected member runtime_id [TypePrimitive.runtimeId]."},
        {anyOf(R"({"class_name":"structure","runtime_id":7})"), TypeAny::instance(), "JsonValueDecoderErrors", 2,
         "expected member runtime_id of type string [" + step + "decodeTypeStructure]."},
        {anyOf(R"({"class_name":"structure","runtime_id":"11111111-2222-4333-8444-555555555555"})"),
         TypeAny::instance(), "TypeErrors", 85,
         "unregistered TypeStructure {11111111-2222-4333-8444-555555555555} [Oktra::Definitions::checkStructure]."},
        {anyOf(R"({"class_name":"primitive","runtime_id":"11111111-2222-4333-8444-555555555555"})"),
         TypeAny::instance(), "TypeErrors", 85,
         "unregistered TypePrimitive {11111111-2222-4333-8444-555555555555} [Oktra::Definitions::checkPrimitive]."},
        {anyOf(R"({"class_name":"vec","size":2,"element_type":{"class_name":"any"}})"), TypeAny::instance(),
         "TypeErrors", 50, ""},
        {anyOf(int32Type), TypeVariant::make({TypeString::instance(), TypeBool::instance()}), "JsonValueDecoderErrors",
         22, "the type int32 is not a member of variant<string, bool> [" + step + "decodeVariant]."},
        {"1", place(), "PanicErrors", 0, "Panic: unhandled type geo::Place [" + step + "decodeValue]."},
        {"[\"x\",\"00000000-0000-0000-0000-000000000000\"]", clubKey, "UUIdErrors", 1, ""},
        {"[]", clubKey, "JsonValueDecoderErrors", 0, "expected json array[2] [" + step + "decodeKeyClub]."},
        {"[]", TypeKey::make(place()), "JsonValueDecoderErrors", 0,
         "expected json array[2] [" + step + "decodeKeyConcept]."},
        {"\"abc\"", TypeBlob::instance(), "Base64Errors", 0, "Invalid base64 length!"},
        {"\"xyz\"", TypeBlobId::instance(), "BlobIdErrors", 0, ""},
    };
    for (const auto& c : cases) {
        // The checks below don't stop the loop, so one run reports each row that differs, with its
        // input text.
        const Error error = raised([&] { decoded(c.text, c.type); });
        EXPECT_EQ(error.domain(), c.domain) << c.text << ": " << error.message();
        EXPECT_EQ(error.code(), c.code) << c.text << ": " << error.message();
        if (!c.message.empty()) {
            EXPECT_EQ(error.message(), c.message) << c.text;
        }
    }
    // The float check names the value with six decimals.
    const Error tooLarge = raised([] { decoded("1e39", TypeFloat::instance()); });
    EXPECT_EQ(tooLarge.domain(), "NumberParserErrors");
    // Compares the tail of the message, because 1e39 is no exact double and would print as a long
    // run of digits before it.
    EXPECT_NE(tooLarge.message().find("is not in the range of float [" + step + "decodeFloat]."), std::string::npos);
}

// Readings that are accepted although the text is not in its usual form. They are part of the
// contract as much as the failures are: making the decoder stricter breaks this test.
TEST(JsonValueDecoder, TolerantReadings) {
    EXPECT_EQ(ValueUInt8::cast(decoded(" 5 ", TypeUInt8::instance()))->value(), 5);
    // Integers are converted to 64 bits of the requested signedness without a range check, so -1
    // wraps to 2^64 - 1 here and 2^64 - 1 becomes -1 on the next line.
    EXPECT_EQ(ValueUInt64::cast(decoded("-1", TypeUInt64::instance()))->value(), std::numeric_limits<uint64_t>::max());
    EXPECT_EQ(ValueInt64::cast(decoded("18446744073709551615", TypeInt64::instance()))->value(), -1);
    // The check for the narrow type comes after the conversion to int64: 18446744073709551615
    // turns into -1, which fits int8. The unsigned counterpart differs, since "-1" read as uint8
    // becomes 2^64 - 1 first and is refused in Failures.
    EXPECT_EQ(ValueInt8::cast(decoded("18446744073709551615", TypeInt8::instance()))->value(), -1);
    EXPECT_EQ(ValueDouble::cast(decoded("1.0", TypeDouble::instance()))->value(), 1.0);
    // The largest float written as a double, so the upper bound itself is still in range; 1e39 in
    // Failures lies beyond it.
    EXPECT_EQ(ValueFloat::cast(decoded("3.4028234663852886e38", TypeFloat::instance()))->value(),
              std::numeric_limits<float>::max());
    EXPECT_EQ(decoded("null", TypeVoid::instance()), ValueVoid::instance());
    EXPECT_TRUE(ValueOptional::cast(decoded("null", TypeOptional::make(TypeInt32::instance())))->isNil());
    EXPECT_TRUE(ValueAny::cast(decoded("null", TypeAny::instance()))->isNil());
    // The length is given explicitly because a std::string built from the literal alone would end
    // at the embedded zero character.
    EXPECT_EQ(ValueString::cast(decoded(R"("a\u0000b")", TypeString::instance()))->value(), std::string("a\0b", 3));

    // The text before the dot is not compared with the enumeration's name, and one dot after the
    // case is tolerated. An empty part between two dots is not: "a..red" is refused in Failures.
    for (const char* text : {"\".green\"", "\"anything.green\"", "\".green.\""})
        EXPECT_EQ(ValueEnumeration::cast(decoded(text, color()))->name(), "green") << text;

    // Missing fields keep their defaults, members that name no field are ignored.
    for (const char* text : {"{}", R"({"other":[1,2]})"})
        EXPECT_TRUE(decoded(text, point())->equal(ValueStructure::make(point()))) << text;

    // Repeated map keys: the last wins; repeated set elements collapse.
    const auto int8Map = TypeMap::make(TypeInt8::instance(), TypeInt8::instance());
    const auto map = ValueMap::cast(decoded("[[1,2],[1,3]]", int8Map));
    EXPECT_EQ(map->size(), 1u);
    EXPECT_EQ(ValueInt8::cast(map->at(ValueInt8::make(1)))->value(), 3);
    EXPECT_EQ(ValueSet::cast(decoded("[2,1,2]", TypeSet::make(TypeInt8::instance())))->size(), 2u);

    // A repeated member name keeps its last value, as the library's objects do.
    const auto repeated = ValueStructure::cast(decoded(R"({"x":1,"label":"a","x":2})", point()));
    EXPECT_EQ(ValueInt32::cast(repeated->at("x"))->value(), 2);

    // The parts of an xarray are taken as read; a position named twice (its hexadecimal letters
    // in two cases) keeps the value met first in the byte order of the names.
    const auto twice = ValueXArray::cast(
        decoded(R"([[],[],{"aaaaaaaa-0000-4000-8000-000000000000":2,"AAAAAAAA-0000-4000-8000-000000000000":1}])",
                TypeXArray::make(TypeInt32::instance())));
    // Upper case 'A' (0x41) sorts before lower case 'a' (0x61), so the upper case name is met
    // first and its value 1 stays, although it is written second. This is the opposite of repeated
    // structure members and map keys, where the last one wins.
    EXPECT_EQ(ValueInt32::cast(twice->valuesByPosition().at(UUId("aaaaaaaa-0000-4000-8000-000000000000")))->value(), 1);

    const auto xarrayType = TypeXArray::make(TypeInt32::instance());
    // A position list without the end marker gets it: the empty xarray read can grow.
    const auto empty = ValueXArray::cast(decoded("[[],[],{}]", xarrayType));
    EXPECT_TRUE(empty->equal(ValueXArray::make(xarrayType)));
    empty->append(ValueInt32::make(4));
    EXPECT_EQ(empty->size(), 1u);
    // The three parts are positions, deleted positions and values, in that order, and they are not
    // checked against each other. The "b" position is disabled without being listed, the value at
    // "c" is kept though no position refers to it, and the list gains just the end marker.
    const auto unlisted = ValueXArray::cast(
        decoded(R"([["aaaaaaaa-0000-4000-8000-000000000000"],["bbbbbbbb-0000-4000-8000-000000000000"],)"
                R"({"cccccccc-0000-4000-8000-000000000000":5}])",
                xarrayType));
    EXPECT_EQ(unlisted->positions(),
              (ValueXArray::Positions{UUId("aaaaaaaa-0000-4000-8000-000000000000"), ValueXArray::endMarker()}));
    EXPECT_TRUE(unlisted->isDisabled(UUId("bbbbbbbb-0000-4000-8000-000000000000")));
    EXPECT_EQ(unlisted->valuesByPosition().size(), 1u);

    // The default key of every key type, a club key included.
    const std::string nil = "\"00000000-0000-0000-0000-000000000000\"";
    for (const auto& keyType :
         {TypeKey::make(place()), TypeKey::make(area()), TypeKey::make(TypeAnyConcept::instance())}) {
        const auto key = ValueKey::cast(decoded("[" + nil + "," + nil + "]", keyType));
        EXPECT_EQ(key->typeConcept(), TypeConcept::invalid());
        EXPECT_FALSE(key->instanceId().isValid());
    }

    // Type objects need no "name"; a structure is found by its runtime id.
    const std::string pointType =
        R"({"class_name":"structure","runtime_id":")" + point()->runtimeId().representation() + "\"}";
    const auto any = ValueAny::cast(decoded(anyOf(pointType, R"({"x":4})"), TypeAny::instance()));
    EXPECT_EQ(ValueInt32::cast(ValueStructure::cast(any->unwrap())->at("x"))->value(), 4);
}

TEST(JsonValueDecoder, LibraryFailuresKeepTheLibraryText) {
    // Searching backwards from position 0 can match at the very start alone, which makes this a
    // prefix test; the rest of the library's wording is left open. The input has four characters,
    // so its unexpected end is at column 5.
    EXPECT_EQ(libraryError([] {
                  decoded("[1,2", TypeVector::make(TypeInt32::instance()));
              }).rfind("[json.exception.parse_error.101] parse error at line 1, column 5", 0),
              0u);
    // Comments are refused, and nothing but white space may follow the value.
    EXPECT_NE(libraryError([] { decoded("1 // one", TypeInt32::instance()); }).find("parse_error"), std::string::npos);
    EXPECT_NE(libraryError([] { decoded("1 2", TypeInt32::instance()); }).find("parse_error"), std::string::npos);
    EXPECT_NE(libraryError([] { decoded("", TypeInt32::instance()); }).find("parse_error"), std::string::npos);

    // A list of name and value pairs makes an nlohmann object, which to_bson needs at the top
    // level. The document is then damaged in two ways: one byte too few and one too many.
    const Blob bson = nlohmann::json::to_bson(nlohmann::json{{"x", 1}});
    EXPECT_NE(libraryError([&] {
                  // Leaves out the last byte, which is the zero that closes a Bson document.
                  JsonValueDecoder::decodeBson(bson.data(), bson.size() - 1, point(), definitions());
              }).find("parse_error"),
              std::string::npos);
    Blob longer = bson;
    // The document itself stays complete, and the extra byte is what must be refused. This is the
    // Bson counterpart of "1 2" above.
    longer.push_back(0);
    EXPECT_NE(libraryError([&] { JsonValueDecoder::decodeBson(longer, point(), definitions()); }).find("parse_error"),
              std::string::npos);
    EXPECT_NE(libraryError([] { JsonValueDecoder::decodeBson(Blob{}, point(), definitions()); }).find("parse_error"),
              std::string::npos);
}

TEST(JsonValueDecoder, Bson) {
    const Blob bson = nlohmann::json::to_bson(nlohmann::json{{"x", 1}, {"label", "l"}});
    const auto structure = ValueStructure::cast(JsonValueDecoder::decodeBson(bson, point(), definitions()));
    EXPECT_EQ(ValueInt32::cast(structure->at("x"))->value(), 1);
    EXPECT_EQ(ValueString::cast(structure->at("label"))->value(), "l");

    // The top of a Bson document is an object.
    const Error error = raised([&] { JsonValueDecoder::decodeBson(bson, TypeUInt8::instance(), definitions()); });
    // Same message as for text, because the bytes were well formed and the mismatch is found by
    // the same decoding step. It names uint64_t, not uint8_t, since the kind of number is checked
    // before the narrower range.
    EXPECT_EQ(error.message(), "expected json uint64_t [" + step + "decodeUInt8].");

    // Bson binary data is no blob: the blob form is base64 text.
    nlohmann::json binary{{"b", nlohmann::json::binary({1, 2})}};
    const auto holder = TypeTest::makeStructure(geo(), "Holder", {{"b", TypeBlob::instance()}});
    EXPECT_EQ(
        raised([&] { JsonValueDecoder::decodeBson(nlohmann::json::to_bson(binary), holder, definitions()); }).message(),
        "expected json string [" + step + "decodeBlob].");
}

// Values and type objects are limited separately, each to maximumDepth levels, and each limit is
// tested at the last accepted depth and one past it. The expected messages spell out 256, so
// changing the constant means changing them too.
TEST(JsonValueDecoder, NestingIsBounded) {
    // Values inside values.
    const std::string deepest = anyOf(nestedVectorType(1), "1");
    std::string accepted = deepest;
    // Adds maximumDepth - 2 further anys. With a limit of 256 that is 254 more, so 255 anys plus
    // the int32 reach exactly 256 levels; the extra any wrapped around it below makes 257 and must
    // fail.
    for (unsigned i = 1; i < JsonValueDecoder::maximumDepth - 1; ++i)
        accepted = anyOf(R"({"class_name":"any"})", accepted);
    EXPECT_NO_THROW(decoded(accepted, TypeAny::instance()));
    const Error values = raised([&] { decoded(anyOf(R"({"class_name":"any"})", accepted), TypeAny::instance()); });
    EXPECT_EQ(values.domain(), "StreamErrors");
    EXPECT_EQ(values.code(), 20);
    EXPECT_EQ(values.message(), "Nesting deeper than 256 levels [" + step + "decodeValue].");

    // Type objects inside type objects.
    EXPECT_NO_THROW(decoded(anyOf(nestedVectorType(JsonValueDecoder::maximumDepth), "[]"), TypeAny::instance()));
    const std::string tooDeepType = nestedVectorType(JsonValueDecoder::maximumDepth + 1);
    const Error types = raised([&] { decoded(anyOf(tooDeepType, "[]"), TypeAny::instance()); });
    EXPECT_EQ(types.message(), "Nesting deeper than 256 levels [" + step + "decodeType].");

    // Input nested far deeper than any value is refused while it is read, text and Bson alike.
    const std::string deepText = std::string(200000, '[') + std::string(200000, ']');
    EXPECT_EQ(raised([&] { decoded(deepText, TypeAny::instance()); }).code(), 20);
    // A Bson document of 100000 nested empty-named documents, each holding the next.
    constexpr size_t levels = 100000;
    // The document is built in one buffer in two passes. Going down, each level writes four
    // placeholder bytes for its length and, except for the innermost, the header of an embedded
    // document: the type byte 0x03 and a zero-terminated name. Offsets are remembered because a
    // length is not known until everything inside that level has been written.
    Blob deepBson;
    std::vector<size_t> starts;
    for (size_t i = 0; i < levels; ++i) {
        starts.push_back(deepBson.size());
        deepBson.insert(deepBson.end(), {0, 0, 0, 0});
        if (i + 1 < levels) deepBson.insert(deepBson.end(), {0x03, 'a', 0});
    }
    // Closes the levels from the innermost outwards. After the closing zero the buffer ends
    // exactly where this document ends, so its length is the current size minus its start: 5 for
    // the innermost (four length bytes and the zero), then 4 + 3 + 5 + 1 = 13 for the one around
    // it. The decrement inside the condition lets the unsigned index reach 0 without wrapping.
    for (size_t i = levels; i-- > 0;) {
        deepBson.push_back(0);
        const auto length = static_cast<uint32_t>(deepBson.size() - starts[i]);
        // Bson stores lengths as little-endian 32-bit integers, so the lowest byte goes first
        // whatever the host's byte order.
        for (int b = 0; b < 4; ++b) deepBson[starts[i] + b] = static_cast<uint8_t>(length >> (8 * b));
    }
    EXPECT_EQ(raised([&] { JsonValueDecoder::decodeBson(deepBson, point(), definitions()); }).code(), 20);
}

TEST(JsonValueDecoder, SizesFromTheInputAreCheckedAgainstTheArray) {
    // A mat type whose element count exceeds 64 bits, and a huge vec: no array matches them,
    // and nothing is sized from them.
    const std::string bigMat =
        R"({"class_name":"mat","columns":4294967296,"rows":4294967296,"element_type":)" + nestedVectorType(1) + "}";
    EXPECT_EQ(raised([&] { decoded(anyOf(bigMat, "[]"), TypeAny::instance()); }).message(),
              "expected json array[18446744073709551616] [" + step + "decodeMat].");
    const std::string bigVec =
        R"({"class_name":"vec","size":18446744073709551615,"element_type":)" + nestedVectorType(1) + "}";
    EXPECT_EQ(raised([&] { decoded(anyOf(bigVec, "[1]"), TypeAny::instance()); }).message(),
              "expected json array[18446744073709551615] [" + step + "decodeVec].");

    // A mat of no rows is "[]" whatever its columns, which its forms spell out one by one: they
    // are bounded over the whole decode.
    const auto rowless = [](uint64_t columns) { return TypeMat::make(TypeUInt8::instance(), columns, 0); };
    const Error columns = raised([&] { decoded("[]", rowless(uint64_t(1) << 40)); });
    EXPECT_EQ(columns.domain(), "StreamErrors");
    EXPECT_EQ(columns.code(), 21);
    EXPECT_EQ(columns.message(), "More than 65536 values that take no byte [" + step + "decodeMat].");
    // Stays below the limit of 65536, so a large column count alone is no error.
    EXPECT_EQ(ValueMat::cast(decoded("[]", rowless(60000)))->size(), 0u);
    // One hundred empty arrays, each read as a mat of 1000 columns. Each is well under the limit,
    // but together they ask for 100000, passing 65536 at the 66th. A count that started afresh for
    // each mat would accept this input.
    std::string hundred = "[[]";
    for (int i = 1; i < 100; ++i) hundred += ",[]";
    hundred += "]";
    EXPECT_EQ(raised([&] { decoded(hundred, TypeVector::make(rowless(1000))); }).code(), 21);
}

// Covers two paths that need definitions: reading a key, whose type is given by the caller, and
// resolving a runtime id found in a type object. A null pointer must end in a reported error on
// both. The message is left open and just the domain is compared.
TEST(JsonValueDecoder, WithoutDefinitionsKeysAndNamedTypesFail) {
    const std::string nil = "\"00000000-0000-0000-0000-000000000000\"";
    EXPECT_EQ(raised([&] {
                  JsonValueDecoder::decode("[" + nil + "," + nil + "]", TypeKey::make(place()), nullptr);
              }).domain(),
              "ContainerErrors");
    const std::string colorType =
        R"({"class_name":"enumeration","runtime_id":")" + color()->runtimeId().representation() + "\"}";
    EXPECT_EQ(
        raised([&] { JsonValueDecoder::decode(anyOf(colorType, "\".red\""), TypeAny::instance(), nullptr); }).domain(),
        "ContainerErrors");
}

// Text is read in one pass where it can be and through the library otherwise: either way each
// string and number is what the library reads, of the kind it reads, and each failure is its own.
TEST(JsonValueDecoder, TextReadsAsTheLibraryReadsIt) {
    // The library's reading of the text: its what() when it fails.
    const auto library = [](const std::string& text) -> std::variant<nlohmann::json, std::string> {
        try {
            return nlohmann::json::parse(text);
        } catch (const nlohmann::json::exception& error) {
            // Converted explicitly, since a plain const char* could become either alternative of
            // the variant and the return would be ambiguous.
            return std::string(error.what());
        }
    };
    // Covers the simple escapes, surrogate pairs and lone halves, escapes cut short, raw control
    // characters, strings without an end, and UTF-8 at its limits: overlong forms (C0 80), encoded
    // surrogates (ED A0 80), the last code point (F4 8F BF BF) and the first value past it (F4 90
    // 80 80). The last rows place a whole or broken byte order mark, or white space, around the
    // string.
    const std::string strings[] = {R"("")",
                                   R"("plain")",
                                   R"("\"\\\/\b\f\n\r\t")",
                                   R"("\u0000\u00fc\u20AC\ud83d\ude00\uD834\uDD1E")",
                                   "\"gr\xc3\xbc\xc3\x9f \xe2\x82\xac \xf0\x9f\x98\x80 \xf4\x8f\xbf\xbf\"",
                                   R"(" a\u0041b ")",
                                   R"("\ud800")",
                                   R"("\udc00")",
                                   R"("\ud800\u0041")",
                                   R"("\ud800x")",
                                   R"("\u12")",
                                   R"("\u12g4")",
                                   R"("\x")",
                                   "\"\x01\"",
                                   "\"a\x7f\"",
                                   "\"\xff\"",
                                   "\"\xc0\x80\"",
                                   "\"\xc2\"",
                                   "\"\xe0\x80\xaf\"",
                                   "\"\xed\xa0\x80\"",
                                   "\"\xf0\x8f\xbf\xbf\"",
                                   "\"\xf4\x90\x80\x80\"",
                                   "\"\xf5\x80\x80\x80\"",
                                   "\"\x80\"",
                                   "\"abc",
                                   "\"ab\\",
                                   "\"\\u00fc\xff\"",
                                   "\xef\xbb\xbf\"bom\"",
                                   "\xef\xbb\"x\"",
                                   " \t\r\n\"spaced\" \n"};
    // The loops below add 1710 texts: nine special sequences at each place among 0 to 18 filler
    // characters, so each one falls before, on and after the boundaries at 8 and 16. The filler
    // matters too: a lone backslash before a 'b' forms the valid escape \b, while at the end it
    // escapes the closing quote and leaves the string open.
    std::vector<std::string> texts(std::begin(strings), std::end(strings));
    // Each byte the reader stops at, at every place of the first words it scans eight at a time.
    for (const std::string special : {"\\n", "\\u00fc", "\"", "\x01", "\x7f", "\xc3\xbc", "\xff", "\\", "\x80"})
        for (size_t length = 0; length <= 18; ++length)
            for (size_t at = 0; at <= length; ++at)
                texts.push_back("\"" + std::string(at, 'a') + special + std::string(length - at, 'b') + "\"");
    for (const auto& text : texts) {
        // Which outcome is right is not written down for any text; the library decides. Where it
        // fails, the decoder has to raise the same message to the letter, position included.
        const auto read = library(text);
        if (const auto* error = std::get_if<std::string>(&read))
            EXPECT_EQ(libraryError([&] { decoded(text, TypeString::instance()); }), *error) << text;
        else
            EXPECT_EQ(ValueString::cast(decoded(text, TypeString::instance()))->value(),
                      std::get<nlohmann::json>(read).get<std::string>())
                << text;
    }

    // Holds integers on both sides of the 64-bit bounds, the smallest and largest doubles, values
    // that underflow or overflow, and malformed numbers. An integer too large for 64 bits, such as
    // 18446744073709551616, is valid JSON that the library reads as a double, so it is checked in
    // the floating-point branch.
    std::vector<std::string> numbers = {"0",
                                        "-0",
                                        "7",
                                        "-7",
                                        "18446744073709551615",
                                        "18446744073709551616",
                                        "99999999999999999999",
                                        "-9223372036854775808",
                                        "-9223372036854775809",
                                        "123456789012345678901234567890",
                                        "0.0",
                                        "-0.0",
                                        "1.5",
                                        "1e5",
                                        "1E+5",
                                        "1e-5",
                                        "-2.5E-3",
                                        "0.1",
                                        "2.2250738585072014e-308",
                                        "4.9e-324",
                                        "2e-324",
                                        "1e-400",
                                        "1.7976931348623157e308",
                                        "1.8e308",
                                        "1e400",
                                        "-1e400",
                                        "01",
                                        "-01",
                                        "1.",
                                        ".5",
                                        "-",
                                        "+1",
                                        "1e",
                                        "1e+",
                                        "1.e5",
                                        "0x10",
                                        "1 2",
                                        "12a",
                                        "--1",
                                        "00"};
    // Decimals whose digits fit 53 bits and whose power of ten is at most 22, on both sides of
    // those bounds.
    for (const char* text : {"9007199254740992",
                             "9007199254740992.0",
                             "9007199254740993.0",
                             "900719925474099.3e1",
                             "1e22",
                             "1e23",
                             "1e-22",
                             "1e-23",
                             "-1e-22",
                             "-0.0e5",
                             "0e-400",
                             "1e0022",
                             "1e-00022",
                             "123456789012345678.9",
                             "1.234567890123456789",
                             "0.0000000000000000001",
                             "4.35e-10",
                             "-7.5e+21",
                             "1e99999999999999999999999",
                             "798325511084461419e-3",
                             "4011709858447404533e-6"})
        numbers.emplace_back(text);
    // The seed is fixed, so each run tests the same numbers and a failure can be repeated.
    std::mt19937_64 decimals(5);
    for (int i = 0; i < 2000; ++i) {
        // The shift ranges from 11 to 60, which leaves significands of at most 53 down to at most
        // 4 bits. Two numbers are drawn in one expression; since C++17 the left operand of a shift
        // is evaluated first, so the sequence is the same for each compiler.
        const uint64_t significand = decimals() >> (11 + decimals() % 50);
        // From -24 to 24, which reaches past 22 on both sides. Digits after the point lower the
        // effective power of ten further.
        const int exponent = static_cast<int>(decimals() % 49) - 24;
        const std::string digits = std::to_string(significand);
        // A point after any digit but the last, or none.
        const size_t point = 1 + decimals() % digits.size();
        const std::string decimal =
            point < digits.size() ? digits.substr(0, point) + "." + digits.substr(point) : digits;
        numbers.push_back((i % 2 != 0 ? "-" : "") + decimal + "e" + std::to_string(exponent));
    }
    std::mt19937_64 random(11);
    for (int i = 0; i < 2000; ++i) {
        // Random bits instead of random values, so that the doubles spread over all exponents,
        // including very small and very large ones.
        const uint64_t bits = random();
        double value;
        std::memcpy(&value, &bits, sizeof value);
        // Infinities and NaN have no form as a JSON number.
        if (!std::isfinite(value)) continue;
        char buffer[64];
        // to_chars writes the shortest text that reads back as the same double, at most 24
        // characters, and adds no terminating zero. The string is therefore built from the two
        // pointers.
        numbers.emplace_back(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
        numbers.push_back(std::to_string(static_cast<int64_t>(bits)));
    }
    for (const auto& text : numbers) {
        const auto read = library(text);
        if (const auto* error = std::get_if<std::string>(&read)) {
            // A malformed number must fail with the library's text whichever type was asked for,
            // so a type mismatch can't hide the syntax error. The conversions to one pointer type
            // are needed because a braced list in a range-based for must have elements of a single
            // type.
            for (const std::shared_ptr<const Type>& type : {std::shared_ptr<const Type>(TypeDouble::instance()),
                                                            std::shared_ptr<const Type>(TypeInt64::instance()),
                                                            std::shared_ptr<const Type>(TypeUInt64::instance())})
                EXPECT_EQ(libraryError([&] { decoded(text, type); }), *error) << text;
            continue;
        }
        const auto& json = std::get<nlohmann::json>(read);
        // A double is read only from a number the library reads as one, bit for bit.
        if (json.is_number_float()) {
            // Compared as bits because == holds 0.0 and -0.0 equal, and the sign of a zero has to
            // survive. A result off by one unit in the last place fails as well.
            EXPECT_EQ(std::bit_cast<uint64_t>(ValueDouble::cast(decoded(text, TypeDouble::instance()))->value()),
                      std::bit_cast<uint64_t>(json.get<double>()))
                << text;
            EXPECT_THROW(decoded(text, TypeInt64::instance()), std::exception) << text;
        } else {
            // "7" is no double although its value would fit: the kind follows from how the number
            // is written. "-0" takes this branch too, as an integer.
            EXPECT_THROW(decoded(text, TypeDouble::instance()), std::exception) << text;
            // The library's get() converts between signed and unsigned without a check, and the
            // decoder must do likewise: "-7" read as uint64 is 2^64 - 7 on both sides.
            EXPECT_EQ(ValueInt64::cast(decoded(text, TypeInt64::instance()))->value(), json.get<int64_t>()) << text;
            EXPECT_EQ(ValueUInt64::cast(decoded(text, TypeUInt64::instance()))->value(), json.get<uint64_t>()) << text;
        }
    }

    // Arrays and objects: white space, order and repeated names as the library reads them.
    const auto int8s = TypeVector::make(TypeInt8::instance());
    EXPECT_EQ(ValueVector::cast(decoded(" [ 1 ,\n2\t,\r3 ] ", int8s))->size(), 3u);
    EXPECT_EQ(ValueVector::cast(decoded("[]", int8s))->size(), 0u);
    // All but the last text are malformed, and many of them are not objects either. For "[1,]" the
    // syntax error has to win over the complaint that a structure needs an object. The last text
    // is valid JSON, so there the refusal must come from the decoder.
    for (const char* text : {"[1,]", "[,1]", "[1 2]", "[1", "[1]]", "{\"x\":1,}", "{\"x\" 1}", "{x:1}", "{\"x\":1",
                             "{\"x\":1}}", "{,}", "[1]x", "nul", "tru", "falsey", "[true, null, false]"}) {
        const auto read = library(text);
        if (const auto* error = std::get_if<std::string>(&read))
            EXPECT_EQ(libraryError([&] { decoded(text, point()); }), *error) << text;
        else
            EXPECT_THROW(decoded(text, point()), std::exception) << text;
    }
    const auto unsorted = ValueStructure::cast(decoded(R"( { "x" : 1 , "label" : "b" , "x" : 3 , "" : 0 } )", point()));
    EXPECT_EQ(ValueInt32::cast(unsorted->at("x"))->value(), 3);
    EXPECT_EQ(ValueString::cast(unsorted->at("label"))->value(), "b");
    const auto escapedName = ValueStructure::cast(decoded(R"({"\u0078":5,"label":"\u0061"})", point()));
    EXPECT_EQ(ValueInt32::cast(escapedName->at("x"))->value(), 5);
    EXPECT_EQ(ValueString::cast(escapedName->at("label"))->value(), "a");
}

// Compares two ways of reading within the decoder, where the previous test compares the decoder
// with the library. A new path for speed has to keep both tests passing.
TEST(JsonValueDecoder, TextReadsAsItsTree) {
    // A byte order mark sends the text to the library's tree, which the one-pass reading must
    // match: the same value, or the same failure.
    const auto record = TypeTest::makeStructure(geo(), "Record",
                                                {{"x", TypeInt32::instance()},
                                                 {"seven77", color()},
                                                 {"eight888", TypeDouble::instance()},
                                                 {"a longer field name", TypeString::instance()},
                                                 {"gr\xc3\xbcn", TypeInt32::instance()},
                                                 {"q\"", TypeInt32::instance()}});
    const auto records = TypeVector::make(record);
    // Members named in byte order up to "seven77": the names after it are the ones expected next.
    const std::string before = R"("a longer field name":"s","eight888":1.5,"gr)"
                               "\xc3\xbc"
                               R"(n":3,"q\"":4,)";
    // Near misses of the expected name: one character less or more, other case, an escape that
    // spells the same name, white space around the colon, and text that ends inside a member. A
    // name such as "seven7" must be ignored, not taken for "seven77". The later rows have objects
    // whose members change in order, number or validity from one element to the next.
    const std::string texts[] = {
        "[{" + before + R"("seven77":".red","x":1}])",
        "[{" + before + R"("seven7":".red","x":1}])",
        "[{" + before + R"("seven777":".red","x":1}])",
        "[{" + before + R"("seven77":".red","x ":1}])",
        "[{" + before + R"("seven77":".red","X":1}])",
        "[{" + before + R"("seven77":".red","\u0078":1}])",
        "[{" + before + R"("seven77" : ".red" , "x" : 1 }])",
        "[{" + before + R"("seven77":".red","x")",
        "[{" + before + R"("seven77")",
        R"([{"a longer field nam":"s"},{"a longer field namex":"s"},{"a longer field name":"s","eight88":1.0}])",
        R"([{"a longer field name":"s","eight8888":1.0},{"eight888")",
        R"([{"x":1,"seven77":".blue"},{"seven77":"Color.blue","x":2},{"seven77":".blue"},{"x":2,"x":3}])",
        R"([{"seven7\u0037":".green","eight\u0038\u003888":0.5}])",
        R"([{"x":1,"seven77":".red"},{"x":2,"seven77":".purple"}])",
        R"([{"seven77":".red"},{"seven77":"red"}])",
        R"([{"seven77":".red"},{"seven77":1}])",
        R"([{"x":1,"seven77":".red"},{"x":"1"}])",
        R"([{"x":1}])",
        R"([{"x")",
    };
    // Turns each outcome into a string so that all can be compared with one check. A value is
    // encoded again, a decoding error keeps its message, and a library error becomes a fixed text,
    // so its position is not compared here.
    const auto outcome = [&](const std::string& text) -> std::string {
        try {
            return JsonValueEncoder::encode(decoded(text, records), -1);
        } catch (const JsonLibraryError&) {
            return "refused by the library";  // at a column that the mark moves
        } catch (const std::exception& error) {
            return std::string("failed: ") + error.what();
        }
    };
    // The right side reads the same text with the mark in front. Since both sides run the decoder,
    // a mistake shared by both readings would not show here.
    for (const auto& text : texts) EXPECT_EQ(outcome(text), outcome("\xef\xbb\xbf" + text)) << text;
}

TEST(JsonValueDecoder, EqualCaseTextsShareOneValueOfTheirOwnType) {
    // Two enumerations with a case of the same name, alternating: a text is shared only by values
    // of the type it was read for, and every text of a case reads as that case.
    const auto light = TypeTest::makeEnumeration(geo(), "Light", {"red", "amber"});
    const auto pair = TypeTest::makeStructure(geo(), "Pair", {{"a", color()}, {"b", light}});
    // Both types have a case "red", so the same text ".red" occurs next to itself for different
    // types. A cache looked up by text alone would hand a value of the first type to the second
    // field. "x.red" and "y.red" are other spellings of the same case.
    const auto decodedPairs = ValueVector::cast(decoded(
        R"([{"a":".red","b":".red"},{"a":".red","b":"x.red"},{"a":".blue","b":".red"},{"a":"y.red","b":".amber"}])",
        TypeVector::make(pair)));
    const auto field = [&](uint64_t i, const char* name) {
        return ValueEnumeration::cast(ValueStructure::cast(decodedPairs->at(i))->at(name));
    };
    const struct {
        const char* a;
        const char* b;
    } names[] = {{"red", "red"}, {"red", "red"}, {"blue", "red"}, {"red", "amber"}};
    for (uint64_t i = 0; i < 4; ++i) {
        EXPECT_EQ(field(i, "a")->name(), names[i].a) << i;
        EXPECT_EQ(field(i, "b")->name(), names[i].b) << i;
        // The name alone could not reveal a mix-up, because "red" exists in both types; the type
        // has to be compared as well.
        EXPECT_EQ(field(i, "a")->typeEnumeration(), color()) << i;
        EXPECT_EQ(field(i, "b")->typeEnumeration(), light) << i;
    }
    // Compares the pointers, not the contents: equal texts for the same type must yield one and
    // the same object. The second check holds although values of the other enumeration and a
    // different spelling were read in between.
    EXPECT_EQ(field(0, "a"), field(1, "a"));
    EXPECT_EQ(field(0, "b"), field(2, "b"));
}
