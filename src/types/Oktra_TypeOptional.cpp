/*
 * Makes and casts optional types. make() validates the element, derives the id from it and passes
 * both to the constructor, which leaves storage to TypeWithElement.
 */
#include "Oktra_TypeOptional.h"

#include "Oktra_Constants.h"
#include "Oktra_TypeErrors.h"
#include "Oktra_TypeKeywords.h"
#include "Oktra_TypeRuntimeIds.h"

namespace Oktra {

namespace {
constexpr const char* makeLocation = "Oktra::TypeOptional::make";
constexpr const char* castLocation = "Oktra::TypeOptional::cast";
}  // namespace

TypeOptional::TypeOptional(Private, const UUId& runtimeId, std::shared_ptr<const Type> elementType)
    : TypeWithElement(TypeCode::Optional, runtimeId, Keywords::optional, std::move(elementType)) {}

std::shared_ptr<const TypeOptional> TypeOptional::make(std::shared_ptr<const Type> elementType) {
    // The nesting check runs first, so an element that would fail both tests is reported for its
    // nesting.
    nestingOver(*elementType).check(Components::TypeOptional, makeLocation);
    if (isConceptTypeCode(elementType->typeCode()))
        throw TypeErrors::keyExpected(Components::TypeOptional, makeLocation, *elementType);
    // Computed in its own statement because the next one moves from elementType.
    const UUId runtimeId = runtimeIdOfOptional(*elementType);
    return std::make_shared<const TypeOptional>(Private{}, runtimeId, std::move(elementType));
}

std::shared_ptr<const TypeOptional> TypeOptional::cast(const std::shared_ptr<const Type>& type) {
    // static_pointer_cast verifies nothing at run time, so this test has to precede it.
    if (type->typeCode() != TypeCode::Optional)
        throw TypeErrors::castMismatch(Components::TypeOptional, castLocation, *type, Keywords::optional);
    return std::static_pointer_cast<const TypeOptional>(type);
}

}  // namespace Oktra
