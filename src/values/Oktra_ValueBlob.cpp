#include "Oktra_ValueBlob.h"

#include <algorithm>
#include <cstring>

#include "Oktra_Constants.h"
#include "Oktra_ContainerErrors.h"
#include "Oktra_Text.h"
#include "Oktra_TypeErrors.h"
#include "Oktra_TypeKeywords.h"
#include "Oktra_TypePrimitive.h"
#include "Oktra_ValueAllocation.h"

namespace Oktra {

namespace {
constexpr const char* castLocation = "Oktra::ValueBlob::cast";
constexpr const char* equalLocation = "Oktra::ValueBlob::equal";
constexpr const char* compareLocation = "Oktra::ValueBlob::compare";
constexpr const char* writeLocation = "Oktra::ValueBlob::write";
}  // namespace

std::shared_ptr<ValueBlob> ValueBlob::make(Blob bytes) {
    return makeValue<ValueBlob>(Private{}, std::move(bytes));
}

std::shared_ptr<ValueBlob> ValueBlob::make(uint64_t size) {
    return make(Blob(size, 0));
}

const std::shared_ptr<ValueBlob>& ValueBlob::emptyValue() {
    static const std::shared_ptr<ValueBlob> instance = make(Blob());
    return instance;
}

std::shared_ptr<ValueBlob> ValueBlob::cast(const std::shared_ptr<Value>& value) {
    if (value->typeCode() != TypeCode::Blob)
        throw TypeErrors::castMismatch(Components::ValueBlob, castLocation, *value->type(), Keywords::blob);
    return std::static_pointer_cast<ValueBlob>(value);
}

uint8_t* ValueBlob::writableData() {
    hash_.reset();
    return bytes_.data();
}

void ValueBlob::write(uint64_t offset, const uint8_t* data, uint64_t size) {
    if (offset > bytes_.size() || size > bytes_.size() - offset)
        throw ContainerErrors::indexOutOfRange(Components::ValueBlob, writeLocation, offset);
    if (size != 0) std::memcpy(bytes_.data() + offset, data, size);
    hash_.reset();
}

std::shared_ptr<const Type> ValueBlob::type() const {
    return TypeBlob::instance();
}

void ValueBlob::checkType(const std::string& component, const std::string& where, const Type& expected) const {
    checkTypeCode(component, where, expected);
}

std::string ValueBlob::representation() const {
    return "blob(" + std::to_string(bytes_.size()) + ")";
}

std::string ValueBlob::description() const {
    return makeDescription(representation(), Keywords::blob);
}

std::string ValueBlob::descriptionInNameSpace(const NameSpace&) const {
    return description();
}

uint64_t ValueBlob::hash() const {
    return hash_.get([this] { return ValueHash::foldBytes(bytes_.data(), bytes_.size()); });
}

bool ValueBlob::equal(const std::shared_ptr<Value>& other) const {
    if (auto decided = equalPrelude(other, Components::ValueBlob, equalLocation)) return *decided;
    return bytes_ == static_cast<const ValueBlob&>(*other).bytes_;
}

int ValueBlob::compare(const std::shared_ptr<Value>& other) const {
    if (auto decided = comparePrelude(other, Components::ValueBlob, compareLocation)) return *decided;
    const Blob& otherBytes = static_cast<const ValueBlob&>(*other).bytes_;
    const size_t common = std::min(bytes_.size(), otherBytes.size());
    if (common != 0) {
        const int order = std::memcmp(bytes_.data(), otherBytes.data(), common);
        if (order != 0) return order < 0 ? orderLess : orderGreater;
    }
    if (bytes_.size() == otherBytes.size()) return orderEqual;
    return bytes_.size() < otherBytes.size() ? orderLess : orderGreater;
}

}  // namespace Oktra
