/*
 * Lets Python ask a codec's sizer how many bytes a value or an array takes, without writing
 * anything. Two templates adapt the runtime's member functions, one for single values and one for
 * arrays with an element count, and the table instantiates them once for each Python method. The
 * runtime functions are const, so the queries need no order among themselves.
 */
#include "P_Oktra_StreamSizing.h"

#include <cstdint>

#include "Oktra_StreamSizing.h"
#include "P_OktraEncoder.h"

namespace Oktra::Python {

namespace {

// The member function is a template argument, so each instantiation is a separate plain function
// that fits a method table entry.
template <uint64_t (StreamSizing::*Size)() const>
PyObject* sizeOf(PyObject* self) {
    // The parentheres around the member access are required: the call operator binds tighter than
    // .*, so without them the expression would not compile.
    return P_OktraEncoder::encodeUInt64((P_Oktra_StreamSizing::get(self).*Size)());
}

// `size` is taken modulo 2^64 ("K"); a byte count past 64 bits is answered as UINT64_MAX, a size
// no buffer has, rather than wrapped to a small one.
template <uint64_t (StreamSizing::*Size)(uint64_t) const>
PyObject* sizeOfArray(PyObject* self, unsigned long long size) {
    // The count arrives already reduced: size_of_doubles(2**64 + 3) asks for 3 doubles, and
    // size_of_doubles(-1) for 2^64 - 1 of them, whose byte count does not fit in 64 bits and is
    // answered as UINT64_MAX.
    return P_OktraEncoder::encodeUInt64((P_Oktra_StreamSizing::get(self).*Size)(size));
}

using S = StreamSizing;

// These are 14 single values and 10 arrays. The two field reads without a counterpart here are
// read_string and read_blob, so a caller adding up the size of a record must handle strings and
// blobs another way.
const auto methods = methodTable(
    method<sizeOf<&S::sizeOfBool>, "size_of_bool($self)\n--\n\nReturn the size of a bool.">(),
    method<sizeOf<&S::sizeOfUInt8>, "size_of_uint8($self)\n--\n\nReturn the size of an uint8.">(),
    method<sizeOf<&S::sizeOfUInt16>, "size_of_uint16($self)\n--\n\nReturn the size of an uint16.">(),
    method<sizeOf<&S::sizeOfUInt32>, "size_of_uint32($self)\n--\n\nReturn the size of an uint32.">(),
    method<sizeOf<&S::sizeOfUInt64>, "size_of_uint64($self)\n--\n\nReturn the size of an uint64.">(),
    method<sizeOf<&S::sizeOfInt8>, "size_of_int8($self)\n--\n\nReturn the size of an int8.">(),
    method<sizeOf<&S::sizeOfInt16>, "size_of_int16($self)\n--\n\nReturn the size of an int16.">(),
    method<sizeOf<&S::sizeOfInt32>, "size_of_int32($self)\n--\n\nReturn the size of an int32.">(),
    method<sizeOf<&S::sizeOfInt64>, "size_of_int64($self)\n--\n\nReturn the size of an int64.">(),
    method<sizeOf<&S::sizeOfFloat>, "size_of_float($self)\n--\n\nReturn the size of a float.">(),
    method<sizeOf<&S::sizeOfDouble>, "size_of_double($self)\n--\n\nReturn the size of a double.">(),
    method<sizeOf<&S::sizeOfBlobId>, "size_of_blob_id($self)\n--\n\nReturn the size of a blob_id.">(),
    method<sizeOf<&S::sizeOfCommitId>, "size_of_commit_id($self)\n--\n\nReturn the size of a commit_id.">(),
    method<sizeOf<&S::sizeOfUUId>, "size_of_uuid($self)\n--\n\nReturn the size of an uuid.">(),
    method<sizeOfArray<&S::sizeOfUInt8s>,
           "size_of_uint8s($self, size)\n--\n\nReturn the size for an array of uint8.">(),
    method<sizeOfArray<&S::sizeOfUInt16s>,
           "size_of_uint16s($self, size)\n--\n\nReturn the size for an array of uint16.">(),
    method<sizeOfArray<&S::sizeOfUInt32s>,
           "size_of_uint32s($self, size)\n--\n\nReturn the size for an array of uint32.">(),
    method<sizeOfArray<&S::sizeOfUInt64s>,
           "size_of_uint64s($self, size)\n--\n\nReturn the size for an array of uint64.">(),
    method<sizeOfArray<&S::sizeOfInt8s>, "size_of_int8s($self, size)\n--\n\nReturn the size for an array of int8.">(),
    method<sizeOfArray<&S::sizeOfInt16s>,
           "size_of_int16s($self, size)\n--\n\nReturn the size for an array of int16.">(),
    method<sizeOfArray<&S::sizeOfInt32s>,
           "size_of_int32s($self, size)\n--\n\nReturn the size for an array of int32.">(),
    // The published text names uint64.
    method<sizeOfArray<&S::sizeOfInt64s>,
           "size_of_int64s($self, size)\n--\n\nReturn the size for an array of uint64.">(),
    method<sizeOfArray<&S::sizeOfFloats>,
           "size_of_floats($self, size)\n--\n\nReturn the size for an array of float.">(),
    method<sizeOfArray<&S::sizeOfDoubles>,
           "size_of_doubles($self, size)\n--\n\nReturn the size for an array of double.">());

}  // namespace

// CPython refers to the method entries for as long as the type lives and does not copy them, so
// the table behind methods.data() must have static storage, as it has at namespace scope.
const ClassSpec P_Oktra_StreamSizing::spec = {
    "pyoktra.StreamSizing",
    "An interface used to get the size of data.\n\nNote: Not directly instantiable.",
    methods.data(),
};

bool registerStreamSizing(PyObject* module) {
    return P_Oktra_StreamSizing::registerType(module);
}

}  // namespace Oktra::Python
