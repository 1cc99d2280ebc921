/*
 * Implements the field reads that the Python reading classes share. Each scalar function takes one
 * value from the runtime reader and turns it into a Python object. readArray picks its element
 * type from a table, makes a vec of the wanted size and lets the reader fill it in place. No state
 * is kept here: the position belongs to the reader passed in.
 */
#include "P_Oktra_StreamReadingMethods.h"

#include <memory>

#include "Oktra_BlobId.h"
#include "Oktra_CommitId.h"
#include "Oktra_NumericArray.h"
#include "Oktra_StreamReading.h"
#include "Oktra_TypePrimitive.h"
#include "Oktra_TypeVec.h"
#include "Oktra_UUId.h"
#include "Oktra_ValueVec.h"
#include "P_OktraEncoder.h"
#include "P_Oktra_ValueVec.h"

namespace Oktra::Python::StreamReadingMethods {

using namespace P_OktraEncoder;

// As in the scalar reads below, the runtime read is the encoder's argument and finishes first. If
// it throws, no Python object has been made; if the encoding fails, the value has already been
// consumed.
PyObject* readBool(StreamReading& reading) {
    return encodeBool(reading.readBool());
}
PyObject* readUInt8(StreamReading& reading) {
    return encodeUInt8(reading.readUInt8());
}
PyObject* readUInt16(StreamReading& reading) {
    return encodeUInt16(reading.readUInt16());
}
PyObject* readUInt32(StreamReading& reading) {
    return encodeUInt32(reading.readUInt32());
}
PyObject* readUInt64(StreamReading& reading) {
    return encodeUInt64(reading.readUInt64());
}
PyObject* readInt8(StreamReading& reading) {
    return encodeInt8(reading.readInt8());
}
PyObject* readInt16(StreamReading& reading) {
    return encodeInt16(reading.readInt16());
}
PyObject* readInt32(StreamReading& reading) {
    return encodeInt32(reading.readInt32());
}
PyObject* readInt64(StreamReading& reading) {
    return encodeInt64(reading.readInt64());
}
PyObject* readFloat(StreamReading& reading) {
    return encodeFloat(reading.readFloat());
}
PyObject* readDouble(StreamReading& reading) {
    return encodeDouble(reading.readDouble());
}
PyObject* readBlobId(StreamReading& reading) {
    return encodeBlobId(reading.readBlobId());
}
PyObject* readCommitId(StreamReading& reading) {
    return encodeCommitId(reading.readCommitId());
}
PyObject* readUUId(StreamReading& reading) {
    return encodeUUId(reading.readUUId());
}
// Every byte, an embedded NUL included; bytes that are not UTF-8 raise UnicodeDecodeError after
// they were consumed.
PyObject* readString(StreamReading& reading) {
    return encodeString(reading.readString());
}
PyObject* readBlob(StreamReading& reading) {
    return encodeBlob(reading.readBlob());
}

namespace {

// One row for each element kind: how to get its type, and the name to report.
struct ArrayRead {
    std::shared_ptr<const Type> (*elementType)();
    const char* where;  // the Python method, as the context of the array's own errors
};

// Gives every primitive's instance() the same signature, so that the table can hold plain function
// pointers and the type is fetched only when a read needs it.
template <class Primitive>
std::shared_ptr<const Type> elementTypeOf() {
    return Primitive::instance();
}

// Indexed by ArrayElement.
constexpr ArrayRead arrayReads[] = {
    {elementTypeOf<TypeUInt8>, "read_uint8s"},   {elementTypeOf<TypeUInt16>, "read_uint16s"},
    {elementTypeOf<TypeUInt32>, "read_uint32s"}, {elementTypeOf<TypeUInt64>, "read_uint64s"},
    {elementTypeOf<TypeInt8>, "read_int8s"},     {elementTypeOf<TypeInt16>, "read_int16s"},
    {elementTypeOf<TypeInt32>, "read_int32s"},   {elementTypeOf<TypeInt64>, "read_int64s"},
    {elementTypeOf<TypeFloat>, "read_floats"},   {elementTypeOf<TypeDouble>, "read_doubles"},
};

}  // namespace

PyObject* readArray(StreamReading& reading, ArrayElement element, uint64_t size) {
    // The enum's value is the row's index, so the rows must keep the order of ArrayElement. For
    // read_floats(3), Float is 8, row 8 gives TypeFloat, and the result is a vec<float, 3>.
    const ArrayRead& row = arrayReads[static_cast<size_t>(element)];
    // Allocated (zeros, untouched pages) before the read, which fills it in one call.
    std::shared_ptr<ValueVec> vec = ValueVec::make(TypeVec::make(row.elementType(), size));
    // Fills vec in place. If the read throws, vec is released on the way out and Python never sees
    // a partly filled value.
    vec->numericArray()->read(row.where, reading);
    return P_Oktra_ValueVec::wrap(std::move(vec));
}

}  // namespace Oktra::Python::StreamReadingMethods
