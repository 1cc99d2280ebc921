#pragma once
// The 26 field writes shared by the five writing classes (pyoktra.StreamWriting, StreamEncoding,
// StreamBinaryWriter, StreamRawWriter, StreamTokenBinaryWriter), written once over the runtime
// writer; `StreamWritingMethodsOf<Writing>` adapts them to a class whose writer `Writing(self)`
// gives, as one block of methods.
//
// Every argument is converted completely before the writer is called, so a refused argument
// writes nothing.

#include <array>

#include "Oktra_StreamWriting.h"
#include "P_OktraCheckValue.h"
#include "P_Oktra_Object.h"
#include "P_Oktra_StreamRawWriting.h"
#include "P_Oktra_StreamWriting.h"
#include "P_Oktra_ValueBlob.h"
#include "P_Oktra_ValueBlobId.h"
#include "P_Oktra_ValueCommitId.h"
#include "P_Oktra_ValueUUId.h"

namespace Oktra::Python {

namespace StreamWritingMethods {

// Ids and blobs: only their own value classes, checked by the parser.
void writeBlobId(StreamWriting& writing, Instance<P_Oktra_ValueBlobId> value);
void writeCommitId(StreamWriting& writing, Instance<P_Oktra_ValueCommitId> value);
void writeUUId(StreamWriting& writing, Instance<P_Oktra_ValueUUId> value);
void writeBlob(StreamWriting& writing, Instance<P_Oktra_ValueBlob> value);

enum class ArrayElement { UInt8, UInt16, UInt32, UInt64, Int8, Int16, Int32, Int64, Float, Double };

// `value` (a vec<element, size> or a sequence of exactly `size` numbers) with the writer's one
// array write of that element; ValueError for a negative size.
void writeArray(StreamWriting& writing, ArrayElement element, PyObject* value, int size);

}  // namespace StreamWritingMethods

template <StreamWriting& (*Writing)(PyObject*)>
struct StreamWritingMethodsOf {
    // Scalars and strings: the native value of the field or its value wrapper, through the
    // decoder's argument check `Check`, written by the writer's member `Write`.
    template <auto Check, auto Write>
    static PyObject* writeChecked(PyObject* self, PyObject* value) {
        (Writing(self).*Write)(Check(value));
        Py_RETURN_NONE;
    }

    template <class Class, void (*Write)(StreamWriting&, Instance<Class>)>
    static PyObject* writeHeld(PyObject* self, Instance<Class> value) {
        Write(Writing(self), value);
        Py_RETURN_NONE;
    }

    template <StreamWritingMethods::ArrayElement Element>
    static PyObject* writeArray(PyObject* self, PyObject* value, int size) {
        StreamWritingMethods::writeArray(Writing(self), Element, value, size);
        Py_RETURN_NONE;
    }

    static std::array<PyMethodDef, 26> methods() {
        namespace M = StreamWritingMethods;
        using E = M::ArrayElement;
        using W = StreamWriting;
        return {
            method<writeChecked<checkBool, &W::writeBool>, "write_bool($self, value)\n--\n\nWrite a bool.">(),
            method<writeChecked<checkUInt8, &W::writeUInt8>, "write_uint8($self, value)\n--\n\nWrite an uint8.">(),
            method<writeChecked<checkUInt16, &W::writeUInt16>, "write_uint16($self, value)\n--\n\nWrite an uint16.">(),
            method<writeChecked<checkUInt32, &W::writeUInt32>, "write_uint32($self, value)\n--\n\nWrite an uint32.">(),
            method<writeChecked<checkUInt64, &W::writeUInt64>, "write_uint64($self, value)\n--\n\nWrite an uint64.">(),
            method<writeChecked<checkInt8, &W::writeInt8>, "write_int8($self, value)\n--\n\nWrite an int8.">(),
            method<writeChecked<checkInt16, &W::writeInt16>, "write_int16($self, value)\n--\n\nWrite an int16.">(),
            method<writeChecked<checkInt32, &W::writeInt32>, "write_int32($self, value)\n--\n\nWrite an int32.">(),
            method<writeChecked<checkInt64, &W::writeInt64>, "write_int64($self, value)\n--\n\nWrite an int64.">(),
            method<writeChecked<checkFloat, &W::writeFloat>, "write_float($self, value)\n--\n\nWrite a float.">(),
            method<writeChecked<checkDouble, &W::writeDouble>, "write_double($self, value)\n--\n\nWrite a double.">(),
            method<writeHeld<P_Oktra_ValueBlobId, M::writeBlobId>,
                   "write_blob_id($self, value)\n--\n\nWrite a blob_id.">(),
            method<writeHeld<P_Oktra_ValueCommitId, M::writeCommitId>,
                   "write_commit_id($self, value)\n--\n\nWrite a commit_id.">(),
            method<writeHeld<P_Oktra_ValueUUId, M::writeUUId>, "write_uuid($self, value)\n--\n\nWrite an uuid.">(),
            method<writeChecked<checkString, &W::writeString>, "write_string($self, value)\n--\n\nWrite a string.">(),
            method<writeHeld<P_Oktra_ValueBlob, M::writeBlob>, "write_blob($self, value)\n--\n\nWrite a blob.">(),
            method<writeArray<E::UInt8>, "write_uint8s($self, value, size)\n--\n\nWrite an array of uint8.">(),
            method<writeArray<E::UInt16>, "write_uint16s($self, value, size)\n--\n\nWrite an array of uint16.">(),
            method<writeArray<E::UInt32>, "write_uint32s($self, value, size)\n--\n\nWrite an array of uint32.">(),
            method<writeArray<E::UInt64>, "write_uint64s($self, value, size)\n--\n\nWrite an array of uint64.">(),
            method<writeArray<E::Int8>, "write_int8s($self, value, size)\n--\n\nWrite an array of int8.">(),
            method<writeArray<E::Int16>, "write_int16s($self, value, size)\n--\n\nWrite an array of int16.">(),
            method<writeArray<E::Int32>, "write_int32s($self, value, size)\n--\n\nWrite an array of int32.">(),
            method<writeArray<E::Int64>, "write_int64s($self, value, size)\n--\n\nWrite an array of int64.">(),
            method<writeArray<E::Float>, "write_floats($self, value, size)\n--\n\nWrite an array of float.">(),
            method<writeArray<E::Double>, "write_doubles($self, value, size)\n--\n\nWrite an array of double.">(),
        };
    }
};

// The rest of a writer over a byte sink (StreamRawWriter, StreamBinaryWriter,
// StreamTokenBinaryWriter), `Self` its class over the runtime writer `Self::Runtime`: the writer
// behind an object, stream_writing and the constructor.
template <class Self>
struct StreamSinkWriterOf {
    static StreamWriting& writing(PyObject* self) { return Self::get(self); }
    static PyObject* streamWriting(PyObject* self) { return P_Oktra_StreamWriting::wrap(Self::shared(self)); }

    // The writer holds the sink: a file stays open while any writer over it lives.
    template <MethodText ClassDoc>
    static PyObject* construct(PyObject* args, PyObject* kwargs) {
        return Self::template constructMade<ClassDoc, P_Oktra_StreamRawWriting>(args, kwargs);
    }
};

}  // namespace Oktra::Python
