/*
 * Turns the Python arguments of store methods into runtime data and runtime results into new
 * Python objects, for the method templates declared in the header. On the way in, a wrapper yields
 * a reference to the datum it holds, while id sets and documents are decoded into new values. On
 * the way out, overload resolution on the C++ type picks the encoder or wrapper class. The last
 * functions check a transaction mode or buffer shape before a template touches the store, and
 * raise a runtime error as a Python one.
 */
#include "P_OktraDatabasingMethods.h"

#include <string_view>

#include "Oktra_Attachment.h"
#include "Oktra_BlobInfo.h"
#include "Oktra_BlobStatistics.h"
#include "Oktra_ValueBlob.h"
#include "Oktra_ValueBlobId.h"
#include "Oktra_ValueOptional.h"
#include "Oktra_ValueSet.h"
#include "Oktra_ValueUUId.h"
#include "P_OktraCheckValue.h"
#include "P_OktraWrapping.h"
#include "P_Oktra_BlobInfo.h"
#include "P_Oktra_BlobStatistics.h"
#include "P_Oktra_DefinitionsExtendInfo.h"

namespace Oktra::Python::DatabasingMethods {

// The reference points into the wrapper, so it must not outlive the caller's hold on that object.
const BlobId& blobIdOf(PyObject* valueBlobId) {
    return P_Oktra_ValueBlobId::get(valueBlobId).value();
}
const UUId& uuidOf(PyObject* valueUUId) {
    return P_Oktra_ValueUUId::get(valueUUId).value();
}
const Blob& bytesOf(PyObject* valueBlob) {
    return P_Oktra_ValueBlob::get(valueBlob).value();
}

std::set<BlobId> Argument<std::set<BlobId>>::take(PyObject* argument) {
    return checkBlobIds(argument);
}

PyObject* result(bool value) {
    return P_OktraEncoder::encodeBool(value);
}
PyObject* result(int64_t value) {
    return P_OktraEncoder::encodeInt64(value);
}
PyObject* result(const std::string& text) {
    return P_OktraEncoder::encodeString(text);
}
PyObject* result(const std::filesystem::path& path) {
    return P_OktraEncoder::encodePath(path);
}
PyObject* result(const UUId& id) {
    return P_OktraEncoder::encodeUUId(id);
}
PyObject* result(const BlobId& id) {
    return P_OktraEncoder::encodeBlobId(id);
}
PyObject* result(const std::set<BlobId>& ids) {
    return P_OktraEncoder::encodeBlobIdSet(ids);
}
// Taken by value so that the bytes can be moved into the encoder.
PyObject* result(std::optional<Blob> blob) {
    if (!blob) Py_RETURN_NONE;
    return P_OktraEncoder::encodeBlob(std::move(*blob));
}
// The cast only satisfies the signature of wrap; the registry stays shared with the runtime and
// must not be changed through this wrapper.
PyObject* result(const std::shared_ptr<const Definitions>& definitions) {
    return P_Oktra_DefinitionsConst::wrap(std::const_pointer_cast<Definitions>(definitions));
}
PyObject* result(Definitions::ExtendInfo info) {
    return P_Oktra_DefinitionsExtendInfo::wrap(std::move(info));
}
PyObject* result(const std::shared_ptr<const BlobStatistics>& statistics) {
    return P_Oktra_BlobStatistics::wrap(statistics);
}
PyObject* result(const std::shared_ptr<const BlobInfo>& info) {
    // An absent blob is an ordinary answer here and becomes None, whereas the statistics overload
    // has no such case.
    if (info == nullptr) Py_RETURN_NONE;
    return P_Oktra_BlobInfo::wrap(info);
}
PyObject* result(const std::vector<std::shared_ptr<const BlobInfo>>& infos) {
    OwnedObject list(PyList_New(static_cast<Py_ssize_t>(infos.size())));
    if (!list) return nullptr;
    for (size_t i = 0; i < infos.size(); ++i) {
        PyObject* info = P_Oktra_BlobInfo::wrap(infos[i]);
        // The early return drops the partly filled list; its unset slots are still null, which
        // list deallocation accepts.
        if (info == nullptr) return nullptr;
        // Steals the reference to info, so there is no decref here.
        PyList_SET_ITEM(list.get(), static_cast<Py_ssize_t>(i), info);
    }
    return list.release();
}
PyObject* result(const std::shared_ptr<ValueSet>& keys) {
    return wrapValue(std::shared_ptr<Value>(keys));
}
PyObject* result(const std::shared_ptr<ValueOptional>& document) {
    return wrapValue(std::shared_ptr<Value>(document));
}

int32_t transactionMode(const OptionalText& mode) {
    if (!mode) return 0;
    // Compared with their length: a text with an embedded NUL after a mode's name is no mode.
    static constexpr std::string_view names[] = {"Deferred", "Immediate", "Exclusive"};
    // The index is the mode itself: "Immediate" matches names[1] and returns 1. The match is
    // case-sensitive, so "immediate" falls through to the ValueError.
    for (int32_t kind = 0; kind < 3; ++kind)
        if (*mode == names[kind]) return kind;
    PyErr_SetString(PyExc_ValueError, "mode must be 'Deferred', 'Immediate' or 'Exclusive'");
    // Leaves by a C++ exception, since every int32_t would read as a mode to the caller.
    throwPythonError();
}

std::shared_ptr<Value> documentOf(const Attachment& attachment, PyObject* value) {
    return checkValue(value, attachment.documentType());
}

bool refuseShapeOf(const BufferArgument& buffer) {
    // Dimensions 0 and 1 pass. A 2 by 3 buffer of single bytes is refused with "ndim=2, len=6".
    if (buffer.view.ndim <= 1) return false;
    PyErr_Format(PyExc_ValueError, "require a contiguous buffer, got (ndim=%d, len=%lld)", buffer.view.ndim,
                 static_cast<long long>(buffer.view.len));
    return true;
}

PyObject* raiseOktraError(const Error& error) {
    OwnedObject text(newReadableText(error.text()));
    // If the text could not be created, no OktraError is set, but null is still returned.
    if (text) PyErr_SetObject(oktraErrorClass(), text.get());
    return nullptr;
}

}  // namespace Oktra::Python::DatabasingMethods
