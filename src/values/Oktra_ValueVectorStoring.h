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

// X(Result, name, (parameters), qualifier): the store operations, listed once; the interface
// declares them and both stores override them all.
//   copy: an independent store of the same kind, a deep copy of the elements.
//   insert: before the element at index; index == size appends.
//   extend: appends the other's elements in order; `other` may be this store, which then doubles.
//   remove: answers the removed element.
//   resize: new positions hold the element type's default value.
//   index: the first matching position.
//   capacity: in elements.
#define OKTRA_VALUE_VECTOR_STORING_OPERATIONS(X)                                    \
    X(std::shared_ptr<ValueVectorStoring>, copy, (), const)                         \
    X(void, set, (uint64_t index, std::shared_ptr<Value> value), )                  \
    X(std::shared_ptr<Value>, at, (uint64_t index), const)                          \
    X(void, append, (std::shared_ptr<Value> value), )                               \
    X(void, insert, (uint64_t index, std::shared_ptr<Value> value), )               \
    X(void, extend, (const ValueVectorStoring& other), )                            \
    X(std::shared_ptr<Value>, remove, (uint64_t index), )                           \
    X(void, clear, (), )                                                            \
    X(void, resize, (uint64_t count), )                                             \
    X(std::optional<uint64_t>, index, (const std::shared_ptr<Value>& value), const) \
    X(bool, empty, (), const)                                                       \
    X(uint64_t, size, (), const)                                                    \
    X(void, reserve, (uint64_t count), )                                            \
    X(uint64_t, capacity, (), const)                                                \
    X(void, shrinkToFit, (), )                                                      \
    X(void, exchange, (uint64_t a, uint64_t b), )

#define OKTRA_VALUE_VECTOR_STORING_PURE(Result, name, parameters, qualifier) \
    virtual Result name parameters qualifier = 0;
#define OKTRA_VALUE_VECTOR_STORING_OVERRIDE(Result, name, parameters, qualifier) \
    Result name parameters qualifier override;

class ValueVectorStoring {
public:
    virtual ~ValueVectorStoring() = default;

    OKTRA_VALUE_VECTOR_STORING_OPERATIONS(OKTRA_VALUE_VECTOR_STORING_PURE)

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
