/*
 * Builds matrix types from a numeric element type and two dimensions, and prints them. make()
 * tests the element, derives the vector type of the same element and the runtime id, then hands
 * all of it to the constructor, which merely stores it. The four text methods end in
 * representationInNameSpace(), so the format is defined in one place.
 */
#include "Oktra_TypeMat.h"

#include "Oktra_Constants.h"
#include "Oktra_TypeErrors.h"
#include "Oktra_TypeKeywords.h"
#include "Oktra_TypeRuntimeIds.h"
#include "Oktra_TypeVector.h"

namespace Oktra {

namespace {
constexpr const char* makeLocation = "Oktra::TypeMat::make";
constexpr const char* castLocation = "Oktra::TypeMat::cast";
}  // namespace

// Nesting::over() can still read elementType because the base class is initialized before the
// member that moves from it.
TypeMat::TypeMat(Private, const UUId& runtimeId, std::shared_ptr<const Type> elementType, uint64_t columns,
                 uint64_t rows, std::shared_ptr<const TypeVector> elementsType)
    : Type(TypeCode::Mat, runtimeId, Nesting::over({elementType})),
      elementType_(std::move(elementType)),
      columns_(columns),
      rows_(rows),
      elementsType_(std::move(elementsType)) {}

std::shared_ptr<const TypeMat> TypeMat::make(std::shared_ptr<const Type> elementType, uint64_t columns, uint64_t rows) {
    if (!isNumericTypeCode(elementType->typeCode()))
        throw TypeErrors::notNumericType(Components::TypeMat, makeLocation, *elementType);
    // The vector type and the id both need elementType, so it is copied here and moved from in the
    // last step.
    auto elementsType = TypeVector::make(elementType);
    const UUId runtimeId = runtimeIdOfMat(*elementType, columns, rows);
    return std::make_shared<const TypeMat>(Private{}, runtimeId, std::move(elementType), columns, rows,
                                           std::move(elementsType));
}

std::shared_ptr<const TypeMat> TypeMat::cast(const std::shared_ptr<const Type>& type) {
    if (type->typeCode() != TypeCode::Mat)
        throw TypeErrors::castMismatch(Components::TypeMat, castLocation, *type, Keywords::mat);
    return std::static_pointer_cast<const TypeMat>(type);
}

std::string TypeMat::representation() const {
    return representationInNameSpace(NameSpace());
}

std::string TypeMat::representationInNameSpace(const NameSpace& nameSpace) const {
    // Columns come before rows: 4 columns and 3 rows of an element printed as E give "mat<E, 4,
    // 3>".
    return Keywords::mat + "<" + elementType_->representationInNameSpace(nameSpace) + ", " + std::to_string(columns_) +
           ", " + std::to_string(rows_) + ">";
}

std::string TypeMat::description() const {
    return representation();
}

std::string TypeMat::descriptionInNameSpace(const NameSpace& nameSpace) const {
    return representationInNameSpace(nameSpace);
}

}  // namespace Oktra
