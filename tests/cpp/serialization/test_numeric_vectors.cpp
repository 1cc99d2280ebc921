/*
 * Checks that vectors of numbers give the same bytes and values whether they are handled in bulk
 * or one element at a time. elementByElement() makes the reference bytes; the tests encode whole
 * vectors against them, then decode those same bytes into packed and generic vectors and compare
 * again. The inputs come from number(), spread() or fixed bit patterns, and run through the codecs
 * listed below. The remaining tests cover truncated input, the lifetime and independence of
 * elements taken from a vector, and the encoder's size hint.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "Oktra_Codec.h"
#include "Oktra_Error.h"
#include "Oktra_StreamCodecInstancing.h"
#include "Oktra_StreamEncoding.h"
#include "Oktra_Types.h"
#include "Oktra_ValueNumberKinds.h"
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

// Codes without a case here fall to double, as they do in number(). A new code needs a case in
// both functions, or the vector's type and its elements are double without notice.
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

// The values need the full width or sign of their kind: 200 and up is above the int8 range, -300 *
// i needs two bytes, the uint32 values lie just below the maximum and the int64 ones go beyond 32
// bits. Negative zero occurs for float at i = 0 and for double at i = 2. Only small i fit: uint8
// ends at i = 55.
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
    // The count comes first, as in the vector's own form; without it the bytes could be neither
    // compared nor decoded as a vector.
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
            // Store written from and store read into vary separately, so each codec sees all four
            // pairs of packed and generic.
            for (const bool packed : {false, true}) {
                const std::string what = codec + (packed ? " packed " : " generic ") + type->representation();
                auto vector = ValueVector::make(type, packed, Codec::check(codec));
                for (const auto& element : elements) vector->append(element);
                EXPECT_EQ(ValueWriter::encode(vector, Codec::check(codec)), expected) << what;
                for (const bool readPacked : {false, true}) {
                    // Decodes the reference bytes and not the vector's own output, so an error
                    // shared by writer and reader cannot cancel out.
                    const auto read = ValueVector::cast(
                        ValueReader::decode(expected, Codec::check(codec), type, nullptr, readPacked));
                    EXPECT_EQ(read->isPackSized(), readPacked) << what;
                    // An assertion that stops the test, because at(i) below would go past the end
                    // of a vector that is too short.
                    ASSERT_EQ(read->size(), elements.size()) << what;
                    for (size_t i = 0; i < elements.size(); ++i)
                        EXPECT_EQ(read->at(i)->representation(), elements[i]->representation()) << what << i;
                    // Also compares across stores: in half of the cases one vector is packed and
                    // the other is generic.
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
        // The steps give [1, -2, 3], then [1, -7, 3], then [9, 1, -7, 3], so -7 moves from index 1
        // to 2. Append, set and insert all have to keep the packed bytes in step.
        vector->appendNumbers(numbers, 3);
        vector->set(1, ValueInt32::make(-7));
        vector->insert(0, ValueInt32::make(9));
        EXPECT_EQ(vector->representation(), "[9, 1, -7, 3]") << codec;
        EXPECT_EQ(vector->index(ValueInt32::make(-7)), 2u) << codec;
        // A native store holds the numbers as they lie in memory. The token codec's store is not
        // native, so its bytes must not be read as an int32 array.
        const bool native = codec != "StreamTokenBinary";
        EXPECT_EQ(vector->sizedStore()->isNative(), native) << codec;
        if (native) {
            int32_t stored[4];
            // Copied out and not cast, so nothing depends on how the store's bytes are aligned.
            std::memcpy(stored, vector->sizedStore()->bytes().data(), sizeof stored);
            EXPECT_EQ(stored[2], -7);
        }
    }
    // appendNumbers takes only the element kind's number type.
    auto doubles = ValueVector::make(TypeVector::make(TypeDouble::instance()), false, Codec::check("StreamBinary"));
    const float one = 1.0f;
    // A float is not widened to fit a vector of doubles: the call throws, and the vector must
    // still be empty afterwards.
    EXPECT_THROW(doubles->appendNumbers(&one, 1), Error);
    EXPECT_TRUE(doubles->empty());
    auto strings = ValueVector::make(TypeVector::make(TypeString::instance()), false, Codec::check("StreamBinary"));
    // The elements are not numbers at all, so there is no number type that could match.
    EXPECT_THROW(strings->appendNumbers(&one, 1), Error);
}

TEST(NumericVectors, ShortFormsFailAsElementByElement) {
    const auto type = TypeVector::make(TypeDouble::instance());
    auto vector = ValueVector::make(type, false, Codec::check("StreamBinary"));
    for (int i = 0; i < 4; ++i) vector->append(ValueDouble::make(i));
    Bytes bytes = ValueWriter::encode(vector, Codec::check("StreamBinary"));
    // The count still says 4 while the last double has lost three bytes. Both stores must raise an
    // Error and not return the three elements that are complete.
    bytes.resize(bytes.size() - 3);
    for (const bool packed : {false, true}) {
        try {
            ValueReader::decode(bytes, Codec::check("StreamBinary"), type, nullptr, packed);
            ADD_FAILURE() << "a short form was read";
        } catch (const Error& error) {
            // Any message will do, since the two ways of reading need not fail with the same
            // words.
            EXPECT_FALSE(std::string(error.what()).empty());
        }
    }
}

TEST(NumericVectors, NumbersMadeTogetherOutliveTheirVector) {
    std::shared_ptr<Value> kept;
    {
        auto vector = ValueVector::make(TypeVector::make(TypeInt64::instance()), false, Codec::check("StreamBinary"));
        const int64_t numbers[] = {5, -6, 7};
        // Three numbers made in one call and one added as an object: the vector must treat both
        // alike.
        vector->appendNumbers(numbers, 3);
        vector->append(ValueInt64::make(8));
        EXPECT_EQ(vector->representation(), "[5, -6, 7, 8]");
        // Taken before the element is replaced and before the vector is destroyed at the end of
        // the block. It must keep -6 through both, so it can depend neither on its slot nor on the
        // vector's life.
        kept = vector->at(1);
        vector->set(1, ValueInt64::make(0));
        EXPECT_EQ(vector->representation(), "[5, 0, 7, 8]");
    }
    EXPECT_EQ(kept->representation(), "-6");
    ValueList many;
    const double reals[] = {0.5, 1.5};
    ValueDouble::makeMany(reals, 2, many);
    // makeMany appends to the list it is given, so a count of 0 leaves the two numbers of the
    // first call in place.
    ValueDouble::makeMany(reals, 0, many);
    ASSERT_EQ(many.size(), 2u);
    EXPECT_EQ(many[1]->representation(), "1.5");
}

namespace {

// Numbers spread over the kind's range (negative where it can be), none a NaN, so equal holds.
template <class Number>
Number spread(uint64_t i) {
    // Floating kinds run in steps of 0.37 from -370 at i = 0 and cross zero at i = 1000. For
    // integers the product is cut to the width of the kind: i = 1 gives 177 as uint8 and -79 as
    // int8.
    if constexpr (std::is_floating_point_v<Number>)
        return static_cast<Number>((static_cast<double>(i) - 1000.0) * 0.37);
    else
        return static_cast<Number>(i * 2654435761u);  // wraps around the kind's range
}

}  // namespace

// Sizes around the writer's and reader's chunks (2048) and the blocks the generic store makes
// numbers in (4096), for every kind: the bulk forms are the element by element bytes, whether
// the generic vector holds objects made one by one or numbers made in blocks.
TEST(NumericVectors, EveryKindKeepsTheElementFormAcrossChunksAndBlocks) {
    const TypeCode codes[] = {TypeCode::UInt8, TypeCode::UInt16, TypeCode::UInt32, TypeCode::UInt64, TypeCode::Int8,
                              TypeCode::Int16, TypeCode::Int32,  TypeCode::Int64,  TypeCode::Float,  TypeCode::Double};
    for (const TypeCode code : codes) {
        // Turns the run-time code into a compile-time type: the lambda is called with the Kind for
        // that code, which supplies the number type, a zero value and make().
        withNumberKind(code, [&]<class Kind>(std::type_identity<Kind>) {
            using Number = typename Kind::NumberType;
            const auto type = TypeVector::make(Kind::zero()->type());
            // One below, at and one above 2048, and then at and above 4096. 9000 is 4 * 2048 + 808
            // and also 2 * 4096 + 808, so it ends in a partial chunk and a partial block after
            // several full ones.
            for (const uint64_t size : {0u, 1u, 2047u, 2048u, 2049u, 4096u, 4097u, 9000u}) {
                std::vector<Number> numbers(size);
                std::vector<std::shared_ptr<Value>> elements;
                for (uint64_t i = 0; i < size; ++i) {
                    numbers[i] = spread<Number>(i);
                    elements.push_back(Kind::make(numbers[i]));
                }
                for (const auto& codec : codecs) {
                    const std::string what = codec + " " + type->representation() + " " + std::to_string(size);
                    const auto& instancing = Codec::check(codec);
                    const Bytes expected = elementByElement(elements, codec);
                    auto single = ValueVector::make(type, false, instancing);
                    for (const auto& element : elements) single->append(element);
                    auto bulk = ValueVector::make(type, false, instancing);
                    // For size 0 the pointer may be null, and the call must then add nothing.
                    bulk->appendNumbers(numbers.data(), size);
                    EXPECT_EQ(ValueWriter::encode(single, instancing), expected) << what;
                    EXPECT_EQ(ValueWriter::encode(bulk, instancing), expected) << what;
                    for (const bool readPacked : {false, true}) {
                        const auto read =
                            ValueVector::cast(ValueReader::decode(expected, instancing, type, nullptr, readPacked));
                        ASSERT_EQ(read->size(), size) << what;
                        EXPECT_TRUE(read->equal(single)) << what;
                        // Encodes what was read, so numbers that came in bulk from a decoder also
                        // go out in the reference form.
                        EXPECT_EQ(ValueWriter::encode(read, instancing), expected) << what;
                    }
                }
            }
        });
    }
}

// Bulk copies move bits, never numbers: NaN payloads (signalling ones too), signed zeros and
// infinities come back as they went, in every store and codec.
TEST(NumericVectors, NaNPayloadsAndSignedZerosKeepTheirBits) {
    // In a NaN the top mantissa bit marks it as quiet. 0x7ff0000000000001 has it clear and a
    // payload of 1, so it is a signalling NaN, the kind that a floating-point conversion may turn
    // into a quiet one.
    const std::vector<uint64_t> doubleBits = {0x7ff0000000000001, 0xfff8000000000123, 0x7ff8dead0000beef,
                                              0x8000000000000000, 0x7ff0000000000000, 0xfff0000000000000};
    const std::vector<uint32_t> floatBits = {0x7f800001, 0xffc01234, 0x7fbfffff, 0x80000000, 0xff800000};
    // The empty type_identity argument carries the Kind, and Bits is deduced from the vector. Bits
    // must have the size of the kind's number, or bit_cast does not compile.
    auto check = [&]<class Kind, class Bits>(std::type_identity<Kind>, const std::vector<Bits>& bits) {
        using Number = typename Kind::NumberType;
        const auto type = TypeVector::make(Kind::zero()->type());
        std::vector<Number> numbers;
        std::vector<std::shared_ptr<Value>> elements;
        for (const Bits b : bits) {
            numbers.push_back(std::bit_cast<Number>(b));
            elements.push_back(Kind::make(numbers.back()));
        }
        for (const auto& codec : codecs) {
            const auto& instancing = Codec::check(codec);
            const Bytes expected = elementByElement(elements, codec);
            for (const bool packed : {false, true}) {
                const std::string what = codec + (packed ? " packed " : " generic ") + type->representation();
                auto vector = ValueVector::make(type, packed, instancing);
                vector->appendNumbers(numbers.data(), numbers.size());
                EXPECT_EQ(ValueWriter::encode(vector, instancing), expected) << what;
                const auto read = ValueVector::cast(ValueReader::decode(expected, instancing, type, nullptr, packed));
                ASSERT_EQ(read->size(), bits.size()) << what;
                for (size_t i = 0; i < bits.size(); ++i)
                    EXPECT_EQ(std::bit_cast<Bits>(Kind::cast(read->at(i))->value()), bits[i]) << what << " " << i;
            }
        }
    };
    check(std::type_identity<ValueDouble>{}, doubleBits);
    check(std::type_identity<ValueFloat>{}, floatBits);
}

// Numbers read in bulk are kept without objects: at() makes one from the number, a set replaces
// one element and keeps the very object given, a copy is independent, and an element taken out
// outlives the vector.
TEST(NumericVectors, NumbersReadInBulkBehaveAsObjectsOfTheirOwn) {
    const auto& codec = Codec::check("StreamBinary");
    const auto type = TypeVector::make(TypeDouble::instance());
    // 5000 numbers make index 4500 lie beyond the first 4096, so the checks do not stay within the
    // first block. Adding 0.25 is exact in binary, which allows exact comparison below.
    std::vector<double> numbers(5000);
    for (size_t i = 0; i < numbers.size(); ++i) numbers[i] = static_cast<double>(i) + 0.25;
    auto written = ValueVector::make(type, false, codec);
    written->appendNumbers(numbers.data(), numbers.size());
    const Bytes bytes = ValueWriter::encode(written, codec);
    std::shared_ptr<Value> kept;
    {
        const auto read = ValueVector::cast(ValueReader::decode(bytes, codec, type, nullptr, false));
        // Compares by value: at() may make a new object for each call, so the two pointers need
        // not be the same.
        EXPECT_TRUE(read->at(4500)->equal(read->at(4500)));
        kept = read->at(4500);
        // The copy is made before the set, so it must still hold 4500.25 at that index afterwards.
        const auto copied = read->copy();
        const auto replacement = ValueDouble::make(-1.0);
        read->set(4500, replacement);
        // Once an object has been set, at() must hand back that same object, unlike an element
        // that exists as a number alone.
        EXPECT_EQ(read->at(4500).get(), replacement.get());
        EXPECT_EQ(ValueDouble::cast(copied->at(4500))->value(), 4500.25);
        // The neighbour shows that replacing one element leaves the other numbers as they were
        // read.
        EXPECT_EQ(ValueDouble::cast(read->at(4501))->value(), 4501.25);
        EXPECT_TRUE(written->equal(copied));
    }
    EXPECT_EQ(ValueDouble::cast(kept)->value(), 4500.25);
}

// The encoder's room hint writes nothing, refuses nothing (not even a size no blob can hold) and
// is still only a hint once the encoder has ended.
TEST(NumericVectors, ARoomHintWritesNothing) {
    for (const auto& codec : codecs) {
        const auto& instancing = Codec::check(codec);
        const auto plain = instancing->createEncoder();
        plain->writeUInt8(1);
        plain->writeDouble(2.5);
        const auto hinted = instancing->createEncoder();
        hinted->writeUInt8(1);
        // Given in the middle of the writing, when a byte is already there: room made at this
        // point must neither lose that byte nor count as written.
        hinted->expectBytes(1 << 20);
        // Added to the bytes already written, this size would wrap around 64 bits, so the hint
        // must be harmless even when the sum has no meaning.
        hinted->expectBytes(UINT64_MAX);
        hinted->writeDouble(2.5);
        EXPECT_EQ(hinted->endEncoding(), plain->endEncoding()) << codec;
        // The encoding has ended and its bytes are taken, and a late hint still must not throw.
        EXPECT_NO_THROW(hinted->expectBytes(8)) << codec;
    }
}
