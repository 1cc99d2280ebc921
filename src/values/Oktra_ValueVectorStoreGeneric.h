#pragma once
// The generic vector store: the element objects themselves, shared with the callers that gave
// or read them. Nothing is copied except by copy(), which copies every element deeply.

#include <algorithm>
#include <memory>
#include <vector>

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
    const std::vector<std::shared_ptr<Value>>& elements() const { return elements_; }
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

    std::shared_ptr<ValueVectorStoring> copy() const override;
    void set(uint64_t index, std::shared_ptr<Value> value) override;
    // The stored object itself.
    std::shared_ptr<Value> at(uint64_t index) const override;
    void append(std::shared_ptr<Value> value) override;
    void insert(uint64_t index, std::shared_ptr<Value> value) override;
    // The other's objects are then shared by both vectors.
    void extend(const ValueVectorStoring& other) override;
    std::shared_ptr<Value> remove(uint64_t index) override;
    void clear() override;
    // A default of codes 0 to 16 is one shared object for all new positions; any other default
    // is made anew for each, so new containers are independent.
    void resize(uint64_t count) override;
    // By the elements' equal.
    std::optional<uint64_t> index(const std::shared_ptr<Value>& value) const override;
    bool empty() const override;
    uint64_t size() const override;
    void reserve(uint64_t count) override;
    uint64_t capacity() const override;
    void shrinkToFit() override;
    void exchange(uint64_t a, uint64_t b) override;

    // Through make() and copy() only.
    ValueVectorStoreGeneric(Private, std::shared_ptr<const TypeVector> typeVector);

private:
    const std::shared_ptr<const TypeVector> typeVector_;
    std::vector<std::shared_ptr<Value>> elements_;
};

}  // namespace Oktra
