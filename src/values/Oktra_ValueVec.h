#pragma once
// The vec value (code 17): exactly n numbers of one numeric type, both fixed by its vec type.
// The numbers live unboxed in a numeric array that this value alone owns; copy copies it. The
// index and element checks are the array's, so their errors name "Oktra.NumericArray". A
// container, used by one thread at a time.

#include <cstdint>
#include <memory>
#include <string>

#include "Oktra_Value.h"

namespace Oktra {

class NumericArray;
class TypeVec;
class ValueVector;

class ValueVec final : public Value {
    struct Private {
        explicit Private() = default;
    };

public:
    // n zeros. ContainerErrors 41 when n numbers cannot be held.
    static std::shared_ptr<ValueVec> make(std::shared_ptr<const TypeVec> typeVec);
    // TypeErrors 110 unless the value is a vec.
    static std::shared_ptr<ValueVec> cast(const std::shared_ptr<Value>& value);
    // The same type and an independent copy of the numbers.
    std::shared_ptr<ValueVec> copy() const;

    const std::shared_ptr<const TypeVec>& typeVec() const { return typeVec_; }
    // The numbers themselves: readers, writers and converters fill and read them in place.
    const std::shared_ptr<NumericArray>& numericArray() const { return numbers_; }
    uint64_t size() const;
    bool isAValidIndex(uint64_t index) const;
    // A new scalar of the element type; ContainerErrors -2 past the end.
    std::shared_ptr<Value> at(uint64_t index) const;
    // Stores the number of `value`: ContainerErrors 0 for null, TypeErrors 110 for a value not
    // exactly of the element type, ContainerErrors -2 past the end; unchanged on failure.
    void set(uint64_t index, const std::shared_ptr<Value>& value);
    // A new vector (generic store, "StreamBinary") of the element type holding the numbers as
    // scalars, in index order.
    std::shared_ptr<ValueVector> toVector() const;

    TypeCode typeCode() const override { return TypeCode::Vec; }
    std::shared_ptr<const Type> type() const override;
    void checkType(const std::string& component, const std::string& where, const Type& expected) const override;
    // "(" + the numbers joined with ", " + ")".
    std::string representation() const override;
    std::string description() const override;
    std::string descriptionInNameSpace(const NameSpace& nameSpace) const override;
    // The numbers' hashes folded; the type does not enter, so a vec hashes like a vector of them.
    uint64_t hash() const override;
    bool equal(const std::shared_ptr<Value>& other) const override;
    // By vec type runtime id, then number by number.
    int compare(const std::shared_ptr<Value>& other) const override;

    // Through make() and copy() only.
    ValueVec(Private, std::shared_ptr<const TypeVec> typeVec, std::shared_ptr<NumericArray> numbers);

private:
    const std::shared_ptr<const TypeVec> typeVec_;
    const std::shared_ptr<NumericArray> numbers_;
};

}  // namespace Oktra
