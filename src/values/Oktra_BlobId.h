#pragma once
// The name of a blob by its content: a 20-byte SHA-1 digest, in the order SHA-1 emits it.
// Written as 40 lower-case hex digits; ordered by its bytes taken unsigned; all zeros is the
// invalid id. Equality, order and text look at the bytes only.
//
// The hash is computed on first use and cached in the id; copies carry the cache. The cache is
// atomic, so ids shared between threads (the process-wide invalid one among them) may be
// hashed concurrently.

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Oktra {

class BlobId {
public:
    static constexpr size_t size = 20;
    using Bytes = std::array<uint8_t, size>;

    BlobId() = default;  // the invalid id
    explicit BlobId(const Bytes& digest) : digest_(digest) {}
    BlobId(const BlobId& other) : digest_(other.digest_) { copyHashCache(other); }
    BlobId& operator=(const BlobId& other);

    static const BlobId& invalid();
    // The inverse of representation, hex digits of either case. Throws BlobIdErrors 0 for
    // another length than 40 and 1 for the first character that is no hex digit.
    static BlobId parse(std::string_view text);
    // parse, with no value instead of any failure.
    static std::optional<BlobId> tryParse(std::string_view text) noexcept;

    const Bytes& bytes() const { return digest_; }
    bool isValid() const { return digest_ != Bytes{}; }
    // 0 less, 1 equal, 2 greater.
    int compare(const BlobId& other) const;
    // From 0, h ^= (h << 6) + byte + (h >> 2) + 0x9e3779b97f4a7c15 over the 20 bytes.
    uint64_t hash() const;
    std::string representation() const;

    bool operator==(const BlobId& other) const { return digest_ == other.digest_; }
    bool operator!=(const BlobId& other) const { return digest_ != other.digest_; }
    bool operator<(const BlobId& other) const { return digest_ < other.digest_; }

private:
    void copyHashCache(const BlobId& other);

    Bytes digest_{};
    mutable std::atomic<uint64_t> hash_{0};
    mutable std::atomic<bool> hashKnown_{false};
};

struct BlobIdHash {
    size_t operator()(const BlobId& id) const { return static_cast<size_t>(id.hash()); }
};

}  // namespace Oktra
