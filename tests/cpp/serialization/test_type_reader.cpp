/*
 * Turns types into bytes and back, and computes how many bytes values of a type take. Most
 * decoding goes through one helper that registers four shared named types with the definitions,
 * because a named type is looked up there when it is read back. One list holding a type of every
 * kind feeds both the round trips and the damaged inputs, under each of three codecs, so a kind
 * added to the list is covered by both. The remaining tests fix exact bytes, error codes, the
 * nesting limit and the sizes per codec.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "Oktra_Codec.h"
#include "Oktra_Constants.h"
#include "Oktra_StreamBinaryCodec.h"
#include "Oktra_StreamCodecInstancing.h"
#include "Oktra_StreamSizing.h"
#include "Oktra_StreamTokenBinaryCodec.h"
#include "Oktra_TypeReader.h"
#include "Oktra_TypeSizer.h"
#include "Oktra_TypeWriter.h"
#include "Oktra_Types.h"
#include "serialization/definitions_test_support.h"
#include "types/type_test_support.h"

using namespace Oktra;
using Bytes = std::vector<uint8_t>;
using SerializationTest::TestDefinitions;
using TypeTest::raised;

namespace {

// Has to stay above color, place and area, which use it while they are initialized: globals of one
// file are set up in the order of their definition.
const NameSpace geo = TypeTest::nameSpace("6a1b2c3d-4e5f-4061-8273-8495a6b7c8d9", "geo");
// Made at first use: TypeInt32::instance() reads keyword strings of the runtime, which need not
// be initialized before the globals of this file.
const std::shared_ptr<const TypeStructure>& pointType() {
    // The static local gives every caller the same object. The round-trip test depends on this,
    // since it compares pointers to see that the registered structure comes back.
    static const auto type =
        TypeTest::makeStructure(geo, "Point", {{"x", TypeInt32::instance()}, {"y", TypeInt32::instance()}});
    return type;
}
const auto color = TypeTest::makeEnumeration(geo, "Color", {"red", "green", "blue"});
const auto place = TypeTest::makeConcept(geo, "Place");
const auto area = TypeTest::makeClub(geo, "Area");

// Decodes with definitions that know exactly Point, Color, Place and Area. Bytes that name another
// structure raise an error, so a new named type used in these tests has to be registered here too.
std::shared_ptr<const Type> decoded(const Bytes& bytes, const std::string& codec = "StreamBinary") {
    return TypeReader::decode(bytes, Codec::check(codec), TestDefinitions::make(pointType(), color, place, area));
}

const std::vector<std::string> codecs = {"StreamBinary", "StreamTokenBinary", "StreamRaw"};

// One type of every kind, nested where a kind holds types.
std::vector<std::shared_ptr<const Type>> everyKind() {
    std::vector<std::shared_ptr<const Type>> types;
    // Relies on the codes from 0 up to Blob being primitives without a gap. A primitive added
    // inside that range is picked up without a change here.
    for (unsigned code = 0; code <= TypeCode::Blob; ++code) types.push_back(primitiveTypeOfCode(TypeCode(code)));
    types.push_back(TypeVec::make(TypeFloat::instance(), 3));
    types.push_back(TypeMat::make(TypeDouble::instance(), 2, 3));
    types.push_back(TypeTuple::make({}));
    types.push_back(TypeTuple::make({TypeUInt8::instance(), TypeString::instance(), pointType()}));
    types.push_back(TypeOptional::make(TypeVector::make(TypeSet::make(TypeXArray::make(TypeAny::instance())))));
    types.push_back(TypeMap::make(TypeString::instance(), TypeInt32::instance()));
    types.push_back(TypeVariant::make({TypeInt32::instance(), TypeString::instance(), color}));
    types.push_back(color);
    types.push_back(pointType());
    types.push_back(TypeKey::make(place));
    types.push_back(TypeKey::make(area));
    types.push_back(TypeKey::make(TypeAnyConcept::instance()));
    types.push_back(TypeKey::make(TypeConcept::invalid()));
    types.push_back(place);
    types.push_back(area);
    types.push_back(TypeAny::instance());
    types.push_back(TypeAnyConcept::instance());
    return types;
}

}  // namespace

TEST(TypeReader, DecodesTheDocumentedForms) {
    const auto vec = TypeVec::make(TypeFloat::instance(), 3);
    // 0x11 is the vec, 0x0a its float element, and the size 3 follows in eight bytes, lowest
    // first. The token form puts 0x01 in front of each of the two type codes and 0x04 in front of
    // the size, which makes 13 bytes out of 10.
    const Bytes binary{0x11, 0x0a, 3, 0, 0, 0, 0, 0, 0, 0};
    const Bytes token{0x01, 0x11, 0x01, 0x0a, 0x04, 3, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(TypeWriter::encode(vec, StreamBinaryCodec::instance()), binary);
    EXPECT_EQ(TypeWriter::encode(vec, StreamTokenBinaryCodec::instance()), token);
    EXPECT_TRUE(Type::equal(decoded(binary), vec));
    EXPECT_TRUE(Type::equal(decoded(token, "StreamTokenBinary"), vec));

    // The codes nest from the outside in: 0x17 for the map, then its key 0x0f, then its value
    // 0x08.
    const auto map = decoded({0x17, 0x0f, 0x08});
    EXPECT_EQ(map->representation(), "map<string, int32>");

    // Columns come first: mat<double, 2, 3>.
    const auto mat =
        std::static_pointer_cast<const TypeMat>(decoded({0x12, 0x0b, 2, 0, 0, 0, 0, 0, 0, 0, 3, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(mat->columns(), 2u);
    EXPECT_EQ(mat->rows(), 3u);

    // Bytes after the type are not looked at.
    EXPECT_EQ(decoded({0x08, 0xff, 0xff})->typeCode(), TypeCode::Int32);
    // Primitives, any and any_concept are the shared instances.
    EXPECT_EQ(decoded({0x0f}), TypeString::instance());
    EXPECT_EQ(decoded({0x19}), TypeAny::instance());
    EXPECT_EQ(decoded({0x20}), TypeAnyConcept::instance());
    // An empty tuple is a tuple.
    EXPECT_EQ(decoded({0x13, 0, 0, 0, 0, 0, 0, 0, 0})->representation(), "tuple<>");
}

// Three checks complement each other: the types are equal, their runtime ids agree, and encoding
// the decoded type again gives the same bytes. The last would catch a detail that equality
// overlooks.
TEST(TypeReader, EveryKindRoundTripsThroughEveryCodec) {
    for (const auto& codec : codecs) {
        for (const auto& type : everyKind()) {
            const Blob blob = TypeWriter::encode(type, Codec::check(codec));
            const auto back = decoded(blob, codec);
            EXPECT_TRUE(Type::equal(back, type)) << codec << " " << type->representation();
            EXPECT_EQ(back->runtimeId(), type->runtimeId()) << codec << " " << type->representation();
            EXPECT_EQ(TypeWriter::encode(back, Codec::check(codec)), blob);
        }
    }
    // Named types come back as the registered objects; the nil concept as the invalid concept.
    EXPECT_EQ(decoded(TypeWriter::encode(pointType(), StreamBinaryCodec::instance())), pointType());
    EXPECT_EQ(decoded(TypeWriter::encode(TypeConcept::invalid(), StreamBinaryCodec::instance())),
              TypeConcept::invalid());
    // The variant keeps its order.
    const auto swapped = TypeVariant::make({TypeString::instance(), TypeInt32::instance()});
    // The text spells out the members in sequence, so it shows a changed order directly.
    EXPECT_EQ(decoded(TypeWriter::encode(swapped, StreamBinaryCodec::instance()))->representation(),
              swapped->representation());
}

TEST(TypeReader, Refusals) {
    const Error panic = raised([] { decoded({0x21}); });
    EXPECT_EQ(panic.component(), "Oktra.TypeReader");
    EXPECT_EQ(panic.domain(), "PanicErrors");
    EXPECT_EQ(panic.code(), 1);
    EXPECT_EQ(panic.message(),
              "Panic: unhandled type code ??? [Oktra::TypeReader::`anonymous-namespace'::Reader::readType].");
    EXPECT_EQ(raised([] { decoded({0xff}); }).code(), 1);

    // A structure the definitions lack.
    Blob blob = TypeWriter::encode(pointType(), StreamBinaryCodec::instance());
    // The same bytes decode when Point is registered. Here the definitions are empty, and the
    // lookup by runtime id raises.
    const Error unknown =
        raised([&] { TypeReader::decode(blob, StreamBinaryCodec::instance(), TestDefinitions::make()); });
    EXPECT_EQ(unknown.domain(), "TypeErrors");
    EXPECT_EQ(unknown.code(), 85);
    EXPECT_EQ(unknown.message(), "unregistered TypeStructure " + pointType()->runtimeId().bracedRepresentation() +
                                     " [Oktra::Definitions::checkStructure].");

    struct Case {
        Bytes bytes;
        std::string domain;
        int64_t code;
    };
    // The forms are in the StreamBinary codec, the default of decoded. In the forged counts, eight
    // 0xff bytes claim 2^64 - 1 members, and a 1 in the fifth count byte claims 2^32 =
    // 4,294,967,296, each with a single member behind it. They must fail as the end of the stream,
    // not through an attempt to reserve that many.
    const Case cases[] = {
        {{0x1a, 0, 0, 0, 0, 0, 0, 0, 0}, "TypeErrors", 70},                              // a variant without members
        {{0x1a, 2, 0, 0, 0, 0, 0, 0, 0, 8, 8}, "TypeErrors", 72},                        // a repeated member
        {{0x11, 0x0f, 3, 0, 0, 0, 0, 0, 0, 0}, "TypeErrors", 50},                        // vec<string, 3>
        {{0x1d, 0x08}, "TypeErrors", 0},                                                 // key<int32>
        {{0x11, 0x0a}, "StreamErrors", 2},                                               // the size is missing
        {{0x13, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 8}, "StreamErrors", 2},  // a forged count
        {{0x1a, 0, 0, 0, 0, 1, 0, 0, 0, 8}, "StreamErrors", 2},
        {{}, "StreamErrors", 2},
    };
    for (const auto& c : cases) {
        const Error error = raised([&] { decoded(c.bytes); });
        EXPECT_EQ(error.domain(), c.domain) << error.text();
        EXPECT_EQ(error.code(), c.code) << error.text();
    }
}

TEST(TypeReader, NestingIsBounded) {
    // Yields depth optionals around one int32, so depth + 1 types are read.
    auto nested = [](size_t depth) {
        Bytes bytes(depth, 0x14);  // optional<optional<...
        bytes.push_back(0x08);
        return bytes;
    };
    // The limit counts every type read, the innermost one included.
    EXPECT_EQ(decoded(nested(TypeReader::maximumDepth - 1))->typeCode(), TypeCode::Optional);
    const Error error = raised([&] { decoded(nested(TypeReader::maximumDepth)); });
    EXPECT_EQ(error.domain(), "StreamErrors");
    EXPECT_EQ(error.code(), 20);
    EXPECT_EQ(error.message(),
              "Nesting deeper than 256 levels [Oktra::TypeReader::`anonymous-namespace'::Reader::readType].");
    // A deep form far beyond the stack's reach fails the same way.
    EXPECT_EQ(raised([&] { decoded(nested(1'000'000)); }).code(), 20);
}

// Cutting and corrupting have different expectations. A proper prefix has to raise, since no form
// carries bytes it can do without, whereas a changed byte may happen to give another valid type.
TEST(TypeReader, TruncatedAndCorruptFormsOnlyRaiseErrors) {
    for (const auto& codec : codecs) {
        for (const auto& type : everyKind()) {
            const Blob blob = TypeWriter::encode(type, Codec::check(codec));
            // Starts with the empty input and stops one byte short of the full form, which would
            // decode.
            for (size_t cut = 0; cut < blob.size(); ++cut) {
                const Blob part(blob.begin(), blob.begin() + cut);
                EXPECT_THROW(decoded(part, codec), Error) << codec << " " << type->representation() << " " << cut;
            }
            for (size_t i = 0; i < blob.size(); ++i) {
                for (const uint8_t replacement : {0x00, 0x01, 0x21, 0x7f, 0xff}) {
                    // A fresh copy for each replacement keeps the damage to a single byte.
                    Blob corrupt = blob;
                    corrupt[i] = replacement;
                    // Both outcomes are accepted, a decoded type or an Error. Another kind of
                    // exception is not caught and fails the test, as a crash would.
                    try {
                        decoded(corrupt, codec);
                    } catch (const Error&) {
                    }
                }
            }
        }
    }
}

// The token sizes follow from the form. A vec or mat is one array, so its 11-byte header is added
// once: 3 floats take 12 and 12 + 11 = 23, and 2 by 3 doubles take 48 and 59. Members of a
// structure or tuple add one token each, so two int32 take 8 and 10. Both rules combine in the
// tuple of a uint8 and a vec of 2 floats: 2 + (8 + 11) = 21.
TEST(TypeSizer, SizedTypesAndTheirSizes) {
    const auto binary = StreamBinaryCodec::instance()->createSizer();
    const auto token = StreamTokenBinaryCodec::instance()->createSizer();
    const auto pair =
        TypeTest::makeStructure(geo, "Pair", {{"a", TypeInt32::instance()}, {"b", TypeInt32::instance()}});
    // A structure without members is sized, with size 0, so a caller must not take 0 as a sign
    // that the size is unknown.
    const auto empty = TypeTest::makeStructure(geo, "Empty", {});
    struct Case {
        std::shared_ptr<const Type> type;
        uint64_t binary;
        uint64_t token;
    };
    const Case cases[] = {
        {TypeVec::make(TypeFloat::instance(), 3), 12, 23},
        {TypeMat::make(TypeDouble::instance(), 2, 3), 48, 59},
        {pair, 8, 10},
        {empty, 0, 0},
        {TypeTuple::make({}), 0, 0},
        {TypeTuple::make({TypeUInt8::instance(), TypeDouble::instance()}), 9, 11},
        {TypeTuple::make({TypeUInt8::instance(), TypeVec::make(TypeFloat::instance(), 2)}), 9, 21},
        {color, 1, 2},
        {TypeBool::instance(), 1, 2},
        {TypeUUId::instance(), 16, 17},
        {TypeBlobId::instance(), 20, 21},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(TypeSizer::isSized(c.type)) << c.type->representation();
        EXPECT_EQ(TypeSizer::sizeOf(c.type, *binary), c.binary) << c.type->representation();
        EXPECT_EQ(TypeSizer::sizeOf(c.type, *token), c.token) << c.type->representation();
    }
    // One member without a fixed size makes the whole tuple or structure unsized. A variant is
    // unsized even when its only member is an int32.
    for (const auto& type : std::vector<std::shared_ptr<const Type>>{
             TypeVoid::instance(), TypeString::instance(), TypeBlob::instance(), TypeAny::instance(),
             TypeOptional::make(TypeInt32::instance()), TypeVector::make(TypeInt32::instance()),
             TypeTuple::make({TypeUInt8::instance(), TypeString::instance()}), TypeKey::make(place), place, area,
             TypeVariant::make({TypeInt32::instance()}),
             TypeTest::makeStructure(geo, "Named", {{"name", TypeString::instance()}})}) {
        EXPECT_FALSE(TypeSizer::isSized(type)) << type->representation();
    }
    // sizeOf raises for an unsized type and does not return a placeholder, so callers ask isSized
    // first.
    const Error error = raised([&] { TypeSizer::sizeOf(TypeString::instance(), *binary); });
    EXPECT_EQ(error.component(), "Oktra.TypeSizer");
    EXPECT_EQ(error.domain(), "TypeErrors");
    EXPECT_EQ(error.code(), 60);
    EXPECT_EQ(error.message(), "string is not a type with a fixed size [Oktra::TypeSizer::sizeOf].");
    // A size beyond 64 bits is reported as one no stream can hold.
    const uint64_t huge = uint64_t(1) << 32;
    EXPECT_EQ(TypeSizer::sizeOf(TypeMat::make(TypeDouble::instance(), huge, huge), *binary),
              std::numeric_limits<uint64_t>::max());
}
