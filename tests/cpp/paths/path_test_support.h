/*
 * Supplies short builders for values, types, sets, maps and opcode keys, and converts blobs to and
 * from hexadecimal text. The scalar builders feed the collection builders, which state the element
 * types explicitly so that empty collections are typed too. Every function is inline or a
 * template, so several test files of one program can include the header without clashing
 * definitions.
 */
#pragma once
// Builders shared by the tests of paths, opcodes, programs and processing.

#include <gtest/gtest.h>

#include <cctype>
#include <memory>
#include <string>
#include <vector>

#include "Oktra_Codec.h"
#include "Oktra_Paths.h"
#include "Oktra_Types.h"
#include "Oktra_Values.h"
#include "values/composite_test_support.h"

namespace PathTest {

using CompositeTest::expectError;
using CompositeTest::ValuePtr;
using TypeTest::raised;

inline ValuePtr i32(int32_t n) {
    return Oktra::ValueInt32::make(n);
}
inline ValuePtr i64(int64_t n) {
    return Oktra::ValueInt64::make(n);
}
inline ValuePtr u64(uint64_t n) {
    return Oktra::ValueUInt64::make(n);
}
inline ValuePtr str(const std::string& text) {
    return Oktra::ValueString::make(text);
}

inline std::shared_ptr<const Oktra::Type> int32Type() {
    return Oktra::TypeInt32::instance();
}
inline std::shared_ptr<const Oktra::Type> int64Type() {
    return Oktra::TypeInt64::instance();
}
inline std::shared_ptr<const Oktra::Type> stringType() {
    return Oktra::TypeString::instance();
}

// The static local inside an inline function is one object for the whole program, so the returned
// reference stays valid and structures from different test files share a namespace.
inline const Oktra::NameSpace& testNameSpace() {
    static const Oktra::NameSpace ns(Oktra::UUId("6f6b7472-6170-6174-6800-000000000001"), "paths");
    return ns;
}

inline std::shared_ptr<const Oktra::TypeStructure> structure(const std::string& name,
                                                             const std::vector<CompositeTest::Field>& fields) {
    return CompositeTest::makeStructure(testNameSpace(), name, fields);
}

// T is the C++ type of the elements and must be the parameter type of make, whose results must in
// turn fit elementType.
template <class T>
std::shared_ptr<Oktra::ValueSet> setOf(const std::shared_ptr<const Oktra::Type>& elementType,
                                       const std::vector<T>& elements, ValuePtr (*make)(T)) {
    auto set = Oktra::ValueSet::make(Oktra::TypeSet::make(elementType));
    for (const auto& element : elements) set->add(make(element));
    return set;
}

inline std::shared_ptr<Oktra::ValueSet> int32Set(const std::vector<int32_t>& numbers) {
    return setOf<int32_t>(int32Type(), numbers, &i32);
}

inline std::shared_ptr<Oktra::ValueMap> stringIntMap(const std::vector<std::pair<std::string, int32_t>>& entries) {
    auto map = Oktra::ValueMap::make(Oktra::TypeMap::make(stringType(), int32Type()));
    for (const auto& [key, value] : entries) map->set(str(key), i32(value));
    return map;
}

inline std::shared_ptr<Oktra::ValueSet> stringSet(const std::vector<std::string>& texts) {
    auto set = Oktra::ValueSet::make(Oktra::TypeSet::make(stringType()));
    for (const auto& text : texts) set->add(str(text));
    return set;
}

// The codec used wherever a test spells out the expected bytes.
inline std::shared_ptr<Oktra::StreamCodecInstancing> binary() {
    return Oktra::Codec::check("StreamBinary");
}

// For tests whose result must hold under each of these codecs, such as round trips.
inline std::vector<std::shared_ptr<Oktra::StreamCodecInstancing>> allCodecs() {
    return {Oktra::Codec::check("StreamBinary"), Oktra::Codec::check("StreamTokenBinary"),
            Oktra::Codec::check("StreamRaw")};
}

// Writes two digits for each byte, the high half first, so 15 becomes "0f" and leading zeros are
// kept.
inline std::string hex(const Oktra::Blob& bytes) {
    static const char digits[] = "0123456789abcdef";
    std::string text;
    for (const uint8_t byte : bytes) {
        text += digits[byte >> 4];
        text += digits[byte & 15];
    }
    return text;
}

// Hexadecimal digits with blanks between groups, as the byte forms are written down.
inline Oktra::Blob bytesOf(const std::string& digits) {
    std::string packed;
    // std::isspace is undefined for negative values, which a plain char may have, hence the cast.
    for (const char c : digits)
        if (!std::isspace(static_cast<unsigned char>(c))) packed += c;
    Oktra::Blob bytes;
    // Each pair of digits becomes one byte: "010f" gives 1 and 15. A pair that does not start like
    // a number makes std::stoi throw.
    for (size_t i = 0; i + 1 < packed.size(); i += 2) bytes.push_back(std::stoi(packed.substr(i, 2), nullptr, 16));
    return bytes;
}

// Each id repeats its byte and then has its first byte set to 0x40, so even the argument 0 gives
// an id that is not all zeros. Equal arguments give equal ids: key(1, 2, 3) and key(1, 4, 3)
// differ only in the instance.
inline Oktra::ValueOpcodeKey key(uint8_t attachment, uint8_t instance, uint8_t concept_) {
    auto id = [](uint8_t byte) {
        Oktra::UUId::Bytes bytes;
        bytes.fill(byte);
        bytes[0] = 0x40;
        return Oktra::UUId::fromBytes(bytes);
    };
    return Oktra::ValueOpcodeKey(id(attachment), id(instance), id(concept_));
}

inline std::string text(const std::shared_ptr<Oktra::Path>& path) {
    return path->representation();
}

}  // namespace PathTest
