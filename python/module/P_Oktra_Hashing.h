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

PyObject* update(PyObject* self, BufferArgument& blob);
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
PyObject* hashOnce(BufferArgument& blob) {
    return newText(Hash::hash(blob.data(), blob.size()));
}

inline constexpr MethodText updateDoc = "update($self, blob)\n--\n\nUpdate the data.";
inline constexpr MethodText resetDoc = "reset($self)\n--\n\nReset the hasher.";
inline constexpr MethodText nameDoc = "name($self)\n--\n\nReturn the name.";
inline constexpr MethodText digestSizeDoc = "digest_size($self)\n--\n\nReturn the size of the resulting hash in bytes.";
inline constexpr MethodText blockSizeDoc =
    "block_size($self)\n--\n\nReturn the internal block size of the hash algorithm in bytes.";
inline constexpr MethodText digestDoc = "digest($self)\n--\n\nReturn the digest.";
inline constexpr MethodText hexdigestDoc = "hexdigest($self)\n--\n\nReturn the digest in hexadecimal.";
inline constexpr MethodText hashDoc = "hash(blob)\n--\n\nReturn the hexdigest of the blob.";
inline constexpr MethodText hashingDoc = "hashing($self)\n--\n\nReturn the Hashing interface.";

// The seven methods of every Hashing, the hex digest documented by `HexdigestDoc`.
template <MethodText HexdigestDoc = hexdigestDoc>
std::array<PyMethodDef, 7> methods() {
    return {
        method<update, updateDoc>(),         method<reset, resetDoc>(),         method<name, nameDoc>(),
        method<digestSize, digestSizeDoc>(), method<blockSize, blockSizeDoc>(), method<digest, digestDoc>(),
        method<hexdigest, HexdigestDoc>(),
    };
}

// The method table of a hasher class over one buffer: the Hashing methods, the static
// `hash(blob)` of Hash::hash, and `hashing()`.
template <class Hash>
auto hasherTable() {
    return methodTable(methods(), staticMethod<hashOnce<Hash>, hashDoc>(), method<hashing, hashingDoc>());
}

}  // namespace HasherMethods

}  // namespace Oktra::Python
