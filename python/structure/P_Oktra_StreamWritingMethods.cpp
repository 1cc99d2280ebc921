#include "P_Oktra_StreamWritingMethods.h"

#include <memory>

#include "Oktra_NumericArray.h"
#include "Oktra_StreamWriting.h"
#include "Oktra_TypePrimitive.h"
#include "Oktra_TypeVec.h"
#include "Oktra_ValueBlob.h"
#include "Oktra_ValueBlobId.h"
#include "Oktra_ValueCommitId.h"
#include "Oktra_ValueUUId.h"
#include "Oktra_ValueVec.h"
#include "P_OktraCheckValue.h"

namespace Oktra::Python::StreamWritingMethods {

void writeBool(StreamWriting& writing, PyObject* value) {
    writing.writeBool(checkBool(value));
}
void writeUInt8(StreamWriting& writing, PyObject* value) {
    writing.writeUInt8(checkUInt8(value));
}
void writeUInt16(StreamWriting& writing, PyObject* value) {
    writing.writeUInt16(checkUInt16(value));
}
void writeUInt32(StreamWriting& writing, PyObject* value) {
    writing.writeUInt32(checkUInt32(value));
}
void writeUInt64(StreamWriting& writing, PyObject* value) {
    writing.writeUInt64(checkUInt64(value));
}
void writeInt8(StreamWriting& writing, PyObject* value) {
    writing.writeInt8(checkInt8(value));
}
void writeInt16(StreamWriting& writing, PyObject* value) {
    writing.writeInt16(checkInt16(value));
}
void writeInt32(StreamWriting& writing, PyObject* value) {
    writing.writeInt32(checkInt32(value));
}
void writeInt64(StreamWriting& writing, PyObject* value) {
    writing.writeInt64(checkInt64(value));
}
void writeFloat(StreamWriting& writing, PyObject* value) {
    writing.writeFloat(checkFloat(value));
}
void writeDouble(StreamWriting& writing, PyObject* value) {
    writing.writeDouble(checkDouble(value));
}
void writeString(StreamWriting& writing, PyObject* value) {
    writing.writeString(checkString(value));
}

void writeBlobId(StreamWriting& writing, Instance<P_Oktra_ValueBlobId> value) {
    writing.writeBlobId(value.get().value());
}
void writeCommitId(StreamWriting& writing, Instance<P_Oktra_ValueCommitId> value) {
    writing.writeCommitId(value.get().value());
}
void writeUUId(StreamWriting& writing, Instance<P_Oktra_ValueUUId> value) {
    writing.writeUUId(value.get().value());
}
void writeBlob(StreamWriting& writing, Instance<P_Oktra_ValueBlob> value) {
    writing.writeBlob(value.get().value());
}

namespace {

struct ArrayWrite {
    std::shared_ptr<const Type> (*elementType)();
    const char* where;  // the Python method, as the context of the array's own errors
};

template <class Primitive>
std::shared_ptr<const Type> elementTypeOf() {
    return Primitive::instance();
}

// Indexed by ArrayElement.
constexpr ArrayWrite arrayWrites[] = {
    {elementTypeOf<TypeUInt8>, "write_uint8s"},   {elementTypeOf<TypeUInt16>, "write_uint16s"},
    {elementTypeOf<TypeUInt32>, "write_uint32s"}, {elementTypeOf<TypeUInt64>, "write_uint64s"},
    {elementTypeOf<TypeInt8>, "write_int8s"},     {elementTypeOf<TypeInt16>, "write_int16s"},
    {elementTypeOf<TypeInt32>, "write_int32s"},   {elementTypeOf<TypeInt64>, "write_int64s"},
    {elementTypeOf<TypeFloat>, "write_floats"},   {elementTypeOf<TypeDouble>, "write_doubles"},
};

}  // namespace

void writeArray(StreamWriting& writing, ArrayElement element, PyObject* value, int size) {
    // The text of the vec type's own constructor; a size of 0 is an empty array here.
    if (size < 0) {
        PyErr_SetString(PyExc_ValueError, "the size must be greater than 1");
        throwPythonError();
    }
    const ArrayWrite& row = arrayWrites[static_cast<size_t>(element)];
    const auto type = TypeVec::make(row.elementType(), static_cast<uint64_t>(size));
    const auto vec = ValueVec::cast(checkValue(value, type));
    vec->numericArray()->write(row.where, writing);
}

}  // namespace Oktra::Python::StreamWritingMethods
