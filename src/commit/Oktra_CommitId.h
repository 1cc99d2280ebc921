#pragma once
// The name of a commit: the 20-byte SHA-1 digest of its encoded parent, timestamp, label,
// type, target and data (the shared digest id: text, order, hash and parse), written by
// `encoded`. All zeros is the invalid id: the parent of a first commit, the target of a
// mutations commit.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "Oktra_Blob.h"
#include "Oktra_DigestId.h"

namespace Oktra {

class CommitId : public DigestId {
public:
    CommitId() = default;  // the invalid id
    explicit CommitId(const Bytes& digest) : DigestId(digest) {}

    // The SHA-1 of the bytes: the id of a commit from its encoded form.
    static CommitId fromData(const void* data, uint64_t count) { return CommitId(sha1(data, count)); }
    static CommitId fromData(const Blob& data) { return fromData(data.data(), data.size()); }
    static const CommitId& invalid();
    // The inverse of encoded, hex digits of either case. Throws CommitIdErrors 0 for another
    // length than 40 and 1 for the first character that is no hex digit.
    static CommitId parse(std::string_view text);
    // parse, with no value instead of any failure.
    static std::optional<CommitId> tryParse(std::string_view text) noexcept { return tryParseAs<CommitId>(text); }

    // 0 less, 1 equal, 2 greater.
    int compare(const CommitId& other) const { return compareBytes(other); }
    // The text form.
    std::string encoded() const { return hexText(); }

    bool operator==(const CommitId& other) const { return sameBytes(other); }
    bool operator!=(const CommitId& other) const { return !sameBytes(other); }
    bool operator<(const CommitId& other) const { return bytes() < other.bytes(); }
};

using CommitIdSet = std::set<CommitId>;

struct CommitIdHash {
    size_t operator()(const CommitId& id) const { return static_cast<size_t>(id.hash()); }
};

}  // namespace Oktra
