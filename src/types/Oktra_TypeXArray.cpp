/*
 * Builds the xarray type over one element type, together with the vector type over the same
 * element, which it keeps for its whole life. The element and the texts are left to
 * TypeWithElement.
 */
#include "Oktra_TypeXArray.h"

#include "Oktra_Constants.h"
#include "Oktra_TypeErrors.h"
#include "Oktra_TypeKeywords.h"
#include "Oktra_TypeRuntimeIds.h"
#include "Oktra_TypeVector.h"

namespace Oktra {

namespace {
constexpr const char* makeLocation = "Oktra::TypeXArray::make";
constexpr const char* castLocation = "Oktra::TypeXArray::cast";
}  // namespace

TypeXArray::TypeXArray(Private, const UUId& runtimeId, std::shared_ptr<const Type> elementType,
                       std::shared_ptr<const TypeVector> elementsType)
    : TypeWithElement(TypeCode::XArray, runtimeId, Keywords::xarray, std::move(elementType)),
      elementsType_(std::move(elementsType)) {}

std::shared_ptr<const TypeXArray> TypeXArray::make(std::shared_ptr<const Type> elementType) {
    // TypeVector::make below runs the same two checks, but its errors would name the vector.
    // Running them here first makes a refused element report the xarray.
    nestingOver(*elementType).check(Components::TypeXArray, makeLocation);
    if (isConceptTypeCode(elementType->typeCode()))
        throw TypeErrors::keyExpected(Components::TypeXArray, makeLocation, *elementType);
    // Passes a copy of the pointer, since the runtime id and the constructor use `elementType`
    // afterwards.
    auto elementsType = TypeVector::make(elementType);
    const UUId runtimeId = runtimeIdOfXArray(*elementType);
    return std::make_shared<const TypeXArray>(Private{}, runtimeId, std::move(elementType), std::move(elementsType));
}

std::shared_ptr<const TypeXArray> TypeXArray::cast(const std::shared_ptr<const Type>& type) {
    if (type->typeCode() != TypeCode::XArray)
        throw TypeErrors::castMismatch(Components::TypeXArray, castLocation, *type, Keywords::xarray);
    return std::static_pointer_cast<const TypeXArray>(type);
}

}  // namespace Oktra
