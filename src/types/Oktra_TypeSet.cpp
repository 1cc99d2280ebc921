/*
 * Makes and casts set types. make() validates the element, builds the matching vector type and the
 * id, and passes them to the constructor; the base class keeps the element, while this class adds
 * the vector type.
 */
#include "Oktra_TypeSet.h"

#include "Oktra_Constants.h"
#include "Oktra_TypeErrors.h"
#include "Oktra_TypeKeywords.h"
#include "Oktra_TypeRuntimeIds.h"
#include "Oktra_TypeVector.h"

namespace Oktra {

namespace {
constexpr const char* makeLocation = "Oktra::TypeSet::make";
constexpr const char* castLocation = "Oktra::TypeSet::cast";
}  // namespace

TypeSet::TypeSet(Private, const UUId& runtimeId, std::shared_ptr<const Type> elementType,
                 std::shared_ptr<const TypeVector> elementsType)
    : TypeWithElement(TypeCode::Set, runtimeId, Keywords::set, std::move(elementType)),
      elementsType_(std::move(elementsType)) {}

std::shared_ptr<const TypeSet> TypeSet::make(std::shared_ptr<const Type> elementType) {
    // Checked before TypeVector::make() runs, so a failure here is reported with the set's own
    // component and location.
    nestingOver(*elementType).check(Components::TypeSet, makeLocation);
    if (isConceptTypeCode(elementType->typeCode()))
        throw TypeErrors::keyExpected(Components::TypeSet, makeLocation, *elementType);
    auto elementsType = TypeVector::make(elementType);
    // The id depends on the element alone; elementsType does not enter it. It is computed before
    // elementType is moved from.
    const UUId runtimeId = runtimeIdOfSet(*elementType);
    return std::make_shared<const TypeSet>(Private{}, runtimeId, std::move(elementType), std::move(elementsType));
}

std::shared_ptr<const TypeSet> TypeSet::cast(const std::shared_ptr<const Type>& type) {
    // The code test justifies the static cast below, which checks nothing itself.
    if (type->typeCode() != TypeCode::Set)
        throw TypeErrors::castMismatch(Components::TypeSet, castLocation, *type, Keywords::set);
    return std::static_pointer_cast<const TypeSet>(type);
}

}  // namespace Oktra
