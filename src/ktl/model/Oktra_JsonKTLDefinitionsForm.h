#pragma once
// The words of the JSON and Bson form of KTL definitions that the member names of JsonNames do
// not cover: the domain words of references and literal values, indexed by domain number.
// Stored documents use these texts, so they never change.

#include <array>
#include <string>

#include "Oktra_JsonNames.h"

namespace Oktra::JsonKTLDefinitionsForm {

// KTLTypeReferenceDomain 0 to 6.
inline const std::array<const std::string*, 7>& referenceDomainWords() {
    static const std::array<const std::string*, 7> words = {
        &JsonNames::Any,        &JsonNames::Primitive,   &JsonNames::Concept,   &JsonNames::Club,
        &JsonNames::AnyConcept, &JsonNames::Enumeration, &JsonNames::Structure,
    };
    return words;
}

// KTLLiteralDomain 0 to 7.
inline const std::array<const std::string*, 8>& literalDomainWords() {
    static const std::array<const std::string*, 8> words = {
        &JsonNames::None,   &JsonNames::Boolean, &JsonNames::Integer, &JsonNames::Float,
        &JsonNames::Double, &JsonNames::String,  &JsonNames::UUId,    &JsonNames::EnumerationCase,
    };
    return words;
}

}  // namespace Oktra::JsonKTLDefinitionsForm
