/*
 * Binds the CRC32 hasher to Python by instantiating the shared hasher method table for HashCRC32,
 * so only the class description and the constructor are particular to it.
 */
#include "P_Oktra_HashCRC32.h"

#include "Oktra_HashCRC32.h"
#include "P_Oktra_Hashing.h"

namespace Oktra::Python {

namespace {

// The static `hash(blob)` in this table calls `HashCRC32::hash` directly and leaves the running
// state of instances alone.
const auto methods = HasherMethods::hasherTable<HashCRC32>();

}  // namespace

const ClassSpec P_Oktra_HashCRC32::spec = {
    "pyoktra.HashCRC32",
    "HashCRC32()\n--\n\nA class used to hash data with CRC32.",
    methods.data(),
};

// Takes no arguments; any given are ignored.
PyObject* P_Oktra_HashCRC32::construct(PyObject*, PyObject*) {
    return wrap(HashCRC32::make());
}

bool registerHashCRC32(PyObject* module) {
    return P_Oktra_HashCRC32::registerType(module);
}

}  // namespace Oktra::Python
