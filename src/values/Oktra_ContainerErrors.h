#pragma once
// Builders of the "ContainerErrors" domain: empty containers, indexes, keys, positions, null
// arguments and unwrapping. It carries the only negative codes of the runtime: -2 (an index or
// element that does not exist, an empty container) and -1 (a key that does not exist), which
// the Python layer turns into IndexError and KeyError. Each builder returns the Error for the
// caller to throw; the message ends with " [" + where + "].".

#include <cstdint>
#include <string>

#include "Oktra_Error.h"

namespace Oktra {

class Type;
class UUId;
class Value;

namespace ContainerErrors {

inline constexpr int64_t codeIndex = -2;
inline constexpr int64_t codeKey = -1;

// -2 "container is empty"
Error empty(const std::string& component, const std::string& where);
// -2 "Index " + index + " is out of range"
Error indexOutOfRange(const std::string& component, const std::string& where, uint64_t index);
// -2 "Index (" + column + ", " + row + ") is out of range"
Error indexOutOfRange(const std::string& component, const std::string& where, uint64_t column, uint64_t row);
inline Error indexOutOfRange2(const std::string& component, const std::string& where, uint64_t column, uint64_t row) {
    return indexOutOfRange(component, where, column, row);
}
// -1 "Key " + the key's representation + " not found"
Error keyNotFound(const std::string& component, const std::string& where, const Value& key);
// 0 "Unexpected null value"
Error unexpectedNullValue(const std::string& component, const std::string& where);
// 10 "Try to unwrap empty " + the type's representation
Error unwrapEmpty(const std::string& component, const std::string& where, const Type& type);
// 20 the value's representation + " not in container"
Error notInContainer(const std::string& component, const std::string& where, const Value& value);
// 30 "Position " + braced position + " not found"
Error positionNotFound(const std::string& component, const std::string& where, const UUId& position);
// 31 "Position " + braced position + " is ready defined" (the stored wording)
Error positionAlreadyDefined(const std::string& component, const std::string& where, const UUId& position);
// 32 "no element at position " + braced position
Error noElementAtPosition(const std::string& component, const std::string& where, const UUId& position);
// 40 "a value cannot contain itself": storing the value would make the container reach
// itself, and texts, hashes, comparisons and copies of it would never end
Error containsItself(const std::string& component, const std::string& where);
// 41 "cannot allocate " + count + " elements of " + the element type's representation: a
// numeric array whose byte size overflows or that the allocator refuses (sizes come from types,
// which may be read from untrusted input)
Error cannotAllocate(const std::string& component, const std::string& where, const Type& elementType, uint64_t count);
// 41 the same with the count as columns + " x " + rows, for a product that overflows
Error cannotAllocate(const std::string& component, const std::string& where, const Type& elementType, uint64_t columns,
                     uint64_t rows);
// 42 "the value nesting through any is too deep to follow": a walk of a value (text, hash,
// comparison, copy, ...) that found the value nested through any deeper than the stack it has
// left can follow (values can nest through any without bound)
Error nestingTooDeep(const std::string& component, const std::string& where);

}  // namespace ContainerErrors
}  // namespace Oktra
