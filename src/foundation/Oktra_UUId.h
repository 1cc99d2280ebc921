#pragma once
// 16-byte identifier in the GUID memory layout: a little-endian 32-bit field, two little-endian
// 16-bit fields, then 8 bytes in order. The byte form (what streams write and hashers digest)
// is the RFC 4122 order; the text form is its 36 lower-case hex digits with hyphens.

#include <array>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "Oktra_Endian.h"

namespace Oktra {

class UUId {
public:
    using Bytes = std::array<uint8_t, 16>;

    UUId() = default;  // nil
    // Throws UUIdErrors 1 for anything but the 36-character text form (either case of hex).
    explicit UUId(std::string_view text);

    static std::optional<UUId> tryParse(std::string_view text);
    // A random RFC 4122 version-4 id.
    static UUId create();
    static const UUId& invalid();
    static UUId fromBytes(const Bytes& bytes);
    static UUId fromMemory(const Bytes& memory);

    bool isValid() const;
    // 0 less, 1 equal, 2 greater; the order of the byte forms. Inline: searches compare at every
    // level of a tree.
    int compare(const UUId& other) const {
        const OrderKey a = orderKey(memory_);
        const OrderKey b = orderKey(other.memory_);
        if (a.high != b.high) return a.high < b.high ? 0 : 2;
        if (a.low != b.low) return a.low < b.low ? 0 : 2;
        return 1;
    }
    uint64_t hash() const;
    std::string representation() const;
    // The text form into `out`, without allocating.
    void writeText(char (&out)[36]) const;
    std::string bracedRepresentation() const;
    Bytes bytes() const;
    const Bytes& memory() const { return memory_; }

    // In two words, inline: the tables keyed by documents compare three ids at each look-up.
    bool operator==(const UUId& other) const {
        uint64_t a[2];
        uint64_t b[2];
        std::memcpy(a, memory_.data(), 16);
        std::memcpy(b, other.memory_.data(), 16);
        return ((a[0] ^ b[0]) | (a[1] ^ b[1])) == 0;
    }
    bool operator!=(const UUId& other) const { return !(*this == other); }
    bool operator<(const UUId& other) const { return compare(other) == 0; }

private:
    // The first three fields in numeric order, then the last eight bytes: the byte form as two
    // numbers.
    struct OrderKey {
        uint64_t high;
        uint64_t low;
    };
    static OrderKey orderKey(const Bytes& memory) {
        const uint64_t first = Endian::loadLittle<uint32_t>(memory.data());
        const uint64_t second = Endian::loadLittle<uint16_t>(memory.data() + 4);
        const uint64_t third = Endian::loadLittle<uint16_t>(memory.data() + 6);
        return {first << 32 | second << 16 | third, Endian::loadBig<uint64_t>(memory.data() + 8)};
    }

    Bytes memory_{};
};

struct UUIdHash {
    size_t operator()(const UUId& id) const { return static_cast<size_t>(id.hash()); }
};

}  // namespace Oktra
