/*
 * Assembles Error values from component, domain, code and message; throwing them is left to the
 * caller.
 */
#include "Oktra_FunctionErrors.h"

#include "Oktra_Constants.h"

namespace Oktra {

namespace FunctionErrors {

Error unregisteredFunction(const std::string& component, const std::string& name) {
    return Error(component, Domains::FunctionErrors, 1, "unregistered function " + name + ".");
}

// For "area" with 2 expected and 3 given: "call of area, expects 2 argument(s), got 3."
Error argumentCount(const std::string& component, const std::string& name, uint64_t expected, uint64_t given) {
    return Error(component, Domains::FunctionErrors, 10,
                 "call of " + name + ", expects " + std::to_string(expected) + " argument(s), got " +
                     std::to_string(given) + ".");
}

}  // namespace FunctionErrors

namespace AttachmentFunctionErrors {

// Code and text equal those of the FunctionErrors builder, so the domain tells them apart.
Error unregisteredFunction(const std::string& component, const std::string& name) {
    return Error(component, Domains::AttachmentFunctionErrors, 1, "unregistered function " + name + ".");
}

}  // namespace AttachmentFunctionErrors

}  // namespace Oktra
