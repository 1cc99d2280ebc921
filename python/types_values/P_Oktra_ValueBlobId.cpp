#include "P_Oktra_ValueBlobId.h"

#include "Oktra_ValueBlobId.h"
#include "P_OktraEncoder.h"
#include "P_Oktra_ValueMethods.h"

namespace Oktra::Python {

namespace {

using Common = ValueMethodsOf<P_Oktra_ValueBlobId>;

const BlobId& id(PyObject* self) {
    return P_Oktra_ValueBlobId::get(self).value();
}

PyObject* isValid(PyObject* self) {
    return PyBool_FromLong(id(self).isValid());
}
// A new value equal to this one, not a text.
PyObject* encoded(PyObject* self) {
    return P_OktraEncoder::encodeBlobId(id(self));
}

PyObject* tryParse(PyObject* args, PyObject* kwargs) {
    const std::optional<BlobId> parsed = BlobId::tryParse(ValueMethods::textArgument(args, kwargs, "string"));
    if (!parsed) Py_RETURN_NONE;
    return P_Oktra_ValueBlobId::wrap(ValueBlobId::make(*parsed));
}

PyMethodDef methods[] = {
    Common::typeCodeMethod(),
    Common::typeMethod(),
    Common::representationMethod(),
    Common::descriptionMethod(),
    Common::hashMethod(),
    Common::castMethod("cast(value)\n--\n\nReturn a blob_id or raise."),
    staticMethod<tryParse>("try_parse", "try_parse(string)\n--\n\nReturn a blob_id or None."),
    method<isValid>("is_valid", "is_valid($self)\n--\n\nReturn True if the value is not INVALID."),
    method<encoded>("encoded", "encoded($self)\n--\n\nReturn a blob_id."),
    Common::copyMethod(),
    methodsEnd,
};

const PyType_Slot slots[] = {
    Common::reprSlot(),
    Common::hashSlotEntry(),
    Common::richCompareSlot(),
    {0, nullptr},
};

}  // namespace

// The constructor ValueBlobId(blob_layout, blob) comes with the BlobLayout class; until then
// blob ids are parsed, decoded from text, or handed out by the runtime.
const ClassSpec P_Oktra_ValueBlobId::spec = {
    "pyoktra.ValueBlobId",
    "A class used to represent a value of type blob_id.\nThe uniq identifier is computed from the immutable content "
    "of the blob\nand the layout.\n\nNote: Not directly instantiable.",
    methods,
    slots,
};

void P_Oktra_ValueBlobId::attachConstants(PyTypeObject* type) {
    setClassConstant(type, "INVALID", wrap(ValueBlobId::invalid()));
}

}  // namespace Oktra::Python
