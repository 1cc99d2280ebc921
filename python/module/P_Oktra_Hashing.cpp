/*
 * Implements the method bodies that the hashing classes share, and the plain Hashing class that
 * uses them without a static `hash` or a `hashing()`. A body fetches the native hasher from `self`
 * and works on its running state, which `update` feeds and `reset` restarts.
 */
#include "P_Oktra_Hashing.h"

#include "P_OktraEncoder.h"

namespace Oktra::Python {

namespace HasherMethods {

namespace {

// Reads `self` as a P_Oktra_Hashing whatever its Python class, so a class listing these methods
// must hold its hasher as a shared Hashing.
Hashing& hasher(PyObject* self) {
    return P_Oktra_Hashing::get(self);
}

}  // namespace

// The blob is any contiguous buffer: bytes, bytearray, memoryview, and pyoktra.ValueBlob.
PyObject* update(PyObject* self, BufferArgument& blob) {
    hasher(self).update(blob.data(), blob.size());
    Py_RETURN_NONE;
}

PyObject* reset(PyObject* self) {
    hasher(self).reset();
    Py_RETURN_NONE;
}

PyObject* name(PyObject* self) {
    return newText(hasher(self).name());
}
PyObject* digestSize(PyObject* self) {
    return PyLong_FromUnsignedLongLong(hasher(self).digestSize());
}
PyObject* blockSize(PyObject* self) {
    return PyLong_FromUnsignedLongLong(hasher(self).blockSize());
}

PyObject* digest(PyObject* self) {
    // The raw digest goes out as an encoded blob, while `hexdigest` below returns text.
    return P_OktraEncoder::encodeBlob(hasher(self).digest());
}

PyObject* hexdigest(PyObject* self) {
    return newText(hasher(self).hexdigest());
}

PyObject* hashing(PyObject* self) {
    return P_Oktra_Hashing::wrap(P_Oktra_Hashing::shared(self));
}

}  // namespace HasherMethods

namespace {

const auto methods = methodTable(HasherMethods::methods());

}  // namespace

const ClassSpec P_Oktra_Hashing::spec = {
    "pyoktra.Hashing",
    "An interface to abstract a hasher.\n\nNote: Not directly instantiable.",
    methods.data(),
};

bool registerHashing(PyObject* module) {
    return P_Oktra_Hashing::registerType(module);
}

}  // namespace Oktra::Python
