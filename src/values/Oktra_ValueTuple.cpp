#include "Oktra_ValueTuple.h"

#include <algorithm>

#include "Oktra_Constants.h"
#include "Oktra_ContainerErrors.h"
#include "Oktra_NameSpace.h"
#include "Oktra_Text.h"
#include "Oktra_TypeErrors.h"
#include "Oktra_TypeKeywords.h"
#include "Oktra_TypeTuple.h"
#include "Oktra_ValueAllocation.h"

namespace Oktra {

namespace {
constexpr const char* makeLocation = "Oktra::ValueTuple::make";
constexpr const char* castLocation = "Oktra::ValueTuple::cast";
constexpr const char* atLocation = "Oktra::ValueTuple::at";
constexpr const char* setLocation = "Oktra::ValueTuple::set";
constexpr const char* replaceLocation = "Oktra::ValueTuple::replace";
constexpr const char* equalLocation = "Oktra::ValueTuple::equal";
constexpr const char* compareLocation = "Oktra::ValueTuple::compare";
}  // namespace

ValueTuple::ValueTuple(Private, std::shared_ptr<const TypeTuple> typeTuple, Values values)
    : typeTuple_(std::move(typeTuple)), values_(std::move(values)) {
    for (const auto& value : values_) hold(value);
}

namespace {

// Null elements and a count other than the member types' are refused before anything is trusted.
void checkElements(const TypeTuple& typeTuple, const ValueTuple::Values& values) {
    for (const auto& value : values)
        if (!value) throw ContainerErrors::unexpectedNullValue(Components::ValueTuple, makeLocation);
    if (values.size() != typeTuple.types().size()) {
        std::vector<std::shared_ptr<const Type>> found;
        found.reserve(values.size());
        for (const auto& value : values) found.push_back(value->type());
        throw TypeErrors::valueTypeMismatch(Components::ValueTuple, makeLocation, *TypeTuple::make(std::move(found)),
                                            typeTuple);
    }
}

}  // namespace

std::shared_ptr<ValueTuple> ValueTuple::make(std::shared_ptr<const TypeTuple> typeTuple, Values values) {
    // Every text, hash and walk of a tuple pairs element i with member type i, so a count or
    // type that does not match is refused here rather than trusted.
    checkElements(*typeTuple, values);
    const auto& types = typeTuple->types();
    for (size_t i = 0; i < values.size(); ++i)
        checkHeldType(*values[i], Components::ValueTuple, makeLocation, *types[i]);
    return makeValue<ValueTuple>(Private{}, std::move(typeTuple), std::move(values));
}

std::shared_ptr<ValueTuple> ValueTuple::makeTyped(std::shared_ptr<const TypeTuple> typeTuple, Values values) {
    checkElements(*typeTuple, values);
    return makeValue<ValueTuple>(Private{}, std::move(typeTuple), std::move(values));
}

std::shared_ptr<ValueTuple> ValueTuple::make(Values values) {
    std::vector<std::shared_ptr<const Type>> types;
    types.reserve(values.size());
    for (const auto& value : values) {
        if (!value) throw ContainerErrors::unexpectedNullValue(Components::ValueTuple, makeLocation);
        types.push_back(value->type());
    }
    return makeValue<ValueTuple>(Private{}, TypeTuple::make(std::move(types)), std::move(values));
}

std::shared_ptr<ValueTuple> ValueTuple::cast(const std::shared_ptr<Value>& value) {
    if (value->typeCode() != TypeCode::Tuple)
        throw TypeErrors::castMismatch(Components::ValueTuple, castLocation, *value->type(), Keywords::tuple);
    return std::static_pointer_cast<ValueTuple>(value);
}

const std::shared_ptr<Value>& ValueTuple::at(uint64_t index) const {
    if (index >= values_.size()) throw ContainerErrors::indexOutOfRange(Components::ValueTuple, atLocation, index);
    return values_[index];
}

void ValueTuple::checkElement(const char* where, uint64_t index, const std::shared_ptr<Value>& value) const {
    if (!value) throw ContainerErrors::unexpectedNullValue(Components::ValueTuple, where);
    if (index >= values_.size()) throw ContainerErrors::indexOutOfRange(Components::ValueTuple, where, index);
    value->checkType(Components::ValueTuple, where, *typeTuple_->types()[index]);
}

void ValueTuple::set(uint64_t index, std::shared_ptr<Value> value) {
    checkElement(setLocation, index, value);
    refuseCycle(Components::ValueTuple, setLocation, *this, *value);
    values_[index] = std::move(value);
}

std::shared_ptr<ValueTuple> ValueTuple::replace(uint64_t index, std::shared_ptr<Value> value) const {
    // The result is new, so no value can hold it yet: no cycle to refuse.
    checkElement(replaceLocation, index, value);
    Values values;
    values.reserve(values_.size());
    for (uint64_t i = 0; i < values_.size(); ++i) values.push_back(i == index ? value : Value::copy(values_[i]));
    return makeValue<ValueTuple>(Private{}, typeTuple_, std::move(values));
}

std::shared_ptr<ValueTuple> ValueTuple::copy() const {
    Values values;
    values.reserve(values_.size());
    for (const auto& value : values_) values.push_back(Value::copy(value));
    return makeValue<ValueTuple>(Private{}, typeTuple_, std::move(values));
}

std::shared_ptr<const Type> ValueTuple::type() const {
    return typeTuple_;
}

void ValueTuple::checkType(const std::string& component, const std::string& where, const Type& expected) const {
    checkTypeIdentity(component, where, expected);
}

std::string ValueTuple::representation() const {
    std::vector<std::string> texts;
    texts.reserve(values_.size());
    for (const auto& value : values_) texts.push_back(value->representation());
    return "(" + join(texts, ", ") + ")";
}

// Elements whose member type is polymorphic carry their own type text.
std::string ValueTuple::elementsDescription(const NameSpace* nameSpace) const {
    const auto& types = typeTuple_->types();
    std::vector<std::string> texts;
    texts.reserve(values_.size());
    for (size_t i = 0; i < values_.size(); ++i) {
        const auto& value = values_[i];
        if (!isPolymorphicTypeCode(types[i]->typeCode()))
            texts.push_back(value->representation());
        else
            texts.push_back(nameSpace ? value->descriptionInNameSpace(*nameSpace) : value->description());
    }
    return "(" + join(texts, ", ") + ")";
}

std::string ValueTuple::description() const {
    return makeDescription(elementsDescription(nullptr), typeTuple_->representation());
}

std::string ValueTuple::descriptionInNameSpace(const NameSpace& nameSpace) const {
    return makeDescription(elementsDescription(&nameSpace), typeTuple_->representationInNameSpace(nameSpace));
}

uint64_t ValueTuple::hash() const {
    uint64_t hash = 0;
    for (const auto& value : values_) hash = ValueHash::combine(hash, value->hash());
    return hash;
}

bool ValueTuple::equal(const std::shared_ptr<Value>& other) const {
    if (auto decided = equalPrelude(other, Components::ValueTuple, equalLocation)) return *decided;
    const auto& otherTuple = static_cast<const ValueTuple&>(*other);
    if (typeTuple_->runtimeId() != otherTuple.typeTuple_->runtimeId()) return false;
    // One runtime id means one list of types; the count is still checked, never trusted.
    if (values_.size() != otherTuple.values_.size()) return false;
    for (size_t i = 0; i < values_.size(); ++i)
        if (!values_[i]->equal(otherTuple.values_[i])) return false;
    return true;
}

int ValueTuple::compare(const std::shared_ptr<Value>& other) const {
    if (auto decided = comparePrelude(other, Components::ValueTuple, compareLocation)) return *decided;
    const auto& otherTuple = static_cast<const ValueTuple&>(*other);
    const int typeOrder = typeTuple_->runtimeId().compare(otherTuple.typeTuple_->runtimeId());
    if (typeOrder != orderEqual) return typeOrder;
    const size_t count = std::min(values_.size(), otherTuple.values_.size());
    for (size_t i = 0; i < count; ++i) {
        const int order = values_[i]->compare(otherTuple.values_[i]);
        if (order != orderEqual) return order;
    }
    if (values_.size() == otherTuple.values_.size()) return orderEqual;
    return values_.size() < otherTuple.values_.size() ? orderLess : orderGreater;
}

void ValueTuple::appendHeldValues(std::vector<const Value*>& held) const {
    for (const auto& value : values_) held.push_back(value.get());
}

}  // namespace Oktra
