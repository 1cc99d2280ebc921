#pragma once
// The Python methods of the store classes (pyoktra.Databasing, pyoktra.Database,
// pyoktra.BlobGetting, the drivers) that are one operation of their runtime object as it is. The
// Python form of each C++ parameter and result kind of the operations (codegen/operations.py) is
// chosen here once, so that an operation becomes a method row without a body of its own (the
// rows are generated in P_OktraStoreOperationMethods.cpp):
//
//     method<&Forward<P_Oktra_Databasing, &Databasing::blobInfo>::call,
//            "blob_info($self, blob_id)\n--\n\nReturn the information for the blob or None.">()
//
// The methods whose Python form differs from their operation (a transaction mode by name, the
// bytes of a ValueBlob, a buffer filled by the driver, a document decoded against its
// attachment, the blob streams and buffers of the facades) are the templates at the end,
// shared by the classes that offer them.

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "Oktra_Blob.h"
#include "Oktra_BlobId.h"
#include "Oktra_BlobLayout.h"
#include "Oktra_DatabasingHead.h"
#include "Oktra_Definitions.h"
#include "Oktra_Error.h"
#include "Oktra_UUId.h"
#include "P_OktraEncoder.h"
#include "P_Oktra_Attachment.h"
#include "P_Oktra_BlobLayout.h"
#include "P_Oktra_BlobStream.h"
#include "P_Oktra_DefinitionsConst.h"
#include "P_Oktra_Object.h"
#include "P_Oktra_ValueBlob.h"
#include "P_Oktra_ValueBlobId.h"
#include "P_Oktra_ValueKey.h"
#include "P_Oktra_ValueUUId.h"

namespace Oktra {
class BlobInfo;
class BlobStatistics;
class BlobStream;
class Value;
class ValueOptional;
class ValueSet;
}  // namespace Oktra

