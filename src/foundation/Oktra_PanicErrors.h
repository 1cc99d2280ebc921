#pragma once
// Builders of "PanicErrors": the cases a dispatch treats as impossible (a type code, a type or an
// opcode kind it does not handle, a state that cannot occur). They are raised as ordinary errors
// instead of stopping the process, so that the caller and the Python layer get a readable text.
// Codes are never negative: these reach Python as its own exception class, not as a key or
// index error.

#include <cstdint>
#include <memory>
#include <string>

#include "Oktra_Error.h"

namespace Oktra {

class Type;

namespace PanicErrors {
// Code 0: "Panic: unhandled type " + the type's representation + " [location].".
// Defined with the type system, which knows how a type represents itself.
Error unhandledType(const std::string& component, const std::string& location, const std::shared_ptr<const Type>& type);
// Code 1: the code's keyword, "???" for a code without one.
Error unhandledTypeCode(const std::string& component, const std::string& location, uint8_t typeCode);
// Code 2: the opcode kind as a decimal number.
Error unhandledOpcodeType(const std::string& component, const std::string& location, uint8_t opcodeType);
// Code 10: any other impossible state, told by `text`.
Error panic(const std::string& component, const std::string& location, const std::string& text);
}  // namespace PanicErrors

}  // namespace Oktra
