/*
 * Presents the typed elements of a blob to Python as methods, as a sequence and as a buffer. The
 * accessors start from view(), which reaches the C++ view held by the Python object, and then
 * encode or wrap what that view answers. Indexing and to_list make Python values, while the buffer
 * slots describe the whole blob to BlobBuffer, which does the export and its release.
 */
#include "P_Oktra_BlobView.h"

#include "Oktra_BlobView.h"
#include "P_OktraBlobBuffer.h"
#include "P_OktraEncoder.h"
#include "P_Oktra_BlobEncoderLayout.h"
#include "P_Oktra_BlobLayout.h"
#include "P_Oktra_ValueBlob.h"

namespace Oktra::Python {

namespace {

const BlobView& view(PyObject* self) {
    return P_Oktra_BlobView::get(self);
}

PyObject* encoderLayout(PyObject* self) {
    return P_Oktra_BlobEncoderLayout::wrap(view(self).encoderLayout());
}
PyObject* blobLayout(PyObject* self) {
    return P_Oktra_BlobLayout::wrap(view(self).layout());
}
PyObject* blob(PyObject* self) {
    return P_Oktra_ValueBlob::wrap(view(self).blob());
}
PyObject* count(PyObject* self) {
    return P_OktraEncoder::encodeUInt64(view(self).count());
}
PyObject* dataCount(PyObject* self) {
    return P_OktraEncoder::encodeUInt64(view(self).dataCount());
}
PyObject* toList(PyObject* self) {
    return BlobBuffer::elements(view(self));
}

// Python adds this length to a negative index before it calls item(): with 5 elements, -1 arrives
// as 4, while -7 arrives as -2 and is refused there.
Py_ssize_t length(PyObject* self) {
    return static_cast<Py_ssize_t>(view(self).count());
}

// A negative index left after Python's adjustment is ours to refuse; one at or past the count
// is refused by the runtime (ContainerErrors -2, IndexError).
PyObject* item(PyObject* self, Py_ssize_t index) {
    if (index < 0) {
        PyErr_SetString(PyExc_IndexError, "BlobView index out of range");
        return nullptr;
    }
    // The cast needs the sign test above, since -2 would become a huge unsigned index.
    return encodeValue(view(self).at(static_cast<uint64_t>(index)));
}

int getBuffer(PyObject* self, Py_buffer* buffer, int flags) {
    const BlobView& viewed = view(self);
    // The export runs from byte 0 to the blob's full size and is described by component, not by
    // element: two packed elements of three 4-byte components are 24 bytes with a component size
    // of 4.
    return BlobBuffer::getBuffer(self, buffer, flags,
                                 {*viewed.blob(), 0, viewed.blob()->size(), viewed.layout().dataType(),
                                  viewed.encoderLayout()->componentByteCount(), true});
}

// Has to name the same blob that getBuffer() exported. It is noexcept because the interpreter
// calls it with no way to take an error back.
void releaseBuffer(PyObject* self, Py_buffer* buffer) noexcept {
    BlobBuffer::releaseBuffer(*view(self).blob(), buffer);
}

const auto methods =
    methodTable(method<encoderLayout, "encoder_layout($self)\n--\n\nReturn the encoder layout.">(),
                method<blobLayout, "blob_layout($self)\n--\n\nReturn the blob_layout.">(),
                method<blob, "blob($self)\n--\n\nReturn the blob.">(),
                method<count, "count($self)\n--\n\nReturn the number of elements in the blob.">(),
                method<dataCount, "data_count($self)\n--\n\nReturn the number of data in the blob.">(),
                method<toList,
                       "to_list($self)\n--\n\nReturn every element in a list: a number per element, or a tuple of "
                       "numbers\nwhen an element has several components.">());

const auto slots = slotTable(slot<Py_sq_length, length>(), slot<Py_sq_item, item>(), slot<Py_bf_getbuffer, getBuffer>(),
                             PyType_Slot{Py_bf_releasebuffer, reinterpret_cast<void*>(&releaseBuffer)});

constexpr MethodText classDoc =
    "BlobView(blob_layout, blob)\n--\n\nA class used to interpret the bytes of a blob from the layout.";

}  // namespace

const ClassSpec P_Oktra_BlobView::spec = {"pyoktra.BlobView", classDoc.text, methods.data(), slots.data()};

// The wrapper types stand in the order of the arguments in classDoc, blob_layout and then blob.
PyObject* P_Oktra_BlobView::construct(PyObject* args, PyObject* kwargs) {
    return constructMade<classDoc, P_Oktra_BlobLayout, P_Oktra_ValueBlob>(args, kwargs);
}

bool registerBlobView(PyObject* module) {
    return P_Oktra_BlobView::registerType(module);
}

}  // namespace Oktra::Python