namespace Oktra::Python::DatabasingMethods {

// ---- arguments: the Python form of a C++ parameter type, and the runtime datum taken from it

template <class T>
struct Argument;

// The runtime data below live in the wrappers the caller passed, which the call borrows.
const BlobId& blobIdOf(PyObject* valueBlobId);
const UUId& uuidOf(PyObject* valueUUId);
const Blob& bytesOf(PyObject* valueBlob);

template <>
struct Argument<BlobId> {
    using Python = Instance<P_Oktra_ValueBlobId>;
    static const BlobId& take(const Python& argument) { return blobIdOf(argument.object); }
};
template <>
struct Argument<UUId> {
    using Python = Instance<P_Oktra_ValueUUId>;
    static const UUId& take(const Python& argument) { return uuidOf(argument.object); }
};
template <>
struct Argument<Blob> {
    using Python = Instance<P_Oktra_ValueBlob>;
    static const Blob& take(const Python& argument) { return bytesOf(argument.object); }
};
template <>
struct Argument<BlobLayout> {
    using Python = Instance<P_Oktra_BlobLayout>;
    static const BlobLayout& take(const Python& argument) { return argument.get(); }
};
// A count: an int taken modulo 2^64, as "K" does.
template <>
struct Argument<uint64_t> {
    using Python = unsigned long long;
    static uint64_t take(Python argument) { return argument; }
};
// Any object that decodes to a set<blob_id> (under "checkValue").
template <>
struct Argument<std::set<BlobId>> {
    using Python = PyObject*;
    static std::set<BlobId> take(PyObject* argument);
};
// The view class reads only: the registry it shares is handed to the driver as it is.
template <>
struct Argument<std::shared_ptr<const Definitions>> {
    using Python = Instance<P_Oktra_DefinitionsConst>;
    static std::shared_ptr<const Definitions> take(const Python& argument) { return argument.shared(); }
};
template <>
struct Argument<std::shared_ptr<const Attachment>> {
    using Python = Instance<P_Oktra_Attachment>;
    static const std::shared_ptr<const Attachment>& take(const Python& argument) { return argument.shared(); }
};
template <>
struct Argument<std::shared_ptr<ValueKey>> {
    using Python = Instance<P_Oktra_ValueKey>;
    static const std::shared_ptr<ValueKey>& take(const Python& argument) { return argument.shared(); }
};

// ---- results: a new Python object for each result kind of the lists (None for an absent one)
// Forward finds them where it is defined: a result kind of another list has its overload
// declared before this header, or a forwarder of its own.

PyObject* result(bool value);
PyObject* result(int64_t value);
PyObject* result(const std::string& text);
PyObject* result(const std::filesystem::path& path);
PyObject* result(const UUId& id);
PyObject* result(const BlobId& id);
PyObject* result(const std::set<BlobId>& ids);
PyObject* result(std::optional<Blob> blob);
PyObject* result(const std::shared_ptr<const Definitions>& definitions);
PyObject* result(Definitions::ExtendInfo info);
PyObject* result(const std::shared_ptr<const BlobStatistics>& statistics);
PyObject* result(const std::shared_ptr<const BlobInfo>& info);
PyObject* result(const std::vector<std::shared_ptr<const BlobInfo>>& infos);
// Always the wrapper of the value, never native Python data.
PyObject* result(const std::shared_ptr<ValueSet>& keys);
PyObject* result(const std::shared_ptr<ValueOptional>& document);

// ---- the forwarding method of one operation

// A method forwarding `Member` of `Target`: its arguments taken by `ArgumentOf`, its result made
// by `Results::of`. Both are given by the file of the family's forms, which alone knows all of
// its kinds: an overload declared after this template would not be found from it.
template <template <class> class ArgumentOf, class Results, class Self, auto Member, class Target, class R, class... A>
struct ForwardOf {
    // The runtime object of `self` seen as the class that declares the operation.
    static PyObject* call(PyObject* self, typename ArgumentOf<std::remove_cvref_t<A>>::Python... arguments) {
        Target& target = Self::get(self);
        if constexpr (std::is_void_v<R>) {
            (target.*Member)(ArgumentOf<std::remove_cvref_t<A>>::take(arguments)...);
            Py_RETURN_NONE;
        } else {
            return Results::of((target.*Member)(ArgumentOf<std::remove_cvref_t<A>>::take(arguments)...));
        }
    }
};

template <template <class> class ArgumentOf, class Results, class Self, auto Member, class = decltype(Member)>
struct ForwardWith;

template <template <class> class ArgumentOf, class Results, class Self, auto Member, class Target, class R, class... A>
struct ForwardWith<ArgumentOf, Results, Self, Member, R (Target::*)(A...)>
    : ForwardOf<ArgumentOf, Results, Self, Member, Target, R, A...> {};
template <template <class> class ArgumentOf, class Results, class Self, auto Member, class Target, class R, class... A>
struct ForwardWith<ArgumentOf, Results, Self, Member, R (Target::*)(A...) const>
    : ForwardOf<ArgumentOf, Results, Self, Member, const Target, R, A...> {};

// The results of this list, among the overloads above.
struct Results {
    template <class T>
    static PyObject* of(T&& value) {
        return result(std::forward<T>(value));
    }
};

template <class Self, auto Member>
using Forward = ForwardWith<Argument, Results, Self, Member>;

// ---- the methods whose Python form differs from their operation

// "Deferred", "Immediate" or "Exclusive", compared with their length, give the driver's modes
// 0, 1 and 2; an omitted mode is "Deferred". Any other text raises ValueError "mode must be
// 'Deferred', 'Immediate' or 'Exclusive'" before the driver is called.
int32_t transactionMode(const OptionalText& mode);

template <class Self>
PyObject* beginTransaction(PyObject* self, OptionalText mode) {
    const int32_t kind = transactionMode(mode);
    Self::get(self).beginTransaction(kind);
    Py_RETURN_NONE;
}

// Exclusive, without a mode: the transaction exists to batch many writes, which take the lock
// anyway.
template <class Self>
PyObject* exclusiveTransaction(PyObject* self) {
    Self::get(self).beginTransaction(static_cast<int32_t>(TransactionMode::Exclusive));
    Py_RETURN_NONE;
}

inline const UUId& idOf(const Instance<P_Oktra_ValueUUId>& id) {
    return uuidOf(id.object);
}
inline const BlobId& idOf(const Instance<P_Oktra_ValueBlobId>& id) {
    return blobIdOf(id.object);
}

// The bytes of a ValueBlob written at `offset` of what the id of class `Id` names: a stream
// (blobStreamWrite) or a reserved blob (writeBlob), by the driver's `Write`.
template <class Self, auto Write, class Id>
PyObject* writeBytes(PyObject* self, Instance<Id> id, Instance<P_Oktra_ValueBlob> blob, unsigned long long offset) {
    const Blob& bytes = bytesOf(blob.object);
    (Self::get(self).*Write)(idOf(id), bytes.data(), bytes.size(), offset);
    Py_RETURN_NONE;
}

// A buffer of exactly `size` zero bytes, filled by the driver, becomes the blob returned: what
// the driver may have read short stays zero.
template <class Self>
PyObject* readBlob(PyObject* self, Instance<P_Oktra_ValueBlobId> blobId, unsigned long long size,
                   unsigned long long offset) {
    Blob buffer(size);
    Self::get(self).readBlob(blobIdOf(blobId.object), buffer.data(), size, offset);
    return P_OktraEncoder::encodeBlob(std::move(buffer));
}

// The document is decoded against the attachment's document type before the driver is called;
// the driver checks the key.
std::shared_ptr<Value> documentOf(const Attachment& attachment, PyObject* value);

template <class Self>
PyObject* set(PyObject* self, Instance<P_Oktra_Attachment> attachment, Instance<P_Oktra_ValueKey> key,
              PyObject* value) {
    const std::shared_ptr<Value> document = documentOf(attachment.get(), value);
    return result(Self::get(self).set(attachment.shared(), key.shared(), document));
}

// The blob streams of a facade (Database, CommitDatabase): a stream object over the driver's,
// filled from the bytes of ValueBlobs.
template <class Self>
PyObject* blobStreamCreate(PyObject* self, Instance<P_Oktra_BlobLayout> layout, unsigned long long size) {
    return P_Oktra_BlobStream::wrap(Self::get(self).blobStreamCreate(layout.get(), size));
}
template <class Self>
PyObject* blobStreamAppend(PyObject* self, Instance<P_Oktra_BlobStream> stream, Instance<P_Oktra_ValueBlob> blob) {
    const Blob& bytes = bytesOf(blob.object);
    Self::get(self).blobStreamAppend(stream.shared(), bytes.data(), bytes.size());
    Py_RETURN_NONE;
}
template <class Self>
PyObject* blobStreamClose(PyObject* self, Instance<P_Oktra_BlobStream> stream) {
    return P_OktraEncoder::encodeBlobId(Self::get(self).blobStreamClose(stream.shared()));
}

// ValueError "require a contiguous buffer, got (ndim=<n>, len=<bytes>)" for a buffer of more than
// one dimension.
bool refuseShapeOf(const BufferArgument& buffer);
// pyoktra.OktraError with the error's text; null.
PyObject* raiseOktraError(const Error& error);

// The id a stream of uchar-1 computes over the buffer's bytes, the blob stored under it through
// a facade. Every runtime error raises pyoktra.OktraError here, whatever its code: an
// IndexError or KeyError would read as a fault of the buffer's indexing.
template <class Self>
PyObject* createBlobFromBuffer(PyObject* self, BufferArgument& buffer) {
    if (refuseShapeOf(buffer)) return nullptr;
    auto& facade = Self::get(self);
    try {
        const auto stream = facade.blobStreamCreate(BlobLayout(BlobLayout::UChar, 1), buffer.size());
        facade.blobStreamAppend(stream, buffer.data(), buffer.size());
        return P_OktraEncoder::encodeBlobId(facade.blobStreamClose(stream));
    } catch (const Error& error) {
        if (error.code() != -1 && error.code() != -2) throw;
        return raiseOktraError(error);
    }
}

}  // namespace Oktra::Python::DatabasingMethods
