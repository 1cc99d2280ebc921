/*
 * Joins a vec type to an array of plain numbers and answers value calls by passing them on to that
 * array. make() sizes the array from the type, and neither pointer changes afterwards, so the
 * element kind and count of the two stay matched. Equality and ordering settle the type first and
 * read the numbers only when the types agree.
 */
#include "Oktra_ValueVec.h"

#include "Oktra_Constants.h"
#include "Oktra_NumericArray.h"
#include "Oktra_StreamBinaryCodec.h"
#include "Oktra_Text.h"
#include "Oktra_TypeErrors.h"
#include "Oktra_TypeKeywords.h"
#include "Oktra_TypeVec.h"
#include "Oktra_TypeVector.h"
#include "Oktra_ValueAllocation.h"
#include "Oktra_ValueVector.h"

namespace Oktra {

namespace {
// These go along with calls that can fail, so an error raised inside the array still names the
// method that was called.
constexpr const char* atLocation = "Oktra::ValueVec::at";
constexpr const char* setLocation = "Oktra::ValueVec::set";
constexpr const char* castLocation = "Oktra::ValueVec::cast";
constexpr const char* toVectorLocation = "Oktra::ValueVec::toVector";
constexpr const char* equalLocation = "Oktra::ValueVec::equal";
constexpr const char* compareLocation = "Oktra::ValueVec::compare";
}  // namespace

ValueVec::ValueVec(Private, std::shared_ptr<const TypeVec> typeVec, std::shared_ptr<NumericArray> numbers)
    : typeVec_(std::move(typeVec)), numbers_(std::move(numbers)) {}

std::shared_ptr<ValueVec> ValueVec::make(std::shared_ptr<const TypeVec> typeVec) {
    // Must run before the next line, which moves typeVec away and leaves it null.
    auto numbers = NumericArray::make(typeVec->elementType(), typeVec->size());
    return makeValue<ValueVec>(Private{}, std::move(typeVec), std::move(numbers));
}

std::shared_ptr<ValueVec> ValueVec::cast(const std::shared_ptr<Value>& value) {
    // The pointer cast below checks nothing at run time, so this test is what keeps it valid. The
    // value must not be null, as it is read first.
    if (value->typeCode() != TypeCode::Vec)
        throw TypeErrors::castMismatch(Components::ValueVec, castLocation, *value->type(), Keywords::vec);
    return std::static_pointer_cast<ValueVec>(value);
}

std::shared_ptr<ValueVec> ValueVec::copy() const {
    return makeValue<ValueVec>(Private{}, typeVec_, numbers_->copy());
}

uint64_t ValueVec::size() const {
    return typeVec_->size();
}

bool ValueVec::isAValidIndex(uint64_t index) const {
    return numbers_->isAValidIndex(index);
}

std::shared_ptr<Value> ValueVec::at(uint64_t index) const {
    return numbers_->at(atLocation, index);
}

void ValueVec::set(uint64_t index, const std::shared_ptr<Value>& value) {
    numbers_->set(setLocation, index, value);
}

std::shared_ptr<ValueVector> ValueVec::toVector() const {
    // With packSized false, ValueVector::make goes straight to its generic store and never looks
    // at the codec.
    auto vector = ValueVector::make(typeVec_->elementsType(), false, StreamBinaryCodec::instance());
    const uint64_t count = numbers_->size();
    vector->reserve(count);
    for (uint64_t i = 0; i < count; ++i) vector->append(numbers_->at(toVectorLocation, i));
    return vector;
}

std::shared_ptr<const Type> ValueVec::type() const {
    return typeVec_;
}

void ValueVec::checkType(const std::string& component, const std::string& where, const Type& expected) const {
    checkTypeIdentity(component, where, expected);
}

std::string ValueVec::representation() const {
    return numbers_->representation();
}

std::string ValueVec::description() const {
    return makeDescription(representation(), typeVec_->representation());
}

std::string ValueVec::descriptionInNameSpace(const NameSpace& nameSpace) const {
    return makeDescription(representation(), typeVec_->descriptionInNameSpace(nameSpace));
}

uint64_t ValueVec::hash() const {
    return numbers_->hash();
}

bool ValueVec::equal(const std::shared_ptr<Value>& other) const {
    // The static cast that follows is unchecked and relies on the prelude having decided or thrown
    // for null and for a value that is not a vec.
    if (auto decided = equalPrelude(other, Components::ValueVec, equalLocation)) return *decided;
    const auto& otherVec = static_cast<const ValueVec&>(*other);
    // One runtime id means one element type and one count, so the arrays compared next have the
    // same shape.
    if (typeVec_->runtimeId() != otherVec.typeVec_->runtimeId()) return false;
    return numbers_->equal(equalLocation, *otherVec.numbers_);
}

int ValueVec::compare(const std::shared_ptr<Value>& other) const {
    if (auto decided = comparePrelude(other, Components::ValueVec, compareLocation)) return *decided;
    const auto& otherVec = static_cast<const ValueVec&>(*other);
    // Type order wins over the numbers, which are compared only between vecs of one type.
    const int typeOrder = typeVec_->runtimeId().compare(otherVec.typeVec_->runtimeId());
    if (typeOrder != orderEqual) return typeOrder;
    return numbers_->compare(compareLocation, *otherVec.numbers_);
}

}  // namespace Oktra
