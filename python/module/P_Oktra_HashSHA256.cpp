#include "P_Oktra_HashSHA256.h"

#include "Oktra_HashSHA256.h"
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
    staticMethod<hashOnce<HashSHA256>>("hash", hashDoc),
    method<hashing>("hashing", hashingDoc),
    methodsEnd,
};

}  // namespace

const ClassSpec P_Oktra_HashSHA256::spec = {
    "pyoktra.HashSHA256",
    "HashSHA256()\n--\n\nA class used to hash data with SHA256.",
    methods,
};

// Takes no arguments; any given are ignored.
PyObject* P_Oktra_HashSHA256::construct(PyObject*, PyObject*) { return wrap(HashSHA256::make()); }

}  // namespace Oktra::Python
