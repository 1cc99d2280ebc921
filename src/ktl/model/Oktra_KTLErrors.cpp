/*
 * Composes Error values from a component, a domain, a numeric code and a message. Each public
 * builder supplies its own code and wording and hands them to one of three helpers, which fix the
 * domain and have located() append the place. Codes are unique only within a domain: 0, 1 and 10
 * occur in all three, so an error is identified by domain and code together.
 */
#include "Oktra_KTLErrors.h"

#include "Oktra_Constants.h"
#include "Oktra_EnumNames.h"

namespace Oktra {

namespace {

// Turns "Unknown primitive type foo" and "A::b" into "Unknown primitive type foo [A::b]." The
// closing full stop is added here, so builders pass their sentence without one.
std::string located(std::string message, const std::string& location) {
    message += " [";
    message += location;
    message += "].";
    return message;
}

// The domain is set in this helper and its two siblings alone, which keeps a builder's code from
// landing in another family.
Error ktlError(const std::string& component, int64_t code, std::string message, const std::string& location) {
    return Error(component, Domains::KTLErrors, code, located(std::move(message), location));
}

Error converterError(const std::string& component, int64_t code, std::string message, const std::string& location) {
    return Error(component, Domains::KTLConverterErrors, code, located(std::move(message), location));
}

// The bracketed part is the place the caller gives, in the same form as a location.
Error jsonError(const std::string& component, int64_t code, std::string message, const std::string& place) {
    return Error(component, Domains::JsonKTLDefinitionsDecoderErrors, code, located(std::move(message), place));
}

}  // namespace

// The text is whatever the raiser passes: the definitions writer gives a type's representation, or
// the fixed word "KTLLiteral" when a literal is null.
Error makeKTLUnhandledTypeError(const std::string& component, const std::string& location, const std::string& text) {
    return ktlError(component, 0, "Unhandled type " + text, location);
}

// The text names the type and not the value. The definitions writer passes "KTLLiteralDomain", for
// instance, so the refused number does not appear in the message.
Error makeKTLUnknownValueError(const std::string& component, const std::string& location, const std::string& text) {
    return ktlError(component, 1, "Unknown value for type " + text, location);
}

Error makeKTLNotATypeReferenceError(const std::string& component, const std::string& location) {
    return ktlError(component, 2, "the type is not a TypeReference", location);
}

Error makeKTLUnknownPrimitiveTypeError(const std::string& component, const std::string& location,
                                       const std::string& name) {
    return ktlError(component, 3, "Unknown primitive type " + name, location);
}

// Kind and text are joined by a blank: "concept" and "A::B" give "missing runtimeId for concept
// A::B", then the location.
Error makeKTLMissingRuntimeIdError(const std::string& component, const std::string& location, const std::string& kind,
                                   const std::string& text) {
    return ktlError(component, 10, "missing runtimeId for " + kind + " " + text, location);
}

Error makeKTLUnhandledLiteralError(const std::string& component, const std::string& location, const std::string& text) {
    return ktlError(component, 20, "Unhandled literal for " + text, location);
}

namespace KTLConverterErrors {

Error unsupportedType(const std::string& component, const std::string& location, const std::string& typeText) {
    return converterError(component, 0, "unsupported type " + typeText, location);
}

Error unsupportedAttachmentKeyType(const std::string& component, const std::string& location,
                                   const std::string& typeText) {
    return converterError(component, 1, "unsupported attachment key type " + typeText, location);
}

// The actual domain comes first in the parameters but last in the message. Both are int32_t, so
// the compiler accepts swapped arguments and the message would then state the reverse.
Error expectedLiteralDomain(const std::string& component, const std::string& location, int32_t actual,
                            int32_t expected) {
    return converterError(
        component, 10, "expected literal domain " + literalDomainName(expected) + ",  got " + literalDomainName(actual),
        location);
}

Error notALiteralValue(const std::string& component, const std::string& location, const std::string& literalText) {
    return converterError(component, 11, "the literal " + literalText + " is not a literal value", location);
}

Error typeNameNotResolved(const std::string& component, const std::string& location, const std::string& typeNameText) {
    return converterError(component, 12, "the typeName " + typeNameText + " is not resolved", location);
}

// Here too the actual count precedes the expected one in the parameters. With 2 actual, 3 expected
// and the list text "{1, 2}" the message reads "expected a literal list of length 3, got 2 {1,
// 2}", then the location.
Error expectedLiteralListLength(const std::string& component, const std::string& location, const std::string& listText,
                                uint64_t actualCount, uint64_t expectedCount) {
    return converterError(component, 13,
                          "expected a literal list of length " + std::to_string(expectedCount) + ", got " +
                              std::to_string(actualCount) + " " + listText,
                          location);
}

}  // namespace KTLConverterErrors

Error makeJsonKTLExpectedJsonError(const std::string& component, const std::string& place,
                                   const std::string& jsonType) {
    return jsonError(component, 0, "expected json " + jsonType, place);
}

Error makeJsonKTLExpectedMemberError(const std::string& component, const std::string& place,
                                     const std::string& member) {
    return jsonError(component, 1, "expected member " + member, place);
}

Error makeJsonKTLExpectedMemberTypeError(const std::string& component, const std::string& place,
                                         const std::string& member, const std::string& jsonType) {
    return jsonError(component, 2, "expected member " + member + " of type " + jsonType, place);
}

// Kind is passed before value, while the message puts the value first: kind "Color" and value "x"
// give "unknown value x of type Color".
Error makeJsonKTLUnknownValueError(const std::string& component, const std::string& place, const std::string& kind,
                                   const std::string& value) {
    return jsonError(component, 10, "unknown value " + value + " of type " + kind, place);
}

}  // namespace Oktra
