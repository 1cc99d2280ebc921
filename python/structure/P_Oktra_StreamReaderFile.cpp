#include "P_Oktra_StreamReaderFile.h"

#include <filesystem>

#include "Oktra_StreamReaderFile.h"
#include "P_OktraEncoder.h"
#include "P_Oktra_StreamRawReading.h"

namespace Oktra::Python {

namespace {

// UINT64_MAX once the file is closed or a read ran past its end.
PyObject* offset(PyObject* self) {
    return P_OktraEncoder::encodeUInt64(P_Oktra_StreamReaderFile::get(self).offset());
}

PyObject* close(PyObject* self) {
    P_Oktra_StreamReaderFile::get(self).close();
    Py_RETURN_NONE;
}

PyObject* streamRawReading(PyObject* self) {
    return P_Oktra_StreamRawReading::wrap(P_Oktra_StreamReaderFile::shared(self));
}

const auto methods = methodTable(
    method<offset, "offset($self)\n--\n\nReturn the offset.">(), method<close, "close($self)\n--\n\nClose the file.">(),
    method<streamRawReading, "stream_raw_reading($self)\n--\n\nReturn the StreamRawReading interface.">());

constexpr MethodText classDoc = "StreamReaderFile(path)\n--\n\nA class used to read data from a file.";

}  // namespace

const ClassSpec P_Oktra_StreamReaderFile::spec = {"pyoktra.StreamReaderFile", classDoc.text, methods.data()};

// The file stays open while the object or any reader over its source lives, or until close().
PyObject* P_Oktra_StreamReaderFile::construct(PyObject* args, PyObject* kwargs) {
    return constructMade<classDoc, std::filesystem::path>(args, kwargs);
}

bool registerStreamReaderFile(PyObject* module) {
    return P_Oktra_StreamReaderFile::registerType(module);
}

}  // namespace Oktra::Python
