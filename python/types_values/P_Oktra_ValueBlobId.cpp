/*
 * Exposes blob ids to Python as values computed from a layout and a blob. The constructor hashes
 * its two arguments into a new id, while casting, parsing, validity and the standard slots come
 * from ValueMethodsOf. The method and slot tables are built first, the class spec points into
 * them, and registration hands the finished class to the module.
 */
#include "P_Oktra_ValueBlobId.h"

#include "Oktra_BlobId.h"
#include "Oktra_ValueBlob.h"
#include "Oktra_ValueBlobId.h"
#include "P_OktraEncoder.h"
#include "P_Oktra_BlobLayout.h"
#include "P_Oktra_ValueBlob.h"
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

constexpr MethodText classDoc =
    "ValueBlobId(blob_layout, blob)\n--\n\nA class used to represent a value of type blob_id.\nThe uniq identifier "
    "is computed from the immutable content of the blob\nand the layout.";

}  // namespace

const ClassSpec P_Oktra_ValueBlobId::spec = {"pyoktra.ValueBlobId", classDoc.text, methods.data(), slots.data()};

// The SHA-1 of the layout and the blob's bytes, read in place.
PyObject* P_Oktra_ValueBlobId::construct(PyObject* args, PyObject* kwargs) {
    // Both arguments arrive as typed wrappers, so the lambda reads the native layout and blob
    // through get() and decodes nothing itself.
    return parseConstructorArguments<classDoc, Instance<P_Oktra_BlobLayout>, Instance<P_Oktra_ValueBlob>>(
        args, kwargs, [](Instance<P_Oktra_BlobLayout> layout, Instance<P_Oktra_ValueBlob> blob) {
            return wrap(ValueBlobId::make(BlobId(layout.get(), blob.get().value())));
        });
}

bool P_Oktra_ValueBlobId::attachConstants(PyTypeObject* type) {
    // INVALID is a value of this same class, so it is set on the type object passed in and is not
    // an entry of the spec.
    return Common::attachInvalid(type);
}

bool registerValueBlobId(PyObject* module) {
    return P_Oktra_ValueBlobId::registerType(module);
}

}  // namespace Oktra::Python
