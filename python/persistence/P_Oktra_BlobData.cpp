/*
 * Answers Python's read-only questions about one blob carried between two databases. Each accessor
 * fetches the shared record behind self through data() and converts one field to a Python object:
 * the encoder handles the id, the bytes and the size, while the layout gets its own wrapper class.
 */
#include "P_Oktra_BlobData.h"

#include "Oktra_BlobData.h"
#include "P_OktraEncoder.h"
#include "P_Oktra_BlobLayout.h"

namespace Oktra::Python {

namespace {

// The const matches the const BlobData held by the wrapper, so an accessor that tried to change
// the shared record would not compile.
const BlobData& data(PyObject* self) {
    return P_Oktra_BlobData::get(self);
}

PyObject* blobId(PyObject* self) {
    return P_OktraEncoder::encodeBlobId(data(self).blobId());
}
PyObject* blobLayout(PyObject* self) {
    return P_Oktra_BlobLayout::wrap(data(self).blobLayout());
}
// A copy: the blob value handed out may be written in place, the record never is.
PyObject* blob(PyObject* self) {
    return P_OktraEncoder::encodeBlob(data(self).blob());
}
PyObject* size(PyObject* self) {
    return P_OktraEncoder::encodeUInt64(data(self).size());
}

const auto methods = methodTable(method<blobId, "blob_id($self)\n--\n\nReturn the identifier the blob.">(),
                                 method<blobLayout, "blob_layout($self)\n--\n\nReturn the layout of the blob.">(),
                                 method<blob, "blob($self)\n--\n\nReturn the blob.">(),
                                 method<size, "size($self)\n--\n\nReturn the size of the blob.">());

}  // namespace

const ClassSpec P_Oktra_BlobData::spec = {
    "pyoktra.BlobData",
    "A class used to represent the data associated with a blob during the\nsynchronization of two databases.\n\n"
    "Note: Not directly instantiable.",
    methods.data(),
};

bool registerBlobData(PyObject* module) {
    return P_Oktra_BlobData::registerType(module);
}

}  // namespace Oktra::Python
