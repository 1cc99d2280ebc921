/*
 * Checks that values survive the trip through ValueWriter and ValueReader, and that bad input ends
 * in a specific error. A value's form does not carry its type, except inside any, so a test hands
 * the reader the type, and the definitions that resolve the ids of named types. Expected bytes are
 * spelled out for the StreamBinary codec, while the broader tests run the shared samples through
 * three codecs, with packed vectors both on and off. Other tests cover the depth limit that reader
 * and writer share, forged counts, and repeated entries in sets, maps and xarrays.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Oktra_Codec.h"
#include "Oktra_HashSHA1.h"
#include "Oktra_StreamBinaryCodec.h"
#include "Oktra_StreamCodecInstancing.h"
#include "Oktra_TypeWriter.h"
#include "Oktra_Types.h"
#include "Oktra_ValueReader.h"
#include "Oktra_ValueWriter.h"
#include "Oktra_Values.h"
#include "serialization/definitions_test_support.h"
#include "serialization/value_reader_samples.h"
#include "serialization/value_test_support.h"
#include "types/type_test_support.h"

using namespace Oktra;
using Bytes = std::vector<uint8_t>;
using SerializationTest::TestDefinitions;
using TypeTest::raised;
using namespace ValueReaderSamples;

namespace {

// Reads with the definitions that belong to the samples. A test that needs a lookup of its own, or
// none, calls ValueReader::decode directly.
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
    // A flag byte says whether a value follows: 1 and then the four bytes of the int32, low byte
    // first. Nil is the single byte 0.
    EXPECT_EQ(encoded(five), (Bytes{1, 5, 0, 0, 0}));
    EXPECT_TRUE(decoded({1, 5, 0, 0, 0}, optionalInt)->equal(five));
    EXPECT_EQ(encoded(ValueOptional::make(optionalInt)), (Bytes{0}));
    EXPECT_TRUE(ValueOptional::cast(decoded({0}, optionalInt))->isNil());

    const auto anyFive = ValueAny::make(ValueInt32::make(5));
    // Unlike an optional, any names the type of what it holds: flag 1, type code 8 for int32, then
    // the value.
    EXPECT_EQ(encoded(anyFive), (Bytes{1, 8, 5, 0, 0, 0}));
    EXPECT_TRUE(decoded({1, 8, 5, 0, 0, 0}, TypeAny::instance())->equal(anyFive));
    EXPECT_TRUE(ValueAny::cast(decoded({0}, TypeAny::instance()))->isNil());

    // void takes no byte, and any bytes decode to the one void value.
    EXPECT_TRUE(encoded(ValueVoid::instance()).empty());
    // Comparing shared pointers compares identity, so these lines require the shared void and true
    // instances, not merely equal values.
    EXPECT_EQ(decoded({}, TypeVoid::instance()), ValueVoid::instance());
    EXPECT_EQ(decoded({1, 2, 3}, TypeVoid::instance()), ValueVoid::instance());
    EXPECT_EQ(decoded({1}, TypeBool::instance()), ValueBool::trueValue());

    // An enumeration value is its case index; bytes after the value are not looked at.
    EXPECT_EQ(ValueEnumeration::cast(decoded({2, 0xff}, color()))->name(), "blue");
    // The two 9s are left unread. A caller that needs the whole input consumed cannot rely on
    // decode to tell it.
    EXPECT_EQ(ValueInt32::cast(decoded({5, 0, 0, 0, 9, 9}, TypeInt32::instance()))->value(), 5);
}

TEST(ValueReader, EveryKindRoundTripsThroughEveryCodec) {
    for (const std::string codec : {"StreamBinary", "StreamTokenBinary", "StreamRaw"}) {
        // Packing is a choice about memory made by the reader, so both settings must accept the
        // same bytes and write them back unchanged.
        for (const bool packSized : {false, true}) {
            for (const auto& value : allSamples()) {
                SCOPED_TRACE(codec + " " + value->description());
                const Bytes blob = encoded(value, codec);
                const auto back = decoded(blob, value->type(), codec, packSized);
                // The total order: a NaN element is equal to itself there, never by IEEE equal.
                EXPECT_EQ(back->compare(value), 1);
                EXPECT_TRUE(Type::equal(back->type(), value->type()));
                // Writing the result again must give identical bytes, which also catches a
                // difference that the comparison does not see.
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
    // A key is 32 bytes here: the instance id in the first 16 and the concept id in the last 16.
    // Keeping the first half and filling the rest with zeros changes only the concept.
    nil.resize(32, 0);
    EXPECT_EQ(ValueKey::cast(decoded(nil, keyType))->typeConcept(), TypeConcept::invalid());
    Bytes unknown = blob;
    // Byte 31 is the last byte of the concept id, so flipping one bit there leaves the instance id
    // intact and names a concept that the definitions do not hold.
    unknown[31] ^= 1;
    const Error error = raised([&] { decoded(unknown, keyType); });
    EXPECT_EQ(error.domain(), "TypeErrors");
    EXPECT_EQ(error.code(), 85);

    // Without definitions, keys and named types inside any cannot be resolved; the rest reads.
    const auto none = std::shared_ptr<const DefinitionsLookup>();
    const auto streamBinary = StreamBinaryCodec::instance();
    EXPECT_EQ(raised([&] { ValueReader::decode(blob, streamBinary, keyType, none, false); }).domain(),
              "ContainerErrors");
    // The enumeration's type is written inside any as an id, so it takes a lookup to read it back.
    // The int32 below is named by its code alone and reads without one.
    const Bytes anyColor = encoded(ValueAny::make(ValueEnumeration::make(color(), 1)));
    EXPECT_EQ(raised([&] { ValueReader::decode(anyColor, streamBinary, TypeAny::instance(), none, false); }).code(), 0);
    EXPECT_TRUE(ValueReader::decode(encoded(ValueAny::make(ValueInt32::make(5))), streamBinary, TypeAny::instance(),
                                    none, false)
                    ->equal(ValueAny::make(ValueInt32::make(5))));
}

TEST(ValueReader, Refusals) {
    // Index 2 is the last case of this enumeration, as "blue" above, so 3 is the first index past
    // the end.
    const Error enumeration = raised([] { decoded({3}, color()); });
    EXPECT_EQ(enumeration.domain(), "TypeErrors");
    EXPECT_EQ(enumeration.code(), 34);

    // These types can be named but have no value form, so the reader panics on the type itself,
    // whatever the bytes are.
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
    // Builds depth + 1 anys: each pair is flag 1 and the code of any, 0x19, and the closing 0 is a
    // nil any that counts as a level too.
    auto nested = [](size_t depth) {
        Bytes bytes;
        for (size_t i = 0; i < depth; ++i) bytes.insert(bytes.end(), {1, 0x19});  // any holding any ...
        bytes.push_back(0);                                                       // ... holding nothing
        return bytes;
    };
    // With the limit at 256, 255 pairs and the nil make exactly 256 levels and pass; one more pair
    // makes 257 and is refused.
    EXPECT_NO_THROW(decoded(nested(ValueReader::maximumDepth - 1), TypeAny::instance()));
    const Error error = raised([&] { decoded(nested(ValueReader::maximumDepth), TypeAny::instance()); });
    EXPECT_EQ(error.domain(), "StreamErrors");
    EXPECT_EQ(error.code(), 20);
    EXPECT_EQ(error.message(),
              "Nesting deeper than 256 levels [Oktra::ValueReader::`anonymous-namespace'::Reader::readType].");
    // A million levels must end in the same error, which requires the depth check to come before
    // the recursion can use up the stack.
    EXPECT_EQ(raised([&] { decoded(nested(1'000'000), TypeAny::instance()); }).code(), 20);
}

// The writer stops where the reader stops, so it never writes a value that cannot be read back,
// and values nested through any without bound cannot exhaust its stack.
TEST(ValueReader, WriterFollowsAsDeepAsTheReader) {
    auto anys = [](size_t count) {  // `count` anys, the innermost nil
        std::shared_ptr<Value> value = ValueAny::make();
        // Starts at 1 because the nil any already counts, so anys(256) is 256 levels deep, the
        // same as nested(255) in the test above.
        for (size_t i = 1; i < count; ++i) value = ValueAny::make(value);
        return value;
    };
    for (const std::string codec : {"StreamBinary", "StreamTokenBinary", "StreamRaw"}) {
        SCOPED_TRACE(codec);
        const auto deepest = anys(ValueReader::maximumDepth);
        EXPECT_TRUE(decoded(encoded(deepest, codec), TypeAny::instance(), codec)->equal(deepest));
        // Just one level too many, then far too many. The elements of a braced list in a range-for
        // must share one type, hence the explicit uint64_t.
        for (const size_t count : {ValueReader::maximumDepth + 1, uint64_t{100'000}}) {
            const Error error = raised([&] { encoded(anys(count), codec); });
            EXPECT_EQ(error.component(), "Oktra.ValueWriter");
            EXPECT_EQ(error.domain(), "StreamErrors");
            EXPECT_EQ(error.code(), 20);
            EXPECT_EQ(
                error.message(),
                "Nesting deeper than 256 levels [Oktra::ValueWriter::`anonymous-namespace'::Writer::writeValue].");
        }
    }
    // Digests are written by the same walker.
    EXPECT_EQ(raised([&] { ValueWriter::hash(anys(100'000), HashSHA1::make()); }).code(), 20);

    // A field written by the kind its structure's type gives counts as deep as any other value.
    auto inAnys = [](std::shared_ptr<Value> value, size_t count) {
        for (size_t i = 0; i < count; ++i) value = ValueAny::make(value);
        return value;
    };
    const std::shared_ptr<Value> structure = ValueStructure::make(point());
    // 254 anys put the structure at level 255 and its fields at 256, the last level allowed. One
    // more any moves the fields to 257, and the write fails although the structure itself would
    // still fit.
    EXPECT_NO_THROW(encoded(inAnys(structure, ValueReader::maximumDepth - 2), "StreamBinary"));
    EXPECT_EQ(raised([&] { encoded(inAnys(structure, ValueReader::maximumDepth - 1), "StreamBinary"); }).code(), 20);
}

TEST(ValueReader, TruncatedAndCorruptFormsOnlyRaiseErrors) {
    for (const std::string codec : {"StreamBinary", "StreamTokenBinary", "StreamRaw"}) {
        for (const auto& value : allSamples()) {
            const Bytes blob = encoded(value, codec);
            // Every proper prefix must raise an Error, the empty one included. As bytes after a
            // value are ignored, this also shows that the writer adds none that the reader does
            // not need.
            for (size_t cut = 0; cut < blob.size(); ++cut) {
                const Bytes part(blob.begin(), blob.begin() + cut);
                EXPECT_THROW(decoded(part, value->type(), codec), Error) << codec << " " << value->description();
            }
            for (size_t i = 0; i < blob.size(); ++i) {
                // Each byte is replaced in turn by small values, by 0x21, which is not a known
                // type code, and by large ones that turn a count or an index into something out of
                // range.
                for (const uint8_t replacement : {0x00, 0x01, 0x21, 0x7f, 0xff}) {
                    Bytes corrupt = blob;
                    corrupt[i] = replacement;
                    for (const bool packSized : {false, true}) {
                        // A changed byte may still form a valid value, so both a result and an
                        // Error are accepted. Another kind of exception, such as a failed
                        // allocation, is not caught here and fails the test.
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
        // A new hash for each value, so that one digest does not include bytes fed in for another.
        auto sha1 = HashSHA1::make();
        ValueWriter::hash(value, sha1);
        return sha1->hexdigest();
    };
    // A fixed digest guards against change: if the bytes fed to the hash change, digests stored
    // earlier no longer match.
    EXPECT_EQ(hexOf(ValueInt32::make(5)), "01b51a7ade55aeabecd6cca03ff8521dd9d20946");
    // The same number in another kind must not share a digest.
    EXPECT_NE(hexOf(ValueInt64::make(5)), hexOf(ValueInt32::make(5)));
}

TEST(ValueReader, ContainerForms) {
    const auto vecType = TypeVec::make(TypeFloat::instance(), 2);
    // A vec has no count, since its type fixes the length: the eight bytes are just the floats 1.0
    // and 2.0. The vector below has its count, 2, in eight bytes before the elements.
    const auto vec = ValueVec::cast(decoded({0, 0, 0x80, 0x3f, 0, 0, 0, 0x40}, vecType));
    EXPECT_EQ(ValueFloat::cast(vec->at(1))->value(), 2.0f);
    EXPECT_EQ(encoded(vec), (Bytes{0, 0, 0x80, 0x3f, 0, 0, 0, 0x40}));

    const auto bytesType = TypeVector::make(TypeUInt8::instance());
    const Bytes bytes{2, 0, 0, 0, 0, 0, 0, 0, 1, 2};
    const auto vector = ValueVector::cast(decoded(bytes, bytesType));
    EXPECT_EQ(vector->representation(), "[1, 2]");
    EXPECT_EQ(encoded(vector), bytes);

    // Column-major: columns (1, 2) and (3, 4).
    const auto mat = ValueMat::cast(
        decoded({1, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0, 4, 0, 0, 0}, TypeMat::make(TypeInt32::instance(), 2, 2)));
    // The first index is the column: column 1, row 0 is element 1 * 2 + 0 = 2 of the stream, which
    // holds 3. Read row first, it would be 2.
    EXPECT_EQ(ValueInt32::cast(mat->at(1, 0))->value(), 3);

    const auto variantType = TypeVariant::make({TypeInt32::instance(), TypeString::instance()});
    // The leading byte is the member's index in the order of the type, so 1 selects the string,
    // whose own form follows.
    Bytes variant{1};
    for (uint8_t b : ValueTest::text("s")) variant.push_back(b);
    EXPECT_EQ(ValueString::cast(ValueVariant::cast(decoded(variant, variantType))->unwrap())->value(), "s");
    // With two members the valid indexes are 0 and 1. The four bytes after the 2 would make a good
    // int32, so only the index can be at fault.
    const Error error = raised([&] { decoded({2, 5, 0, 0, 0}, variantType); });
    EXPECT_EQ(error.component(), "Oktra.ValueReader");
    EXPECT_EQ(error.domain(), "TypeErrors");
    EXPECT_EQ(error.code(), 73);
    EXPECT_EQ(error.message(),
              "the index 2 is not a member of variant int32|string"
              " [Oktra::ValueReader::`anonymous-namespace'::Reader::readVariant].");
}

TEST(ValueReader, PackedVectorsReadTheSameBytes) {
    const auto type = TypeVector::make(TypeInt32::instance());
    auto vector = ValueVector::make(type, false, nullptr);
    // Appends -1, 999 and 1999, so the sign and more than one byte of each element matter.
    for (int32_t i = 0; i < 3; ++i) vector->append(ValueInt32::make(i * 1000 - 1));
    for (const std::string codec : {"StreamBinary", "StreamTokenBinary", "StreamRaw"}) {
        const Bytes blob = encoded(vector, codec);
        const auto packed = ValueVector::cast(decoded(blob, type, codec, true));
        const auto generic = ValueVector::cast(decoded(blob, type, codec, false));
        // The flag alone decides how the elements are held. Both vectors must be equal and write
        // the same bytes, so callers need not know which one they have.
        EXPECT_TRUE(packed->isPackSized()) << codec;
        EXPECT_FALSE(generic->isPackSized()) << codec;
        EXPECT_TRUE(packed->equal(generic)) << codec;
        EXPECT_EQ(encoded(packed, codec), blob) << codec;
        EXPECT_EQ(encoded(generic, codec), blob) << codec;
    }
    // Elements that hold numeric arrays are sized: kept packed, decoded on access.
    const auto vecsType = TypeVector::make(TypeVec::make(TypeDouble::instance(), 2));
    auto vecs = ValueVector::make(vecsType, false, nullptr);
    auto pair = ValueVec::make(TypeVec::make(TypeDouble::instance(), 2));
    // Only element 1 is set; element 0 keeps the 0.0 that make gave it, as the text below shows.
    pair->set(1, ValueDouble::make(4.5));
    vecs->append(pair);
    const auto packedVecs = ValueVector::cast(decoded(encoded(vecs), vecsType, "StreamBinary", true));
    EXPECT_TRUE(packedVecs->isPackSized());
    EXPECT_EQ(packedVecs->representation(), "[(0.0, 4.5)]");
    // Strings have no fixed size: read element by element even when packing is asked for.
    auto texts = ValueVector::make(TypeVector::make(TypeString::instance()), false, nullptr);
    texts->append(ValueString::make("x"));
    EXPECT_FALSE(ValueVector::cast(decoded(encoded(texts), texts->type(), "StreamBinary", true))->isPackSized());
}

TEST(ValueReader, ForgedSizesFailBeforeAllocating) {
    // The count is 2^63 - 1, with three bytes behind it. It must be refused before memory is
    // reserved for that many elements.
    const Bytes forged{0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0x7f, 1, 2, 3};
    for (const bool packSized : {false, true}) {
        // The elements differ in how their count can be checked: a fixed size, a varying size, a
        // tuple, and void, which takes no bytes and so cannot be limited by the input that is
        // left.
        for (const auto& element :
             std::vector<std::shared_ptr<const Type>>{TypeInt32::instance(), TypeString::instance(),
                                                      TypeTuple::make({TypeUInt8::instance()}), TypeVoid::instance()}) {
            const Error error = raised([&] { decoded(forged, TypeVector::make(element), "StreamBinary", packSized); });
            EXPECT_EQ(error.domain(), "StreamErrors") << element->representation() << " " << error.text();
            EXPECT_EQ(error.code(), 2) << element->representation();
        }
    }
    // A vec or mat type read from the stream (inside any) with dimensions no blob can hold.
    const uint64_t huge = uint64_t(1) << 32;
    // These sizes defeat a plain multiplication in 64 bits: 2^32 * 2^32 is 2^64 and 2^32 * 2^36 is
    // 2^68, and both wrap to 0. The vec's 2^60 doubles would need 2^63 bytes.
    for (const auto& type :
         std::vector<std::shared_ptr<const Type>>{TypeVec::make(TypeDouble::instance(), uint64_t(1) << 60),
                                                  TypeMat::make(TypeDouble::instance(), huge, huge),
                                                  TypeMat::make(TypeDouble::instance(), huge, huge * 16)}) {
        // Flag 1, the type's form, then 64 zero bytes: enough for some elements, so the refusal
        // comes from the dimensions and not from input that ends at once.
        Bytes form{1};
        const Blob typeForm = TypeWriter::encode(type, StreamBinaryCodec::instance());
        form.insert(form.end(), typeForm.begin(), typeForm.end());
        form.resize(form.size() + 64, 0);
        const Error error = raised([&] { decoded(form, TypeAny::instance()); });
        EXPECT_EQ(error.domain(), "StreamErrors") << type->representation();
        EXPECT_EQ(error.code(), 2) << type->representation();
    }
    // A vector of empty forms may say more elements than bytes, up to a bound.
    const auto voids = TypeVector::make(TypeVoid::instance());
    // The third byte is worth 2^16, so eight bytes of input make 65536 void elements.
    EXPECT_EQ(ValueVector::cast(decoded({0, 0, 1, 0, 0, 0, 0, 0}, voids))->size(), 65536u);
}

TEST(ValueReader, SetsMapsAndXArraysAsWritten) {
    using ValueTest::concat;
    using ValueTest::le;
    // A map form that repeats a key keeps the last value.
    const auto mapType = TypeMap::make(TypeInt64::instance(), TypeInt64::instance());
    // Three entries, each a key and its value: 2 to 20, 1 to 10, then 2 to 30. The last one
    // replaces 20, and the text lists the keys in order.
    const auto map = ValueMap::cast(
        decoded(concat({le(3, 8), le(2, 8), le(20, 8), le(1, 8), le(10, 8), le(2, 8), le(30, 8)}), mapType));
    EXPECT_EQ(map->representation(), "{1: 10, 2: 30}");
    // A set form that repeats an element holds it once.
    const auto set =
        ValueSet::cast(decoded(concat({le(3, 8), le(5, 4), le(1, 4), le(5, 4)}), TypeSet::make(TypeInt32::instance())));
    // The form counts three elements, 5, 1 and 5, so the size after reading can be smaller than
    // the count in the stream.
    EXPECT_EQ(set->size(), 2u);

    // xarray<int32>: one position P holding 7 and nothing disabled (60 bytes), then P listed
    // twice with two values, of which the first is kept.
    const UUId p("11111111-2222-4333-8444-555555555555");
    const auto pArray = p.bytes();
    const Bytes pBytes(pArray.begin(), pArray.end());
    const auto xarrayType = TypeXArray::make(TypeInt32::instance());
    // Three parts, each with its own count: the positions, the disabled positions, and the values,
    // each value after its position. That gives 8 + 16, then 8, then 8 + 16 + 4, which is 60.
    const Bytes one = concat({le(1, 8), pBytes, le(0, 8), le(1, 8), pBytes, le(7, 4)});
    EXPECT_EQ(one.size(), 60u);
    const auto xarray = ValueXArray::cast(decoded(one, xarrayType));
    EXPECT_EQ(encoded(xarray), one);
    const auto repeated = ValueXArray::cast(
        decoded(concat({le(1, 8), pBytes, le(0, 8), le(2, 8), pBytes, le(7, 4), pBytes, le(8, 4)}), xarrayType));
    // The second entry for the position is dropped, so 7 stays and 8 is lost, the opposite of a
    // map, where the later value wins.
    EXPECT_EQ(repeated->valuesByPosition().size(), 1u);
    EXPECT_EQ(ValueInt32::cast(repeated->valuesByPosition().at(p))->value(), 7);

    // Forged counts in each part fail before anything is sized from them.
    for (const Bytes& forged :
         {concat({le(uint64_t(1) << 60, 8), pBytes}), concat({le(0, 8), le(uint64_t(1) << 60, 8), pBytes}),
          concat({le(0, 8), le(0, 8), le(uint64_t(1) << 60, 8), pBytes})}) {
        // Each form puts a count of 2^60 in a different part, after empty parts where needed, with
        // only one position's bytes behind it, so each count needs its own check.
        const Error error = raised([&] { decoded(forged, xarrayType); });
        EXPECT_EQ(error.domain(), "StreamErrors");
        EXPECT_EQ(error.code(), 2);
    }
    // At 16 bytes an entry, 2^62 entries come to 2^66 bytes, which wraps to 0 in 64 bits, so the
    // check must not depend on that product.
    EXPECT_EQ(raised([&] { decoded(le(uint64_t(1) << 62, 8), mapType); }).code(), 2);
    // Void elements take no bytes, so a set of them needs a limit on the count itself, as the
    // vector of voids does.
    EXPECT_EQ(raised([&] { decoded(le(uint64_t(1) << 62, 8), TypeSet::make(TypeVoid::instance())); }).code(), 2);
}
