/*
 * Builds the errors of the UUId domain: each function pairs a fixed code with its message and
 * returns the Error instead of throwing it, so the caller decides when to throw.
 */
#include "Oktra_UUIdErrors.h"

#include "Oktra_Constants.h"

namespace Oktra {

namespace UUIdErrors {

Error toStringFailed(const std::string& component) {
    return Error(component, Domains::UUIdErrors, 0, "The creation of the literal has failed.");
}

Error malformed(const std::string& component, std::string_view text) {
    // The rejected text is copied whole into the message, so the error does not depend on the
    // buffer behind the view.
    std::string message = "The literal ";
    message.append(text);
    message += " is a malformed UUId.";
    return Error(component, Domains::UUIdErrors, 1, std::move(message));
}

Error creationFailed(const std::string& component) {
    return Error(component, Domains::UUIdErrors, 2, "The creation of a new UUId has failed.");
}

Error isNilFailed(const std::string& component) {
    return Error(component, Domains::UUIdErrors, 3, "The UuidIsNil has failed.");
}

Error equalFailed(const std::string& component) {
    return Error(component, Domains::UUIdErrors, 10, "The UuidEqual has failed.");
}

Error compareFailed(const std::string& component) {
    return Error(component, Domains::UUIdErrors, 11, "The UuidCompare has failed.");
}

}  // namespace UUIdErrors

}  // namespace Oktra
