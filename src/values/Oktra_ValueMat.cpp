/*
 * Implements a matrix of numbers as a thin layer over one numeric array, with the shape and
 * element type held by the mat type. make checks the size and allocates, and the constructor then
 * writes the diagonal, while copy passes in a duplicated array and leaves its numbers alone. Flat
 * indices become a column and a row first, so both forms of at and set go through the same bounds
 * checks. Texts and hashes are worked out from the array, and equality and order look at the two
 * mat types before the numbers.
 */
#include "Oktra_ValueMat.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "Oktra_Constants.h"
#include "Oktra_ContainerErrors.h"
#include "Oktra_NumericArray.h"
#include "Oktra_StreamBinaryCodec.h"
#include "Oktra_Text.h"
#include "Oktra_Type.h"
#include "Oktra_TypeErrors.h"
#include "Oktra_TypeKeywords.h"
#include "Oktra_TypeMat.h"
#include "Oktra_TypeVector.h"
#include "Oktra_ValueAllocation.h"
#include "Oktra_ValueVector.h"

namespace Oktra {

namespace {
constexpr const char* constructorLocation = "Oktra::ValueMat::ValueMat";
constexpr const char* makeLocation = "Oktra::ValueMat::make";
constexpr const char* atLocation = "Oktra::ValueMat::at";
constexpr const char* setLocation = "Oktra::ValueMat::set";
constexpr const char* castLocation = "Oktra::ValueMat::cast";
constexpr const char* toVectorLocation = "Oktra::ValueMat::toVector";
constexpr const char* equalLocation = "Oktra::ValueMat::equal";
constexpr const char* compareLocation = "Oktra::ValueMat::compare";
}  // namespace

ValueMat::ValueMat(Private, std::shared_ptr<const TypeMat> typeMat, std::shared_ptr<NumericArray> numbers,
                   bool identity)
    : typeMat_(std::move(typeMat)), numbers_(std::move(numbers)) {
    if (!identity) return;
    const uint64_t rows = typeMat_->rows();
    // The shorter side ends the diagonal. With 3 columns and 2 rows it has 2 cells, at flat
    // positions 0 and 3, which are (0, 0) and (1, 1); column 2 gets no one.
    const uint64_t diagonal = std::min(typeMat_->columns(), rows);
    const auto one = numbers_->oneValue(constructorLocation);
    // k × (rows + 1) = k × rows + k stays below columns × rows, since k < columns and k < rows.
    for (uint64_t k = 0; k < diagonal; ++k) numbers_->set(constructorLocation, k * (rows + 1), one);
}

std::shared_ptr<ValueMat> ValueMat::make(std::shared_ptr<const TypeMat> typeMat) {
    const uint64_t columns = typeMat->columns();
    const uint64_t rows = typeMat->rows();
    // Dividing tests the product without computing it, and the rows test keeps the division from
    // dividing by zero. With 3 rows, 6148914691236517205 columns still fit, but one more would
    // wrap the product to 2 and allocate a tiny array for a huge shape.
    if (rows != 0 && columns > std::numeric_limits<uint64_t>::max() / rows)
        throw ContainerErrors::cannotAllocate(Components::ValueMat, makeLocation, *typeMat->elementType(), columns,
                                              rows);
    // The element type is read here, before the next statement moves typeMat away.
    auto numbers = NumericArray::make(typeMat->elementType(), columns * rows);
    return makeValue<ValueMat>(Private{}, std::move(typeMat), std::move(numbers), true);
}

std::shared_ptr<ValueMat> ValueMat::cast(const std::shared_ptr<Value>& value) {
    if (value->typeCode() != TypeCode::Mat)
        throw TypeErrors::castMismatch(Components::ValueMat, castLocation, *value->type(), Keywords::mat);
    return std::static_pointer_cast<ValueMat>(value);
}

std::shared_ptr<ValueMat> ValueMat::copy() const {
    // The type object is shared because it is const. Passing true here would overwrite the copied
    // diagonal with ones.
    return makeValue<ValueMat>(Private{}, typeMat_, numbers_->copy(), false);
}

uint64_t ValueMat::size() const {
    return numbers_->size();
}

std::pair<uint64_t, uint64_t> ValueMat::columnAndRow(uint64_t index) const {
    const uint64_t rows = typeMat_->rows();
    // Without rows every column is empty: (index, 0) is out of range whatever the columns.
    if (rows == 0) return {index, 0};
    // With 3 rows, index 7 gives column 2 and row 1, and at turns that back into 2 × 3 + 1 = 7. An
    // index past the end gives a column that is too large, so no range check is needed here.
    return {index / rows, index % rows};
}

bool ValueMat::isAValidIndex(uint64_t index) const {
    return index < numbers_->size();
}

std::shared_ptr<Value> ValueMat::at(uint64_t column, uint64_t row) const {
    const uint64_t rows = typeMat_->rows();
    // Both coordinates are checked on their own, since the flat position alone would hide a bad
    // row: in a matrix of 3 rows, (0, 3) would land on position 3, which is (1, 0).
    if (column >= typeMat_->columns() || row >= rows)
        throw ContainerErrors::indexOutOfRange2(Components::ValueMat, atLocation, column, row);
    return numbers_->at(atLocation, column * rows + row);
}

std::shared_ptr<Value> ValueMat::at(uint64_t index) const {
    const auto [column, row] = columnAndRow(index);
    // An index out of range is reported by its column and row, not by the flat index the caller
    // gave.
    return at(column, row);
}

void ValueMat::set(uint64_t column, uint64_t row, const std::shared_ptr<Value>& value) {
    // The null test must come first, because the type check calls through the pointer.
    if (!value) throw ContainerErrors::unexpectedNullValue(Components::ValueMat, setLocation);
    value->checkType(Components::ValueMat, setLocation, *typeMat_->elementType());
    const uint64_t rows = typeMat_->rows();
    if (column >= typeMat_->columns() || row >= rows)
        throw ContainerErrors::indexOutOfRange2(Components::ValueMat, setLocation, column, row);
    numbers_->set(setLocation, column * rows + row, value);
}

void ValueMat::set(uint64_t index, const std::shared_ptr<Value>& value) {
    const auto [column, row] = columnAndRow(index);
    set(column, row, value);
}

std::shared_ptr<ValueVector> ValueMat::toVector() const {
    auto vector = ValueVector::make(typeMat_->elementsType(), false, StreamBinaryCodec::instance());
    const uint64_t count = numbers_->size();
    // The count is known up front, so the room is asked for once before the appends.
    vector->reserve(count);
    for (uint64_t i = 0; i < count; ++i) vector->append(numbers_->at(toVectorLocation, i));
    return vector;
}

std::shared_ptr<const Type> ValueMat::type() const {
    return typeMat_;
}

void ValueMat::checkType(const std::string& component, const std::string& where, const Type& expected) const {
    checkTypeIdentity(component, where, expected);
}

std::string ValueMat::representation() const {
    const auto texts = numbers_->elementTexts();
    const uint64_t rows = typeMat_->rows();
    std::vector<std::string> columnTexts;
    columnTexts.reserve(typeMat_->columns());
    for (uint64_t column = 0; column < typeMat_->columns(); ++column) {
        // The texts are in storage order, so each column is one contiguous slice. With 3 rows,
        // column 1 takes the texts at positions 3 to 5.
        const auto first = texts.begin() + static_cast<std::ptrdiff_t>(column * rows);
        columnTexts.push_back("(" + join({first, first + static_cast<std::ptrdiff_t>(rows)}, ", ") + ")");
    }
    return "[" + join(columnTexts, ", ") + "]";
}

std::string ValueMat::description() const {
    return makeDescription(representation(), typeMat_->representation());
}

std::string ValueMat::descriptionInNameSpace(const NameSpace&) const {
    return description();
}

uint64_t ValueMat::hash() const {
    return numbers_->hash();
}

bool ValueMat::equal(const std::shared_ptr<Value>& other) const {
    // The cast below is valid only for another mat, so it must stay behind this call, which
    // returns early whenever it can already decide.
    if (auto decided = equalPrelude(other, Components::ValueMat, equalLocation)) return *decided;
    const auto& otherMat = static_cast<const ValueMat&>(*other);
    // Shapes must match before the numbers count: a 2 × 3 and a 3 × 2 matrix can store the same
    // sequence, and even share a hash, yet are not equal.
    if (typeMat_->runtimeId() != otherMat.typeMat_->runtimeId()) return false;
    return numbers_->equal(equalLocation, *otherMat.numbers_);
}

int ValueMat::compare(const std::shared_ptr<Value>& other) const {
    if (auto decided = comparePrelude(other, Components::ValueMat, compareLocation)) return *decided;
    const auto& otherMat = static_cast<const ValueMat&>(*other);
    const int typeOrder = typeMat_->runtimeId().compare(otherMat.typeMat_->runtimeId());
    // Numbers are compared only under the same mat type, so matrices of different types are
    // ordered by type whatever they hold.
    if (typeOrder != orderEqual) return typeOrder;
    return numbers_->compare(compareLocation, *otherMat.numbers_);
}

}  // namespace Oktra
