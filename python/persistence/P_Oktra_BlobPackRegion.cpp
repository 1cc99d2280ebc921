/*
 * Gives Python direct, writable access to the scalars of one region of a pack's blob. wrap pairs
 * the runtime region with a scalar array over it, and later calls split between the two: the
 * region answers for name, layout, sizes and copy, the array for single items, and getBuffer draws
 * on both. Writes through an exported buffer bypass the blob, so releaseBuffer drops its hash when
 * a view ends.
 */
#include "P_Oktra_BlobPackRegion.h"

#include "Oktra_BlobArray.h"
#include "Oktra_BlobPackRegion.h"
#include "Oktra_ValueBlob.h"
#include "P_OktraBlobBuffer.h"
#include "P_OktraEncoder.h"
#include "P_Oktra_Arguments.h"
#include "P_Oktra_BlobLayout.h"
#include "P_Oktra_ValueBlob.h"

namespace Oktra::Python {

// Deleting the state drops both shared pointers; clearing the pointer makes a second call
// harmless, since deleting null does nothing.
void BlobPackRegionPayload::release() noexcept {
    delete state;
    state = nullptr;
}

namespace {

constexpr const char* outOfRange = "BlobPackRegion index out of range";

const BlobPackRegion& region(PyObject* self) {
    return P_Oktra_BlobPackRegion::region(self);
}

PyObject* name(PyObject* self) {
    return P_OktraEncoder::encodeString(region(self).name());
}
PyObject* blobLayout(PyObject* self) {
    return P_Oktra_BlobLayout::wrap(region(self).layout());
}
PyObject* count(PyObject* self) {
    return P_OktraEncoder::encodeUInt64(region(self).count());
}
PyObject* dataCount(PyObject* self) {
    return P_OktraEncoder::encodeUInt64(region(self).dataCount());
}
PyObject* offset(PyObject* self) {
    return P_OktraEncoder::encodeUInt64(region(self).offset());
}
PyObject* byteCount(PyObject* self) {
    return P_OktraEncoder::encodeUInt64(region(self).byteCount());
}
PyObject* blob(PyObject* self) {
    return P_Oktra_ValueBlob::wrap(region(self).blob());
}

// One dimension of exactly the region's size, or nothing is written.
PyObject* copy(PyObject* self, BufferArgument& buffer) {
    const BlobPackRegion& target = region(self);
    // The byte count is compared, not the scalar type. A region of 10 'float-3' elements takes a
    // flat buffer of 120 bytes, but refuses a 10 by 3 float array of the same 120 bytes because it
    // has two dimensions.
    if (buffer.view.ndim > 1 || buffer.size() != target.byteCount())
        return PyErr_Format(PyExc_ValueError, "require a contiguous buffer of size %llu, got (ndim=%d, len=%lld)",
                            static_cast<unsigned long long>(target.byteCount()), buffer.view.ndim,
                            static_cast<long long>(buffer.view.len));
    target.copy(buffer.data(), buffer.size());
    Py_RETURN_NONE;
}

// Counts scalars, not elements: 10 elements of 'float-3' give 30. Python adds this length to a
// negative index before item or assignItem sees it, so region[-1] arrives as 29.
Py_ssize_t length(PyObject* self) {
    return static_cast<Py_ssize_t>(region(self).dataCount());
}
PyObject* item(PyObject* self, Py_ssize_t index) {
    return BlobBuffer::item(P_Oktra_BlobPackRegion::array(self), index, outOfRange);
}
int assignItem(PyObject* self, Py_ssize_t index, PyObject* value) {
    return BlobBuffer::assignItem(P_Oktra_BlobPackRegion::array(self), index, value, outOfRange);
}

// Defined here: the slot template tests the deleter's address at compile time.
int deleteItem(PyObject* self, Py_ssize_t index) {
    // CPython uses one slot for storing and deleting, with a null value meaning delete, so del
    // region[0] needs its own answer.
    return BlobBuffer::refuseDeletion(self, index);
}

int getBuffer(PyObject* self, Py_buffer* buffer, int flags) {
    const BlobArray& exported = P_Oktra_BlobPackRegion::array(self);
    const BlobPackRegion& shown = region(self);
    // The view covers this region alone, starting at its offset in the blob, and is described by
    // the size of one component. For 10 'float-3' elements that is 120 bytes in units of 4, so 30
    // scalars, matching length.
    return BlobBuffer::getBuffer(self, buffer, flags,
                                 {*exported.blob(), shown.offset(), shown.byteCount(), shown.layout().dataType(),
                                  exported.encoderLayout()->componentByteCount(), false});
}

// The consumer may have written through the pointer.
void releaseBuffer(PyObject* self, Py_buffer* buffer) noexcept {
    ValueBlob& exported = *region(self).blob();
    // Done on every release, for views that only read as well, because nothing here tells whether
    // the consumer wrote.
    exported.dropHash();
    BlobBuffer::releaseBuffer(exported, buffer);
}

const auto methods =
    methodTable(method<name, "name($self)\n--\n\nReturn the name.">(),
                method<blobLayout, "blob_layout($self)\n--\n\nReturn the blob layout.">(),
                method<count, "count($self)\n--\n\nReturn the number of element.">(),
                method<dataCount, "data_count($self)\n--\n\nReturn the number of data.">(),
                method<offset, "offset($self)\n--\n\nReturn the offset in the blob.">(),
                method<byteCount, "byte_count($self)\n--\n\nReturn the number of byte.">(),
                method<blob, "blob($self)\n--\n\nReturn the blob used by the BlobPack.">(),
                method<copy, "copy($self, buffer)\n--\n\nCopy the content of the buffer to the region.">());

const auto slots = slotTable(slot<Py_sq_length, length>(), slot<Py_sq_item, item>(),
                             assignItemSlot<assignItem, deleteItem>(), slot<Py_bf_getbuffer, getBuffer>(),
                             PyType_Slot{Py_bf_releasebuffer, reinterpret_cast<void*>(&releaseBuffer)});

}  // namespace

const ClassSpec P_Oktra_BlobPackRegion::spec = {
    "pyoktra.BlobPackRegion",
    "A class used for a region that implement the buffer protocol.\n\nNote: Not directly instantiable.",
    methods.data(),
    slots.data(),
};

PyObject* P_Oktra_BlobPackRegion::wrap(std::shared_ptr<BlobPackRegion> region) noexcept {
    return guard([&]() -> PyObject* {
        if (region == nullptr) {
            raiseWrapFailure(spec.name, "null runtime object");
            return nullptr;
        }
        // Built before region is moved from in the next statement, and before the Python object is
        // allocated, so a throw here leaves nothing half made.
        auto array = BlobArray::make(*region);
        auto state = std::make_unique<BlobPackRegionPayload::State>(
            BlobPackRegionPayload::State{std::move(region), std::move(array)});
        auto* self = allocate();
        if (self == nullptr) return nullptr;
        // Ownership passes to the payload only once allocation has succeeded; until then the
        // unique_ptr frees the state on an early return.
        self->payload.state = state.release();
        return complete(self);
    });
}

bool registerBlobPackRegion(PyObject* module) {
    return P_Oktra_BlobPackRegion::registerType(module);
}

}  // namespace Oktra::Python
