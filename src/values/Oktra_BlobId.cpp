#include "Oktra_BlobId.h"

#include <cstring>

#include "Oktra_BlobIdErrors.h"
#include "Oktra_Constants.h"
#include "Oktra_HashFunctions.h"
#include "Oktra_HexDigits.h"
#include "Oktra_Text.h"

namespace Oktra {

namespace {

constexpr size_t textSize = 2 * BlobId::size;

}  // namespace

BlobId& BlobId::operator=(const BlobId& other) {
    digest_ = other.digest_;
    copyHashCache(other);
    return *this;
}

void BlobId::copyHashCache(const BlobId& other) {
    const bool known = other.hashKnown_.load(std::memory_order_acquire);
    hash_.store(known ? other.hash_.load(std::memory_order_relaxed) : 0, std::memory_order_relaxed);
    hashKnown_.store(known, std::memory_order_release);
}

const BlobId& BlobId::invalid() {
    static const BlobId id;
    return id;
}

BlobId BlobId::parse(std::string_view text) {
    if (text.size() != textSize) throw BlobIdErrors::badSize(Components::BlobId, textSize, text.size(), text);
    Bytes digest;
    const size_t bad = decodeHexBytes(text, digest.data(), digest.size());
    if (bad != hexDecodeComplete) throw BlobIdErrors::notHexDigit(Components::BlobId, text[bad], bad);
    return BlobId(digest);
}

std::optional<BlobId> BlobId::tryParse(std::string_view text) noexcept {
    if (text.size() != textSize) return std::nullopt;
    Bytes digest;
    if (decodeHexBytes(text, digest.data(), digest.size()) != hexDecodeComplete) return std::nullopt;
    return BlobId(digest);
}

int BlobId::compare(const BlobId& other) const {
    const int order = std::memcmp(digest_.data(), other.digest_.data(), size);
    return order < 0 ? 0 : order == 0 ? 1 : 2;
}

uint64_t BlobId::hash() const {
    if (hashKnown_.load(std::memory_order_acquire)) return hash_.load(std::memory_order_relaxed);
    // Threads that race here compute the same value; whichever store lands is right.
    const uint64_t h = hashFoldBytes(digest_.data(), size);
    hash_.store(h, std::memory_order_relaxed);
    hashKnown_.store(true, std::memory_order_release);
    return h;
}

std::string BlobId::representation() const { return hexText(digest_.data(), size); }

}  // namespace Oktra
