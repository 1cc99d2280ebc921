#include "P_Oktra_ValueBlobId.h"

#include "Oktra_ValueBlobId.h"
#include "P_OktraEncoder.h"
#include "P_Oktra_ValueMethods.h"

namespace Oktra::Python {

namespace {

using Common = ValueMethodsOf<P_Oktra_ValueBlobId>;

// A new value equal to this one, not a text.
PyObject* encoded(PyObject* self) {
    return P_OktraEncoder::encodeBlobId(P_Oktra_ValueBlobId::get(self).value());
}

const auto methods =
    methodTable(Common::methods<"cast(value)\n--\n\nReturn a blob_id or raise.">(),
                Common::identifierMethods<"is_valid($self)\n--\n\nReturn True if the value is not INVALID.",
                                          "try_parse(string)\n--\n\nReturn a blob_id or None.">(),
                method<encoded, "encoded($self)\n--\n\nReturn a blob_id.">());
const auto slots = slotTable(Common::slots());

}  // namespace

// The constructor ValueBlobId(blob_layout, blob) comes with the BlobLayout class; until then
// blob ids are parsed, decoded from text, or handed out by the runtime.
const ClassSpec P_Oktra_ValueBlobId::spec = {
    "pyoktra.ValueBlobId",
    "A class used to represent a value of type blob_id.\nThe uniq identifier is computed from the immutable content "
    "of the blob\nand the layout.\n\nNote: Not directly instantiable.",
    methods.data(),
    slots.data(),
};

bool P_Oktra_ValueBlobId::attachConstants(PyTypeObject* type) {
    return Common::attachInvalid(type);
}

bool registerValueBlobId(PyObject* module) {
    return P_Oktra_ValueBlobId::registerType(module);
}

}  // namespace Oktra::Python
