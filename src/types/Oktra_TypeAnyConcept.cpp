/*
 * Makes the any_concept type once, with its name and its runtime id both taken from one keyword.
 */
#include "Oktra_TypeAnyConcept.h"

#include "Oktra_TypeKeywords.h"
#include "Oktra_TypeRuntimeIds.h"

namespace Oktra {

TypeAnyConcept::TypeAnyConcept(Private, TypeName typeName, const UUId& runtimeId)
    : TypeNamedByKeyword(TypeCode::AnyConcept, std::move(typeName), runtimeId) {}

std::shared_ptr<const TypeAnyConcept> TypeAnyConcept::instance() {
    // Initialization of a local static runs once, even when threads race here.
    static const std::shared_ptr<const TypeAnyConcept> instance = std::make_shared<const TypeAnyConcept>(
        Private{}, TypeName(Keywords::anyConcept), runtimeIdOfTypeName(Keywords::anyConcept));
    return instance;
}

}  // namespace Oktra
