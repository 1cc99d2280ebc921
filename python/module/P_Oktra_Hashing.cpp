#include "P_Oktra_Hashing.h"

namespace Oktra::Python {

namespace HasherMethods {

namespace {

Hashing& hasher(PyObject* self) { return P_Oktra_Hashing::get(self); }

}  // namespace

// The blob is any contiguous buffer: bytes, bytearray, memoryview, and the blob values.
PyObject* update(PyObject* self, PyObject* args, PyObject* kwargs) {
    static const char* const keywords[] = {"blob", nullptr};
    BufferArgument blob;
    if (!parseArguments(args, kwargs, "y*", keywords, &blob.view)) return nullptr;
    hasher(self).update(blob.data(), blob.size());
    Py_RETURN_NONE;
}

PyObject* reset(PyObject* self) {
    hasher(self).reset();
    Py_RETURN_NONE;
}

PyObject* name(PyObject* self) { return newText(hasher(self).name()); }
PyObject* digestSize(PyObject* self) { return PyLong_FromUnsignedLongLong(hasher(self).digestSize()); }
PyObject* blockSize(PyObject* self) { return PyLong_FromUnsignedLongLong(hasher(self).blockSize()); }

PyObject* digest(PyObject* self) {
    const std::vector<uint8_t> bytes = hasher(self).digest();
    return newBytes(bytes.data(), bytes.size());
}

PyObject* hexdigest(PyObject* self) { return newText(hasher(self).hexdigest()); }

PyObject* hashing(PyObject* self) { return P_Oktra_Hashing::wrap(P_Oktra_Hashing::shared(self)); }

}  // namespace HasherMethods

namespace {

auto methods = HasherMethods::table(HasherMethods::hexdigestDoc);

}  // namespace

const ClassSpec P_Oktra_Hashing::spec = {
    "pyoktra.Hashing",
    "An interface to abstract a hasher.\n\nNote: Not directly instantiable.",
    methods.data(),
};

}  // namespace Oktra::Python
