#pragma once
// What a blob id and a commit id share: a 20-byte SHA-1 digest, in the order SHA-1 emits it.
// Written as 40 lower-case hex digits; ordered by its bytes taken unsigned; all zeros is the
// invalid id. Equality, order and text look at the bytes only. The two id classes derive from
// it so that each keeps its own type (a blob id never compares with a commit id) and its own
// names for the text form and the parse errors.
//
// The hash is computed on first use and cached in the id; copies carry the cache. The cache is
// atomic, so ids shared between threads (the process-wide invalid ones among them) may be
// hashed concurrently.

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

namespace Oktra {

class DigestId {
public:
    static constexpr size_t size = 20;
    using Bytes = std::array<uint8_t, size>;
    // The 40 digits in place, for a caller that keeps no string.
    using Text = std::array<char, 2 * size>;

    const Bytes& bytes() const { return digest_; }
    // Inline, in words: asked of a merge's links and owners at every entry of a walk, where the
    // comparison of arrays called memcmp.
    bool isValid() const {
        uint64_t words[2];
        uint32_t last;
        std::memcpy(words, digest_.data(), 16);
        std::memcpy(&last, digest_.data() + 16, 4);
        return (words[0] | words[1] | last) != 0;
    }
    // From 0, h ^= (h << 6) + byte + (h >> 2) + 0x9e3779b97f4a7c15 over the 20 bytes: the same
    // for a blob id and a commit id of the same bytes.
    uint64_t hash() const {
        // Inline: trees and tables of ids ask for it at every comparison.
        if (hashKnown_.load(std::memory_order_acquire)) return hash_.load(std::memory_order_relaxed);
        return computeHash();
    }
    Text text() const;

protected:
    DigestId() = default;
    explicit DigestId(const Bytes& digest) : digest_(digest) {}
    DigestId(const DigestId& other) : digest_(other.digest_) { copyHashCache(other); }
    DigestId& operator=(const DigestId& other);
    ~DigestId() = default;

    // The bytes of 40 hex digits of either case. Throws the domain's error 0 for another
    // length than 40 and 1 for the first character that is no hex digit.
    static Bytes parseBytes(std::string_view text, const std::string& component, const std::string& domain);
    static std::optional<Bytes> tryParseBytes(std::string_view text) noexcept;
    // tryParseBytes, as the id class that asks.
    template <class Id>
    static std::optional<Id> tryParseAs(std::string_view text) noexcept {
        const std::optional<Bytes> digest = tryParseBytes(text);
        return digest ? std::optional<Id>(Id(*digest)) : std::nullopt;
    }
    static Bytes sha1(const void* data, uint64_t size);

    // 0 less, 1 equal, 2 greater.
    int compareBytes(const DigestId& other) const;
    // Inline, in three words: the tables and indexes of ids compare one at nearly every look-up,
    // where a call of memcmp cost more than the comparison.
    bool sameBytes(const DigestId& other) const {
        uint64_t a[2];
        uint64_t b[2];
        uint32_t aLast;
        uint32_t bLast;
        std::memcpy(a, digest_.data(), 16);
        std::memcpy(b, other.digest_.data(), 16);
        std::memcpy(&aLast, digest_.data() + 16, 4);
        std::memcpy(&bLast, other.digest_.data() + 16, 4);
        return ((a[0] ^ b[0]) | (a[1] ^ b[1]) | (aLast ^ bLast)) == 0;
    }
    std::string hexText() const;

private:
    void copyHashCache(const DigestId& other);
    uint64_t computeHash() const;

    // The flag fills the digest's last word: an id takes 32 bytes, not 40.
    Bytes digest_{};
    mutable std::atomic<bool> hashKnown_{false};
    mutable std::atomic<uint64_t> hash_{0};
};

}  // namespace Oktra
