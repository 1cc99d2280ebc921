#pragma once
// The mat value (code 18): a matrix of numbers of one numeric type with the columns and rows of
// its mat type. The numbers live unboxed in one numeric array, column-major: (column, row) is
// element column × rows + row, and a flat index i is column i / rows, row i mod rows. A new
// matrix is the identity (ones where column equals row). A matrix with no rows has no valid
// flat index. A container, used by one thread at a time.

#include <cstdint>
#include <memory>
#include <string>

#include "Oktra_Value.h"

namespace Oktra {

class NumericArray;
class TypeMat;
class ValueVector;

class ValueMat final : public Value {
    struct Private {
        explicit Private() = default;
    };

public:
    // The identity matrix of the type, also its default value. ContainerErrors 41 when
    // columns × rows numbers cannot be held (the product or its bytes overflow, or no memory).
    static std::shared_ptr<ValueMat> make(std::shared_ptr<const TypeMat> typeMat);
    // TypeErrors 110 unless the value is a mat.
    static std::shared_ptr<ValueMat> cast(const std::shared_ptr<Value>& value);
    // The same type and an independent copy of the numbers (the diagonal is not filled again).
    std::shared_ptr<ValueMat> copy() const;

    const std::shared_ptr<const TypeMat>& typeMat() const { return typeMat_; }
    // The numbers themselves, column-major: readers, writers and converters use them in place.
    const std::shared_ptr<NumericArray>& numericArray() const { return numbers_; }
    // columns × rows
    uint64_t size() const;
    bool isAValidIndex(uint64_t index) const;
    // A new scalar of the element type; ContainerErrors -2 "Index (column, row) is out of range".
    std::shared_ptr<Value> at(uint64_t column, uint64_t row) const;
    std::shared_ptr<Value> at(uint64_t index) const;
    // Checks null (ContainerErrors 0), the exact element type (TypeErrors 110), then the index
    // (ContainerErrors -2); unchanged on failure. The matrix keeps no reference to `value`.
    void set(uint64_t column, uint64_t row, const std::shared_ptr<Value>& value);
    void set(uint64_t index, const std::shared_ptr<Value>& value);
    // A new vector (generic store, "StreamBinary") of the element type holding the numbers as
    // scalars in flat order: column by column.
    std::shared_ptr<ValueVector> toVector() const;

    TypeCode typeCode() const override { return TypeCode::Mat; }
    std::shared_ptr<const Type> type() const override;
    void checkType(const std::string& component, const std::string& where, const Type& expected) const override;
    // "[" + one "(" + rows + ")" per column, joined with ", " + "]".
    std::string representation() const override;
    std::string description() const override;
    // The same text as description: a mat type names nothing that lives in a namespace.
    std::string descriptionInNameSpace(const NameSpace& nameSpace) const override;
    // The numbers' hashes folded in storage order; the type does not enter.
    uint64_t hash() const override;
    bool equal(const std::shared_ptr<Value>& other) const override;
    // By mat type runtime id, then number by number in storage order.
    int compare(const std::shared_ptr<Value>& other) const override;

    // Through make() and copy() only; `identity` writes ones on the diagonal.
    ValueMat(Private, std::shared_ptr<const TypeMat> typeMat, std::shared_ptr<NumericArray> numbers, bool identity);

private:
    // The column and row of a flat index; an index of a matrix without rows stays out of range.
    std::pair<uint64_t, uint64_t> columnAndRow(uint64_t index) const;

    const std::shared_ptr<const TypeMat> typeMat_;
    const std::shared_ptr<NumericArray> numbers_;
};

}  // namespace Oktra
