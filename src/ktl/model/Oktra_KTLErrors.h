#pragma once
// The builders of the three error families of the KTL definitions model: "KTLErrors" (model,
// binary form, JSON encoder, renderers), "KTLConverterErrors" (conversions between the model
// and the runtime registry) and "JsonKTLDefinitionsDecoderErrors" (the JSON and Bson decoder).
// Each takes the raiser's component and location; the caller throws what it returns.

#include <cstdint>
#include <string>

#include "Oktra_Error.h"

namespace Oktra {

// "KTLErrors"
// 0: "Unhandled type " + text + " [location]."
Error makeKTLUnhandledTypeError(const std::string& component, const std::string& location, const std::string& text);
// 1: "Unknown value for type " + text + " [location]."
Error makeKTLUnknownValueError(const std::string& component, const std::string& location, const std::string& text);
// 2: "the type is not a TypeReference [location]."
Error makeKTLNotATypeReferenceError(const std::string& component, const std::string& location);
// 3: "Unknown primitive type " + name + " [location]."
Error makeKTLUnknownPrimitiveTypeError(const std::string& component, const std::string& location,
                                       const std::string& name);
// 10: "missing runtimeId for " + kind + " " + text + " [location]."
Error makeKTLMissingRuntimeIdError(const std::string& component, const std::string& location, const std::string& kind,
                                   const std::string& text);
// 20: "Unhandled literal for " + text + " [location]."
Error makeKTLUnhandledLiteralError(const std::string& component, const std::string& location, const std::string& text);

namespace KTLConverterErrors {
// 0: "unsupported type " + type text
Error unsupportedType(const std::string& component, const std::string& location, const std::string& typeText);
// 1: "unsupported attachment key type " + type text
Error unsupportedAttachmentKeyType(const std::string& component, const std::string& location,
                                   const std::string& typeText);
// 10: "expected literal domain " + expected + ",  got " + actual (two blanks, as stored texts have it)
Error expectedLiteralDomain(const std::string& component, const std::string& location, int32_t actual,
                            int32_t expected);
// 11: "the literal " + text + " is not a literal value"
Error notALiteralValue(const std::string& component, const std::string& location, const std::string& literalText);
// 12: "the typeName " + representation + " is not resolved"
Error typeNameNotResolved(const std::string& component, const std::string& location, const std::string& typeNameText);
// 13: "expected a literal list of length " + expected + ", got " + actual + " " + list text
Error expectedLiteralListLength(const std::string& component, const std::string& location, const std::string& listText,
                                uint64_t actualCount, uint64_t expectedCount);
}  // namespace KTLConverterErrors

// "JsonKTLDefinitionsDecoderErrors"
// 0: "expected json " + type word + " [place]."
Error makeJsonKTLExpectedJsonError(const std::string& component, const std::string& place, const std::string& jsonType);
// 1: "expected member " + member + " [place]."
Error makeJsonKTLExpectedMemberError(const std::string& component, const std::string& place, const std::string& member);
// 2: "expected member " + member + " of type " + type word + " [place]."
Error makeJsonKTLExpectedMemberTypeError(const std::string& component, const std::string& place,
                                         const std::string& member, const std::string& jsonType);
// 10: "unknown value " + value + " of type " + kind + " [place]."
Error makeJsonKTLUnknownValueError(const std::string& component, const std::string& place, const std::string& kind,
                                   const std::string& value);

}  // namespace Oktra
