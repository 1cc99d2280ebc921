/*
 * Makes a shared-memory region usable as a byte source for the field readers. The Python object,
 * and the handles from streamRawReading, share one runtime source and so one position.
 */
#include "P_Oktra_StreamReaderSharedMemory.h"

#include "Oktra_SharedMemory.h"
#include "Oktra_StreamReaderSharedMemory.h"
#include "P_OktraEncoder.h"
#include "P_Oktra_SharedMemory.h"
#include "P_Oktra_StreamRawReading.h"

namespace Oktra::Python {

namespace {

PyObject* offset(PyObject* self) {
    return P_OktraEncoder::encodeUInt64(P_Oktra_StreamReaderSharedMemory::get(self).offset());
}

// Moves the shared position, so a handle given out earlier also continues from the start of the
// region.
PyObject* rewind(PyObject* self) {
    P_Oktra_StreamReaderSharedMemory::get(self).rewind();
    Py_RETURN_NONE;
}

// Shares the source itself, with no pair as for a blob: the source keeps its region mapped, so
// holding the source is enough.
PyObject* streamRawReading(PyObject* self) {
    return P_Oktra_StreamRawReading::wrap(P_Oktra_StreamReaderSharedMemory::shared(self));
}

const auto methods =
    methodTable(method<offset, "offset($self)\n--\n\nReturn the offset.">(),
                method<rewind, "rewind($self)\n--\n\nRewind the stream.">(),
                method<streamRawReading, "stream_raw_reading($self)\n--\n\nReturn the StreamRawReading interface.">());

constexpr MethodText classDoc =
    "StreamReaderSharedMemory(shared_memory)\n--\n\nA class used to read data from a shared memory region.";

}  // namespace

const ClassSpec P_Oktra_StreamReaderSharedMemory::spec = {"pyoktra.StreamReaderSharedMemory", classDoc.text,
                                                          methods.data()};

// The one argument is a pyoktra.SharedMemory object, from which constructMade makes the source.
PyObject* P_Oktra_StreamReaderSharedMemory::construct(PyObject* args, PyObject* kwargs) {
    return constructMade<classDoc, P_Oktra_SharedMemory>(args, kwargs);
}

bool registerStreamReaderSharedMemory(PyObject* module) {
    return P_Oktra_StreamReaderSharedMemory::registerType(module);
}

}  // namespace Oktra::Python
