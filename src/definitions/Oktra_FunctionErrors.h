#pragma once
// Builders of the "FunctionErrors" and "AttachmentFunctionErrors" domains: calls of functions
// of function pools. These messages carry no location; the component names the raiser.

#include <cstdint>
#include <string>

#include "Oktra_Error.h"

namespace Oktra {

namespace FunctionErrors {
// 1 "unregistered function " + name + "."
Error unregisteredFunction(const std::string& component, const std::string& name);
// 10 "call of " + name + ", expects " + expected + " argument(s), got " + given + "."
Error argumentCount(const std::string& component, const std::string& name, uint64_t expected, uint64_t given);
}  // namespace FunctionErrors

namespace AttachmentFunctionErrors {
// 1 "unregistered function " + name + "."
Error unregisteredFunction(const std::string& component, const std::string& name);
}  // namespace AttachmentFunctionErrors

}  // namespace Oktra
