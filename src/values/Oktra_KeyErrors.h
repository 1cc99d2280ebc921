#pragma once
// Builders of the "KeyErrors" domain: keys of concepts and their instance ids. Each returns the
// Error for the caller to throw; the message ends with " [" + where + "].".

#include <string>

#include "Oktra_Error.h"

namespace Oktra {

class Type;

namespace KeyErrors {

// 1 "Expected a type for a concept, a club or any_concept, got " + the type's representation
Error expectedConceptType(const std::string& component, const std::string& where, const Type& type);
// 2 "the type " + the type's representation + " is not a concept"
Error notAConcept(const std::string& component, const std::string& where, const Type& type);
// 10 "the instanceId of the key is invalid"
Error invalidInstanceId(const std::string& component, const std::string& where);

}  // namespace KeyErrors
}  // namespace Oktra
