/*
 * Exposes BlobArray to Python as a sequence type that also supports the buffer protocol. Each slot
 * and getter first unwraps the C++ array from the Python object, then hands element access and
 * buffer work to BlobBuffer. A buffer export spans the array's whole blob, and its release drops
 * that blob's hash. The method and slot tables feed the class spec, which registration relies on.
 */
#include "P_Oktra_BlobArray.h"

#include "Oktra_BlobArray.h"
#include "Oktra_BlobView.h"
#include "P_OktraBlobBuffer.h"
#include "P_Oktra_BlobLayout.h"
#include "P_Oktra_BlobView.h"
#include "P_Oktra_ValueBlob.h"

namespace Oktra::Python {

namespace {

constexpr const char* outOfRange = "BlobBuffer index out of range";

// The const covers only the array: its blob can still be changed through this reference, as
// releaseBuffer does.
const BlobArray& array(PyObject* self) {
    return P_Oktra_BlobArray::get(self);
}

PyObject* blobLayout(PyObject* self) {
    return P_Oktra_BlobLayout::wrap(array(self).layout());
}
PyObject* blob(PyObject* self) {
    return P_Oktra_ValueBlob::wrap(array(self).blob());
}
PyObject* blobView(PyObject* self) {
    return P_Oktra_BlobView::wrap(array(self).view());
}

PyObject* fromBlob(Instance<P_Oktra_BlobLayout> layout, Instance<P_Oktra_ValueBlob> blobObject) {
    return P_Oktra_BlobArray::wrap(BlobArray::make(BlobView::make(layout.get(), blobObject.shared())));
}

// Because this slot exists, CPython adds the length to a negative index before calling item or
// assignItem. With 4 elements, a[-1] arrives as 3, while a[-5] arrives as -1.
Py_ssize_t length(PyObject* self) {
    return static_cast<Py_ssize_t>(array(self).dataCount());
}
PyObject* item(PyObject* self, Py_ssize_t index) {
    return BlobBuffer::item(array(self), index, outOfRange);
}
int assignItem(PyObject* self, Py_ssize_t index, PyObject* value) {
    return BlobBuffer::assignItem(array(self), index, value, outOfRange);
}

// Defined here: the slot template tests the deleter's address at compile time.
int deleteItem(PyObject* self, Py_ssize_t index) {
    return BlobBuffer::refuseDeletion(self, index);
}

int getBuffer(PyObject* self, Py_buffer* buffer, int flags) {
    const BlobArray& exported = array(self);
    // The export starts at 0 and runs for the full blob size, with the byte count of one
    // component, not of a whole element, passed along.
    return BlobBuffer::getBuffer(self, buffer, flags,
                                 {*exported.blob(), 0, exported.blob()->size(), exported.layout().dataType(),
                                  exported.encoderLayout()->componentByteCount(), false});
}

// The consumer may have written through the pointer.
void releaseBuffer(PyObject* self, Py_buffer* buffer) noexcept {
    ValueBlob& exported = *array(self).blob();
    // A hash taken before the consumer wrote would no longer match the bytes. It is dropped on
    // each release, whether or not anything was written.
    exported.dropHash();
    BlobBuffer::releaseBuffer(exported, buffer);
}

const auto methods =
    methodTable(method<blobLayout, "blob_layout($self)\n--\n\nReturn the blob layout.">(),
                method<blob, "blob($self)\n--\n\nReturn the blob.">(),
                method<blobView, "blob_view($self)\n--\n\nReturn the BlobView.">(),
                staticMethod<fromBlob,
                             "from_blob(blob_layout, blob)\n--\n\nReturn a BlobBuffer from a layout and a "
                             "blob.">());

const auto slots = slotTable(slot<Py_sq_length, length>(), slot<Py_sq_item, item>(),
                             assignItemSlot<assignItem, deleteItem>(), slot<Py_bf_getbuffer, getBuffer>(),
                             PyType_Slot{Py_bf_releasebuffer, reinterpret_cast<void*>(&releaseBuffer)});

constexpr MethodText classDoc =
    "BlobArray(blob_layout, size)\n--\n\nA class used to reinterpret the blob of the internal BlobView as \nan "
    "array<blob_layout.data_type>.";

}  // namespace

// The spec keeps raw pointers into methods and slots, so both must have static lifetime and stay
// defined above it.
const ClassSpec P_Oktra_BlobArray::spec = {"pyoktra.BlobArray", classDoc.text, methods.data(), slots.data()};

// `size` counts elements; the new blob is zero-filled.
PyObject* P_Oktra_BlobArray::construct(PyObject* args, PyObject* kwargs) {
    return constructMade<classDoc, P_Oktra_BlobLayout, unsigned long long>(args, kwargs);
}

bool registerBlobArray(PyObject* module) {
    return P_Oktra_BlobArray::registerType(module);
}

}  // namespace Oktra::Python
