/*
 * Lets Python write into a shared memory region through a sink that tracks its own offset. The
 * object itself offers no field writes: a caller takes stream_raw_writing() and builds a writer
 * over it.
 */
#include "P_Oktra_StreamWriterSharedMemory.h"

#include "Oktra_SharedMemory.h"
#include "Oktra_StreamWriterSharedMemory.h"
#include "P_OktraEncoder.h"
#include "P_Oktra_SharedMemory.h"
#include "P_Oktra_StreamRawWriting.h"

namespace Oktra::Python {

namespace {

PyObject* offset(PyObject* self) {
    return P_OktraEncoder::encodeUInt64(P_Oktra_StreamWriterSharedMemory::get(self).offset());
}

// The region keeps its bytes: later writes overwrite them from the start.
PyObject* rewind(PyObject* self) {
    P_Oktra_StreamWriterSharedMemory::get(self).rewind();
    Py_RETURN_NONE;
}

// The interface shares this sink instead of copying it, so bytes written through it move the
// offset() seen here, and rewind() also moves the writers built on it.
PyObject* streamRawWriting(PyObject* self) {
    return P_Oktra_StreamRawWriting::wrap(P_Oktra_StreamWriterSharedMemory::shared(self));
}

const auto methods =
    methodTable(method<offset, "offset($self)\n--\n\nReturn the offset.">(),
                method<rewind, "rewind($self)\n--\n\nRewind the stream.">(),
                method<streamRawWriting, "stream_raw_writing($self)\n--\n\nReturn StreamRawWriting interface.">());

constexpr MethodText classDoc =
    "StreamWriterSharedMemory(shared_memory)\n--\n\nA class used to write data to a shared memory region.";

}  // namespace

const ClassSpec P_Oktra_StreamWriterSharedMemory::spec = {"pyoktra.StreamWriterSharedMemory", classDoc.text,
                                                          methods.data()};

// Takes one argument, which must be a pyoktra.SharedMemory.
PyObject* P_Oktra_StreamWriterSharedMemory::construct(PyObject* args, PyObject* kwargs) {
    return constructMade<classDoc, P_Oktra_SharedMemory>(args, kwargs);
}

bool registerStreamWriterSharedMemory(PyObject* module) {
    return P_Oktra_StreamWriterSharedMemory::registerType(module);
}

}  // namespace Oktra::Python
