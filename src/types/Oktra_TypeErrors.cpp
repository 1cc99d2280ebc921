/*
 * Composes the Error values that report broken rules of the type system. A builder joins its
 * arguments into one English sentence and passes it with a fixed number to make(), which supplies
 * the domain they share. The conditions are tested by the callers, who also throw the result;
 * nothing here keeps state. A builder that receives a location ends its text through at(), and the
 * others write their own closing period. Apart from 86 and 110, a code belongs to one builder, so
 * outside those two the number alone identifies the case.
 */
#include "Oktra_TypeErrors.h"

#include "Oktra_Constants.h"
#include "Oktra_EnumNames.h"
#include "Oktra_Type.h"
#include "Oktra_TypeName.h"
#include "Oktra_UUId.h"

namespace Oktra::TypeErrors {

namespace {

// The one place that sets the domain, so a builder that returns through it cannot report under
// another one. The message is taken by value because the callers pass freshly joined strings,
// which can then be moved on to the Error constructor.
Error make(const std::string& component, int64_t code, std::string message) {
    return Error(component, Domains::TypeErrors, code, std::move(message));
}

// Ends a sentence with its place: at("Oktra::TypeKey::make") gives " [Oktra::TypeKey::make].". The
// blank and the period are part of the result, so the text in front of it must end with neither.
std::string at(const std::string& location) {
    return " [" + location + "].";
}

// The message text that every code 86 shares after the two things it names.
const char* const corruptedDefinitions =
    "This means that definitions are globally corrupted and the ecosystem is no longer sustainable";

}  // namespace

// TypeKey::make throws this for an element that cannot be the target of a key. The text lists the
// three accepted kinds by hand, so it has to change together with the test made there.
Error conceptExpected(const std::string& component, const std::string& location, const Type& type) {
    return make(component, 0, "expected a concept, a club or any_concept, got " + type.representation() + at(location));
}

// The same text serves for the wanted and the found type: a concept represented as T gives
// "expected key<T>, got T", which shows the caller how to wrap it. TypeMap::make throws it for a
// bare concept used as key or element.
Error keyExpected(const std::string& component, const std::string& location, const Type& type) {
    const std::string text = type.representation();
    return make(component, 1, "expected key<" + text + ">, got " + text + at(location));
}

// Takes no location, so the sentence carries its own period instead of ending through at().
Error conceptHasNoParent(const std::string& component, const Type& conceptType) {
    return make(component, 10, "the concept " + conceptType.representation() + " has no parent.");
}

// The first type is the one that fails to descend, the second the ancestor that was asked for.
Error conceptNotDescendant(const std::string& component, const Type& conceptType, const Type& other) {
    return make(
        component, 11,
        "the concept " + conceptType.representation() + " is not a descendant of " + other.representation() + ".");
}

// The message names the concept first although the club is the first argument.
Error conceptNotMemberOfClub(const std::string& component, const Type& club, const Type& conceptType) {
    return make(
        component, 20,
        "the concept " + conceptType.representation() + " is not a member of club " + club.representation() + ".");
}

// Names only the repeated case; the enum it belongs to is not part of the text.
Error caseAlreadyDefined(const std::string& component, const std::string& caseName) {
    return make(component, 30, "the case " + caseName + " is already defined.");
}

// 256 is the number of values a uint8_t can hold, 0 to 255, and that is the type in which
// enumerationIndexNotDefined receives an index. The limit is spelled in the text, so it must
// follow the limit that the caller enforces.
Error tooManyEnumerationCases(const std::string& component) {
    return make(component, 31, "the enum cases are limited to 256.");
}

Error enumerationWithoutCase(const std::string& component, const std::string& location,
                             const std::string& enumerationName) {
    return make(component, 32, "the enum " + enumerationName + " requires at least one case" + at(location));
}

// The enum arrives as finished text and is inserted unchanged, so the caller decides how it is
// spelled, for example with or without a namespace.
Error caseNotDefined(const std::string& component, const std::string& location, const std::string& enumerationText,
                     const std::string& caseName) {
    return make(component, 33, "the case " + caseName + " is not defined for enum " + enumerationText + at(location));
}

// std::to_string promotes the uint8_t to int, so index 7 is printed as the digit 7. Streaming the
// value or appending it to the string directly would insert the character with that code instead.
Error enumerationIndexNotDefined(const std::string& component, const std::string& location,
                                 const std::string& enumerationText, uint8_t index) {
    return make(component, 34,
                "the index " + std::to_string(index) + " is not defined for enum " + enumerationText + at(location));
}

Error fieldAlreadyDefined(const std::string& component, const std::string& fieldName) {
    return make(component, 40, "the field " + fieldName + " is already defined.");
}

// The structure is passed as text and not as a Type, so its spelling is up to the caller.
Error fieldNotDefined(const std::string& component, const std::string& structureText, const std::string& fieldName) {
    return make(component, 41, "the field " + fieldName + " is not defined in struct " + structureText + ".");
}

// Concerns the default value only: the message says that the type cannot be initialised by
// default, whereas fieldTypeNotSupported rejects the type for the field altogether.
Error defaultValueNotSupported(const std::string& component, const std::string& fieldName, const Type& type) {
    return make(component, 42,
                "the type " + type.representation() + " for field " + fieldName +
                    " does not support default value initialization.");
}

Error fieldTypeNotSupported(const std::string& component, const std::string& fieldName, const Type& type) {
    return make(component, 43, "the type " + type.representation() + " for field " + fieldName + " is not supported.");
}

// Uses description() where its neighbours use representation(); the two are separate methods of
// Type and need not give the same text.
Error notNumericType(const std::string& component, const std::string& location, const Type& type) {
    return make(component, 50, "the type " + type.description() + " is not a numeric type" + at(location));
}

// Compares type codes and not whole types, so the text shows the names of the kinds. The context
// is written as part of the sentence, after "for", and not in the brackets that at() would add.
Error elementTypeMismatch(const std::string& component, const std::string& context, TypeCode found, TypeCode expected) {
    return make(
        component, 51,
        "expected element type " + typeCodeName(expected) + ", got " + typeCodeName(found) + " for " + context + ".");
}

Error notFixedSize(const std::string& component, const std::string& location, const Type& type) {
    return make(component, 60, type.representation() + " is not a type with a fixed size" + at(location));
}

Error variantWithoutType(const std::string& component) {
    return make(component, 70, "a variant expect at least on type.");
}

// The count is 64 bits wide, so a list of 300 types is reported as 300 and not reduced to what a
// uint8_t index could hold.
Error tooManyVariantTypes(const std::string& component, uint64_t count) {
    return make(component, 71, "variant types are limited to 256, got " + std::to_string(count) + " .");
}

// Reports a type that appears twice among the alternatives of one variant; the text shows the
// repeated type, not its positions.
Error variantTypeAlreadyUsed(const std::string& component, const std::string& location, const Type& type) {
    return make(component, 72, "the type " + type.representation() + " is already used" + at(location));
}

// The index goes through std::to_string for the same reason as in enumerationIndexNotDefined: it
// must appear as a number, not as a character.
Error variantIndexNotMember(const std::string& component, const std::string& location, const Type& variant,
                            uint8_t index) {
    return make(component, 73,
                "the index " + std::to_string(index) + " is not a member of variant " + variant.representation() +
                    at(location));
}

Error typeNotInVariant(const std::string& component, const std::string& location, const Type& variant,
                       const Type& type) {
    return make(
        component, 74,
        "the type " + type.representation() + " is not a member of variant " + variant.representation() + at(location));
}

// The type itself is not named, so the location is the only hint at where the registration
// happened.
Error globalNameSpaceRegistration(const std::string& component, const std::string& location) {
    return make(component, 80, "try to register a type in the global namespace" + at(location));
}

// The quotes around the identifier keep an empty one or one with blanks visible: an empty
// identifier reads "the identifier '' is invalid".
Error invalidIdentifier(const std::string& component, const std::string& location, const std::string& kind,
                        const std::string& identifier) {
    return make(component, 81,
                "the identifier '" + identifier + "' is invalid for a " + kind + " definition" + at(location));
}

// The kind is placed after a fixed "a", so it has to be a noun that reads well there, such as
// struct or club.
Error runtimeIdAlreadyRegistered(const std::string& component, const std::string& location, const std::string& kind,
                                 const UUId& runtimeId, const std::string& name) {
    return make(component, 82,
                "the runtime ID " + runtimeId.bracedRepresentation() +
                    " is already registered for the definition of a " + kind + " named " + name + at(location));
}

Error typeNameAlreadyRegistered(const std::string& component, const std::string& location, const TypeName& typeName,
                                const std::string& kind) {
    return make(component, 83,
                "the type " + typeName.representation() + " is already registered for a " + kind + at(location));
}

Error attachmentAlreadyRegistered(const std::string& component, const std::string& location, const Type& keyType,
                                  const std::string& attachmentName) {
    // Two blanks before "where": the name is followed by " " and then by " where K is ".
    return make(component, 84,
                "an attachment<K, D> " + attachmentName + " " + " where K is " + keyType.representation() +
                    " is already registered" + at(location));
}

// Identifies the absent definition by kind and runtime ID alone, since a lookup by ID that finds
// nothing has no name to show.
Error unregistered(const std::string& component, const std::string& location, const UUId& runtimeId,
                   const std::string& kind) {
    return make(component, 85, "unregistered " + kind + " " + runtimeId.bracedRepresentation() + at(location));
}

// Two definitions must not share a runtime ID unless they are equal, since the ID is what stands
// for the definition. Both descriptions are quoted so that the difference can be read from the
// message.
Error attachmentsDifferInDefinition(const std::string& component, const std::string& location, const UUId& runtimeId,
                                    const std::string& attachmentDescription,
                                    const std::string& otherAttachmentDescription) {
    return make(component, 86,
                "The attachment " + attachmentDescription + " and the attachment " + otherAttachmentDescription +
                    " differ in definition but use the same runtime ID " + runtimeId.bracedRepresentation() + "." +
                    corruptedDefinitions + at(location));
}

// The counterpart of attachmentsDifferInDefinition for types: same code and same closing text, but
// the two sides are given as Type objects and spelled here.
Error typesDifferInDefinition(const std::string& component, const std::string& location, const UUId& runtimeId,
                              const Type& type, const Type& other) {
    return make(component, 86,
                "The type " + type.representation() + " and the type " + other.representation() +
                    " differ in definition but use the same runtime ID " + runtimeId.bracedRepresentation() + "." +
                    corruptedDefinitions + at(location));
}

// Shares code 86 with the two builders above but has its own sentence and leaves out
// corruptedDefinitions. Code that handles 86 therefore cannot assume that two differing
// definitions are named in the text.
Error runtimeIdMismatch(const std::string& component, const std::string& location, const std::string& name,
                        const UUId& found, const UUId& expected) {
    return make(component, 86,
                "mismatch runtime ID for " + name + " expected " + expected.bracedRepresentation() + ", got " +
                    found.bracedRepresentation() + at(location));
}

// Both the rule and its breach are described in fixed words; only the location varies between two
// such errors.
Error collectorNotFromDefinitions(const std::string& component, const std::string& location) {
    return make(component, 88, "the collector is not used by the definitions from which it was created" + at(location));
}

Error unknownTypeNameId(const std::string& component, const std::string& location, const TypeName& typeName) {
    return make(component, 90, "Unknown type name id " + typeName.representation() + at(location));
}

Error unknownAttachmentIdentifier(const std::string& component, const std::string& location,
                                  const std::string& identifier) {
    return make(component, 91, "Unknown attachment identifier " + identifier + at(location));
}

Error unknownUUId(const std::string& component, const std::string& location, const std::string& kind,
                  const UUId& runtimeId) {
    // Nothing between the kind and "uuid": "Unknown function pooluuid {...}".
    return make(component, 92, "Unknown " + kind + "uuid " + runtimeId.bracedRepresentation() + at(location));
}

// The expected side is a plain name because a cast asks for a kind and not for one particular
// type. TypeKey::cast passes the keyword key, which gives "expected key, got T
// [Oktra::TypeKey::cast]." for a type represented as T.
Error castMismatch(const std::string& component, const std::string& location, const Type& type,
                   const std::string& expectedName) {
    return make(component, 110, "expected " + expectedName + ", got " + type.representation() + at(location));
}

// Here both sides are complete types, so two types of the same kind with different elements can
// still be told apart in the message.
Error expectedResultType(const std::string& component, const std::string& location, const Type& found,
                         const Type& expected) {
    return make(component, 110,
                "expected " + expected.representation() + ", got " + found.representation() + at(location));
}

// Forwards unchanged, so code and text are those of expectedResultType, and an edit there changes
// this error too.
Error valueTypeMismatch(const std::string& component, const std::string& location, const Type& found,
                        const Type& expected) {
    return expectedResultType(component, location, found, expected);
}

// The kind tells what the name is reserved for; without a location, the component and the name are
// all that leads back to the definition.
Error reservedTerm(const std::string& component, const std::string& name, const std::string& kind) {
    return make(component, 120, "the  term " + name + " is a reserved for " + kind + ".");
}

// The limit comes from the caller, so the text follows the bound in force: a limit of 10 reads
// "deeper than 10 levels". The depth that was reached is not reported.
Error nestingTooDeep(const std::string& component, const std::string& location, uint64_t limit) {
    return make(component, 130, "the type nesting is deeper than " + std::to_string(limit) + " levels" + at(location));
}

}  // namespace Oktra::TypeErrors
