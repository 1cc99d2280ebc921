/*
 * Binds the SHA256 hasher to Python: incremental hashing goes through the shared Hashing methods,
 * and one-shot hashing through the static `hash(blob)`.
 */
#include "P_Oktra_HashSHA256.h"

#include "Oktra_HashSHA256.h"
#include "P_Oktra_Hashing.h"

namespace Oktra::Python {

namespace {

// HashSHA256 is named here for the static `hash` only; the other entries are the same functions
// for each hasher class.
const auto methods = HasherMethods::hasherTable<HashSHA256>();

}  // namespace

const ClassSpec P_Oktra_HashSHA256::spec = {
    "pyoktra.HashSHA256",
    "HashSHA256()\n--\n\nA class used to hash data with SHA256.",
    methods.data(),
};

// Takes no arguments; any given are ignored.
PyObject* P_Oktra_HashSHA256::construct(PyObject*, PyObject*) {
    return wrap(HashSHA256::make());
}

bool registerHashSHA256(PyObject* module) {
    return P_Oktra_HashSHA256::registerType(module);
}

}  // namespace Oktra::Python
