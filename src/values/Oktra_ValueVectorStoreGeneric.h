#pragma once
// The generic vector store: the element objects themselves, shared with the callers that gave
// or read them. Nothing is copied except by copy(), which copies every element deeply.

#include <algorithm>
#include <memory>
#include <vector>

#include "Oktra_ValueList.h"
#include "Oktra_ValueVectorStoring.h"

namespace Oktra {

class TypeVector;

class ValueVectorStoreGeneric final : public ValueVectorStoring {
    struct Private {
        explicit Private() = default;
    };

public:
    static std::shared_ptr<ValueVectorStoreGeneric> make(std::shared_ptr<const TypeVector> typeVector);

    // The stored objects, in index order.
    const ValueList& elements() const { return elements_; }
    // Appends at the end the `count` values that make(elements) appends to the elements: checked
    // values that hold nothing (numbers made in bulk: nothing to mark as held). Room is made
    // once, growing geometrically over repeated calls; a failure leaves the elements as they were.
    template <class Make>
    void appendMade(uint64_t count, Make&& make) {
        checkCount(count, elements_.max_size() - elements_.size());
        const size_t before = elements_.size();
        if (elements_.capacity() - before < count)
            elements_.reserve(
                std::max<uint64_t>(before + count, std::min(2 * elements_.capacity(), elements_.max_size())));
        try {
            make(elements_);
        } catch (...) {
            elements_.resize(before);
            throw;
        }
    }

    // at: the stored object itself. extend: the other's objects are then shared by both
    // vectors. resize: a default of codes 0 to 16 is one shared object for all new positions;
    // any other default is made anew for each, so new containers are independent. index: by
    // the elements' equal.
    OKTRA_VALUE_VECTOR_STORING_OPERATIONS(OKTRA_VALUE_VECTOR_STORING_OVERRIDE)

    // Through make() and copy() only.
    ValueVectorStoreGeneric(Private, std::shared_ptr<const TypeVector> typeVector);

private:
    const std::shared_ptr<const TypeVector> typeVector_;
    ValueList elements_;
};

}  // namespace Oktra
