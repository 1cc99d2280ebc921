/*
 * Builds the vec type, a numeric element type with a fixed size, and writes its text. make()
 * checks the element, makes the vector type over the same element, derives the runtime id from
 * element and size, and passes all of it to the constructor. The size is not tested, so 0 is
 * accepted as well.
 */
#include "Oktra_TypeVec.h"

#include "Oktra_Constants.h"
#include "Oktra_TypeErrors.h"
#include "Oktra_TypeKeywords.h"
#include "Oktra_TypeRuntimeIds.h"
#include "Oktra_TypeVector.h"

namespace Oktra {

namespace {
constexpr const char* makeLocation = "Oktra::TypeVec::make";
constexpr const char* castLocation = "Oktra::TypeVec::cast";
}  // namespace

// Nesting::over gets its own copy of the pointer in the base initialiser, which runs before
// elementType_ takes the parameter over.
TypeVec::TypeVec(Private, const UUId& runtimeId, std::shared_ptr<const Type> elementType, uint64_t size,
                 std::shared_ptr<const TypeVector> elementsType)
    : Type(TypeCode::Vec, runtimeId, Nesting::over({elementType})),
      elementType_(std::move(elementType)),
      size_(size),
      elementsType_(std::move(elementsType)) {}

std::shared_ptr<const TypeVec> TypeVec::make(std::shared_ptr<const Type> elementType, uint64_t size) {
    if (!isNumericTypeCode(elementType->typeCode()))
        throw TypeErrors::notNumericType(Components::TypeVec, makeLocation, *elementType);
    // The pointer is copied here, not moved, because the id and the constructor still need it.
    // TypeVector::make also runs the nesting check on the element, which this method does not do
    // itself.
    auto elementsType = TypeVector::make(elementType);
    const UUId runtimeId = runtimeIdOfVec(*elementType, size);
    return std::make_shared<const TypeVec>(Private{}, runtimeId, std::move(elementType), size, std::move(elementsType));
}

std::shared_ptr<const TypeVec> TypeVec::cast(const std::shared_ptr<const Type>& type) {
    if (type->typeCode() != TypeCode::Vec)
        throw TypeErrors::castMismatch(Components::TypeVec, castLocation, *type, Keywords::vec);
    return std::static_pointer_cast<const TypeVec>(type);
}

std::string TypeVec::representation() const {
    return representationInNameSpace(NameSpace());
}

std::string TypeVec::representationInNameSpace(const NameSpace& nameSpace) const {
    return Keywords::vec + "<" + elementType_->representationInNameSpace(nameSpace) + ", " + std::to_string(size_) +
           ">";
}

std::string TypeVec::description() const {
    return representation();
}

std::string TypeVec::descriptionInNameSpace(const NameSpace& nameSpace) const {
    return representationInNameSpace(nameSpace);
}

}  // namespace Oktra
