#pragma once
// Bounds for readers of untrusted forms: a count read from a stream is held against the bytes
// that remain before anything is sized from it, so a forged count fails as the stream's
// premature end instead of an allocation of that size.

#include <cstdint>
#include <optional>
#include <string>

namespace Oktra {

class StreamReading;

namespace StreamBounds {

// The bytes left to read when the stream knows them (a decoder over a blob), else nothing.
std::optional<uint64_t> remaining(const StreamReading& reading);

// StreamErrors 2 at `where` when `count` elements of at least `minimumSize` bytes each cannot
// fit in what remains (overflow-checked). Over a stream that does not know what remains, only
// elements whose form may be empty are limited (by `emptyElementLimit`): the others end with
// the stream anyway, since every one of them consumes a byte.
void checkCount(const StreamReading& reading, uint64_t count, uint64_t minimumSize, const std::string& component,
                const std::string& where);

// Counts of elements whose form may take no byte at all (void, empty tuples) are held to this
// many beyond the bytes that remain: nothing else bounds the work such a count asks for.
inline constexpr uint64_t emptyElementLimit = uint64_t(1) << 20;

}  // namespace StreamBounds
}  // namespace Oktra
