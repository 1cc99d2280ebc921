#pragma once
// The name of a commit: the 20-byte SHA-1 digest of its encoded parent, timestamp, label,
// type, target and data. Written as 40 lower-case hex digits; ordered by its bytes taken
// unsigned; all zeros is the invalid id (the parent of a first commit, the target of a
// mutations commit). Equality, order and text look at the bytes only.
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

#include "Oktra_Blob.h"

namespace Oktra {

class CommitId {
public:
    static constexpr size_t size = 20;
    using Bytes = std::array<uint8_t, size>;

    CommitId() = default;  // the invalid id
    explicit CommitId(const Bytes& digest) : digest_(digest) {}
    CommitId(const CommitId& other) : digest_(other.digest_) { copyHashCache(other); }
    CommitId& operator=(const CommitId& other);

    // The SHA-1 of the bytes: the id of a commit from its encoded form.
    static CommitId fromData(const void* data, uint64_t count);
    static CommitId fromData(const Blob& data) { return fromData(data.data(), data.size()); }
    static const CommitId& invalid();
    // The inverse of encoded, hex digits of either case. Throws CommitIdErrors 0 for another
    // length than 40 and 1 for the first character that is no hex digit.
    static CommitId parse(std::string_view text);
    // parse, with no value instead of any failure.
    static std::optional<CommitId> tryParse(std::string_view text) noexcept;

    const Bytes& bytes() const { return digest_; }
    bool isValid() const { return digest_ != Bytes{}; }
    // 0 less, 1 equal, 2 greater.
    int compare(const CommitId& other) const;
    // From 0, h ^= (h << 6) + byte + (h >> 2) + 0x9e3779b97f4a7c15 over the 20 bytes; the
    // same as a BlobId of the same bytes.
    uint64_t hash() const;
    // The text form.
    std::string encoded() const;
    // The same 40 digits in place, for a caller that keeps no string.
    using Text = std::array<char, 2 * size>;
    Text text() const;

    bool operator==(const CommitId& other) const { return digest_ == other.digest_; }
    bool operator!=(const CommitId& other) const { return digest_ != other.digest_; }
    bool operator<(const CommitId& other) const { return digest_ < other.digest_; }

private:
    void copyHashCache(const CommitId& other);

    // The flag fills the digest's last word: an id takes 32 bytes, not 40.
    Bytes digest_{};
    mutable std::atomic<bool> hashKnown_{false};
    mutable std::atomic<uint64_t> hash_{0};
};

struct CommitIdHash {
    size_t operator()(const CommitId& id) const { return static_cast<size_t>(id.hash()); }
};

}  // namespace Oktra
