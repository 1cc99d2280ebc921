/*
 * Offers the vocabulary in which the type layer reports broken rules, as functions that turn the
 * facts of a failure into an Error value. Calling one raises nothing by itself: the caller tests
 * the rule, then throws the result. The codes are grouped by subject, with gaps between the
 * groups, and the number beside a declaration is the one its definition passes on. Codes 86 and
 * 110 are each shared by three functions, so for these the number does not tell which function
 * built the error.
 */
#pragma once
// Builders of the "TypeErrors" domain: one per case, each returning the Error for the caller to
// throw. The component is always the caller's own. Types are passed by reference; a message
// names a type by its representation (code 50 alone by its description).

#include <cstdint>
#include <string>

#include "Oktra_Error.h"
#include "Oktra_TypeCodes.h"

namespace Oktra {

// Forward declarations are enough because the three classes appear below only as references. A
// file that calls these functions with such objects needs no class header on their account, while
// the definitions include the full classes to spell them.
class Type;
class TypeName;
class UUId;

namespace TypeErrors {

// Concepts and keys
Error conceptExpected(const std::string& component, const std::string& location, const Type& type);     // 0
Error keyExpected(const std::string& component, const std::string& location, const Type& type);         // 1
// This function and the next two take no location, so their messages point to the place only
// through the component and the names of the types.
Error conceptHasNoParent(const std::string& component, const Type& conceptType);                        // 10
Error conceptNotDescendant(const std::string& component, const Type& conceptType, const Type& other);   // 11
// The club comes first, then the concept. Both are plain Type references, so swapped arguments
// still compile and give a message that blames the wrong type.
Error conceptNotMemberOfClub(const std::string& component, const Type& club, const Type& conceptType);  // 20

// Enumerations
Error caseAlreadyDefined(const std::string& component, const std::string& caseName);  // 30
// Takes no count, unlike tooManyVariantTypes, because the text states only the limit.
Error tooManyEnumerationCases(const std::string& component);                          // 31
Error enumerationWithoutCase(const std::string& component, const std::string& location,
                             const std::string& enumerationName);  // 32
// Four strings in a row: the compiler cannot notice a swapped enum text and case name, so the
// order has to be checked at the call.
Error caseNotDefined(const std::string& component, const std::string& location, const std::string& enumerationText,
                     const std::string& caseName);  // 33
// The index has the width of an enum index, one byte; a wider number must be checked before the
// call, or it is cut down to its low 8 bits and the message shows another index.
Error enumerationIndexNotDefined(const std::string& component, const std::string& location,
                                 const std::string& enumerationText, uint8_t index);  // 34

// Structures
Error fieldAlreadyDefined(const std::string& component, const std::string& fieldName);  // 40
Error fieldNotDefined(const std::string& component, const std::string& structureText,
                      const std::string& fieldName);                                                           // 41
Error defaultValueNotSupported(const std::string& component, const std::string& fieldName, const Type& type);  // 42
Error fieldTypeNotSupported(const std::string& component, const std::string& fieldName, const Type& type);     // 43

// Numeric element types and fixed sizes
Error notNumericType(const std::string& component, const std::string& location, const Type& type);  // 50
// Found comes before expected here, as in the code 110 functions and runtimeIdMismatch, although
// the messages state the expected side first.
Error elementTypeMismatch(const std::string& component, const std::string& context, TypeCode found,
                          TypeCode expected);                                                     // 51
Error notFixedSize(const std::string& component, const std::string& location, const Type& type);  // 60

// Variants
Error variantWithoutType(const std::string& component);                                                     // 70
// The count is the number of types that were offered, not the number above the limit.
Error tooManyVariantTypes(const std::string& component, uint64_t count);                                    // 71
Error variantTypeAlreadyUsed(const std::string& component, const std::string& location, const Type& type);  // 72
Error variantIndexNotMember(const std::string& component, const std::string& location, const Type& variant,
                            uint8_t index);  // 73
// The container comes before the type that was looked for, the same order as club and concept
// above.
Error typeNotInVariant(const std::string& component, const std::string& location, const Type& variant,
                       const Type& type);  // 74

// The definitions registry
Error globalNameSpaceRegistration(const std::string& component, const std::string& location);  // 80
// The kind precedes the identifier, and both are strings, so exchanging them goes unnoticed by the
// compiler.
Error invalidIdentifier(const std::string& component, const std::string& location, const std::string& kind,
                        const std::string& identifier);  // 81
Error runtimeIdAlreadyRegistered(const std::string& component, const std::string& location, const std::string& kind,
                                 const UUId& runtimeId, const std::string& name);  // 82
Error typeNameAlreadyRegistered(const std::string& component, const std::string& location, const TypeName& typeName,
                                const std::string& kind);  // 83
Error attachmentAlreadyRegistered(const std::string& component, const std::string& location, const Type& keyType,
                                  const std::string& attachmentName);  // 84
// The kind follows the runtime ID here, while unknownUUId takes the kind first.
Error unregistered(const std::string& component, const std::string& location, const UUId& runtimeId,
                   const std::string& kind);  // 85
// Code 86. The attachments arrive as their descriptions ("attachment<K, D>:ns::name"), which
// the attachment class of the definitions layer composes.
Error attachmentsDifferInDefinition(const std::string& component, const std::string& location, const UUId& runtimeId,
                                    const std::string& attachmentDescription,
                                    const std::string& otherAttachmentDescription);
// The order of the two types affects only which one the sentence names first, since neither is
// marked as the right one.
Error typesDifferInDefinition(const std::string& component, const std::string& location, const UUId& runtimeId,
                              const Type& type, const Type& other);  // 86
// Code 86; the message names the expected id first.
Error runtimeIdMismatch(const std::string& component, const std::string& location, const std::string& name,
                        const UUId& found, const UUId& expected);
Error collectorNotFromDefinitions(const std::string& component, const std::string& location);  // 88
Error unknownTypeNameId(const std::string& component, const std::string& location,
                        const TypeName& typeName);  // 90
Error unknownAttachmentIdentifier(const std::string& component, const std::string& location,
                                  const std::string& identifier);  // 91
Error unknownUUId(const std::string& component, const std::string& location, const std::string& kind,
                  const UUId& runtimeId);  // 92

// Type mismatches, code 110
Error castMismatch(const std::string& component, const std::string& location, const Type& type,
                   const std::string& expectedName);
// For a comparison of two complete types; castMismatch suits a check where only a kind is wanted.
Error expectedResultType(const std::string& component, const std::string& location, const Type& found,
                         const Type& expected);
// Gives the same error as expectedResultType; the separate name only states at the call that a
// value was checked and not a result.
Error valueTypeMismatch(const std::string& component, const std::string& location, const Type& found,
                        const Type& expected);

// Reserved names
Error reservedTerm(const std::string& component, const std::string& name, const std::string& kind);  // 120

// Nesting
Error nestingTooDeep(const std::string& component, const std::string& location, uint64_t limit);  // 130

}  // namespace TypeErrors
}  // namespace Oktra
