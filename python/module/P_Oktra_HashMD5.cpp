#include "P_Oktra_HashMD5.h"

#include "Oktra_HashMD5.h"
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
    staticMethod<hashOnce<HashMD5>>("hash", hashDoc),
    method<hashing>("hashing", hashingDoc),
    methodsEnd,
};

}  // namespace

const ClassSpec P_Oktra_HashMD5::spec = {
    "pyoktra.HashMD5",
    "HashMD5()\n--\n\nA class used to hash data with MD5.",
    methods,
};

// Takes no arguments; any given are ignored.
PyObject* P_Oktra_HashMD5::construct(PyObject*, PyObject*) { return wrap(HashMD5::make()); }

}  // namespace Oktra::Python
