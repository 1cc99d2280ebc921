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

// StreamErrors 2 at `where` when `count` elements of at least `minimumSize` bytes each (one at
// least) cannot fit in what remains (overflow-checked). Over a stream that does not know what
// remains, nothing is checked: every element consumes a byte, so they end with the stream.
void checkCount(const StreamReading& reading, uint64_t count, uint64_t minimumSize, const std::string& component,
                const std::string& where);

// Values that take no byte (void, tuples, structures, vecs and mats of no number) are bounded
// over a whole decode, not per count: nothing else bounds the work a count of such elements asks
// for, and an element may be a tuple of thousands of voids. A decode may make
// `emptyValueAllowance` of them, plus the types it is given or reads spell out (each node once),
// plus `emptyValuesPerField` for every value that reads a field, so its work stays proportional
// to its input. A mat of no rows reads nothing but pays for each of its columns as one: every
// form of it (its texts, its Python tuple, its page) makes a piece per column.
inline constexpr uint64_t emptyValueAllowance = uint64_t(1) << 16;
inline constexpr uint64_t emptyValuesPerField = 8;
// What one type adds at most: a type of shared members can spell out a tree far larger than
// anything it could be decoded into.
inline constexpr uint64_t emptyValuesPerType = uint64_t(1) << 24;

// The allowance of one decode and what it has used. Reads that make up one decode (the field
// defaults of a definitions stream) share one, so that the allowance is not granted anew to
// each of them.
struct EmptyValueBudget {
    uint64_t allowance = emptyValueAllowance;
    uint64_t used = 0;
    // Whether the types read or given add their nodes to the allowance. Not when the named
    // types come from the input itself: structures of shared fields spell out trees exponential
    // in the bytes that define them.
    bool typesPay = true;
};

}  // namespace StreamBounds
}  // namespace Oktra
