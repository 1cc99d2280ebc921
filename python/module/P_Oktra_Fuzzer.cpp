/*
 * Lets Python generate random values for the types of a definitions registry and tune how large
 * the generated containers are. The sizes and the optional blob id are kept in the native Fuzzer
 * behind `self`, not in the Python object, so what a setter changes applies to later `fuzz()`
 * calls on the same fuzzer. `types()` lists the types, and `fuzz()` accepts a Python object naming
 * one and hands back the wrapped value.
 */
#include "P_Oktra_Fuzzer.h"

#include "Oktra_BlobId.h"
#include "Oktra_Definitions.h"
#include "Oktra_Fuzzer.h"
#include "Oktra_Type.h"
#include "Oktra_Value.h"
#include "Oktra_ValueBlobId.h"
#include "P_OktraEncoder.h"
#include "P_OktraWrapping.h"
#include "P_Oktra_DefinitionsConst.h"
#include "P_Oktra_ValueBlobId.h"

namespace Oktra::Python {

namespace {

using Self = P_Oktra_Fuzzer;

// The getter is a template argument, so one body serves the six sizes while each instantiation is
// still a distinct function that the method table can list.
template <uint64_t (Fuzzer::*Get)() const>
PyObject* size(PyObject* self) {
    return PyLong_FromUnsignedLongLong((Self::get(self).*Get)());
}
// The runtime refuses a negative size (GeneralErrors) and keeps the previous one.
template <void (Fuzzer::*Set)(int64_t)>
PyObject* setSize(PyObject* self, int value) {
    (Self::get(self).*Set)(value);
    Py_RETURN_NONE;
}

PyObject* blobId(PyObject* self) {
    const auto& id = Self::get(self).blobId();
    // An unset id is an empty optional and must be tested before the dereference below; Python
    // sees it as None.
    if (!id) Py_RETURN_NONE;
    return P_OktraEncoder::encodeBlobId(*id);
}
PyObject* setBlobId(PyObject* self, Instance<P_Oktra_ValueBlobId> id) {
    // None gives an empty `id`, which passes nullopt on and so replaces an earlier id instead of
    // leaving it. The explicit std::optional<BlobId> is needed because a BlobId and std::nullopt
    // have no common type for the conditional.
    Self::get(self).setBlobId(id ? std::optional<BlobId>(id.get().value()) : std::nullopt);
    Py_RETURN_NONE;
}
PyObject* fuzz(PyObject* self, PyObject* type) {
    return wrapValue(Self::get(self).fuzzType(typeFromObjectChecked(type)));
}
PyObject* types(PyObject* self) {
    return P_OktraEncoder::encodeTypes(Self::get(self).types());
}

// Mind the names in the set pair: `Fuzzer::setSize` is the getter for the size of a generated set,
// and `Fuzzer::setSetSize` is its setter. The others follow the plain `xSize` and `setXSize`
// pattern.
const auto methods = methodTable(
    method<size<&Fuzzer::vectorSize>, "vector_size($self)\n--\n\nReturn the size of the generated vector.">(),
    method<setSize<&Fuzzer::setVectorSize>,
           "set_vector_size($self, value)\n--\n\nSet the size of the generated "
           "vector.">(),
    method<size<&Fuzzer::setSize>, "set_size($self)\n--\n\nReturn the size of the generated set.">(),
    method<setSize<&Fuzzer::setSetSize>, "set_set_size($self, value)\n--\n\nSet the size of the generated set.">(),
    method<size<&Fuzzer::mapSize>, "map_size($self)\n--\n\nReturn the size of the generated map.">(),
    method<setSize<&Fuzzer::setMapSize>, "set_map_size($self, value)\n--\n\nSet the size of the generated map.">(),
    method<size<&Fuzzer::xarraySize>, "xarray_size($self)\n--\n\nReturn the size of the generated xarray.">(),
    method<setSize<&Fuzzer::setXArraySize>,
           "set_xarray_size($self, value)\n--\n\nSet the size of the generated "
           "xarray.">(),
    method<size<&Fuzzer::stringSize>, "string_size($self)\n--\n\nReturn the size of the generated string.">(),
    method<setSize<&Fuzzer::setStringSize>,
           "set_string_size($self, value)\n--\n\nSet the size of the generated "
           "string.">(),
    method<size<&Fuzzer::blobSize>, "blob_size($self)\n--\n\nReturn the size of the generated blob.">(),
    method<setSize<&Fuzzer::setBlobSize>,
           "set_blob_size($self, value)\n--\n\nSet the size of the generated "
           "blob.">(),
    method<blobId, "blob_id($self)\n--\n\nReturn The special uniq blob_id or None.">(),
    method<setBlobId, "set_blob_id($self, blob_id=None)\n--\n\nSet The special uniq blob_id if specified.">(),
    method<fuzz, "fuzz($self, type)\n--\n\nGenerate and return a random value from the type.">(),
    method<types, "types($self)\n--\n\nReturn the list of types.">());

// CPython splits such a text at the `--` line: the part before it becomes `__text_signature__`,
// the rest `__doc__`. The same text is also a template argument of `constructMade` below, so the
// signature and the documentation have one source.
constexpr MethodText classDoc = "Fuzzer(definitions)\n--\n\nA class used to generate a random value.";

}  // namespace

const ClassSpec P_Oktra_Fuzzer::spec = {
    "pyoktra.Fuzzer",
    classDoc.text,
    methods.data(),
    nullptr,
};

PyObject* P_Oktra_Fuzzer::construct(PyObject* args, PyObject* kwargs) {
    return constructMade<classDoc, P_Oktra_DefinitionsConst>(args, kwargs);
}

bool registerFuzzer(PyObject* module) {
    return P_Oktra_Fuzzer::registerType(module);
}

}  // namespace Oktra::Python
