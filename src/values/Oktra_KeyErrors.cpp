/*
 * Words the errors about types that cannot stand for a concept and about invalid instance ids,
 * with one helper adding the location to each message. The Error is returned for the caller to
 * throw.
 */
#include "Oktra_KeyErrors.h"

#include "Oktra_Constants.h"
#include "Oktra_Type.h"

namespace Oktra::KeyErrors {

namespace {

Error make(const std::string& component, const std::string& where, int64_t code, const std::string& body) {
    return Error(component, Domains::KeyErrors, code, body + " [" + where + "].");
}

}  // namespace

Error expectedConceptType(const std::string& component, const std::string& where, const Type& type) {
    return make(component, where, 1,
                "Expected a type for a concept, a club or any_concept, got " + type.representation());
}

Error notAConcept(const std::string& component, const std::string& where, const Type& type) {
    return make(component, where, 2, "the type " + type.representation() + " is not a concept");
}

// Names neither the key nor its type, so the location is the only hint to its origin.
Error invalidInstanceId(const std::string& component, const std::string& where) {
    return make(component, where, 10, "the instanceId of the key is invalid");
}

}  // namespace Oktra::KeyErrors
