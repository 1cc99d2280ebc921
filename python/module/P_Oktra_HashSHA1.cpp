/*
 * Binds the SHA1 hasher to Python, taking its method table from the template shared with the
 * CRC32, MD5 and SHA256 classes.
 */
#include "P_Oktra_HashSHA1.h"

#include "Oktra_HashSHA1.h"
#include "P_Oktra_Hashing.h"

namespace Oktra::Python {

namespace {

const auto methods = HasherMethods::hasherTable<HashSHA1>();

}  // namespace

const ClassSpec P_Oktra_HashSHA1::spec = {
    "pyoktra.HashSHA1",
    "HashSHA1()\n--\n\nA class used to hash data with SHA1.",
    methods.data(),
};

// Takes no arguments; any given are ignored.
PyObject* P_Oktra_HashSHA1::construct(PyObject*, PyObject*) {
    // The HashSHA1 is held as a Hashing, which is what the shared method bodies expect behind
    // `self`.
    return wrap(HashSHA1::make());
}

bool registerHashSHA1(PyObject* module) {
    return P_Oktra_HashSHA1::registerType(module);
}

}  // namespace Oktra::Python
