#include "Oktra_CommitId.h"

#include <cstring>

#include "Oktra_CommitIdErrors.h"
#include "Oktra_Constants.h"
#include "Oktra_HashFunctions.h"
#include "Oktra_HashSHA1.h"
#include "Oktra_HexDigits.h"
#include "Oktra_Text.h"

namespace Oktra {

namespace {

constexpr size_t textSize = 2 * CommitId::size;

}  // namespace

CommitId& CommitId::operator=(const CommitId& other) {
    digest_ = other.digest_;
    copyHashCache(other);
    return *this;
}

void CommitId::copyHashCache(const CommitId& other) {
    const bool known = other.hashKnown_.load(std::memory_order_acquire);
    hash_.store(known ? other.hash_.load(std::memory_order_relaxed) : 0, std::memory_order_relaxed);
    hashKnown_.store(known, std::memory_order_release);
}

CommitId CommitId::fromData(const void* data, uint64_t count) {
    SHA1Core sha1;
    sha1.update(data, count);
    return CommitId(sha1.digest());
}

const CommitId& CommitId::invalid() {
    static const CommitId id;
    return id;
}

CommitId CommitId::parse(std::string_view text) {
    if (text.size() != textSize) throw CommitIdErrors::badSize(Components::CommitId, textSize, text.size(), text);
    Bytes digest;
    const size_t bad = decodeHexBytes(text, digest.data(), digest.size());
    if (bad != hexDecodeComplete) throw CommitIdErrors::notHexDigit(Components::CommitId, text[bad], bad);
    return CommitId(digest);
}

std::optional<CommitId> CommitId::tryParse(std::string_view text) noexcept {
    if (text.size() != textSize) return std::nullopt;
    Bytes digest;
    if (decodeHexBytes(text, digest.data(), digest.size()) != hexDecodeComplete) return std::nullopt;
    return CommitId(digest);
}

int CommitId::compare(const CommitId& other) const {
    const int order = std::memcmp(digest_.data(), other.digest_.data(), size);
    return order < 0 ? 0 : order == 0 ? 1 : 2;
}

uint64_t CommitId::hash() const {
    if (hashKnown_.load(std::memory_order_acquire)) return hash_.load(std::memory_order_relaxed);
    // Threads that race here compute the same value; whichever store lands is right.
    const uint64_t h = hashFoldBytes(digest_.data(), size);
    hash_.store(h, std::memory_order_relaxed);
    hashKnown_.store(true, std::memory_order_release);
    return h;
}

std::string CommitId::encoded() const { return hexText(digest_.data(), size); }

CommitId::Text CommitId::text() const {
    Text digits;
    encodeHexBytes(digest_.data(), size, digits.data());
    return digits;
}

}  // namespace Oktra
