#pragma once
// The element storage of vec and mat values: a fixed count of numbers of one numeric type
// (codes 2 to 11), unboxed in one contiguous zero-initialised buffer. It is not a Value; scalar
// values are made only by at(). Bulk consumers (streams, the Python layer, blob views) use the
// typed accessors and move every element with one call.
//
// Every operation that can fail takes `where`, the operation it runs for ("Oktra::ValueVec::set");
// its errors carry the component "Oktra.NumericArray" and that location.
//
// The count never changes. An array belongs to one vec or mat; copy() shares only the element
// type. Used by one thread at a time.

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "Oktra_TypeCodes.h"

namespace Oktra {

class StreamReading;
class StreamWriting;
class Type;
class Value;

class NumericArray {
    struct Private {
        explicit Private() = default;
    };

public:
    // `count` zeros of the element type. PanicErrors 0 for a type that is not numeric;
    // ContainerErrors 41 when the byte size overflows or the memory cannot be had.
    static std::shared_ptr<NumericArray> make(std::shared_ptr<const Type> elementType, uint64_t count);
    // An independent array with the same numbers.
    std::shared_ptr<NumericArray> copy() const;

    const std::shared_ptr<const Type>& elementType() const { return elementType_; }
    TypeCode elementTypeCode() const { return code_; }
    uint64_t size() const { return count_; }
    bool isAValidIndex(uint64_t index) const { return index < count_; }
    // The size when index < size; ContainerErrors -2 otherwise (also on an empty array).
    uint64_t checkIndex(const char* where, uint64_t index) const;

    // A new scalar value of the element type. ContainerErrors -2 past the end.
    std::shared_ptr<Value> at(const char* where, uint64_t index) const;
    // Stores the number held by `value`; checks null (ContainerErrors 0), then the exact element
    // type (TypeErrors 110, no numeric conversion), then the index (ContainerErrors -2).
    void set(const char* where, uint64_t index, const std::shared_ptr<Value>& value);
    // The process-wide scalar 1 of the element type (the identity of a mat).
    std::shared_ptr<Value> oneValue(const char* where) const;

    // The buffer, for reading and writing in place. TypeErrors 51 unless `Number` is the element
    // type. Defined for the ten number types only.
    template <typename Number>
    Number* elements(const char* where);
    template <typename Number>
    const Number* elements(const char* where) const;

    uint8_t* uint8s(const char* where) { return elements<uint8_t>(where); }
    uint16_t* uint16s(const char* where) { return elements<uint16_t>(where); }
    uint32_t* uint32s(const char* where) { return elements<uint32_t>(where); }
    uint64_t* uint64s(const char* where) { return elements<uint64_t>(where); }
    int8_t* int8s(const char* where) { return elements<int8_t>(where); }
    int16_t* int16s(const char* where) { return elements<int16_t>(where); }
    int32_t* int32s(const char* where) { return elements<int32_t>(where); }
    int64_t* int64s(const char* where) { return elements<int64_t>(where); }
    float* floats(const char* where) { return elements<float>(where); }
    double* doubles(const char* where) { return elements<double>(where); }

    // Every element with the stream's one array operation of the element type; no count.
    void read(const char* where, StreamReading& reading);
    void write(const char* where, StreamWriting& writing) const;

    // Same count and equal elements: bytes for integers, IEEE for float and double (+0.0 equals
    // -0.0, NaN equals nothing). TypeErrors 51 for an other of another element type.
    bool equal(const char* where, const NumericArray& other) const;
    // Fewer elements first; then element by element in the element type's order, float and
    // double totally ordered (NaN after every number, equal to NaN). TypeErrors 51 as equal.
    int compare(const char* where, const NumericArray& other) const;
    // The container fold of the elements' scalar hashes; 0 when empty.
    uint64_t hash() const;
    // "(" + the elements' scalar texts joined with ", " + ")".
    std::string representation() const;
    // The scalar text of every element, in index order.
    std::vector<std::string> elementTexts() const;

    // Through make() and copy() only.
    NumericArray(Private, std::shared_ptr<const Type> elementType, TypeCode code, uint64_t count, void* buffer);
    NumericArray(const NumericArray&) = delete;
    NumericArray& operator=(const NumericArray&) = delete;

private:
    struct FreeBuffer {
        void operator()(void* buffer) const { std::free(buffer); }
    };

    template <class Visitor>
    decltype(auto) visit(const char* where, Visitor&& visitor) const;

    const std::shared_ptr<const Type> elementType_;
    const TypeCode code_;
    const uint64_t count_;
    // calloc'ed (null when empty): zero pages cost nothing until written, so a huge array
    // the system grants is not touched page by page at birth.
    const std::unique_ptr<void, FreeBuffer> buffer_;
};

}  // namespace Oktra
