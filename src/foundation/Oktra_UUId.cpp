#include "Oktra_UUId.h"

#include <sys/random.h>
#include <cerrno>

#include "Oktra_Constants.h"
#include "Oktra_Endian.h"
#include "Oktra_HashFunctions.h"
#include "Oktra_HexDigits.h"
#include "Oktra_UUIdErrors.h"

namespace Oktra {

namespace {

// Text form: 8-4-4-4-12 hex digits; hyphens at these positions.
constexpr size_t textSize = 36;
constexpr size_t hyphenPositions[] = {8, 13, 18, 23};

// Memory layout and byte form differ by the byte order of the first three fields; the
// conversion is its own inverse.
UUId::Bytes swapFieldOrder(const UUId::Bytes& in) {
    return UUId::Bytes{in[3], in[2], in[1],  in[0],  in[5],  in[4],  in[7],  in[6],
                       in[8], in[9], in[10], in[11], in[12], in[13], in[14], in[15]};
}

// The byte form of the text, or nothing when the text is not exactly the text form.
std::optional<UUId::Bytes> parseBytes(std::string_view text) {
    if (text.size() != textSize) return std::nullopt;
    for (const size_t position : hyphenPositions)
        if (text[position] != '-') return std::nullopt;
    UUId::Bytes bytes;
    size_t out = 0;
    for (size_t i = 0; i < textSize;) {
        if (text[i] == '-') {
            ++i;
            continue;
        }
        const int high = hexDigitValue(static_cast<unsigned char>(text[i]));
        const int low = hexDigitValue(static_cast<unsigned char>(text[i + 1]));
        if (high < 0 || low < 0) return std::nullopt;
        bytes[out++] = static_cast<uint8_t>(high << 4 | low);
        i += 2;
    }
    return bytes;
}

}  // namespace

UUId::UUId(std::string_view text) {
    const std::optional<Bytes> bytes = parseBytes(text);
    if (!bytes) throw UUIdErrors::malformed(Components::UUId, text);
    memory_ = swapFieldOrder(*bytes);
}

std::optional<UUId> UUId::tryParse(std::string_view text) {
    const std::optional<Bytes> bytes = parseBytes(text);
    if (!bytes) return std::nullopt;
    return fromBytes(*bytes);
}

UUId UUId::create() {
    Bytes bytes{};
    size_t filled = 0;
    while (filled < bytes.size()) {
        const ssize_t got = getrandom(bytes.data() + filled, bytes.size() - filled, 0);
        if (got < 0) {
            if (errno == EINTR) continue;
            throw UUIdErrors::creationFailed(Components::UUId);
        }
        filled += static_cast<size_t>(got);
    }
    // RFC 4122: version 4 in the high nibble of the third field, variant 10 in the top bits of byte 8.
    bytes[6] = static_cast<uint8_t>((bytes[6] & 0x0f) | 0x40);
    bytes[8] = static_cast<uint8_t>((bytes[8] & 0x3f) | 0x80);
    return fromBytes(bytes);
}

const UUId& UUId::invalid() {
    static const UUId nil;
    return nil;
}

UUId UUId::fromBytes(const Bytes& bytes) {
    return fromMemory(swapFieldOrder(bytes));
}

UUId UUId::fromMemory(const Bytes& memory) {
    UUId id;
    id.memory_ = memory;
    return id;
}

bool UUId::isValid() const {
    return *this != invalid();
}

uint64_t UUId::hash() const {
    return fnv1a64(memory_.data(), 8) ^ fnv1a64(memory_.data() + 8, 8);
}

void UUId::writeText(char (&out)[36]) const {
    static const char digits[] = "0123456789abcdef";
    const Bytes form = bytes();
    size_t at = 0;
    for (size_t i = 0; i < form.size(); ++i) {
        if (at == 8 || at == 13 || at == 18 || at == 23) out[at++] = '-';
        out[at++] = digits[form[i] >> 4];
        out[at++] = digits[form[i] & 15];
    }
}

std::string UUId::representation() const {
    char text[textSize];
    writeText(text);
    return std::string(text, textSize);
}

std::string UUId::bracedRepresentation() const {
    return "{" + representation() + "}";
}

UUId::Bytes UUId::bytes() const {
    return swapFieldOrder(memory_);
}

}  // namespace Oktra
