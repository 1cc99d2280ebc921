/*
 * Lets Python build a blob one element at a time. Construction takes a BlobLayout, write decodes a
 * Python value against the encoder's own value type and appends it, and endEncoding wraps the
 * finished blob as a ValueBlob. These calls share the one runtime encoder behind self, so the
 * order of the write calls is the order of the elements.
 */
#include "P_Oktra_BlobEncoder.h"

#include "Oktra_BlobEncoder.h"
#include "Oktra_Value.h"
#include "P_OktraCheckValue.h"
#include "P_Oktra_BlobEncoderLayout.h"
#include "P_Oktra_BlobLayout.h"
#include "P_Oktra_ValueBlob.h"

namespace Oktra::Python {

namespace {

BlobEncoder& encoder(PyObject* self) {
    return P_Oktra_BlobEncoder::get(self);
}

PyObject* encoderLayout(PyObject* self) {
    return P_Oktra_BlobEncoderLayout::wrap(encoder(self).encoderLayout());
}
PyObject* blobLayout(PyObject* self) {
    return P_Oktra_BlobLayout::wrap(encoder(self).layout());
}

// Everything, value objects included, is decoded to the element's value type under the path
// "checkValue": a wrapper of another value type is the decoder's refusal.
PyObject* write(PyObject* self, PyObject* value) {
    BlobEncoder& blobEncoder = encoder(self);
    // The decode runs as the argument of write, so a value it refuses leaves by an exception
    // before the encoder is touched, and the elements written so far stay as they were.
    blobEncoder.write(checkValue(value, blobEncoder.encoderLayout()->valueType()));
    Py_RETURN_NONE;
}

PyObject* endEncoding(PyObject* self) {
    return P_Oktra_ValueBlob::wrap(encoder(self).endEncoding());
}

const auto methods =
    methodTable(method<encoderLayout, "encoder_layout($self)\n--\n\nReturn the encoder layout.">(),
                method<blobLayout, "blob_layout($self)\n--\n\nReturn the layout of the blob.">(),
                method<write,
                       "write($self, value)\n--\n\nWrite a value at the end of the blob.\nThe parameter value is an "
                       "int, a real or a tuple compatible with\nthe layout.">(),
                method<endEncoding, "end_encoding($self)\n--\n\nReturn the encoded blob.">());

// constructMade takes this text as a template argument, which needs a compile-time constant; spec
// shows the same text as the class doc.
constexpr MethodText classDoc = "BlobEncoder(blob_layout)\n--\n\nA class used to encode a blob.";

}  // namespace

const ClassSpec P_Oktra_BlobEncoder::spec = {"pyoktra.BlobEncoder", classDoc.text, methods.data()};

PyObject* P_Oktra_BlobEncoder::construct(PyObject* args, PyObject* kwargs) {
    return constructMade<classDoc, P_Oktra_BlobLayout>(args, kwargs);
}

bool registerBlobEncoder(PyObject* module) {
    return P_Oktra_BlobEncoder::registerType(module);
}

}  // namespace Oktra::Python
