#pragma once
// The faces that the blob classes give a blob's memory: scalars one by one (BlobArray and
// BlobPackRegion, by the sequence protocol), all elements at once (BlobView.to_list), and the
// buffer protocol (writable for BlobArray and BlobPackRegion, read-only for BlobView).
//
// Everything reads and writes the blob's own bytes in place; nothing is copied. A scalar is a
// number of the layout's element type ("half" as its uint16 pattern), little-endian.
//
// A buffer export points into the blob's byte vector, which is never resized; the exporter is
// the wrapper, which holds the runtime object and through it the blob, so the memory stays
// valid until the consumer releases the buffer. The export pins the blob, so that the vector
// stays where it points and no copy of the blob shares it meanwhile. Writes through an
// exported pointer bypass the blob's cached hash: a writable exporter drops it again when the
// buffer is released.

#include <Python.h>

#include <cstdint>

namespace Oktra {
class BlobArray;
class BlobView;
class ValueBlob;
}  // namespace Oktra

namespace Oktra::Python::BlobBuffer {

// Scalar `index` (Python has already added the length to a negative one) as an int or float;
// IndexError `outOfRange` outside [0, dataCount).
PyObject* item(const BlobArray& array, Py_ssize_t index, const char* outOfRange);
// Stores `object` at scalar `index`, converted by the element type's converter under the
// decoding path "sq_ass_item"; IndexError `outOfRange` first. Nothing is written on failure.
int assignItem(const BlobArray& array, Py_ssize_t index, PyObject* object, const char* outOfRange);
// TypeError "object doesn't support item deletion", before any index test.
int refuseDeletion(PyObject* self, Py_ssize_t index);

// Every element of the view: a list of numbers, or of tuples of numbers when an element has
// several components (the shape struct.iter_unpack gives).
PyObject* elements(const BlobView& view);

// What one export hands out: `size` bytes of `blob` from `offset`, items of `itemSize` bytes.
struct Export {
    ValueBlob& blob;
    uint64_t offset;
    uint64_t size;
    int32_t dataType;  // the format letter
    uint64_t itemSize;
    bool readOnly;
};

// Fills `view` as one dimension of scalars, owned by `exporter` (a new reference), and pins the
// blob. The format letter is given when the request asks for it, shape and strides when it
// asks for them. A read-only export refuses a writable request with BufferError.
int getBuffer(PyObject* exporter, Py_buffer* view, int flags, const Export& exported);
// Frees what getBuffer allocated for the view and unpins `blob`, the exported one; the
// exporter's own release calls it.
void releaseBuffer(ValueBlob& blob, Py_buffer* view) noexcept;

}  // namespace Oktra::Python::BlobBuffer
