/*
 * Converts a fixed-size digest between bytes and hex text, orders it, and caches a hash of it.
 * Text enters by a parser that throws or by one that returns nothing, both with the same checks.
 * The cached hash and its flag are atomics that go together: the hash is written first, then the
 * flag.
 */
#include "Oktra_DigestId.h"

#include <cstring>

#include "Oktra_DigestIdErrors.h"
#include "Oktra_HashFunctions.h"
#include "Oktra_HashSHA1.h"
#include "Oktra_HexDigits.h"
#include "Oktra_Text.h"

namespace Oktra {

namespace {

// Two hex digits a byte, so 20 bytes would take 40 characters.
constexpr size_t textSize = 2 * DigestId::size;

}  // namespace

// The bytes are copied without synchronization, so no other thread may use the target meanwhile.
DigestId& DigestId::operator=(const DigestId& other) {
    digest_ = other.digest_;
    copyHashCache(other);
    return *this;
}

void DigestId::copyHashCache(const DigestId& other) {
    // Acquire pairs with the release in computeHash: once the flag reads true, the hash read next
    // is the finished one. An unknown hash is copied as 0 and stays marked unknown.
    const bool known = other.hashKnown_.load(std::memory_order_acquire);
    hash_.store(known ? other.hash_.load(std::memory_order_relaxed) : 0, std::memory_order_relaxed);
    hashKnown_.store(known, std::memory_order_release);
}

DigestId::Bytes DigestId::parseBytes(std::string_view text, const std::string& component, const std::string& domain) {
    if (text.size() != textSize) throw DigestIdErrors::badSize(component, domain, textSize, text.size(), text);
    Bytes digest;
    // Gives the index of the first offending character, which the error reports, or
    // hexDecodeComplete.
    const size_t bad = decodeHexBytes(text, digest.data(), digest.size());
    if (bad != hexDecodeComplete) throw DigestIdErrors::notHexDigit(component, domain, text[bad], bad);
    return digest;
}

std::optional<DigestId::Bytes> DigestId::tryParseBytes(std::string_view text) noexcept {
    if (text.size() != textSize) return std::nullopt;
    Bytes digest;
    if (decodeHexBytes(text, digest.data(), digest.size()) != hexDecodeComplete) return std::nullopt;
    return digest;
}

DigestId::Bytes DigestId::sha1(const void* data, uint64_t size) {
    SHA1Core core;
    // Empty input skips the update, so data is not touched and the result is the digest of the
    // empty message.
    if (size != 0) core.update(data, size);
    return core.digest();
}

int DigestId::compareBytes(const DigestId& other) const {
    const int order = std::memcmp(digest_.data(), other.digest_.data(), size);
    // Maps memcmp's sign to 0 for less, 1 for equal and 2 for greater; bytes compare as unsigned,
    // so 0x7f comes before 0x80.
    return order < 0 ? 0 : order == 0 ? 1 : 2;
}

uint64_t DigestId::computeHash() const {
    // Threads that race here compute the same value; whichever store lands is right.
    const uint64_t h = hashFoldBytes(digest_.data(), size);
    hash_.store(h, std::memory_order_relaxed);
    // Stored after the hash, so that a thread seeing true also sees the value.
    hashKnown_.store(true, std::memory_order_release);
    return h;
}

std::string DigestId::hexText() const {
    // Qualified because the member of the same name hides the free function.
    return Oktra::hexText(digest_.data(), size);
}

DigestId::Text DigestId::text() const {
    Text digits;
    encodeHexBytes(digest_.data(), size, digits.data());
    return digits;
}

}  // namespace Oktra
