#pragma once
// The generic vector store: the element objects themselves, shared with the callers that gave
// or read them, except numbers taken in bulk (from a reader), which are kept inline as slots
// without objects, as a structure keeps a reader's numbers. Nothing is copied except by copy(),
// which copies every element deeply.

#include <algorithm>
#include <memory>
#include <type_traits>
#include <vector>

#include "Oktra_TypeCodes.h"
#include "Oktra_ValueScalarBits.h"
#include "Oktra_ValueSlot.h"
#include "Oktra_ValueVectorStoring.h"

namespace Oktra {

class TypeVector;

class ValueVectorStoreGeneric final : public ValueVectorStoring {
    struct Private {
        explicit Private() = default;
    };

public:
    static std::shared_ptr<ValueVectorStoreGeneric> make(std::shared_ptr<const TypeVector> typeVector);

    // The elements in index order, of the element type's kind.
    const ValueSlots& elements() const { return elements_; }
    // Appends `count` numbers of the element kind (whose number type is Number) inline, but a
    // NaN, which keeps its object. Room is made once, growing geometrically over repeated calls;
    // a failure leaves the elements as they were.
    template <class Number>
    void appendNumbers(const Number* numbers, uint64_t count) {
        checkCount(count, elements_.max_size() - elements_.size());
        const size_t before = elements_.size();
        if (elements_.capacity() - before < count)
            elements_.reserve(
                std::max<uint64_t>(before + count, std::min(2 * elements_.capacity(), elements_.max_size())));
        // Room is there: no element is constructed twice, nothing is moved.
        for (uint64_t i = 0; i < count; ++i) elements_.emplace_back(ValueScalarBits::of(numbers[i]));
        if constexpr (std::is_floating_point_v<Number>) {
            ValueSlot* const added = elements_.data() + before;
            try {
                for (uint64_t i = 0; i < count; ++i)
                    if (numbers[i] != numbers[i]) added[i] = ValueSlot::ofNumber(code_, added[i].bits);
            } catch (...) {
                elements_.resize(before);
                throw;
            }
        }
    }

    // at: the stored object itself, or one made from an inline number. extend: the other's
    // objects are then shared by both vectors. resize: a number kind's default is inline; any
    // other default of codes 0 to 16 is one shared object for all new positions; any other
    // default is made anew for each, so new containers are independent. index: by the
    // elements' equal.
    OKTRA_VALUE_VECTOR_STORING_OPERATIONS(OKTRA_VALUE_VECTOR_STORING_OVERRIDE)

    // Through make() and copy() only.
    ValueVectorStoreGeneric(Private, std::shared_ptr<const TypeVector> typeVector);

private:
    // First, so that it fills the padding after the base's flag: one word less per store.
    const TypeCode code_;
    const std::shared_ptr<const TypeVector> typeVector_;
    ValueSlots elements_;
};

// Here, for the callers that know the store's class: no virtual call.
inline uint64_t ValueVectorStoreGeneric::size() const {
    return elements_.size();
}

}  // namespace Oktra
