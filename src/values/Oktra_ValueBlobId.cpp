#include "Oktra_ValueBlobId.h"

#include "Oktra_Constants.h"
#include "Oktra_Text.h"
#include "Oktra_TypeErrors.h"
#include "Oktra_TypeKeywords.h"
#include "Oktra_TypePrimitive.h"

namespace Oktra {

namespace {
constexpr const char* castLocation = "Oktra::ValueBlobId::cast";
constexpr const char* equalLocation = "Oktra::ValueBlobId::equal";
constexpr const char* compareLocation = "Oktra::ValueBlobId::compare";
}  // namespace

std::shared_ptr<ValueBlobId> ValueBlobId::make(const BlobId& id) {
    return std::make_shared<ValueBlobId>(Private{}, id);
}

std::shared_ptr<ValueBlobId> ValueBlobId::make() {
    return make(BlobId());
}

const std::shared_ptr<ValueBlobId>& ValueBlobId::invalid() {
    static const std::shared_ptr<ValueBlobId> instance = make(BlobId::invalid());
    return instance;
}

std::shared_ptr<ValueBlobId> ValueBlobId::cast(const std::shared_ptr<Value>& value) {
    if (value->typeCode() != TypeCode::BlobId)
        throw TypeErrors::castMismatch(Components::ValueBlobId, castLocation, *value->type(), Keywords::blobId);
    return std::static_pointer_cast<ValueBlobId>(value);
}

std::shared_ptr<const Type> ValueBlobId::type() const {
    return TypeBlobId::instance();
}

void ValueBlobId::checkType(const std::string& component, const std::string& where, const Type& expected) const {
    checkTypeCode(component, where, expected);
}

std::string ValueBlobId::representation() const {
    return id_.representation();
}

std::string ValueBlobId::description() const {
    return makeDescription(representation(), Keywords::blobId);
}

std::string ValueBlobId::descriptionInNameSpace(const NameSpace&) const {
    return description();
}

bool ValueBlobId::equal(const std::shared_ptr<Value>& other) const {
    if (auto decided = equalPrelude(other, Components::ValueBlobId, equalLocation)) return *decided;
    return id_ == static_cast<const ValueBlobId&>(*other).id_;
}

int ValueBlobId::compare(const std::shared_ptr<Value>& other) const {
    if (auto decided = comparePrelude(other, Components::ValueBlobId, compareLocation)) return *decided;
    return id_.compare(static_cast<const ValueBlobId&>(*other).id_);
}

}  // namespace Oktra
