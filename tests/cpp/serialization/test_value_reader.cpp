#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Oktra_Codec.h"
#include "Oktra_HashSHA1.h"
#include "Oktra_StreamBinaryCodec.h"
#include "Oktra_StreamCodecInstancing.h"
#include "Oktra_Types.h"
#include "Oktra_ValueReader.h"
#include "Oktra_ValueWriter.h"
#include "Oktra_Values.h"
#include "serialization/definitions_test_support.h"
#include "serialization/value_reader_samples.h"
#include "types/type_test_support.h"

using namespace Oktra;
using Bytes = std::vector<uint8_t>;
using SerializationTest::TestDefinitions;
using TypeTest::raised;
using namespace ValueReaderSamples;

namespace {

std::shared_ptr<Value> decoded(const Bytes& bytes, const std::shared_ptr<const Type>& type,
                               const std::string& codec = "StreamBinary", bool packSized = false) {
    return ValueReader::decode(bytes, Codec::check(codec), type, definitions(), packSized);
}

Bytes encoded(const std::shared_ptr<Value>& value, const std::string& codec = "StreamBinary") {
    return ValueWriter::encode(value, Codec::check(codec));
}

}  // namespace

TEST(ValueReader, DocumentedForms) {
    const auto optionalInt = TypeOptional::make(TypeInt32::instance());
    const auto five = ValueOptional::make(optionalInt, ValueInt32::make(5));
    EXPECT_EQ(encoded(five), (Bytes{1, 5, 0, 0, 0}));
    EXPECT_TRUE(decoded({1, 5, 0, 0, 0}, optionalInt)->equal(five));
    EXPECT_EQ(encoded(ValueOptional::make(optionalInt)), (Bytes{0}));
    EXPECT_TRUE(ValueOptional::cast(decoded({0}, optionalInt))->isNil());

    const auto anyFive = ValueAny::make(ValueInt32::make(5));
    EXPECT_EQ(encoded(anyFive), (Bytes{1, 8, 5, 0, 0, 0}));
    EXPECT_TRUE(decoded({1, 8, 5, 0, 0, 0}, TypeAny::instance())->equal(anyFive));
    EXPECT_TRUE(ValueAny::cast(decoded({0}, TypeAny::instance()))->isNil());

    // void takes no byte, and any bytes decode to the one void value.
    EXPECT_TRUE(encoded(ValueVoid::instance()).empty());
    EXPECT_EQ(decoded({}, TypeVoid::instance()), ValueVoid::instance());
    EXPECT_EQ(decoded({1, 2, 3}, TypeVoid::instance()), ValueVoid::instance());
    EXPECT_EQ(decoded({1}, TypeBool::instance()), ValueBool::trueValue());

    // An enumeration value is its case index; bytes after the value are not looked at.
    EXPECT_EQ(ValueEnumeration::cast(decoded({2, 0xff}, color()))->name(), "blue");
    EXPECT_EQ(ValueInt32::cast(decoded({5, 0, 0, 0, 9, 9}, TypeInt32::instance()))->value(), 5);
}

TEST(ValueReader, EveryKindRoundTripsThroughEveryCodec) {
    for (const std::string codec : {"StreamBinary", "StreamTokenBinary", "StreamRaw"}) {
        for (const bool packSized : {false, true}) {
            for (const auto& value : samples()) {
                SCOPED_TRACE(codec + " " + value->description());
                const Bytes blob = encoded(value, codec);
                const auto back = decoded(blob, value->type(), codec, packSized);
                EXPECT_TRUE(back->equal(value));
                EXPECT_TRUE(Type::equal(back->type(), value->type()));
                EXPECT_EQ(encoded(back, codec), blob);
            }
        }
    }
}

