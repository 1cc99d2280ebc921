#pragma once
// Texts of the report entries that the semantic checks record, and the limits they state. The
// texts are output that users and tests read, so they are kept byte for byte, misspellings
// included ("ambigous", "isa", "is in not", "must redefined as key<"). A `location` argument is
// the text appendLocation writes for an earlier definition (" at source:line:pos.").

#include <cstdint>
#include <string>
#include <vector>

namespace Oktra::KTLP {

// An enumeration holds at most this many cases, a variant this many element types.
constexpr uint64_t maxEnumerationCases = 256;
constexpr uint64_t maxVariantTypes = 256;

// Fragments shared by several messages; each appends its text and returns the message.
std::string& appendAmbiguous(std::string& message, const std::vector<std::string>& candidates);
std::string& appendNotA(std::string& message, const std::string& what);
std::string& appendRecursiveWith(std::string& message, const std::string& name);
std::string& appendUnknown(std::string& message);
std::string& appendMustBeConceptLike(std::string& message);
std::string& appendMustBeNumeric(std::string& message);
std::string& appendMustRedefinedAsKey(std::string& message, const std::string& type);
std::string& appendUsesReservedIdentifier(std::string& message);
// "The type " + type
std::string typePrefix(const std::string& type);
// "The type " + placeholder + "=" + written + " in " + context
std::string typeInContext(const std::string& placeholder, const std::string& written, const std::string& context);

namespace CheckMessages {

// Names of definitions and namespaces.
std::string typeReferenceAsIdentifier(const std::string& name, const std::string& location);
std::string reservedDefinitionName(const std::string& name);
std::string nameSpaceNameDiffers(const std::string& name, const std::string& uuid, const std::string& firstName,
                                 const std::string& location);
std::string nameSpaceUUIdDiffers(const std::string& uuid, const std::string& name, const std::string& firstUuid,
                                 const std::string& location);
std::string nameSpaceUUIdNil(const std::string& name);
std::string identifierUsed(const std::string& name, const std::string& firstKind, const std::string& firstName,
                           const std::string& location);

// Recursion.
std::string nameSpaceRecursive(const std::string& name, const std::string& partner);
std::string conceptRecursive(const std::string& name, const std::string& partner);
std::string structureRecursive(const std::string& name, const std::string& partner);

// Types.
std::string variantDuplicated(const std::string& type, const std::string& top, const std::string& location);
std::string variantTooMany();
std::string nestedTooDeep(const std::string& type);

// Definitions.
std::string enumerationCaseAlreadyDefined(const std::string& name, const std::string& enumeration,
                                          const std::string& location);
std::string enumerationTooManyCases(const std::string& enumeration);
std::string attachmentAlreadyDefined(const std::string& name, const std::string& key, const std::string& location);
std::string functionAlreadyDefined(const std::string& name, const std::string& location);
std::string functionReserved(const std::string& name);
std::string parameterAlreadyDefined(const std::string& name, const std::string& location);
std::string parameterReserved(const std::string& name);
std::string poolIdentifierUsed(const std::string& name, const std::string& firstKind, const std::string& firstName,
                               const std::string& location);

// Structure fields.
std::string structureEmpty(const std::string& structure);
std::string fieldOfTypeVoid(const std::string& field, const std::string& structure);
std::string fieldReserved(const std::string& field, const std::string& structure);
std::string fieldAlreadyDefined(const std::string& field, const std::string& structure, const std::string& location);

// Default values; `literal` is the literal as written (its representation).
std::string keyCannotBeInitialized(const std::string& name);
std::string cannotBeInitialized(const std::string& type);
std::string literalNotA(const std::string& literal, const std::string& what);
std::string listLength(uint64_t length);
std::string literalOutOfRange(const std::string& literal, const std::string& type);
std::string literalNotUUId(const std::string& literal);
std::string literalNotEnumerationCase(const std::string& literal);
std::string notACaseOf(const std::string& literal, const std::string& enumeration);

}  // namespace CheckMessages

}  // namespace Oktra::KTLP
