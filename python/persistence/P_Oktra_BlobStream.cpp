/*
 * Lets Python watch a blob being filled piece by piece, without offering a way to fill it.
 * Appending and closing happen in calls on the database; the accessors here read the shared
 * stream's state at the moment of the call, so answers change between appends.
 */
#include "P_Oktra_BlobStream.h"

#include "Oktra_BlobStream.h"
#include "P_OktraEncoder.h"

namespace Oktra::Python {

namespace {

const BlobStream& stream(PyObject* self) {
    return P_Oktra_BlobStream::get(self);
}

PyObject* isClosed(PyObject* self) {
    return P_OktraEncoder::encodeBool(stream(self).isClosed());
}
// Counts down as offset counts up: with 1000 bytes announced and 400 appended, offset is 400 and
// 600 remain.
PyObject* remaining(PyObject* self) {
    return P_OktraEncoder::encodeUInt64(stream(self).remaining());
}
PyObject* offset(PyObject* self) {
    return P_OktraEncoder::encodeUInt64(stream(self).offset());
}
// BlobStreamErrors 1 until the store has closed the stream.
PyObject* blobId(PyObject* self) {
    // isClosed tells beforehand whether the id can be had, so a caller can avoid the error.
    return P_OktraEncoder::encodeBlobId(stream(self).blobId());
}

const auto methods =
    methodTable(method<isClosed, "is_closed($self)\n--\n\nReturn True if the stream is closed.">(),
                method<remaining, "remaining($self)\n--\n\nReturn the remaining bytes count to fill the blob.">(),
                method<offset, "offset($self)\n--\n\nReturn the current offset.">(),
                method<blobId, "blob_id($self)\n--\n\nReturn the identifier of the blob.">());

}  // namespace

const ClassSpec P_Oktra_BlobStream::spec = {
    "pyoktra.BlobStream",
    "A class used to copy a huge blob (> 2GB) to a database. Use the method\n"
    "database.blob_stream_create(blob_layout, size) to create a BlobStream, then the\n"
    "method database.blob_stream_append(...) to incrementally fill the content and\n"
    "finally the method database.blob_stream_close(...) to get the blob_id computed\n"
    "from the immutable content of the blob and its layout.\n\nNote: Not directly instantiable.",
    methods.data(),
};

bool registerBlobStream(PyObject* module) {
    return P_Oktra_BlobStream::registerType(module);
}

}  // namespace Oktra::Python
