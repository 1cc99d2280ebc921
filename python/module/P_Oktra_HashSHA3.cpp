#include "P_Oktra_HashSHA3.h"

#include "Oktra_HashSHA3.h"
#include "P_Oktra_Hashing.h"

namespace Oktra::Python {

namespace {

using namespace HasherMethods;

// The size as text, exactly one of the four ("0256" and " 256" are refused); an absent
// argument means 256. Zero with ValueError set when it is none of them.
uint16_t readBits(PyObject* bitsObject) {
    if (bitsObject == nullptr) return 256;
    std::string text;
    if (!readText(bitsObject, text)) return 0;
    for (uint16_t bits : {224, 256, 384, 512})
        if (text == std::to_string(bits)) return bits;
    PyErr_SetString(PyExc_ValueError, "bits must be 224, 256, 384 or 512.");
    return 0;
}

PyObject* hashOnceSHA3(PyObject* args, PyObject* kwargs) {
    static const char* const keywords[] = {"blob", "bits", nullptr};
    BufferArgument blob;
    PyObject* bitsObject = nullptr;
    if (!parseArguments(args, kwargs, "y*|U", keywords, &blob.view, &bitsObject)) return nullptr;
    const uint16_t bits = readBits(bitsObject);
    if (bits == 0) return nullptr;
    return newText(HashSHA3::hash(blob.data(), blob.size(), bits));
}

auto methods =
    table("hexdigest($self)\n--\n\nReturn the hexa digest.",
          staticMethod<hashOnceSHA3>("hash", "hash(blob, bits='256')\n--\n\nReturn the hexdigest of the blob."),
          method<hashing>("hashing", hashingDoc));

}  // namespace

const ClassSpec P_Oktra_HashSHA3::spec = {
    "pyoktra.HashSHA3",
    "HashSHA3(bits='256')\n--\n\nA class used to hash a data with SHA3.\nSupported bits are 224, 256, 384 or 512.",
    methods.data(),
};

PyObject* P_Oktra_HashSHA3::construct(PyObject* args, PyObject* kwargs) {
    static const char* const keywords[] = {"bits", nullptr};
    PyObject* bitsObject = nullptr;
    if (!parseArguments(args, kwargs, "|U", keywords, &bitsObject)) return nullptr;
    const uint16_t bits = readBits(bitsObject);
    if (bits == 0) return nullptr;
    return wrap(HashSHA3::make(bits));
}

}  // namespace Oktra::Python
