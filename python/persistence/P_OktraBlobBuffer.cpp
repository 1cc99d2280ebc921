/*
 * Turns a blob's little-endian bytes into Python numbers and back, and lends the same bytes to
 * buffer consumers. One dispatch on the element type code picks the C++ number type, and the
 * reading and writing functions each pass it a generic lambda that does the work for that type.
 * Errors leave in two ways: a bad index or a refused export sets a Python error and returns null
 * or -1, while an unknown element type or a failed list build is thrown, so callers must translate
 * exceptions. Each successful getBuffer leaves the blob pinned until its matching releaseBuffer.
 */
#include "P_OktraBlobBuffer.h"

#include <memory>
#include <new>
#include <type_traits>

#include "Oktra_BlobArray.h"
#include "Oktra_BlobNumbers.h"
#include "Oktra_BlobView.h"
#include "Oktra_Constants.h"
#include "Oktra_Endian.h"
#include "Oktra_PanicErrors.h"
#include "Oktra_Type.h"
#include "Oktra_ValueBlob.h"
#include "P_OktraDecoder.h"
#include "P_OktraWrapping.h"
#include "P_Oktra_Arguments.h"
#include "P_Oktra_Errors.h"

namespace Oktra::Python::BlobBuffer {

namespace {

constexpr const char* assignPath = "sq_ass_item";
constexpr const char* itemLocation = "Oktra::Python::BlobBuffer::item";
constexpr const char* assignItemLocation = "Oktra::Python::BlobBuffer::assignItem";
constexpr const char* elementsLocation = "Oktra::Python::BlobBuffer::elements";

// The branch is chosen at compile time; the unsigned one keeps a uint64 above the signed maximum
// from turning negative.
template <class Number>
PyObject* newNumber(Number number) {
    if constexpr (std::is_floating_point_v<Number>)
        return PyFloat_FromDouble(number);
    else if constexpr (std::is_signed_v<Number>)
        return PyLong_FromLongLong(number);
    else
        return PyLong_FromUnsignedLongLong(number);
}

// The last branch takes whatever is left, so a number type added to the dispatch without a branch
// here would be decoded as a double and narrowed on return.
template <class Number>
Number convert(P_OktraDecoder& decoder, PyObject* object) {
    if constexpr (std::is_same_v<Number, uint8_t>)
        return decoder.asUInt8(object);
    else if constexpr (std::is_same_v<Number, uint16_t>)
        return decoder.asUInt16(object);
    else if constexpr (std::is_same_v<Number, uint32_t>)
        return decoder.asUInt32(object);
    else if constexpr (std::is_same_v<Number, uint64_t>)
        return decoder.asUInt64(object);
    else if constexpr (std::is_same_v<Number, int8_t>)
        return decoder.asInt8(object);
    else if constexpr (std::is_same_v<Number, int16_t>)
        return decoder.asInt16(object);
    else if constexpr (std::is_same_v<Number, int32_t>)
        return decoder.asInt32(object);
    else if constexpr (std::is_same_v<Number, int64_t>)
        return decoder.asInt64(object);
    else if constexpr (std::is_same_v<Number, float>)
        return decoder.asFloat(object);
    else
        return decoder.asDouble(object);
}

// Calls visit(Number{}) for the number type of the array's element type.
template <class Visitor>
void visitNumber(const BlobEncoderLayout& layout, const char* location, Visitor&& visit) {
    // Only the type of `tag` is used, and the visitor gets a zero of that type, so visitors must
    // take its decltype and ignore its value.
    const bool known =
        BlobNumbers::visit(layout.elementTypeCode(), [&](auto* tag) { visit(BlobNumbers::NumberOf<decltype(tag)>{}); });
    if (!known) throw PanicErrors::unhandledType(Components::BlobView, location, layout.elementType());
}

bool outside(const BlobArray& array, Py_ssize_t index, const char* outOfRange) {
    // The sign is tested first, since a negative index cast to unsigned would be huge. With 4
    // scalars, Python turns -5 into -1, which is still refused here.
    if (index >= 0 && static_cast<uint64_t>(index) < array.dataCount()) return false;
    PyErr_SetString(PyExc_IndexError, outOfRange);
    return true;
}

// One byte to point an empty export at: a buffer's pointer is never null.
uint8_t emptyBytes[1];

}  // namespace

PyObject* item(const BlobArray& array, Py_ssize_t index, const char* outOfRange) {
    if (outside(array, index, outOfRange)) return nullptr;
    const BlobEncoderLayout& layout = *array.encoderLayout();
    // `index` counts scalars, not elements: with a 2-byte component and an array offset of 8,
    // index 3 reads at byte 8 + 3 * 2 = 14.
    const uint8_t* at = array.blob()->value().data() + array.offset() + index * layout.componentByteCount();
    PyObject* result = nullptr;
    visitNumber(layout, itemLocation,
                [&](auto number) { result = newNumber(Endian::loadLittle<decltype(number)>(at)); });
    return result;
}

int assignItem(const BlobArray& array, Py_ssize_t index, PyObject* object, const char* outOfRange) {
    if (outside(array, index, outOfRange)) return -1;
    const BlobEncoderLayout& layout = *array.encoderLayout();
    P_OktraDecoder decoder(assignPath);
    visitNumber(layout, assignItemLocation, [&](auto number) {
        using Number = decltype(number);
        // Conversion comes before writableData is asked for: a failure leaves bytes and hash
        // alone, and any Python code the conversion runs is finished before the pointer is taken.
        const Number converted = convert<Number>(decoder, object);
        // writableData drops the cached hash.
        uint8_t* at = array.blob()->writableData() + array.offset() + index * sizeof(Number);
        Endian::storeLittle<Number>(at, converted);
    });
    return 0;
}

// Python sends `del a[i]` through the assignment slot with a null object. assignItem has no test
// for null, so the slot has to choose this function first.
int refuseDeletion(PyObject*, Py_ssize_t) {
    PyErr_SetString(PyExc_TypeError, "object doesn't support item deletion");
    return -1;
}

PyObject* elements(const BlobView& view) {
    const BlobEncoderLayout& layout = *view.encoderLayout();
    const uint64_t count = view.count();
    const unsigned components = layout.components();
    // Held: making the numbers may run Python code (the collector) that writes the blob.
    const std::shared_ptr<const Blob> held = view.blob()->heldBytes();
    const uint8_t* bytes = held->data();
    // The list owns what has been stored so far, so a throw halfway frees the finished elements
    // too.
    OwnedObject list(PyList_New(static_cast<Py_ssize_t>(count)));
    if (!list) throwPythonError();
    visitNumber(layout, elementsLocation, [&](auto number) {
        using Number = decltype(number);
        for (uint64_t i = 0; i < count; ++i) {
            PyObject* element;
            if (components == 1) {
                element = newNumber(Endian::loadLittle<Number>(bytes + i * sizeof(Number)));
            } else {
                element = PyTuple_New(components);
                if (element != nullptr) {
                    // Elements are packed without gaps: with 3 float components, element 2 starts
                    // at byte 2 * 3 * 4 = 24 and its component 1 is at 28.
                    const uint8_t* at = bytes + i * components * sizeof(Number);
                    for (unsigned c = 0; c < components; ++c) {
                        PyObject* scalar = newNumber(Endian::loadLittle<Number>(at + c * sizeof(Number)));
                        if (scalar == nullptr) {
                            // Dropping a half-filled tuple is fine, as its unset slots are null;
                            // the null `element` then carries the failure to the throw below.
                            Py_CLEAR(element);
                            break;
                        }
                        PyTuple_SET_ITEM(element, c, scalar);
                    }
                    // Numbers only: the tuple can be in no cycle, and the collector need not
                    // walk a million of them (the interpreter untracks such tuples itself, later).
                    if (element != nullptr) PyObject_GC_UnTrack(element);
                }
            }
            if (element == nullptr) throwPythonError();
            // Takes over the reference to `element`, so it is not released here.
            PyList_SET_ITEM(list.get(), static_cast<Py_ssize_t>(i), element);
        }
    });
    return list.release();
}

int getBuffer(PyObject* exporter, Py_buffer* view, int flags, const Export& exported) {
    if (view == nullptr) {
        PyErr_SetString(PyExc_ValueError, "NULL view in getbuffer");
        return -1;
    }
    // The buffer protocol wants a null `obj` on failure, so it is cleared before the first
    // refusal.
    view->obj = nullptr;
    if (exported.readOnly && (flags & PyBUF_WRITABLE) == PyBUF_WRITABLE) {
        PyErr_SetString(PyExc_BufferError, "Object is not writable.");
        return -1;
    }
    if (exported.size > static_cast<uint64_t>(PY_SSIZE_T_MAX)) {
        PyErr_SetString(PyExc_BufferError, "the blob is too large for a buffer");
        return -1;
    }
    // From here on the blob is pinned, so any failure return below must unpin it.
    uint8_t* data = exported.blob.pin() + exported.offset;
    // The consumer may write through the pointer at any time from now on, unseen by the blob, so a
    // cached hash can't be kept.
    if (!exported.readOnly) exported.blob.dropHash();
    // shape[0] and strides[0] side by side, freed by releaseBuffer.
    Py_ssize_t* dimensions = nullptr;
    if ((flags & PyBUF_ND) == PyBUF_ND) {
        // The nothrow form keeps an exception from skipping the unpin.
        dimensions = new (std::nothrow) Py_ssize_t[2];
        if (dimensions == nullptr) {
            exported.blob.unpin();
            PyErr_NoMemory();
            return -1;
        }
        // 24 bytes of 4-byte items give shape 6 and stride 4.
        dimensions[0] = static_cast<Py_ssize_t>(exported.size / exported.itemSize);
        dimensions[1] = static_cast<Py_ssize_t>(exported.itemSize);
    }
    view->buf = exported.size != 0 ? data : emptyBytes;
    // PyBuffer_Release drops this reference only after the exporter's release has run, so the blob
    // is still there to unpin.
    view->obj = Py_NewRef(exporter);
    view->len = static_cast<Py_ssize_t>(exported.size);
    view->itemsize = static_cast<Py_ssize_t>(exported.itemSize);
    view->readonly = exported.readOnly ? 1 : 0;
    view->ndim = 1;
    view->format =
        (flags & PyBUF_FORMAT) == PyBUF_FORMAT ? const_cast<char*>(bufferFormatOf(exported.dataType)) : nullptr;
    view->shape = dimensions;
    // PyBUF_STRIDES includes the PyBUF_ND bit, so a request for strides has always allocated
    // `dimensions`.
    view->strides = dimensions != nullptr && (flags & PyBUF_STRIDES) == PyBUF_STRIDES ? dimensions + 1 : nullptr;
    view->suboffsets = nullptr;
    view->internal = dimensions;
    return 0;
}

// Call it once per successful getBuffer, with the same blob, because each call takes back one pin.
// `internal` is null when no shape was asked for, which delete[] accepts.
void releaseBuffer(ValueBlob& blob, Py_buffer* view) noexcept {
    delete[] static_cast<Py_ssize_t*>(view->internal);
    view->internal = nullptr;
    blob.unpin();
}

}  // namespace Oktra::Python::BlobBuffer
