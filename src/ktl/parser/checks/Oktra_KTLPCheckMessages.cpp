/*
 * Builds report texts by string concatenation alone: nothing here reads the model or the report,
 * so a caller works out names and places first. The append functions extend the caller's string in
 * place and hand back the same reference, so a subject can be written first and finished with a
 * shared predicate. The functions of CheckMessages return whole texts. Those that take a
 * `location` put it last and add no period, since the location text brings its own; the others
 * write their final period themselves.
 */
#include "Oktra_KTLPCheckMessages.h"

#include "Oktra_Text.h"
#include "Oktra_Type.h"

namespace Oktra::KTLP {

// The candidates keep the order of the vector: "The type X" with {"A::X", "B::X"} becomes "The
// type X is ambigous, candidates are A::X, B::X."
std::string& appendAmbiguous(std::string& message, const std::vector<std::string>& candidates) {
    return message.append(" is ambigous, candidates are ").append(join(candidates, ", ")).append(".");
}

// Like the other fragments, this one starts with a space, so the message must end without one. The
// article is fixed here, so `what` comes without it.
std::string& appendNotA(std::string& message, const std::string& what) {
    return message.append(" is not a ").append(what).append(".");
}

std::string& appendRecursiveWith(std::string& message, const std::string& name) {
    return message.append(" is recursive with ").append(name).append(".");
}

std::string& appendUnknown(std::string& message) {
    return message.append(" is unknown.");
}

std::string& appendMustBeConceptLike(std::string& message) {
    return message.append(" must be a concept, a club or any_concept.");
}

std::string& appendMustBeNumeric(std::string& message) {
    return message.append(" must be a numeric type.");
}

std::string& appendMustRedefinedAsKey(std::string& message, const std::string& type) {
    // No final period: the text has never had one.
    return message.append(" must redefined as key<").append(type).append(">");
}

std::string& appendUsesReservedIdentifier(std::string& message) {
    return message.append(" uses a reserved identifier by oktra.");
}

// Returned by value as the start of a sentence. The append functions take a non-const reference
// and cannot bind to this temporary, so the result has to be stored in a variable before a
// fragment is added.
std::string typePrefix(const std::string& type) {
    return "The type " + type;
}

// With "K", "Shape" and "map<K, V>" this gives "The type K=Shape in map<K, V>", still without an
// ending, so that a predicate can follow.
std::string typeInContext(const std::string& placeholder, const std::string& written, const std::string& context) {
    return "The type " + placeholder + "=" + written + " in " + context;
}

namespace CheckMessages {

std::string typeReferenceAsIdentifier(const std::string& name, const std::string& location) {
    return "a type reference " + name + " is used as an identifier" + location;
}

std::string reservedDefinitionName(const std::string& name) {
    return name + " is an identifier reserved by oktra.";
}

// The repeated part, the uuid, comes second and the two differing names surround it. All four
// parameters are strings, so swapped arguments compile and show up only in the text.
std::string nameSpaceNameDiffers(const std::string& name, const std::string& uuid, const std::string& firstName,
                                 const std::string& location) {
    return "The namespace name " + name + " for uuid " + uuid + " is different from the previous definition " +
           firstName + location;
}

// The mirror image of nameSpaceNameDiffers: the name is what both definitions share, so the uuid
// comes first in the parameters and `firstUuid` is the earlier one.
std::string nameSpaceUUIdDiffers(const std::string& uuid, const std::string& name, const std::string& firstUuid,
                                 const std::string& location) {
    return "The namespace uuid " + uuid + " for " + name + " is different from the previous definition " + firstUuid +
           location;
}

// The uuid is no parameter because the text concerns one value only, the nil uuid, which is
// spelled out in it.
std::string nameSpaceUUIdNil(const std::string& name) {
    return "The namespace uuid {00000000-0000-0000-0000-000000000000} for " + name +
           " is the uuid of the global namespace.";
}

std::string identifierUsed(const std::string& name, const std::string& firstKind, const std::string& firstName,
                           const std::string& location) {
    return "The identifier " + name + " is already used by " + firstKind + " " + firstName + location;
}

// The named string is needed because appendRecursiveWith takes an lvalue. It returns a reference
// to this local, but the return type is a value, so the text is copied out before the local ends.
std::string nameSpaceRecursive(const std::string& name, const std::string& partner) {
    std::string message = "The namespace " + name;
    return appendRecursiveWith(message, partner);
}

std::string conceptRecursive(const std::string& name, const std::string& partner) {
    std::string message = "The concept " + name;
    return appendRecursiveWith(message, partner);
}

std::string structureRecursive(const std::string& name, const std::string& partner) {
    std::string message = "The struct " + name;
    return appendRecursiveWith(message, partner);
}

std::string variantDuplicated(const std::string& type, const std::string& top, const std::string& location) {
    return "The type " + type + " is duplicated in " + top + location;
}

// The number comes from maxVariantTypes, so the text follows the constant: at 256 it reads
// "variant element types are limited to 256."
std::string variantTooMany() {
    return "variant element types are limited to " + std::to_string(maxVariantTypes) + ".";
}

std::string nestedTooDeep(const std::string& type) {
    return "The type " + type + " is nested deeper than " + std::to_string(Type::maximumDepth) + " levels.";
}

std::string enumerationCaseAlreadyDefined(const std::string& name, const std::string& enumeration,
                                          const std::string& location) {
    return "The case " + name + " for enum " + enumeration + " is already defined" + location;
}

std::string enumerationTooManyCases(const std::string& enumeration) {
    return "too many case for an enum " + enumeration + " (cases are limited to " +
           std::to_string(maxEnumerationCases) + ").";
}

// Only `key` varies in the K part; D stays a bare placeholder: "the attachment<K, D> area where
// K=Shape is already defined", then the location.
std::string attachmentAlreadyDefined(const std::string& name, const std::string& key, const std::string& location) {
    return "the attachment<K, D> " + name + " where K=" + key + " is already defined" + location;
}

std::string functionAlreadyDefined(const std::string& name, const std::string& location) {
    return "The function " + name + " is already defined" + location;
}

// Shares its ending with parameterReserved, though the two checkers test against different sets of
// names.
std::string functionReserved(const std::string& name) {
    std::string message = "The function " + name;
    return appendUsesReservedIdentifier(message);
}

std::string parameterAlreadyDefined(const std::string& name, const std::string& location) {
    return "The function parameter " + name + " is already defined" + location;
}

std::string parameterReserved(const std::string& name) {
    std::string message = "The function parameter " + name;
    return appendUsesReservedIdentifier(message);
}

// Differs from identifierUsed by the words "the pool", so `firstKind` should be just the kind,
// without the word pool.
std::string poolIdentifierUsed(const std::string& name, const std::string& firstKind, const std::string& firstName,
                               const std::string& location) {
    return "The identifier " + name + " is already used by the pool " + firstKind + " " + firstName + location;
}

std::string structureEmpty(const std::string& structure) {
    return "The struct " + structure + " is empty.";
}

std::string fieldOfTypeVoid(const std::string& field, const std::string& structure) {
    return "The field " + field + " of struct " + structure + " cannot be of type void.";
}

std::string fieldReserved(const std::string& field, const std::string& structure) {
    std::string message = "The field " + field + " of struct " + structure;
    return appendUsesReservedIdentifier(message);
}

std::string fieldAlreadyDefined(const std::string& field, const std::string& structure, const std::string& location) {
    return "The field " + field + " of struct " + structure + " is already defined" + location;
}

// `name` is the argument of the key, not the whole type: "Shape" gives "where T=Shape", while
// "key<Shape>" would read as a key of a key.
std::string keyCannotBeInitialized(const std::string& name) {
    return "the type key<T> where T=" + name + " cannot be initialized.";
}

std::string cannotBeInitialized(const std::string& type) {
    return "The type " + type + " cannot be initialized.";
}

// For the literal abc and "bool" this gives "the literal abc is not a bool."
std::string literalNotA(const std::string& literal, const std::string& what) {
    std::string message = "the literal " + literal;
    return appendNotA(message, what);
}

std::string listLength(uint64_t length) {
    return "the length of the list must be " + std::to_string(length) + ".";
}

std::string literalOutOfRange(const std::string& literal, const std::string& type) {
    return "the literal " + literal + " is in not the range of " + type + ".";
}

std::string literalNotUUId(const std::string& literal) {
    return "the literal " + literal + " is in not an uuid.";
}

// Names no enumeration, unlike notACaseOf, which takes one and opens with the bare literal.
std::string literalNotEnumerationCase(const std::string& literal) {
    return "the literal " + literal + " is in not an enum case.";
}

std::string notACaseOf(const std::string& literal, const std::string& enumeration) {
    return literal + " is in not a case of the enum " + enumeration + ".";
}

}  // namespace CheckMessages

}  // namespace Oktra::KTLP
