/*
 * Composes the errors of the stream classes; the builders only return an Error, so the caller has
 * to throw it. All but failToOpen go through make and differ just in code and message.
 */
#include "Oktra_StreamErrors.h"

#include "Oktra_Constants.h"

namespace Oktra::StreamErrors {

namespace {

// `text` comes without a final period, since the location and the period are added here: "Stream
// is ended" becomes "Stream is ended [where].".
Error make(const std::string& component, int64_t code, const std::string& text, const std::string& where) {
    return Error(component, Domains::StreamErrors, code, text + " [" + where + "].");
}

}  // namespace

// Bypasses make because its message names what failed to open and carries no bracketed location.
Error failToOpen(const std::string& component, const std::string& name) {
    return Error(component, Domains::StreamErrors, 0, "fail to open a stream for " + name + ".");
}

Error streamIsEnded(const std::string& component, const std::string& where) {
    return make(component, 1, "Stream is ended", where);
}

Error prematureEnd(const std::string& component, const std::string& where) {
    return make(component, 2, "Prematurely reached the end of the stream", where);
}

Error bytesLeftOver(const std::string& component, uint64_t count, const std::string& where) {
    return make(component, 3, std::to_string(count) + " byte(s) left after the value", where);
}

Error unknownToken(const std::string& component, uint8_t token, const std::string& where) {
    // std::to_string takes the byte as a number, so 200 reads "Unknown token 200"; appending the
    // uint8_t itself would add a character.
    return make(component, 10, "Unknown token " + std::to_string(token), where);
}

// The actual name is the earlier parameter but the later one in the message; swapped arguments
// would still compile.
Error expectedToken(const std::string& component, const std::string& actualName, const std::string& expectedName,
                    const std::string& where) {
    return make(component, 11, "Expected token " + expectedName + ", got " + actualName, where);
}

Error tooDeep(const std::string& component, uint64_t limit, const std::string& where) {
    return make(component, 20, "Nesting deeper than " + std::to_string(limit) + " levels", where);
}

Error tooManyEmptyValues(const std::string& component, uint64_t limit, const std::string& where) {
    return make(component, 21, "More than " + std::to_string(limit) + " values that take no byte", where);
}

}  // namespace Oktra::StreamErrors
