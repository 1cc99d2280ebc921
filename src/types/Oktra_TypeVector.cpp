/*
 * Builds the vector type over one element type, leaving the element and the texts to
 * TypeWithElement. make() checks the nesting and the element's kind before it derives the runtime
 * id; vec and xarray types call it too, for the vector type that goes with them.
 */
#include "Oktra_TypeVector.h"

#include "Oktra_Constants.h"
#include "Oktra_TypeAny.h"
#include "Oktra_TypeErrors.h"
#include "Oktra_TypeKeywords.h"
#include "Oktra_TypeRuntimeIds.h"

namespace Oktra {

namespace {
constexpr const char* makeLocation = "Oktra::TypeVector::make";
constexpr const char* castLocation = "Oktra::TypeVector::cast";
}  // namespace

TypeVector::TypeVector(Private, const UUId& runtimeId, std::shared_ptr<const Type> elementType)
    : TypeWithElement(TypeCode::Vector, runtimeId, Keywords::vector, std::move(elementType)) {}

std::shared_ptr<const TypeVector> TypeVector::make(std::shared_ptr<const Type> elementType) {
    nestingOver(*elementType).check(Components::TypeVector, makeLocation);
    if (isConceptTypeCode(elementType->typeCode()))
        throw TypeErrors::keyExpected(Components::TypeVector, makeLocation, *elementType);
    const UUId runtimeId = runtimeIdOfVector(*elementType);
    return std::make_shared<const TypeVector>(Private{}, runtimeId, std::move(elementType));
}

std::shared_ptr<const TypeVector> TypeVector::cast(const std::shared_ptr<const Type>& type) {
    if (type->typeCode() != TypeCode::Vector)
        throw TypeErrors::castMismatch(Components::TypeVector, castLocation, *type, Keywords::vector);
    return std::static_pointer_cast<const TypeVector>(type);
}

std::shared_ptr<const TypeVector> TypeVector::vectorOfAny() {
    // A function-local static is initialised once, even when several threads make the first call
    // together. If make() throws, the next call tries again.
    static const std::shared_ptr<const TypeVector> vectorOfAny = make(TypeAny::instance());
    return vectorOfAny;
}

}  // namespace Oktra
