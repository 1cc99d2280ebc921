#pragma once
// The 26 field reads shared by the five reading classes (pyoktra.StreamReading, StreamDecoding,
// StreamBinaryReader, StreamRawReader, StreamTokenBinaryReader), written once over the runtime
// reader; `StreamReadingMethodsOf<Reading>` adapts them to a class whose reader `Reading(self)`
// gives, as one block of methods that the class splices into its table.
//
// The wrappers add no position and no check of their own: every read moves the one position of
// the runtime reader, whichever Python handle asks.

#include <array>
#include <cstdint>

#include "P_Oktra_Object.h"
#include "P_Oktra_StreamRawReading.h"
#include "P_Oktra_StreamReading.h"

namespace Oktra {
class StreamReading;
}

namespace Oktra::Python {

namespace StreamReadingMethods {

PyObject* readBool(StreamReading& reading);
PyObject* readUInt8(StreamReading& reading);
PyObject* readUInt16(StreamReading& reading);
PyObject* readUInt32(StreamReading& reading);
PyObject* readUInt64(StreamReading& reading);
PyObject* readInt8(StreamReading& reading);
PyObject* readInt16(StreamReading& reading);
PyObject* readInt32(StreamReading& reading);
PyObject* readInt64(StreamReading& reading);
PyObject* readFloat(StreamReading& reading);
PyObject* readDouble(StreamReading& reading);
PyObject* readBlobId(StreamReading& reading);
PyObject* readCommitId(StreamReading& reading);
PyObject* readUUId(StreamReading& reading);
PyObject* readString(StreamReading& reading);
PyObject* readBlob(StreamReading& reading);

// The element kinds of the array reads, in the order of their methods.
enum class ArrayElement { UInt8, UInt16, UInt32, UInt64, Int8, Int16, Int32, Int64, Float, Double };

// A new vec<element, size> filled by the reader's one array read of that element. The size is
// the caller's: a size that cannot be held fails before anything is read.
PyObject* readArray(StreamReading& reading, ArrayElement element, uint64_t size);

// The texts that differ between the classes, as the five classes publish them.
inline constexpr MethodText readFloatDoc = "read_float($self)\n--\n\nRead aan return a Python float.";
inline constexpr MethodText readUUIdDoc = "read_uuid($self)\n--\n\nRead and return an uuid.";
inline constexpr MethodText readStringDoc = "read_string($self)\n--\n\nRead and return a Python str.";
inline constexpr MethodText readDoublesDoc =
    "read_doubles($self, size)\n--\n\nRead an array of doubles and return a vec<double, size>.";

}  // namespace StreamReadingMethods

// `Reading(self)` is the runtime reader behind an object of the class.
template <StreamReading& (*Reading)(PyObject*)>
struct StreamReadingMethodsOf {
    template <PyObject* (*Read)(StreamReading&)>
    static PyObject* read(PyObject* self) {
        return Read(Reading(self));
    }

    // `size` is taken modulo 2^64 ("K"), as the sizers take it.
    template <StreamReadingMethods::ArrayElement Element>
    static PyObject* readArray(PyObject* self, unsigned long long size) {
        return StreamReadingMethods::readArray(Reading(self), Element, size);
    }

    // The field reads in their fixed order; the four texts are the class's own.
    template <MethodText FloatDoc = StreamReadingMethods::readFloatDoc,
              MethodText UUIdDoc = StreamReadingMethods::readUUIdDoc,
              MethodText StringDoc = StreamReadingMethods::readStringDoc,
              MethodText DoublesDoc = StreamReadingMethods::readDoublesDoc>
    static std::array<PyMethodDef, 26> methods() {
        namespace M = StreamReadingMethods;
        using E = M::ArrayElement;
        return {
            method<read<M::readBool>, "read_bool($self)\n--\n\nRead and return a Python bool.">(),
            method<read<M::readUInt8>, "read_uint8($self)\n--\n\nRead and return a Python int.">(),
            method<read<M::readUInt16>, "read_uint16($self)\n--\n\nRead and return a Python int.">(),
            method<read<M::readUInt32>, "read_uint32($self)\n--\n\nRead and return a Python int.">(),
            method<read<M::readUInt64>, "read_uint64($self)\n--\n\nRead and return a Python int.">(),
            method<read<M::readInt8>, "read_int8($self)\n--\n\nRead and return a Python int.">(),
            method<read<M::readInt16>, "read_int16($self)\n--\n\nRead and return a Python int.">(),
            method<read<M::readInt32>, "read_int32($self)\n--\n\nRead and return a Python int.">(),
            method<read<M::readInt64>, "read_int64($self)\n--\n\nRead and return a Python int.">(),
            method<read<M::readFloat>, FloatDoc>(),
            method<read<M::readDouble>, "read_double($self)\n--\n\nRead and return a Python float.">(),
            method<read<M::readBlobId>, "read_blob_id($self)\n--\n\nRead and return a blob_id.">(),
            method<read<M::readCommitId>, "read_commit_id($self)\n--\n\nRead and return a commit_id.">(),
            method<read<M::readUUId>, UUIdDoc>(),
            method<read<M::readString>, StringDoc>(),
            method<read<M::readBlob>, "read_blob($self)\n--\n\nRead and return a blob.">(),
            method<readArray<E::UInt8>,
                   "read_uint8s($self, size)\n--\n\nRead an array of uint8 and return a vec<uint8, size>.">(),
            method<readArray<E::UInt16>,
                   "read_uint16s($self, size)\n--\n\nRead an array of uint16 and return a vec<uint16, size>.">(),
            method<readArray<E::UInt32>,
                   "read_uint32s($self, size)\n--\n\nRead an array of uint32 and return a vec<uint32, size>.">(),
            method<readArray<E::UInt64>,
                   "read_uint64s($self, size)\n--\n\nRead an array of uint64 and return a vec<uint64, size>.">(),
            method<readArray<E::Int8>,
                   "read_int8s($self, size)\n--\n\nRead an array of int8 and return a vec<int8, size>.">(),
            method<readArray<E::Int16>,
                   "read_int16s($self, size)\n--\n\nRead an array of int16 and return a vec<int16, size>.">(),
            method<readArray<E::Int32>,
                   "read_int32s($self, size)\n--\n\nRead an array of int32 and return a vec<int32, size>.">(),
            method<readArray<E::Int64>,
                   "read_int64s($self, size)\n--\n\nRead an array of int64 and return a vec<int64, size>.">(),
            method<readArray<E::Float>,
                   "read_floats($self, size)\n--\n\nRead an array of float and return a vec<float, size>.">(),
            method<readArray<E::Double>, DoublesDoc>(),
        };
    }
};

// The rest of a reader over a byte source (StreamRawReader, StreamBinaryReader,
// StreamTokenBinaryReader), `Self` its class over the runtime reader `Self::Runtime`: the reader
// behind an object, stream_reading and the constructor.
template <class Self>
struct StreamSourceReaderOf {
    static StreamReading& reading(PyObject* self) { return Self::get(self); }
    static PyObject* streamReading(PyObject* self) { return P_Oktra_StreamReading::wrap(Self::shared(self)); }

    // The reader holds the source: it reads on after the source's own Python objects are gone.
    template <MethodText ClassDoc>
    static PyObject* construct(PyObject* args, PyObject* kwargs) {
        return Self::template constructMade<ClassDoc, P_Oktra_StreamRawReading>(args, kwargs);
    }
};

}  // namespace Oktra::Python
