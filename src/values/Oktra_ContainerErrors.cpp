/*
 * Composes the messages for failed lookups, null arguments, empty unwraps and refused allocations
 * of containers. Each builder words its own body and passes it to make(), which adds the location
 * and the domain. Values, keys, types and positions are turned into text at once, so the Error is
 * given strings rather than references to them.
 */
#include "Oktra_ContainerErrors.h"

#include "Oktra_Constants.h"
#include "Oktra_Type.h"
#include "Oktra_UUId.h"
#include "Oktra_Value.h"

namespace Oktra::ContainerErrors {

namespace {

// The body comes without a final period, because the location follows it: "container is empty"
// becomes "container is empty [where].".
Error make(const std::string& component, const std::string& where, int64_t code, const std::string& body) {
    return Error(component, Domains::ContainerErrors, code, body + " [" + where + "].");
}

}  // namespace

// Shares its code with indexOutOfRange, so a handler that goes by code treats an empty container
// as a missing element.
Error empty(const std::string& component, const std::string& where) {
    return make(component, where, codeIndex, "container is empty");
}

Error indexOutOfRange(const std::string& component, const std::string& where, uint64_t index) {
    return make(component, where, codeIndex, "Index " + std::to_string(index) + " is out of range");
}

// The column comes first, in the arguments as in the text. Swapping them would still compile, both
// being uint64_t.
Error indexOutOfRange(const std::string& component, const std::string& where, uint64_t column, uint64_t row) {
    return make(component, where, codeIndex,
                "Index (" + std::to_string(column) + ", " + std::to_string(row) + ") is out of range");
}

Error keyNotFound(const std::string& component, const std::string& where, const Value& key) {
    return make(component, where, codeKey, "Key " + key.representation() + " not found");
}

Error unexpectedNullValue(const std::string& component, const std::string& where) {
    return make(component, where, 0, "Unexpected null value");
}

// Takes the type because an empty holder has no value to show.
Error unwrapEmpty(const std::string& component, const std::string& where, const Type& type) {
    return make(component, where, 10, "Try to unwrap empty " + type.representation());
}

Error notInContainer(const std::string& component, const std::string& where, const Value& value) {
    return make(component, where, 20, value.representation() + " not in container");
}

Error positionNotFound(const std::string& component, const std::string& where, const UUId& position) {
    return make(component, where, 30, "Position " + position.bracedRepresentation() + " not found");
}

Error positionAlreadyDefined(const std::string& component, const std::string& where, const UUId& position) {
    return make(component, where, 31, "Position " + position.bracedRepresentation() + " is ready defined");
}

Error noElementAtPosition(const std::string& component, const std::string& where, const UUId& position) {
    return make(component, where, 32, "no element at position " + position.bracedRepresentation());
}

Error containsItself(const std::string& component, const std::string& where) {
    return make(component, where, 40, "a value cannot contain itself");
}

// `count` is in elements, not bytes. BlobView::make passes it when the byte size does not fit, so
// the byte size could not be printed.
Error cannotAllocate(const std::string& component, const std::string& where, const Type& elementType, uint64_t count) {
    return make(component, where, 41,
                "cannot allocate " + std::to_string(count) + " elements of " + elementType.representation());
}

// The factors stay apart because their product may not fit: 2^32 x 2^32 would wrap to 0 in
// uint64_t.
Error cannotAllocate(const std::string& component, const std::string& where, const Type& elementType, uint64_t columns,
                     uint64_t rows) {
    return make(component, where, 41,
                "cannot allocate " + std::to_string(columns) + " x " + std::to_string(rows) + " elements of " +
                    elementType.representation());
}

// No value is passed or printed, since making its text would be another walk of the same depth.
Error nestingTooDeep(const std::string& component, const std::string& where) {
    return make(component, where, 42, "the value nesting through any is too deep to follow");
}

}  // namespace Oktra::ContainerErrors
