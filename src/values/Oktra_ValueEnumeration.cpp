/*
 * Pairs an enumeration type with one case, both held by shared pointer. The make overloads take
 * the first case, a case by index or a given case object, and settle it before the type pointer is
 * moved into the new value. Equality, hash and order all rest on the type's runtime id and the
 * case's name, so they agree with one another, and the case's index plays no part in them.
 */
#include "Oktra_ValueEnumeration.h"

#include <algorithm>
#include <stdexcept>

#include "Oktra_Constants.h"
#include "Oktra_Text.h"
#include "Oktra_TypeEnumeration.h"
#include "Oktra_TypeEnumerationCase.h"
#include "Oktra_TypeErrors.h"
#include "Oktra_TypeKeywords.h"
#include "Oktra_ValueAllocation.h"

namespace Oktra {

namespace {
// The case lookup by index names itself this way in its error, dots and all.
constexpr const char* caseMakeLocation = "Oktra.EnumerationCase.make";
constexpr const char* makeLocation = "Oktra::ValueEnumeration::make";
constexpr const char* castLocation = "Oktra::ValueEnumeration::cast";
constexpr const char* equalLocation = "Oktra::ValueEnumeration::equal";
constexpr const char* compareLocation = "Oktra::ValueEnumeration::compare";
// The text of the standard library's bounds error that callers of make() without cases see.
constexpr const char* noFirstCaseText = "invalid vector subscript";
}  // namespace

// Checks nothing itself: that the case belongs to the type is up to the make overloads.
ValueEnumeration::ValueEnumeration(Private, std::shared_ptr<const TypeEnumeration> typeEnumeration,
                                   std::shared_ptr<const TypeEnumerationCase> enumerationCase)
    : typeEnumeration_(std::move(typeEnumeration)), enumerationCase_(std::move(enumerationCase)) {}

uint64_t ValueEnumeration::hash() const {
    const std::string& name = enumerationCase_->name();
    // Uses just the two things equal compares, so equal values hash alike even when their type or
    // case objects are distinct. The runtime id sets apart cases of the same name in different
    // enumerations.
    return typeEnumeration_->runtimeId().hash() ^
           ValueHash::fnv1a(reinterpret_cast<const uint8_t*>(name.data()), name.size());
}

std::shared_ptr<ValueEnumeration> ValueEnumeration::make(std::shared_ptr<const TypeEnumeration> typeEnumeration) {
    // Calling front() on an empty vector is undefined, so a type without cases has to be caught
    // first.
    if (typeEnumeration->cases().empty()) throw std::out_of_range(noFirstCaseText);
    // Copies the case pointer while the type is still at hand; the next line moves the type away.
    auto first = typeEnumeration->cases().front();
    return makeValue<ValueEnumeration>(Private{}, std::move(typeEnumeration), std::move(first));
}

std::shared_ptr<ValueEnumeration> ValueEnumeration::make(std::shared_ptr<const TypeEnumeration> typeEnumeration,
                                                         uint8_t index) {
    // The location text is made only for the error.
    const auto& cases = typeEnumeration->cases();
    // The index is unsigned, so one upper bound is enough. With 3 cases, 0 to 2 read the vector
    // directly and 3 goes to caseAt for its error.
    auto enumerationCase = index < cases.size() ? cases[index] : typeEnumeration->caseAt(caseMakeLocation, index);
    return makeValue<ValueEnumeration>(Private{}, std::move(typeEnumeration), std::move(enumerationCase));
}

std::shared_ptr<ValueEnumeration> ValueEnumeration::make(std::shared_ptr<const TypeEnumeration> typeEnumeration,
                                                         std::shared_ptr<const TypeEnumerationCase> enumerationCase) {
    // A case of the type itself needs no lookup by name (nor the location text of its error).
    const auto& cases = typeEnumeration->cases();
    // The search compares pointers, so a case object from elsewhere misses even if its name fits,
    // and must then pass the check by name. That path dereferences the case, which therefore must
    // not be null.
    if (std::find(cases.begin(), cases.end(), enumerationCase) == cases.end())
        typeEnumeration->check(makeLocation, enumerationCase->name());
    // Keeps the case object it was given, not the type's own one of that name. Two equal values
    // can thus hold different case objects, and comparing case pointers would not do for equality.
    return makeValue<ValueEnumeration>(Private{}, std::move(typeEnumeration), std::move(enumerationCase));
}

std::shared_ptr<ValueEnumeration> ValueEnumeration::cast(const std::shared_ptr<Value>& value) {
    if (value->typeCode() != TypeCode::Enumeration)
        throw TypeErrors::castMismatch(Components::ValueEnumeration, castLocation, *value->type(), Keywords::enum_);
    return std::static_pointer_cast<ValueEnumeration>(value);
}

const std::string& ValueEnumeration::name() const {
    return enumerationCase_->name();
}

uint8_t ValueEnumeration::index() const {
    // The position is not stored but asked of the type at each call.
    return typeEnumeration_->index(*enumerationCase_);
}

std::shared_ptr<const Type> ValueEnumeration::type() const {
    return typeEnumeration_;
}

void ValueEnumeration::checkType(const std::string& component, const std::string& where, const Type& expected) const {
    // The type code alone would not do here, as all enumerations share TypeCode::Enumeration.
    checkTypeIdentity(component, where, expected);
}

std::string ValueEnumeration::representation() const {
    // A case named red gives ".red". The type is left out, so same-named cases of two enumerations
    // read alike here; the descriptions add it.
    return "." + enumerationCase_->name();
}

std::string ValueEnumeration::description() const {
    return makeDescription(representation(), typeEnumeration_->representation());
}

std::string ValueEnumeration::descriptionInNameSpace(const NameSpace& nameSpace) const {
    // The name space affects only how the type is written, not the case.
    return makeDescription(representation(), typeEnumeration_->representationInNameSpace(nameSpace));
}

bool ValueEnumeration::equal(const std::shared_ptr<Value>& other) const {
    if (auto decided = equalPrelude(other, Components::ValueEnumeration, equalLocation)) return *decided;
    const auto& otherValue = static_cast<const ValueEnumeration&>(*other);
    // Both parts are needed: red of one enumeration is not red of another.
    return enumerationCase_->name() == otherValue.enumerationCase_->name() &&
           typeEnumeration_->runtimeId() == otherValue.typeEnumeration_->runtimeId();
}

int ValueEnumeration::compare(const std::shared_ptr<Value>& other) const {
    if (auto decided = comparePrelude(other, Components::ValueEnumeration, compareLocation)) return *decided;
    const auto& otherValue = static_cast<const ValueEnumeration&>(*other);
    // The type goes first, which keeps the values of one enumeration together when sorted. Within
    // it the name decides, not the declaration order: cases declared as red, blue sort with blue
    // first.
    const int typeOrder = typeEnumeration_->runtimeId().compare(otherValue.typeEnumeration_->runtimeId());
    if (typeOrder != orderEqual) return typeOrder;
    // std::string compares its chars as unsigned bytes, a prefix first.
    const int order = enumerationCase_->name().compare(otherValue.enumerationCase_->name());
    // string::compare promises only a sign, so its result is mapped onto the order constants.
    return order < 0 ? orderLess : (order > 0 ? orderGreater : orderEqual);
}

}  // namespace Oktra
