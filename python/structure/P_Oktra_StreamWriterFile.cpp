#include "P_Oktra_StreamWriterFile.h"

#include <filesystem>

#include "Oktra_StreamWriterFile.h"
#include "P_OktraEncoder.h"
#include "P_Oktra_StreamRawWriting.h"

namespace Oktra::Python {

namespace {

// UINT64_MAX once the file is closed or refused bytes.
PyObject* offset(PyObject* self) {
    return P_OktraEncoder::encodeUInt64(P_Oktra_StreamWriterFile::get(self).offset());
}

// Flushes: a file that refused bytes raises here rather than losing them without a word.
PyObject* close(PyObject* self) {
    P_Oktra_StreamWriterFile::get(self).close();
    Py_RETURN_NONE;
}

PyObject* streamRawWriting(PyObject* self) {
    return P_Oktra_StreamRawWriting::wrap(P_Oktra_StreamWriterFile::shared(self));
}

const auto methods = methodTable(
    method<offset, "offset($self)\n--\n\nReturn the offset.">(), method<close, "close($self)\n--\n\nClose the file.">(),
    method<streamRawWriting, "stream_raw_writing($self)\n--\n\nReturn the StreamRawWriting interface.">());

constexpr MethodText classDoc = "StreamWriterFile(path)\n--\n\nA class used to write data to a file.";

}  // namespace

const ClassSpec P_Oktra_StreamWriterFile::spec = {"pyoktra.StreamWriterFile", classDoc.text, methods.data()};

PyObject* P_Oktra_StreamWriterFile::construct(PyObject* args, PyObject* kwargs) {
    return constructMade<classDoc, std::filesystem::path>(args, kwargs);
}

bool registerStreamWriterFile(PyObject* module) {
    return P_Oktra_StreamWriterFile::registerType(module);
}

}  // namespace Oktra::Python
