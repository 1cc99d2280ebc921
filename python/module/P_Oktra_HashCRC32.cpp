#include "P_Oktra_HashCRC32.h"

#include "Oktra_HashCRC32.h"
#include "P_Oktra_Hashing.h"

namespace Oktra::Python {

namespace {

using namespace HasherMethods;

PyMethodDef methods[] = {
    method<update>("update", updateDoc),
    method<reset>("reset", resetDoc),
    method<name>("name", nameDoc),
    method<digestSize>("digest_size", digestSizeDoc),
    method<blockSize>("block_size", blockSizeDoc),
    method<digest>("digest", digestDoc),
    method<hexdigest>("hexdigest", hexdigestDoc),
    staticMethod<hashOnce<HashCRC32>>("hash", hashDoc),
    method<hashing>("hashing", hashingDoc),
    methodsEnd,
};

}  // namespace

const ClassSpec P_Oktra_HashCRC32::spec = {
    "pyoktra.HashCRC32",
    "HashCRC32()\n--\n\nA class used to hash data with CRC32.",
    methods,
};

// Takes no arguments; any given are ignored.
PyObject* P_Oktra_HashCRC32::construct(PyObject*, PyObject*) { return wrap(HashCRC32::make()); }

}  // namespace Oktra::Python