TEST(ValueReader, Keys) {
    const auto keyType = TypeKey::make(place());
    const UUId instance("0a0b0c0d-0e0f-4011-8213-141516171819");
    const auto key = ValueKey::make(keyType, instance);
    const Bytes blob = encoded(key);
    const auto back = ValueKey::cast(decoded(blob, keyType));
    EXPECT_EQ(back->typeConcept(), place());
    EXPECT_EQ(back->instanceId(), instance);

    // The nil concept id gives the invalid concept; an unregistered one fails in the lookup.
    Bytes nil(blob.begin(), blob.begin() + 16);
    nil.resize(32, 0);
    EXPECT_EQ(ValueKey::cast(decoded(nil, keyType))->typeConcept(), TypeConcept::invalid());
    Bytes unknown = blob;
    unknown[31] ^= 1;
    const Error error = raised([&] { decoded(unknown, keyType); });
    EXPECT_EQ(error.domain(), "TypeErrors");
    EXPECT_EQ(error.code(), 85);
}

TEST(ValueReader, Refusals) {
    const Error enumeration = raised([] { decoded({3}, color()); });
    EXPECT_EQ(enumeration.domain(), "TypeErrors");
    EXPECT_EQ(enumeration.code(), 34);

    for (const auto& type : std::vector<std::shared_ptr<const Type>>{place(), area(), TypeAnyConcept::instance()}) {
        const Error panic = raised([&] { decoded({0, 0}, type); });
        EXPECT_EQ(panic.component(), "Oktra.ValueReader");
        EXPECT_EQ(panic.domain(), "PanicErrors");
        EXPECT_EQ(panic.code(), 0);
        EXPECT_EQ(panic.message(), "Panic: unhandled type " + type->representation() +
                                       " [Oktra::ValueReader::`anonymous-namespace'::Reader::readType].");
    }
    // A type inside any that names a concept: the type reads, the value does not.
    EXPECT_EQ(raised([] { decoded({1, 0x20}, TypeAny::instance()); }).domain(), "PanicErrors");
    // A type inside any with an unknown code.
    EXPECT_EQ(raised([] { decoded({1, 0x21}, TypeAny::instance()); }).code(), 1);
}

TEST(ValueReader, NestingThroughAnyIsBounded) {
    auto nested = [](size_t depth) {
        Bytes bytes;
        for (size_t i = 0; i < depth; ++i) bytes.insert(bytes.end(), {1, 0x19});  // any holding any ...
        bytes.push_back(0);                                                       // ... holding nothing
        return bytes;
    };
    EXPECT_NO_THROW(decoded(nested(ValueReader::maximumDepth - 1), TypeAny::instance()));
    const Error error = raised([&] { decoded(nested(ValueReader::maximumDepth), TypeAny::instance()); });
    EXPECT_EQ(error.domain(), "StreamErrors");
    EXPECT_EQ(error.code(), 20);
    EXPECT_EQ(error.message(),
              "Nesting deeper than 256 levels [Oktra::ValueReader::`anonymous-namespace'::Reader::readType].");
    EXPECT_EQ(raised([&] { decoded(nested(1'000'000), TypeAny::instance()); }).code(), 20);
}

TEST(ValueReader, TruncatedAndCorruptFormsOnlyRaiseErrors) {
    for (const std::string codec : {"StreamBinary", "StreamTokenBinary", "StreamRaw"}) {
        for (const auto& value : samples()) {
            const Bytes blob = encoded(value, codec);
            for (size_t cut = 0; cut < blob.size(); ++cut) {
                const Bytes part(blob.begin(), blob.begin() + cut);
                EXPECT_THROW(decoded(part, value->type(), codec), Error) << codec << " " << value->description();
            }
            for (size_t i = 0; i < blob.size(); ++i) {
                for (const uint8_t replacement : {0x00, 0x01, 0x21, 0x7f, 0xff}) {
                    Bytes corrupt = blob;
                    corrupt[i] = replacement;
                    for (const bool packSized : {false, true}) {
                        try {
                            decoded(corrupt, value->type(), codec, packSized);
                        } catch (const Error&) {
                        }
                    }
                }
            }
        }
    }
}

TEST(ValueReader, DigestOfAValue) {
    auto hexOf = [](const std::shared_ptr<Value>& value) {
        auto sha1 = HashSHA1::make();
        ValueWriter::hash(value, sha1);
        return sha1->hexdigest();
    };
    EXPECT_EQ(hexOf(ValueInt32::make(5)), "01b51a7ade55aeabecd6cca03ff8521dd9d20946");
    EXPECT_NE(hexOf(ValueInt64::make(5)), hexOf(ValueInt32::make(5)));
}
