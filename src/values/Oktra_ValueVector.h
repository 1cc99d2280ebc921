#pragma once
// The vector value (code 21): a growable sequence of values of one element type. The vector
// checks every argument (indexes, nulls, element types) in a fixed order, so a failing call
// changes nothing, and leaves the keeping of its elements to an element store chosen once in
// make():
// - the generic store holds the element objects themselves: at() hands out the stored object,
//   and append/insert/set keep the very object passed in; numbers appended in bulk are kept
//   inline as a structure keeps a reader's numbers, and at() makes their objects;
// - the sized (packed) store keeps the elements of a fixed-size type encoded back to back in
//   the vector's codec and decodes a new value on every read.
// Both stores give the same results and texts. A container, used by one thread at a time.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Oktra_Value.h"
#include "Oktra_ValueHolding.h"
#include "Oktra_ValueList.h"
#include "Oktra_ValueSlot.h"
#include "Oktra_ValueVectorStoreGeneric.h"
#include "Oktra_ValueVectorStoreSized.h"

namespace Oktra {

class StreamCodecInstancing;
class TypeVector;

class ValueVector final : public Value, public ValueHolding {
    struct Private {
        explicit Private() = default;
    };

public:
    // An empty vector. With packSized and an element type of a fixed encoded size (other than
    // zero bytes) the elements are kept encoded by `codec`; otherwise the generic store is used
    // and the codec is not kept.
    static std::shared_ptr<ValueVector> make(std::shared_ptr<const TypeVector> typeVector, bool packSized,
                                             const std::shared_ptr<StreamCodecInstancing>& codec);
    // TypeErrors 110 unless the value is a vector.
    static std::shared_ptr<ValueVector> cast(const std::shared_ptr<Value>& value);

    // A new vector of the same type with a deep copy of the store (same kind of store).
    std::shared_ptr<ValueVector> copy() const;

    const std::shared_ptr<const TypeVector>& typeVector() const { return typeVector_; }
    const std::shared_ptr<const Type>& elementType() const;
    bool isPackSized() const;
    // The packed store, for the value reader's one raw read of all elements; null when generic.
    ValueVectorStoreSized* sizedStore() const;
    // The generic store's elements (of the element type's kind), for readers of all elements at
    // once; null when packed.
    const ValueSlots* genericElements() const;

    // Appends `count` numbers of a numeric element kind whose number type is Number (ValueDouble
    // for double, ...), with no value object for a packed store that keeps numbers natively.
    // PanicErrors 0 when Number is not the element kind's number type.
    template <class Number>
    void appendNumbers(const Number* numbers, uint64_t count);

    uint64_t size() const;
    bool empty() const;
    uint64_t capacity() const;
    void reserve(uint64_t count);
    // New elements are the element type's default value.
    void resize(uint64_t count);
    void shrinkToFit();
    void clear();
    bool isAValidIndex(uint64_t index) const { return index < size(); }

    // Errors: ContainerErrors -2 "container is empty" / "Index i is out of range", 0 for a null
    // value, TypeErrors 110 for a value of another type, 20 when remove finds nothing. The
    // checks run in the order listed for each operation; a failure changes nothing.

    // empty, index.
    std::shared_ptr<Value> at(uint64_t index) const;
    // The element at `index` as ValueScalarBits lays it out, for the readers that make their
    // own numbers from it: true when the index is in range and the store keeps that element as
    // a number without a value object (a packed store of native numbers, an inline number of
    // the generic store). False otherwise, with `bits` unchanged: at() then gives the element,
    // or its error.
    bool scalarBitsAt(uint64_t index, uint64_t& bits) const;
    // empty.
    std::shared_ptr<Value> front() const;
    std::shared_ptr<Value> back() const;
    // empty, index, null, type.
    void set(uint64_t index, std::shared_ptr<Value> value);
    // null, type.
    void append(std::shared_ptr<Value> value);
    // append for a value its maker built as the element type (a stream reader, a decoder
    // walking the type): its type is not checked again. Null and cycles are refused.
    void appendTyped(std::shared_ptr<Value> value);
    // index > size, null, type; index == size appends.
    void insert(uint64_t index, std::shared_ptr<Value> value);
    // null, TypeErrors 110 for another vector type. Extending with itself doubles the vector.
    void extend(const std::shared_ptr<ValueVector>& other);
    // empty, index; the removed element.
    std::shared_ptr<Value> pop(uint64_t index);
    // The checks of index (under its location), then ContainerErrors 20 when not found.
    void remove(const std::shared_ptr<Value>& value);
    // null, type. Generic store: the first element equal to the value; packed store: the first
    // element whose encoding is the value's (so +0.0 does not find -0.0).
    std::optional<uint64_t> index(const std::shared_ptr<Value>& value) const;
    // null, type; elements equal to the value, by equal, whatever the store.
    uint64_t count(const std::shared_ptr<Value>& value) const;
    // a out of range, then b out of range (also on an empty vector).
    void exchange(uint64_t a, uint64_t b);

    TypeCode typeCode() const override { return TypeCode::Vector; }
    std::shared_ptr<const Type> type() const override;
    void checkType(const std::string& component, const std::string& where, const Type& expected) const override;
    // "[" + the elements' representations joined with ", " + "]".
    std::string representation() const override;
    // Polymorphic elements (any, variant, club, any_concept) by their descriptions, + ":" + type.
    std::string description() const override;
    std::string descriptionInNameSpace(const NameSpace& nameSpace) const override;
    // The elements' hashes folded from 0; the type does not enter.
    uint64_t hash() const override;
    bool equal(const std::shared_ptr<Value>& other) const override;
    // By type code, then type runtime id, then size, then element by element.
    int compare(const std::shared_ptr<Value>& other) const override;

    void appendHeldValues(std::vector<const Value*>& held) const;

    // Through make() and copy() only.
    ValueVector(Private, std::shared_ptr<const TypeVector> typeVector, std::shared_ptr<ValueVectorStoring> store);

private:
    void checkElement(const char* where, const std::shared_ptr<Value>& value) const;
    std::string elementsText(const NameSpace* nameSpace, bool describe) const;

    const std::shared_ptr<const TypeVector> typeVector_;
    const std::shared_ptr<ValueVectorStoring> store_;
};

// Here, for the readers of single elements, whose calls it would otherwise double.
inline bool ValueVector::scalarBitsAt(uint64_t index, uint64_t& bits) const {
    if (store_->isSized()) {
        const auto& sized = static_cast<const ValueVectorStoreSized&>(*store_);
        if (!sized.isNative() || index >= sized.size()) return false;
        bits = sized.nativeBitsAt(index);
        return true;
    }
    const ValueSlots& elements = static_cast<const ValueVectorStoreGeneric&>(*store_).elements();
    if (index >= elements.size() || !elements[index].isInline()) return false;
    bits = elements[index].bits;
    return true;
}

}  // namespace Oktra
