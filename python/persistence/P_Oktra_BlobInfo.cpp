/*
 * Turns what a store reported about one blob into Python values; the blob's bytes are not offered
 * here. Each accessor takes one field from the shared record through info() and encodes it by its
 * own width and sign, and none depends on another having been called.
 */
#include "P_Oktra_BlobInfo.h"

#include "Oktra_BlobInfo.h"
#include "P_OktraEncoder.h"
#include "P_Oktra_BlobLayout.h"

namespace Oktra::Python {

namespace {

const BlobInfo& info(PyObject* self) {
    return P_Oktra_BlobInfo::get(self);
}

PyObject* blobId(PyObject* self) {
    return P_OktraEncoder::encodeBlobId(info(self).blobId());
}
PyObject* blobLayout(PyObject* self) {
    return P_Oktra_BlobLayout::wrap(info(self).blobLayout());
}
PyObject* size(PyObject* self) {
    return P_OktraEncoder::encodeUInt64(info(self).size());
}
PyObject* chunked(PyObject* self) {
    return P_OktraEncoder::encodeBool(info(self).chunked());
}
// Signed, unlike size, because an SQLite rowid is a signed 64-bit integer and may be negative.
PyObject* rowId(PyObject* self) {
    return P_OktraEncoder::encodeInt64(info(self).rowId());
}

// Kept at namespace scope because spec stores the bare pointer from data(), so the table has to
// live as long as the Python type does.
const auto methods = methodTable(
    method<blobId, "blob_id($self)\n--\n\nReturn the identifier.">(),
    method<blobLayout, "blob_layout($self)\n--\n\nReturn the layout.">(),
    method<size, "size($self)\n--\n\nReturn the size.">(),
    method<chunked, "chunked($self)\n--\n\nReturn True if the blob is greater than 2GB and requires the BlobIO API.">(),
    method<rowId, "row_id($self)\n--\n\nReturn the SQLite3 rowid.">());

}  // namespace

const ClassSpec P_Oktra_BlobInfo::spec = {
    "pyoktra.BlobInfo",
    "A class used to represent various information of a blob in the persistence\nlayer.\n\n"
    "Note: Not directly instantiable.",
    methods.data(),
};

bool registerBlobInfo(PyObject* module) {
    return P_Oktra_BlobInfo::registerType(module);
}

}  // namespace Oktra::Python
