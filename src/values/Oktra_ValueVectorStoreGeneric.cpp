/*
 * Keeps elements in slots, each with either a value object or the bare bits of a number, and uses
 * the element kind's code to compare slots or turn them back into values. Indexes, nulls and
 * element types are not checked here; the calling vector must have done so. Where the store makes
 * elements itself, in copy and resize, it passes their objects to ValueHolding::hold.
 */
#include "Oktra_ValueVectorStoreGeneric.h"

#include <iterator>
#include <utility>

#include "Oktra_TypeCodes.h"
#include "Oktra_TypeVector.h"
#include "Oktra_Value.h"
#include "Oktra_ValueAllocation.h"
#include "Oktra_ValueHolding.h"

namespace Oktra {

// Members are initialised in declaration order, so code_ must stay declared ahead of typeVector_:
// it reads the parameter that typeVector_ then moves from.
ValueVectorStoreGeneric::ValueVectorStoreGeneric(Private, std::shared_ptr<const TypeVector> typeVector)
    : ValueVectorStoring(false), code_(typeVector->elementType()->typeCode()), typeVector_(std::move(typeVector)) {}

std::shared_ptr<ValueVectorStoreGeneric> ValueVectorStoreGeneric::make(std::shared_ptr<const TypeVector> typeVector) {
    return makeValue<ValueVectorStoreGeneric>(Private{}, std::move(typeVector));
}

std::shared_ptr<ValueVectorStoring> ValueVectorStoreGeneric::copy() const {
    auto copied = make(typeVector_);
    copied->elements_.reserve(elements_.size());
    for (const auto& element : elements_) {
        copied->elements_.push_back(element.copy());
        ValueHolding::hold(copied->elements_.back().object);
    }
    return copied;
}

void ValueVectorStoreGeneric::set(uint64_t index, std::shared_ptr<Value> value) {
    elements_[index] = std::move(value);
}

std::shared_ptr<Value> ValueVectorStoreGeneric::at(uint64_t index) const {
    // An inline slot has only bits, so the code is needed to say which kind of number to make from
    // them.
    return elements_[index].value(code_);
}

void ValueVectorStoreGeneric::append(std::shared_ptr<Value> value) {
    elements_.push_back(std::move(value));
}

void ValueVectorStoreGeneric::insert(uint64_t index, std::shared_ptr<Value> value) {
    // An index equal to the size gives end(), which makes this an append.
    elements_.insert(elements_.begin() + static_cast<std::ptrdiff_t>(index), std::move(value));
}

// The cast is unchecked, so the other store must be generic too; ValueVector::extend calls this
// only for stores of the same kind.
void ValueVectorStoreGeneric::extend(const ValueVectorStoring& other) {
    const auto& otherElements = static_cast<const ValueVectorStoreGeneric&>(other).elements_;
    if (&otherElements == &elements_) {
        // Inserting a range of the vector into itself would read moved storage.
        const ValueSlots snapshot = elements_;
        elements_.insert(elements_.end(), snapshot.begin(), snapshot.end());
        return;
    }
    // Copying slots shares their objects between the two vectors, unlike copy(), which copies each
    // element.
    elements_.insert(elements_.end(), otherElements.begin(), otherElements.end());
}

std::shared_ptr<Value> ValueVectorStoreGeneric::remove(uint64_t index) {
    const auto position = elements_.begin() + static_cast<std::ptrdiff_t>(index);
    // The value is taken out first, because erase destroys or overwrites the slot at this
    // position.
    auto removed = position->value(code_);
    elements_.erase(position);
    return removed;
}

void ValueVectorStoreGeneric::clear() {
    elements_.clear();
}

void ValueVectorStoreGeneric::resize(uint64_t count) {
    if (count <= elements_.size()) {
        elements_.resize(count);
        return;
    }
    checkCount(count, elements_.max_size());
    if (isNumericTypeCode(code_)) {
        // A number kind's default is zero, whose bits are zero.
        elements_.resize(count);
        return;
    }
    const auto& elementType = typeVector_->elementType();
    auto defaultValue = Value::create(elementType);
    // Cannot wrap, as count is larger than the size here: growing from 3 to 5 adds 2.
    const uint64_t added = count - elements_.size();
    // Build the new positions aside, so that a failing default leaves the vector as it was.
    ValueSlots fresh;
    fresh.reserve(added);
    if (isPrimitiveTypeCode(defaultValue->typeCode())) {
        // Primitive values never change: one object serves every new position.
        fresh.assign(added, defaultValue);
    } else {
        // Other values can change, so each position needs its own object, or a change to one would
        // show in all. At least one position is added, so the default already made is used for the
        // first.
        fresh.push_back(std::move(defaultValue));
        while (fresh.size() < added) fresh.push_back(Value::create(elementType));
    }
    for (const auto& slot : fresh) ValueHolding::hold(slot.object);
    // Growing first means that the insert below needs no allocation.
    elements_.reserve(count);
    elements_.insert(elements_.end(), std::make_move_iterator(fresh.begin()), std::make_move_iterator(fresh.end()));
}

std::optional<uint64_t> ValueVectorStoreGeneric::index(const std::shared_ptr<Value>& value) const {
    const ValueSlot wanted(value);
    // Scans from the front, so among equal elements the lowest index is returned.
    for (size_t i = 0; i < elements_.size(); ++i)
        if (elements_[i].equal(wanted, code_)) return i;
    return std::nullopt;
}

bool ValueVectorStoreGeneric::empty() const {
    return elements_.empty();
}

void ValueVectorStoreGeneric::reserve(uint64_t count) {
    checkCount(count, elements_.max_size());
    elements_.reserve(count);
}

uint64_t ValueVectorStoreGeneric::capacity() const {
    return elements_.capacity();
}

void ValueVectorStoreGeneric::shrinkToFit() {
    elements_.shrink_to_fit();
}

void ValueVectorStoreGeneric::exchange(uint64_t a, uint64_t b) {
    // Swaps the slots only; the value objects stay where they are, and pointers to them remain
    // valid.
    std::swap(elements_[a], elements_[b]);
}

}  // namespace Oktra
