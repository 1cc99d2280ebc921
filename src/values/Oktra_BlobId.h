#pragma once
// The name of a blob by its content: the 20-byte SHA-1 digest of its layout and bytes (the
// shared digest id: text, order, hash and parse), written by `representation`.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "Oktra_Blob.h"
#include "Oktra_DigestId.h"

namespace Oktra {

class BlobLayout;
class SHA1Core;

class BlobId : public DigestId {
public:
    BlobId() = default;  // the invalid id
    explicit BlobId(const Bytes& digest) : DigestId(digest) {}
    // The id of a blob: SHA-1 over the layout's data type (sign-extended to 64 bits) and
    // component count (as 64 bits), each 8 bytes little-endian, then the bytes themselves.
    BlobId(const BlobLayout& layout, const Blob& blob) : BlobId(fromData(layout, blob.data(), blob.size())) {}

    static const BlobId& invalid();
    // The same as BlobId(layout, blob) over `size` bytes at `data`.
    static BlobId fromData(const BlobLayout& layout, const void* data, uint64_t size);
    // Feeds the layout's 16 header bytes, which every blob id digest starts with; a streamed
    // upload feeds them, then its bytes piece by piece, and takes the digest at the end.
    static void digestLayout(SHA1Core& sha1, const BlobLayout& layout);
    // The inverse of representation, hex digits of either case. Throws BlobIdErrors 0 for
    // another length than 40 and 1 for the first character that is no hex digit.
    static BlobId parse(std::string_view text);
    // parse, with no value instead of any failure.
    static std::optional<BlobId> tryParse(std::string_view text) noexcept { return tryParseAs<BlobId>(text); }

    // 0 less, 1 equal, 2 greater.
    int compare(const BlobId& other) const { return compareBytes(other); }
    std::string representation() const { return hexText(); }

    bool operator==(const BlobId& other) const { return sameBytes(other); }
    bool operator!=(const BlobId& other) const { return !sameBytes(other); }
    bool operator<(const BlobId& other) const { return bytes() < other.bytes(); }
};

struct BlobIdHash {
    size_t operator()(const BlobId& id) const { return static_cast<size_t>(id.hash()); }
};

}  // namespace Oktra
