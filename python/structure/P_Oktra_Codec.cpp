/*
 * Gives Python stream codecs in two ways: looked up by name through static methods, or taken
 * ready-made from class constants. Both ways end in P_Oktra_StreamCodecInstancing::wrap, so the
 * caller gets the same kind of object. The names are resolved by the runtime's Codec, not here.
 */
#include "P_Oktra_Codec.h"

#include <string>

#include "Oktra_Codec.h"
#include "Oktra_StreamBinaryCodec.h"
#include "Oktra_StreamRawCodec.h"
#include "Oktra_StreamTokenBinaryCodec.h"
#include "P_Oktra_StreamCodecInstancing.h"

namespace Oktra::Python {

namespace {

// The name is matched exactly: case matters and nothing is trimmed.
PyObject* query(std::string name) {
    // An unknown name comes back as null and becomes None, not an error; check is the one that
    // raises.
    std::shared_ptr<StreamCodecInstancing> codec = Codec::query(name);
    if (!codec) Py_RETURN_NONE;
    return P_Oktra_StreamCodecInstancing::wrap(std::move(codec));
}

PyObject* check(std::string name) {
    return P_Oktra_StreamCodecInstancing::wrap(Codec::check(name));
}

const auto methods = methodTable(
    staticMethod<query, "query(name)\n--\n\nReturn the StreamCodecInstancing interface of the codec or None.">(),
    staticMethod<check, "check(name)\n--\n\nReturn the StreamCodecInstancing interface of the codec or raise.">());

}  // namespace

const ClassSpec P_Oktra_Codec::spec = {
    "pyoktra.Codec",
    "A class used to instantiate a codec. Use the static factory method check(...)\nand query(...).\n\n"
    "Note: Not directly instantiable.",
    methods.data(),
};

bool P_Oktra_Codec::attachConstants(PyTypeObject* type) {
    // The chain stops at the first constant that cannot be set, and its false is the result.
    return setClassConstant(type, "STREAM_RAW", P_Oktra_StreamCodecInstancing::wrap(StreamRawCodec::instance())) &&
           setClassConstant(type, "STREAM_BINARY",
                            P_Oktra_StreamCodecInstancing::wrap(StreamBinaryCodec::instance())) &&
           setClassConstant(type, "STREAM_TOKEN_BINARY",
                            P_Oktra_StreamCodecInstancing::wrap(StreamTokenBinaryCodec::instance()));
}

bool registerCodec(PyObject* module) {
    return P_Oktra_Codec::registerType(module);
}

}  // namespace Oktra::Python
