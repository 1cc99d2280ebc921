#pragma once
// The builders of "UUIdErrors". None takes a location: these messages carry no " [...]." suffix.
// Codes 0, 3, 10 and 11 report a failed platform call; our own UUId code never fails there,
// but the codes stay reserved so that errors received from peers keep their meaning.

#include <string>
#include <string_view>

#include "Oktra_Error.h"

namespace Oktra {

namespace UUIdErrors {
Error toStringFailed(const std::string& component);                    // 0
Error malformed(const std::string& component, std::string_view text);  // 1
Error creationFailed(const std::string& component);                    // 2
Error isNilFailed(const std::string& component);                       // 3
Error equalFailed(const std::string& component);                       // 10
Error compareFailed(const std::string& component);                     // 11
}  // namespace UUIdErrors

}  // namespace Oktra
