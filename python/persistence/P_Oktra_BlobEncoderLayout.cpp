/*
 * Shows Python how one blob element maps to runtime types. The accessors read one shared encoder
 * layout: blobLayout wraps its storage layout, while elementType and type turn runtime types into
 * Python objects through wrapType, and repr prints the storage layout alone.
 */
#include "P_Oktra_BlobEncoderLayout.h"

#include "Oktra_BlobEncoderLayout.h"
#include "P_OktraEncoder.h"
#include "P_OktraWrapping.h"
#include "P_Oktra_BlobLayout.h"

namespace Oktra::Python {

namespace {

const BlobEncoderLayout& encoderLayout(PyObject* self) {
    return P_Oktra_BlobEncoderLayout::get(self);
}

PyObject* blobLayout(PyObject* self) {
    return P_Oktra_BlobLayout::wrap(encoderLayout(self).layout());
}
PyObject* elementType(PyObject* self) {
    return wrapType(encoderLayout(self).elementType());
}
// This is the type BlobEncoder.write decodes its argument against, so it tells a caller what write
// accepts.
PyObject* type(PyObject* self) {
    return wrapType(encoderLayout(self).valueType());
}

// Quotes the layout's text, so a three-float element prints as 'float-3' with the quotes included,
// the same form BlobLayout's own repr gives.
PyObject* repr(PyObject* self) {
    return P_OktraEncoder::encodeString("'" + encoderLayout(self).layout().representation() + "'");
}

const auto methods = methodTable(method<blobLayout, "blob_layout($self)\n--\n\nReturn the layout.">(),
                                 method<elementType, "element_type($self)\n--\n\nReturn the type of the element.">(),
                                 method<type, "type($self)\n--\n\nReturn the type of the value for an element.">());

const auto slots = slotTable(slot<Py_tp_repr, repr>());

}  // namespace

const ClassSpec P_Oktra_BlobEncoderLayout::spec = {
    "pyoktra.BlobEncoderLayout",
    "A class used to represent the layout of one element. The blob is interpreted as\nan immutable "
    "vector<blob_layout>.\n\nNote: Not directly instantiable.",
    methods.data(),
    slots.data(),
};

bool registerBlobEncoderLayout(PyObject* module) {
    return P_Oktra_BlobEncoderLayout::registerType(module);
}

}  // namespace Oktra::Python
