#pragma once
// Builders of "JsonValueDecoderErrors": the JSON or Bson form of a value that does not fit the
// type it is decoded with. `where` names the decoder step that failed.

#include <string>

#include "Oktra_Error.h"

namespace Oktra::JsonValueDecoderErrors {

// Code 0: "expected json " + what + " [where].": a JSON value of the wrong kind, a fixed array of
// the wrong length, a type object of an unknown class.
Error expectedJson(const std::string& where, const std::string& what);
// Code 1: "expected member " + name + " [where].".
Error expectedMember(const std::string& where, const std::string& name);
// Code 2: "expected member " + name + " of type " + kind + " [where].".
Error expectedMemberOfType(const std::string& where, const std::string& name, const std::string& kind);
// Code 10: "malformed enum case " + text + " while decoding " + where + "." (no brackets).
Error malformedEnumCase(const std::string& where, const std::string& text);
// Code 22: "the type " + typeText + " is not a member of " + variantText + " [where].".
Error typeNotMemberOf(const std::string& where, const std::string& typeText, const std::string& variantText);

}  // namespace Oktra::JsonValueDecoderErrors
