/*
 * Holds a claimed element count against the bytes left, which only a decoder over a blob can
 * report.
 */
#include "Oktra_StreamBounds.h"

#include <algorithm>

#include "Oktra_StreamDecoding.h"
#include "Oktra_StreamErrors.h"

namespace Oktra::StreamBounds {

std::optional<uint64_t> remaining(const StreamReading& reading) {
    const auto* decoding = dynamic_cast<const StreamDecoding*>(&reading);
    if (decoding == nullptr) return std::nullopt;
    const uint64_t size = decoding->blob().size();
    const uint64_t offset = decoding->offset();
    // An offset past the end means nothing is left; the bare subtraction would wrap to a huge
    // number.
    return offset < size ? size - offset : 0;
}

void checkCount(const StreamReading& reading, uint64_t count, uint64_t minimumSize, const std::string& component,
                const std::string& where) {
    const std::optional<uint64_t> left = remaining(reading);
    // Dividing avoids overflow in count * minimumSize: with 10 bytes left and a size of 4, a count
    // of 2 passes and 3 throws.
    if (left && count > *left / std::max<uint64_t>(minimumSize, 1)) throw StreamErrors::prematureEnd(component, where);
}

}  // namespace Oktra::StreamBounds
