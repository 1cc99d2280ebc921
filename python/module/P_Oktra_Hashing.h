#pragma once
// pyoktra.Hashing: any runtime hasher, as handed out by a hasher's `hashing()`; and the
// methods that it shares with the five hasher classes.

#include <array>

#include "Oktra_Hashing.h"
#include "P_Oktra_Arguments.h"
#include "P_Oktra_Object.h"

namespace Oktra::Python {

struct P_Oktra_Hashing : SharedClass<P_Oktra_Hashing, Hashing> {
    static const ClassSpec spec;
};

// The six hashing classes hold a shared Hashing in the same layout, so one set of method
// bodies and one table of them serve them all; CPython only calls a method with `self` of the
// class that lists it.
namespace HasherMethods {

PyObject* update(PyObject* self, PyObject* args, PyObject* kwargs);
PyObject* reset(PyObject* self);
PyObject* name(PyObject* self);
PyObject* digestSize(PyObject* self);
PyObject* blockSize(PyObject* self);
PyObject* digest(PyObject* self);
PyObject* hexdigest(PyObject* self);

// `hashing()` of a hasher class: a pyoktra.Hashing sharing the hasher and its running state.
PyObject* hashing(PyObject* self);

// The static `hash(blob)` of a hasher class: the hexadecimal digest of one buffer.
template <class Hash>
PyObject* hashOnce(PyObject* args, PyObject* kwargs) {
    static const char* const keywords[] = {"blob", nullptr};
    BufferArgument blob;
    if (!parseArguments(args, kwargs, "y*", keywords, &blob.view)) return nullptr;
    return newText(Hash::hash(blob.data(), blob.size()));
}

inline constexpr const char* updateDoc = "update($self, blob)\n--\n\nUpdate the data.";
inline constexpr const char* resetDoc = "reset($self)\n--\n\nReset the hasher.";
inline constexpr const char* nameDoc = "name($self)\n--\n\nReturn the name.";
inline constexpr const char* digestSizeDoc =
    "digest_size($self)\n--\n\nReturn the size of the resulting hash in bytes.";
inline constexpr const char* blockSizeDoc =
    "block_size($self)\n--\n\nReturn the internal block size of the hash algorithm in bytes.";
inline constexpr const char* digestDoc = "digest($self)\n--\n\nReturn the digest.";
inline constexpr const char* hexdigestDoc = "hexdigest($self)\n--\n\nReturn the digest in hexadecimal.";
inline constexpr const char* hashDoc = "hash(blob)\n--\n\nReturn the hexdigest of the blob.";
inline constexpr const char* hashingDoc = "hashing($self)\n--\n\nReturn the Hashing interface.";

// A method table of a hashing class, its end marker included: the seven methods of every
// Hashing (the hex digest documented by `hexdigestText`), then `more`.
template <class... More>
std::array<PyMethodDef, 8 + sizeof...(More)> table(const char* hexdigestText, More... more) {
    return {
        method<update>("update", updateDoc),
        method<reset>("reset", resetDoc),
        method<name>("name", nameDoc),
        method<digestSize>("digest_size", digestSizeDoc),
        method<blockSize>("block_size", blockSizeDoc),
        method<digest>("digest", digestDoc),
        method<hexdigest>("hexdigest", hexdigestText),
        more...,
        methodsEnd,
    };
}

// The method table of a hasher class over one buffer: the Hashing methods, the static
// `hash(blob)` of Hash::hash, and `hashing()`.
template <class Hash>
auto hasherTable() {
    return table(hexdigestDoc, staticMethod<hashOnce<Hash>>("hash", hashDoc), method<hashing>("hashing", hashingDoc));
}

}  // namespace HasherMethods

}  // namespace Oktra::Python
