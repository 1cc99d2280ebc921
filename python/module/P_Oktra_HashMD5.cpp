/*
 * Binds the MD5 hasher to Python; its methods are the common hasher bodies, which reach the native
 * object through the Hashing interface.
 */
#include "P_Oktra_HashMD5.h"

#include "Oktra_HashMD5.h"
#include "P_Oktra_Hashing.h"

namespace Oktra::Python {

namespace {

const auto methods = HasherMethods::hasherTable<HashMD5>();

}  // namespace

// `spec` points into `methods`, so the table must keep static storage.
const ClassSpec P_Oktra_HashMD5::spec = {
    "pyoktra.HashMD5",
    "HashMD5()\n--\n\nA class used to hash data with MD5.",
    methods.data(),
};

// Takes no arguments; any given are ignored.
PyObject* P_Oktra_HashMD5::construct(PyObject*, PyObject*) {
    return wrap(HashMD5::make());
}

bool registerHashMD5(PyObject* module) {
    return P_Oktra_HashMD5::registerType(module);
}

}  // namespace Oktra::Python
