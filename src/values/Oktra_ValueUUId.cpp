#include "Oktra_ValueUUId.h"

#include "Oktra_Constants.h"
#include "Oktra_Text.h"
#include "Oktra_TypeErrors.h"
#include "Oktra_TypeKeywords.h"
#include "Oktra_TypePrimitive.h"

namespace Oktra {

namespace {
constexpr const char* castLocation = "Oktra::ValueUUId::cast";
constexpr const char* equalLocation = "Oktra::ValueUUId::equal";
constexpr const char* compareLocation = "Oktra::ValueUUId::compare";
}  // namespace

std::shared_ptr<ValueUUId> ValueUUId::make(const UUId& id) {
    return std::make_shared<ValueUUId>(Private{}, id);
}

std::shared_ptr<ValueUUId> ValueUUId::create() {
    return make(UUId::create());
}

const std::shared_ptr<ValueUUId>& ValueUUId::invalid() {
    static const std::shared_ptr<ValueUUId> instance = make(UUId::invalid());
    return instance;
}

std::shared_ptr<ValueUUId> ValueUUId::cast(const std::shared_ptr<Value>& value) {
    if (value->typeCode() != TypeCode::UUId)
        throw TypeErrors::castMismatch(Components::ValueUUId, castLocation, *value->type(), Keywords::uuid);
    return std::static_pointer_cast<ValueUUId>(value);
}

std::shared_ptr<const Type> ValueUUId::type() const {
    return TypeUUId::instance();
}

void ValueUUId::checkType(const std::string& component, const std::string& where, const Type& expected) const {
    checkTypeCode(component, where, expected);
}

std::string ValueUUId::representation() const {
    return id_.representation();
}

std::string ValueUUId::description() const {
    return makeDescription(representation(), Keywords::uuid);
}

std::string ValueUUId::descriptionInNameSpace(const NameSpace&) const {
    return description();
}

bool ValueUUId::equal(const std::shared_ptr<Value>& other) const {
    if (auto decided = equalPrelude(other, Components::ValueUUId, equalLocation)) return *decided;
    return id_ == static_cast<const ValueUUId&>(*other).id_;
}

int ValueUUId::compare(const std::shared_ptr<Value>& other) const {
    if (auto decided = comparePrelude(other, Components::ValueUUId, compareLocation)) return *decided;
    return id_.compare(static_cast<const ValueUUId&>(*other).id_);
}

}  // namespace Oktra
