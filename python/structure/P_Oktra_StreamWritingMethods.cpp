/*
 * Carries out the id, blob and array writes that the Python writing classes share. Ids and blobs
 * are unwrapped from their value objects and passed on. Arrays of all ten element types take one
 * path: a table row gives the element type, the argument is checked against a vec of that type and
 * size, and the resulting vec writes itself.
 */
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

// Gives the lookup of each primitive type one common signature, so that the table can hold plain
// function pointers.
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
    // The rows must keep the order of ArrayElement: Int8 has the value 4 and so picks the fifth
    // row, write_int8s.
    const ArrayWrite& row = arrayWrites[static_cast<size_t>(element)];
    const auto type = TypeVec::make(row.elementType(), static_cast<uint64_t>(size));
    // The check finishes before anything is written, so a sequence of 2 numbers given with size 3
    // is refused with the stream untouched.
    const auto vec = ValueVec::cast(checkValue(value, type));
    vec->numericArray()->write(row.where, writing);
}

}  // namespace Oktra::Python::StreamWritingMethods
