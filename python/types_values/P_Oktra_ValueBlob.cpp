#include "P_Oktra_ValueBlob.h"

#include "Oktra_Base64.h"
#include "Oktra_HashSHA1.h"
#include "Oktra_Text.h"
#include "Oktra_ValueBlob.h"
#include "P_OktraCheckValue.h"
#include "P_OktraEncoder.h"
#include "P_Oktra_Arguments.h"
#include "P_Oktra_ValueMethods.h"

namespace Oktra::Python {

namespace {

using Common = ValueMethodsOf<P_Oktra_ValueBlob>;

const Blob& bytes(PyObject* self) {
    return P_Oktra_ValueBlob::get(self).value();
}

PyObject* encoded(PyObject* self) {
    return newBytes(bytes(self).data(), bytes(self).size());
}
PyObject* size(PyObject* self) {
    return P_OktraEncoder::encodeUInt64(bytes(self).size());
}
PyObject* base64Encode(PyObject* self) {
    return P_OktraEncoder::encodeString(Oktra::base64Encode(bytes(self)));
}

PyObject* base64Decode(PyObject* text) {
    return P_OktraEncoder::encodeBlob(Oktra::base64Decode(checkString(text)));
}

PyObject* embed(PyObject* self, std::string name) {
    return P_OktraEncoder::encodeString(blobAsCSource(name, bytes(self)));
}

PyObject* sha1(PyObject* self) {
    return P_OktraEncoder::encodeString(HashSHA1::hash(bytes(self).data(), bytes(self).size()));
}

Py_ssize_t length(PyObject* self) {
    return static_cast<Py_ssize_t>(bytes(self).size());
}

// Python has already added the length to a negative index.
PyObject* item(PyObject* self, Py_ssize_t index) {
    const Blob& blob = bytes(self);
    if (index < 0 || static_cast<uint64_t>(index) >= blob.size()) {
        PyErr_SetString(PyExc_IndexError, "blob index out of range");
        return nullptr;
    }
    return P_OktraEncoder::encodeUInt8(blob[static_cast<size_t>(index)]);
}

// A read-only view of the blob's own bytes, owned by the exporting wrapper. The blob is shared
// and its hash cached, so a request for a writable view is refused with BufferError. The blob
// is pinned while the view lives: a write through an array shows in it.
int getBuffer(PyObject* self, Py_buffer* view, int flags) {
    if (view == nullptr) {
        PyErr_SetString(PyExc_ValueError, "NULL view in getbuffer");
        return -1;
    }
    ValueBlob& blob = P_Oktra_ValueBlob::get(self);
    uint8_t* data = blob.pin();
    if (PyBuffer_FillInfo(view, self, data, static_cast<Py_ssize_t>(blob.size()), 1, flags) != 0) {
        blob.unpin();
        return -1;
    }
    return 0;
}

void releaseBuffer(PyObject* self, Py_buffer*) noexcept {
    P_Oktra_ValueBlob::get(self).unpin();
}

const auto methods = methodTable(
    Common::methods<"cast(value)\n--\n\nReturn a blob or raise.">(),
    method<encoded, "encoded($self)\n--\n\nReturn a Python bytes.">(),
    method<size, "size($self)\n--\n\nReturn the size.">(),
    method<base64Encode, "base64_encode($self)\n--\n\nReturn the base64 encoded string representation of this blob.">(),
    staticMethod<base64Decode, "base64_decode(base64_string)\n--\n\nReturn a blob from a base64 encoded string.">(),
    method<embed, "embed($self, /, name)\n--\n\nReturn the c++ representation of a blob.">(),
    method<sha1, "sha1($self)\n--\n\nReturn the hexdigest (SHA1).">());

// No iterator or membership slot: Python iterates through the item slot.
const auto slots = slotTable(Common::slots(), slot<Py_sq_length, length>(), slot<Py_sq_item, item>(),
                             slot<Py_bf_getbuffer, getBuffer>(),
                             PyType_Slot{Py_bf_releasebuffer, reinterpret_cast<void*>(&releaseBuffer)});

}  // namespace

constexpr MethodText classDoc =
    "ValueBlob(initial_value=None)\n--\n\nA class used to represent a value of type blob.\nSeamless with bytes, "
    "bytearray and base64_string.\n\nOr use Value.create(Type.BLOB [, initial_value]).";

const ClassSpec P_Oktra_ValueBlob::spec = {
    "pyoktra.ValueBlob",
    classDoc.text,
    methods.data(),
    slots.data(),
};

PyObject* P_Oktra_ValueBlob::construct(PyObject* args, PyObject* kwargs) {
    return Common::construct<classDoc>(args, kwargs, &ValueBlob::emptyValue);
}

bool registerValueBlob(PyObject* module) {
    return P_Oktra_ValueBlob::registerType(module);
}

}  // namespace Oktra::Python
