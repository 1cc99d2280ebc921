/*
 * Builds and recognises key types. make() checks the element, derives the runtime ID from it and
 * hands both to the constructor; cast() goes the other way and recovers a TypeKey from a general
 * Type by its code. The element's kind is the only thing that tells the three sorts of key apart.
 */
#include "Oktra_TypeKey.h"

#include "Oktra_Constants.h"
#include "Oktra_TypeAnyConcept.h"
#include "Oktra_TypeErrors.h"
#include "Oktra_TypeKeywords.h"
#include "Oktra_TypeRuntimeIds.h"

namespace Oktra {

namespace {
constexpr const char* makeLocation = "Oktra::TypeKey::make";
constexpr const char* castLocation = "Oktra::TypeKey::cast";
}  // namespace

TypeKey::TypeKey(Private, const UUId& runtimeId, std::shared_ptr<const Type> elementType)
    : TypeWithElement(TypeCode::Key, runtimeId, Keywords::key, std::move(elementType)) {}

// The runtime ID depends on the element alone, so two keys made over the same element carry the
// same ID although they are separate objects.
std::shared_ptr<const TypeKey> TypeKey::make(std::shared_ptr<const Type> elementType) {
    nestingOver(*elementType).check(Components::TypeKey, makeLocation);
    if (!isConceptTypeCode(elementType->typeCode()))
        throw TypeErrors::conceptExpected(Components::TypeKey, makeLocation, *elementType);
    const UUId runtimeId = runtimeIdOfKey(*elementType);
    return std::make_shared<const TypeKey>(Private{}, runtimeId, std::move(elementType));
}

std::shared_ptr<const TypeKey> TypeKey::cast(const std::shared_ptr<const Type>& type) {
    if (type->typeCode() != TypeCode::Key)
        throw TypeErrors::castMismatch(Components::TypeKey, castLocation, *type, Keywords::key);
    // The cast itself is unchecked; the code test above is what justifies it. The result shares
    // ownership with the argument.
    return std::static_pointer_cast<const TypeKey>(type);
}

std::shared_ptr<const TypeKey> TypeKey::anyConcept() {
    // C++ initialises a local static once, even when several threads arrive together.
    static const std::shared_ptr<const TypeKey> anyConcept = make(TypeAnyConcept::instance());
    return anyConcept;
}

bool TypeKey::isConcept() const {
    return elementType()->typeCode() == TypeCode::Concept;
}

bool TypeKey::isClub() const {
    return elementType()->typeCode() == TypeCode::Club;
}

bool TypeKey::isAnyConcept() const {
    return elementType()->typeCode() == TypeCode::AnyConcept;
}

}  // namespace Oktra
