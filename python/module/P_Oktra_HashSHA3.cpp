/*
 * Binds the SHA-3 hasher to Python. It differs from the other hashers in taking a digest size, so
 * it builds its own method table with a two-argument static `hash` instead of using `hasherTable`.
 * The constructor and the static `hash` both check the size with `readBits`.
 */
#include "P_Oktra_HashSHA3.h"

#include "Oktra_HashSHA3.h"
#include "P_Oktra_Hashing.h"

namespace Oktra::Python {

namespace {

using HasherMethods::hashing;
using HasherMethods::hashingDoc;

// The size as text, exactly one of the four ("0256" and " 256" are refused); an absent
// argument means 256. Zero with ValueError set when it is none of them.
uint16_t readBits(const OptionalText& bitsText) {
    if (!bitsText) return 256;
    const std::string& text = *bitsText;
    // Comparing with the decimal spelling avoids parsing: "384" fails against "224" and "256",
    // then matches the third entry and returns 384.
    for (uint16_t bits : {224, 256, 384, 512})
        if (text == std::to_string(bits)) return bits;
    PyErr_SetString(PyExc_ValueError, "bits must be 224, 256, 384 or 512.");
    return 0;
}

PyObject* hashOnceSHA3(BufferArgument& blob, OptionalText bitsText) {
    const uint16_t bits = readBits(bitsText);
    // Zero is not a supported size, so it can stand for failure; the ValueError is already set and
    // null passes it on.
    if (bits == 0) return nullptr;
    return newText(HashSHA3::hash(blob.data(), blob.size(), bits));
}

const auto methods =
    methodTable(HasherMethods::methods<"hexdigest($self)\n--\n\nReturn the hexa digest.">(),
                staticMethod<hashOnceSHA3, "hash(blob, bits='256')\n--\n\nReturn the hexdigest of the blob.">(),
                method<hashing, hashingDoc>());

constexpr MethodText classDoc =
    "HashSHA3(bits='256')\n--\n\nA class used to hash a data with SHA3.\nSupported bits are 224, 256, 384 or 512.";

}  // namespace

const ClassSpec P_Oktra_HashSHA3::spec = {
    "pyoktra.HashSHA3",
    classDoc.text,
    methods.data(),
};

PyObject* P_Oktra_HashSHA3::construct(PyObject* args, PyObject* kwargs) {
    return parseConstructorArguments<classDoc, OptionalText>(args, kwargs, [](OptionalText bitsText) -> PyObject* {
        const uint16_t bits = readBits(bitsText);
        // The size is checked before `make`, so a hasher is created only with one of the four
        // supported sizes.
        if (bits == 0) return nullptr;
        return wrap(HashSHA3::make(bits));
    });
}

bool registerHashSHA3(PyObject* module) {
    return P_Oktra_HashSHA3::registerType(module);
}

}  // namespace Oktra::Python
