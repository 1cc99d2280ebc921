/*
 * Stores the numbers of a vec or mat as one plain buffer whose element type is known only at run
 * time. Operations turn the type code back into a C++ number type through dispatchNumeric(), then
 * work on the typed buffer. Type, code and count are set together at construction and describe the
 * buffer from then on, so the casts rely on them. The buffer is null exactly when the count is 0.
 * Scalars passed in or out are copied, while elements() gives direct access to the buffer.
 */
#include "Oktra_NumericArray.h"

#include <cstring>
#include <limits>
#include <type_traits>

#include "Oktra_Constants.h"
#include "Oktra_ContainerErrors.h"
#include "Oktra_PanicErrors.h"
#include "Oktra_StreamArrays.h"
#include "Oktra_StreamReading.h"
#include "Oktra_StreamWriting.h"
#include "Oktra_Text.h"
#include "Oktra_Type.h"
#include "Oktra_TypeErrors.h"
#include "Oktra_ValueNumberImpl.h"
#include "Oktra_ValueNumberKinds.h"
#include "Oktra_Values.h"

namespace Oktra {

namespace {

constexpr const char* makeLocation = "Oktra::NumericArray::make";
constexpr const char* copyLocation = "Oktra::NumericArray::copy";
constexpr const char* hashLocation = "Oktra::NumericArray::hash";
constexpr const char* representationLocation = "Oktra::NumericArray::representation";

// The one dispatch of the array: calls `visitor` with std::type_identity<Scalar>, Scalar being
// the value class of the element code (whose NumberType is the stored number). Every operation
// goes through here, so the ten element types share one body per operation.
template <class Visitor, class Failure>
decltype(auto) dispatchNumeric(TypeCode code, Visitor&& visitor, Failure&& failure) {
    // The return type is deduced, so it must be the same for every kind; visitors whose results
    // would differ by kind, as in at(), therefore spell it out.
    switch (code) {
#define OKTRA_NUMERIC_ARRAY_CASE(Kind) \
    case TypeCode::Kind:               \
        return visitor(std::type_identity<Value##Kind>{});
        OKTRA_VALUE_NUMBER_KINDS(OKTRA_NUMERIC_ARRAY_CASE)
#undef OKTRA_NUMERIC_ARRAY_CASE
        default:
            // `failure` is called only here, so the text of the error is not built on the normal
            // path.
            throw failure();
    }
}

// Bytes per element; PanicErrors 0 for a type that is not numeric.
uint64_t elementSize(const std::shared_ptr<const Type>& elementType, const char* where) {
    return dispatchNumeric(
        elementType->typeCode(),
        []<class Scalar>(std::type_identity<Scalar>) -> uint64_t { return sizeof(typename Scalar::NumberType); },
        [&] { return PanicErrors::unhandledType(Components::NumericArray, where, elementType); });
}

}  // namespace

template <class Visitor>
decltype(auto) NumericArray::visit(const char* where, Visitor&& visitor) const {
    // Reports an impossible code by the element type, which says more than the bare number that
    // read() and write() give.
    return dispatchNumeric(code_, std::forward<Visitor>(visitor),
                           [&] { return PanicErrors::unhandledType(Components::NumericArray, where, elementType_); });
}

// Takes over `buffer`, which has to come from the malloc family, hold `count` elements of the type
// and be null for a count of 0. Nothing is checked here; make() and copy() see to it.
NumericArray::NumericArray(Private, std::shared_ptr<const Type> elementType, TypeCode code, uint64_t count,
                           void* buffer)
    : elementType_(std::move(elementType)), code_(code), count_(count), buffer_(buffer) {}

std::shared_ptr<NumericArray> NumericArray::make(std::shared_ptr<const Type> elementType, uint64_t count) {
    // Must come before elementSize(), which dereferences the type.
    if (!elementType) throw ContainerErrors::unexpectedNullValue(Components::NumericArray, makeLocation);
    const uint64_t size = elementSize(elementType, makeLocation);
    void* buffer = nullptr;
    // calloc may return null for a size of 0, which would look like a refused allocation.
    if (count > 0) {
        // Divides because count * size could itself wrap. With a 64-bit size_t and elements of 8
        // bytes, the greatest count that passes is 2^61 - 1. The byte sizes computed later from
        // count_ rely on this test.
        if (count > std::numeric_limits<size_t>::max() / size)
            throw ContainerErrors::cannotAllocate(Components::NumericArray, makeLocation, *elementType, count);
        // Zeroed memory makes each element start as the number 0.
        buffer = std::calloc(count, size);
        if (!buffer) throw ContainerErrors::cannotAllocate(Components::NumericArray, makeLocation, *elementType, count);
    }
    // Read before the call below, where elementType is moved from: the order in which arguments
    // are evaluated is not fixed.
    const TypeCode code = elementType->typeCode();
    return std::make_shared<NumericArray>(Private{}, std::move(elementType), code, count, buffer);
}

std::shared_ptr<NumericArray> NumericArray::copy() const {
    void* buffer = nullptr;
    if (count_ > 0) {
        const size_t bytes = count_ * elementSize(elementType_, copyLocation);  // fitted when this array was made
        // No zeroing is needed, as memcpy fills the whole buffer.
        buffer = std::malloc(bytes);
        if (!buffer)
            throw ContainerErrors::cannotAllocate(Components::NumericArray, copyLocation, *elementType_, count_);
        std::memcpy(buffer, buffer_.get(), bytes);
    }
    // The copy shares the element type but owns its numbers, so a write to one array does not show
    // in the other.
    return std::make_shared<NumericArray>(Private{}, elementType_, code_, count_, buffer);
}

// Valid indexes run from 0 to count_ - 1, so an empty array refuses every index.
uint64_t NumericArray::checkIndex(const char* where, uint64_t index) const {
    if (index >= count_) throw ContainerErrors::indexOutOfRange(Components::NumericArray, where, index);
    return count_;
}

// Builds a new scalar from the stored number; a later set() does not change it.
std::shared_ptr<Value> NumericArray::at(const char* where, uint64_t index) const {
    checkIndex(where, index);
    return visit(where, [&]<class Scalar>(std::type_identity<Scalar>) -> std::shared_ptr<Value> {
        return Scalar::make(static_cast<const typename Scalar::NumberType*>(buffer_.get())[index]);
    });
}

// All tests come before the write, so a refused value or index leaves the array as it was. A null
// is reported before a wrong type, and a wrong type before a bad index.
void NumericArray::set(const char* where, uint64_t index, const std::shared_ptr<Value>& value) {
    if (!value) throw ContainerErrors::unexpectedNullValue(Components::NumericArray, where);
    value->checkType(Components::NumericArray, where, *elementType_);
    // The number is read through the scalar class of the element code: make sure the value is one.
    if (value->typeCode() != code_)
        throw TypeErrors::valueTypeMismatch(Components::NumericArray, where, *value->type(), *elementType_);
    checkIndex(where, index);
    visit(where, [&]<class Scalar>(std::type_identity<Scalar>) {
        static_cast<typename Scalar::NumberType*>(buffer_.get())[index] = static_cast<const Scalar&>(*value).value();
    });
}

// Reads no element, so it works on an empty array too.
std::shared_ptr<Value> NumericArray::oneValue(const char* where) const {
    return visit(where,
                 []<class Scalar>(std::type_identity<Scalar>) -> std::shared_ptr<Value> { return Scalar::one(); });
}

// Goes through the const overload so that the type test exists once. Casting const away is fine
// here, because this array is not const.
template <typename Number>
Number* NumericArray::elements(const char* where) {
    return const_cast<Number*>(static_cast<const NumericArray&>(*this).elements<Number>(where));
}

template <typename Number>
const Number* NumericArray::elements(const char* where) const {
    constexpr TypeCode code = numberTypeCode<Number>();
    // The buffer is untyped, so a wrong Number would read it with the wrong width. The pointer
    // carries no length and is null for an empty array: callers have to stay below the count
    // themselves.
    if (code_ != code) throw TypeErrors::elementTypeMismatch(Components::NumericArray, where, code_, code);
    return static_cast<const Number*>(buffer_.get());
}

// The template bodies are in this file only, so other files can link just the number types
// instantiated below.
#define OKTRA_NUMERIC_ARRAY_ELEMENTS(Number)                            \
    template Number* NumericArray::elements<Number>(const char* where); \
    template const Number* NumericArray::elements<Number>(const char* where) const;
OKTRA_NUMERIC_ARRAY_ELEMENTS(uint8_t)
OKTRA_NUMERIC_ARRAY_ELEMENTS(uint16_t)
OKTRA_NUMERIC_ARRAY_ELEMENTS(uint32_t)
OKTRA_NUMERIC_ARRAY_ELEMENTS(uint64_t)
OKTRA_NUMERIC_ARRAY_ELEMENTS(int8_t)
OKTRA_NUMERIC_ARRAY_ELEMENTS(int16_t)
OKTRA_NUMERIC_ARRAY_ELEMENTS(int32_t)
OKTRA_NUMERIC_ARRAY_ELEMENTS(int64_t)
OKTRA_NUMERIC_ARRAY_ELEMENTS(float)
OKTRA_NUMERIC_ARRAY_ELEMENTS(double)
#undef OKTRA_NUMERIC_ARRAY_ELEMENTS

// The stream transfers report an impossible code by its number, as the stream walkers do.
void NumericArray::read(const char* where, StreamReading& reading) {
    dispatchNumeric(
        code_,
        [&]<class Scalar>(std::type_identity<Scalar>) {
            // Fills the existing buffer with exactly count_ numbers, so the array must be made at
            // its final size before reading.
            readArrayFrom(reading, static_cast<typename Scalar::NumberType*>(buffer_.get()), count_);
        },
        [&] { return PanicErrors::unhandledTypeCode(Components::NumericArray, where, code_); });
}

void NumericArray::write(const char* where, StreamWriting& writing) const {
    dispatchNumeric(
        code_,
        [&]<class Scalar>(std::type_identity<Scalar>) {
            writeArrayTo(writing, static_cast<const typename Scalar::NumberType*>(buffer_.get()), count_);
        },
        [&] { return PanicErrors::unhandledTypeCode(Components::NumericArray, where, code_); });
}

bool NumericArray::equal(const char* where, const NumericArray& other) const {
    // Also decides for NaN: an array holding NaN equals itself, but not a copy of itself.
    if (&other == this) return true;
    // Different element types are an error rather than "not equal", and they are reported even
    // when the counts differ as well.
    if (other.code_ != code_)
        throw TypeErrors::elementTypeMismatch(Components::NumericArray, where, other.code_, code_);
    if (other.count_ != count_) return false;
    // Both buffers are null here, and memcmp must not be given null pointers, even for 0 bytes.
    if (count_ == 0) return true;
    return visit(where, [&]<class Scalar>(std::type_identity<Scalar>) -> bool {
        using Number = typename Scalar::NumberType;
        const auto* mine = static_cast<const Number*>(buffer_.get());
        const auto* theirs = static_cast<const Number*>(other.buffer_.get());
        if constexpr (std::is_floating_point_v<Number>) {
            // Bytes would not do for floating point: 0.0 and -0.0 are equal with different bytes,
            // and NaN differs from itself with the same bytes.
            for (uint64_t i = 0; i < count_; ++i)
                if (!(mine[i] == theirs[i])) return false;
            return true;
        } else {
            // For integers, equal bytes and equal values are the same thing.
            return std::memcmp(mine, theirs, count_ * sizeof(Number)) == 0;
        }
    });
}

int NumericArray::compare(const char* where, const NumericArray& other) const {
    if (&other == this) return orderEqual;
    if (other.code_ != code_)
        throw TypeErrors::elementTypeMismatch(Components::NumericArray, where, other.code_, code_);
    // The count decides before any number is looked at: (9) comes before (1, 1).
    if (count_ != other.count_) return count_ < other.count_ ? orderLess : orderGreater;
    return visit(where, [&]<class Scalar>(std::type_identity<Scalar>) -> int {
        using Number = typename Scalar::NumberType;
        const auto* mine = static_cast<const Number*>(buffer_.get());
        const auto* theirs = static_cast<const Number*>(other.buffer_.get());
        for (uint64_t i = 0; i < count_; ++i) {
            // The scalars' own order, so a vec sorts as its elements would.
            const int order = compareNumbers(mine[i], theirs[i]);
            // The first difference settles the order: (1, 5, 0) is greater than (1, 3, 9) because
            // of 5 and 3.
            if (order != orderEqual) return order;
        }
        return orderEqual;
    });
}

// Neither the element type nor the count is mixed in, so an empty array of any type hashes to 0.
// The result is computed anew on each call.
uint64_t NumericArray::hash() const {
    return visit(hashLocation, [&]<class Scalar>(std::type_identity<Scalar>) -> uint64_t {
        using Number = typename Scalar::NumberType;
        const auto* numbers = static_cast<const Number*>(buffer_.get());
        uint64_t hash = 0;
        for (uint64_t i = 0; i < count_; ++i)
            hash = ValueHash::combine(
                hash, ValueHash::fnv1aLittleEndian(ValueNumberDetail::hashedBits(numbers[i]), sizeof(Number)));
        return hash;
    });
}

// One text per element in storage order, without brackets or separators, which representation()
// adds.
std::vector<std::string> NumericArray::elementTexts() const {
    return visit(representationLocation, [&]<class Scalar>(std::type_identity<Scalar>) {
        using Number = typename Scalar::NumberType;
        const auto* numbers = static_cast<const Number*>(buffer_.get());
        std::vector<std::string> texts;
        texts.reserve(count_);
        for (uint64_t i = 0; i < count_; ++i) texts.push_back(ValueNumberDetail::numberText(numbers[i]));
        return texts;
    });
}

// Three integers give "(1, 2, 3)" and an empty array gives "()".
std::string NumericArray::representation() const {
    return "(" + join(elementTexts(), ", ") + ")";
}

}  // namespace Oktra
