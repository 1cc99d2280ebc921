/*
 * Makes single path steps, renders them as text and compares them. Construction goes through make,
 * because the constructor takes a Private tag that outside code cannot name. Afterwards both
 * members are const and the remaining methods only read them, so they can be called in any order.
 */
#include "Oktra_PathComponent.h"

#include "Oktra_Constants.h"
#include "Oktra_ContainerErrors.h"
#include "Oktra_EnumNames.h"
#include "Oktra_TypeCodes.h"
#include "Oktra_UUId.h"
#include "Oktra_Value.h"
#include "Oktra_ValueString.h"
#include "Oktra_ValueUUId.h"

namespace Oktra {

namespace {
constexpr const char* makeLocation = "Oktra::PathComponent::make";
}  // namespace

PathComponent::PathComponent(Private, int32_t kind, std::shared_ptr<Value> value)
    : kind_(kind), value_(std::move(value)) {}

std::shared_ptr<const PathComponent> PathComponent::make(int32_t kind, const std::shared_ptr<Value>& value) {
    // Tested before the copy, because the other methods dereference value_ without a null test.
    if (!value) throw ContainerErrors::unexpectedNullValue(Components::Path, makeLocation);
    return std::make_shared<const PathComponent>(Private{}, kind, Value::copy(value));
}

std::string PathComponent::text() const {
    switch (static_cast<PathComponentKind>(kind_)) {
        case PathComponentKind::Unwrap:
            return "!";
        case PathComponentKind::Index:
        case PathComponentKind::Key:
            return "[" + value_->representation() + "]";
        case PathComponentKind::Position:
            // The kind was not checked against the value in make, so the type is tested before the
            // cast; a value of another type falls back to its own representation.
            if (value_->typeCode() == TypeCode::UUId)
                return "[" + ValueUUId::cast(value_)->value().bracedRepresentation() + "]";
            return "[" + value_->representation() + "]";
        case PathComponentKind::Field:
            // A string value is appended raw: a Field holding name gives .name.
            if (value_->typeCode() == TypeCode::String) return "." + ValueString::cast(value_)->value();
            return "." + value_->representation();
        case PathComponentKind::Entry:
            return "[" + value_->representation() + "].entry";
        case PathComponentKind::Element:
            return ".element[" + value_->representation() + "]";
    }
    // A kind no builder makes: shown by its name so that a text never fails.
    return pathComponentTypeName(kind_);
}

std::string PathComponent::representation() const {
    return "{type: " + pathComponentTypeName(kind_) + ", value: " + value_->description() + "}";
}

bool PathComponent::isEqual(const PathComponent& other) const {
    // Kinds are compared first, so Index 2 and Element 2 differ although their values are equal.
    return kind_ == other.kind_ && value_->equal(other.value_);
}

}  // namespace Oktra
