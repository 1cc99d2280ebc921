#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "Oktra_Codec.h"
#include "Oktra_Error.h"
#include "Oktra_StreamCodecInstancing.h"
#include "Oktra_StreamEncoding.h"
#include "Oktra_Types.h"
#include "Oktra_ValueReader.h"
#include "Oktra_ValueVectorStoreSized.h"
#include "Oktra_ValueWriter.h"
#include "Oktra_Values.h"

// Numeric vectors are written and read as one array where the codec allows it, and packed
// stores copy numbers without an encoder: the bytes and values must be those of the element
// by element forms, in every codec and store.

using namespace Oktra;
using Bytes = std::vector<uint8_t>;

namespace {

const std::vector<std::string> codecs = {"StreamBinary", "StreamRaw", "StreamTokenBinary"};

std::shared_ptr<const Type> numberType(TypeCode code) {
    switch (code) {
        case TypeCode::UInt8:
            return TypeUInt8::instance();
        case TypeCode::Int16:
            return TypeInt16::instance();
        case TypeCode::UInt32:
            return TypeUInt32::instance();
        case TypeCode::Int64:
            return TypeInt64::instance();
        case TypeCode::Float:
            return TypeFloat::instance();
        default:
            return TypeDouble::instance();
    }
}

std::shared_ptr<Value> number(TypeCode code, int i) {
    switch (code) {
        case TypeCode::UInt8:
            return ValueUInt8::make(static_cast<uint8_t>(200 + i));
        case TypeCode::Int16:
            return ValueInt16::make(static_cast<int16_t>(-300 * i));
        case TypeCode::UInt32:
            return ValueUInt32::make(0xfffffff0u + static_cast<uint32_t>(i));
        case TypeCode::Int64:
            return ValueInt64::make(-(int64_t(1) << 40) * i);
        case TypeCode::Float:
            return ValueFloat::make(-0.5f * static_cast<float>(i));
        default:
            return ValueDouble::make(i == 2 ? -0.0 : 1e300 / (i + 1));
    }
}

// The bytes of each element written alone, after the count: the element by element form.
Bytes elementByElement(const std::vector<std::shared_ptr<Value>>& elements, const std::string& codec) {
    const auto& instancing = Codec::check(codec);
    const auto encoder = instancing->createEncoder();
    encoder->writeUInt64(elements.size());
    for (const auto& element : elements) ValueWriter::write(element, encoder);
    return encoder->endEncoding();
}

}  // namespace

TEST(NumericVectors, StoresAndCodecsWriteAndReadTheElementForm) {
    for (const TypeCode code :
         {TypeCode::UInt8, TypeCode::Int16, TypeCode::UInt32, TypeCode::Int64, TypeCode::Float, TypeCode::Double}) {
        const auto type = TypeVector::make(numberType(code));
        std::vector<std::shared_ptr<Value>> elements;
        for (int i = 0; i < 5; ++i) elements.push_back(number(code, i));
        for (const auto& codec : codecs) {
            const Bytes expected = elementByElement(elements, codec);
            for (const bool packed : {false, true}) {
                const std::string what = codec + (packed ? " packed " : " generic ") + type->representation();
                auto vector = ValueVector::make(type, packed, Codec::check(codec));
                for (const auto& element : elements) vector->append(element);
                EXPECT_EQ(ValueWriter::encode(vector, Codec::check(codec)), expected) << what;
                for (const bool readPacked : {false, true}) {
                    const auto read = ValueVector::cast(
                        ValueReader::decode(expected, Codec::check(codec), type, nullptr, readPacked));
                    EXPECT_EQ(read->isPackSized(), readPacked) << what;
                    ASSERT_EQ(read->size(), elements.size()) << what;
                    for (size_t i = 0; i < elements.size(); ++i)
                        EXPECT_EQ(read->at(i)->representation(), elements[i]->representation()) << what << i;
                    EXPECT_TRUE(read->equal(vector)) << what;
                }
            }
        }
    }
}

TEST(NumericVectors, PackedNumbersAreTheirMemoryBytesInTheLittleEndianCodecs) {
    const auto type = TypeVector::make(TypeInt32::instance());
    for (const auto& codec : codecs) {
        auto vector = ValueVector::make(type, true, Codec::check(codec));
        const int32_t numbers[] = {1, -2, 3};
        vector->appendNumbers(numbers, 3);
        vector->set(1, ValueInt32::make(-7));
        vector->insert(0, ValueInt32::make(9));
        EXPECT_EQ(vector->representation(), "[9, 1, -7, 3]") << codec;
        EXPECT_EQ(vector->index(ValueInt32::make(-7)), 2u) << codec;
        const bool native = codec != "StreamTokenBinary";
        EXPECT_EQ(vector->sizedStore()->isNative(), native) << codec;
        if (native) {
            int32_t stored[4];
            std::memcpy(stored, vector->sizedStore()->bytes().data(), sizeof stored);
            EXPECT_EQ(stored[2], -7);
        }
    }
    // appendNumbers takes only the element kind's number type.
    auto doubles = ValueVector::make(TypeVector::make(TypeDouble::instance()), false, Codec::check("StreamBinary"));
    const float one = 1.0f;
    EXPECT_THROW(doubles->appendNumbers(&one, 1), Error);
    EXPECT_TRUE(doubles->empty());
    auto strings = ValueVector::make(TypeVector::make(TypeString::instance()), false, Codec::check("StreamBinary"));
    EXPECT_THROW(strings->appendNumbers(&one, 1), Error);
}

TEST(NumericVectors, ShortFormsFailAsElementByElement) {
    const auto type = TypeVector::make(TypeDouble::instance());
    auto vector = ValueVector::make(type, false, Codec::check("StreamBinary"));
    for (int i = 0; i < 4; ++i) vector->append(ValueDouble::make(i));
    Bytes bytes = ValueWriter::encode(vector, Codec::check("StreamBinary"));
    bytes.resize(bytes.size() - 3);
    for (const bool packed : {false, true}) {
        try {
            ValueReader::decode(bytes, Codec::check("StreamBinary"), type, nullptr, packed);
            ADD_FAILURE() << "a short form was read";
        } catch (const Error& error) {
            EXPECT_FALSE(std::string(error.what()).empty());
        }
    }
}

TEST(NumericVectors, NumbersMadeTogetherOutliveTheirVector) {
    std::shared_ptr<Value> kept;
    {
        auto vector = ValueVector::make(TypeVector::make(TypeInt64::instance()), false, Codec::check("StreamBinary"));
        const int64_t numbers[] = {5, -6, 7};
        vector->appendNumbers(numbers, 3);
        vector->append(ValueInt64::make(8));
        EXPECT_EQ(vector->representation(), "[5, -6, 7, 8]");
        kept = vector->at(1);
        vector->set(1, ValueInt64::make(0));
        EXPECT_EQ(vector->representation(), "[5, 0, 7, 8]");
    }
    EXPECT_EQ(kept->representation(), "-6");
    std::vector<std::shared_ptr<Value>> many;
    const double reals[] = {0.5, 1.5};
    ValueDouble::makeMany(reals, 2, many);
    ValueDouble::makeMany(reals, 0, many);
    ASSERT_EQ(many.size(), 2u);
    EXPECT_EQ(many[1]->representation(), "1.5");
}
