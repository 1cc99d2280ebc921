#pragma once
// The element store behind a vector value: the generic store (the element objects themselves)
// or the sized store (elements of a fixed-size type encoded back to back). Only ValueVector
// makes and calls stores, after it has checked every argument: indexes are below the size
// (below or equal for insert), values are not null and have exactly the element type, and the
// other store of extend is of the same kind for the same vector type. A store raises nothing
// of its own for such arguments; errors of the codec and of default values pass through.

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>

namespace Oktra {

class Value;

class ValueVectorStoring {
public:
    virtual ~ValueVectorStoring() = default;

    // An independent store of the same kind: a deep copy of the elements.
    virtual std::shared_ptr<ValueVectorStoring> copy() const = 0;
    virtual void set(uint64_t index, std::shared_ptr<Value> value) = 0;
    virtual std::shared_ptr<Value> at(uint64_t index) const = 0;
    virtual void append(std::shared_ptr<Value> value) = 0;
    // Before the element at index; index == size appends.
    virtual void insert(uint64_t index, std::shared_ptr<Value> value) = 0;
    // Appends the other's elements in order; `other` may be this store, which then doubles.
    virtual void extend(const ValueVectorStoring& other) = 0;
    // The removed element.
    virtual std::shared_ptr<Value> remove(uint64_t index) = 0;
    virtual void clear() = 0;
    // New positions hold the element type's default value.
    virtual void resize(uint64_t count) = 0;
    // The first matching position.
    virtual std::optional<uint64_t> index(const std::shared_ptr<Value>& value) const = 0;
    virtual bool empty() const = 0;
    virtual uint64_t size() const = 0;
    virtual void reserve(uint64_t count) = 0;
    // In elements.
    virtual uint64_t capacity() const = 0;
    virtual void shrinkToFit() = 0;
    virtual void exchange(uint64_t a, uint64_t b) = 0;

    // Which of the two stores this is, asked on every element a vector takes.
    bool isSized() const { return sized_; }

protected:
    explicit ValueVectorStoring(bool sized) : sized_(sized) {}
    // The refusal of a length the store can never hold, the same in both stores (and before any
    // byte count could wrap).
    static void checkCount(uint64_t count, uint64_t maxCount) {
        if (count > maxCount) throw std::length_error("vector too long");
    }
    ValueVectorStoring(const ValueVectorStoring&) = delete;
    ValueVectorStoring& operator=(const ValueVectorStoring&) = delete;

private:
    const bool sized_;
};

}  // namespace Oktra
