/*
 * Builds the errors for dispatch cases treated as impossible, each function passing its code and
 * reason to one helper that words the message.
 */
#include "Oktra_PanicErrors.h"

#include "Oktra_Constants.h"
#include "Oktra_EnumNames.h"

namespace Oktra::PanicErrors {

namespace {

Error make(const std::string& component, int64_t code, const std::string& message, const std::string& location) {
    return Error(component, Domains::PanicErrors, code, "Panic: " + message + " [" + location + "].");
}

}  // namespace

Error unhandledTypeCode(const std::string& component, const std::string& location, uint8_t typeCode) {
    return make(component, 1, "unhandled type code " + typeCodeName(typeCode), location);
}

// std::to_string receives the uint8_t promoted to int, so 7 is written as the digit 7 and not as a
// character.
Error unhandledOpcodeType(const std::string& component, const std::string& location, uint8_t opcodeType) {
    return make(component, 2, "unhandled opcode type " + std::to_string(opcodeType), location);
}

Error panic(const std::string& component, const std::string& location, const std::string& text) {
    return make(component, 10, text, location);
}

}  // namespace Oktra::PanicErrors
