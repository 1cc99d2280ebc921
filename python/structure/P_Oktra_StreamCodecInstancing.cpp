/*
 * Lets Python ask a codec for its name and for new encoders, decoders and sizers. Each create
 * method calls the runtime and wraps the result in the matching interface class. The codec is only
 * read, so one instance can serve many calls, and the objects it creates carry the working state.
 */
#include "P_Oktra_StreamCodecInstancing.h"

#include "Oktra_StreamCodecInstancing.h"
#include "Oktra_StreamDecoding.h"
#include "Oktra_StreamEncoding.h"
#include "Oktra_StreamSizing.h"
#include "P_OktraEncoder.h"
#include "P_Oktra_StreamDecoding.h"
#include "P_Oktra_StreamEncoding.h"
#include "P_Oktra_StreamSizing.h"
#include "P_Oktra_ValueBlob.h"

namespace Oktra::Python {

namespace {

const StreamCodecInstancing& codec(PyObject* self) {
    return P_Oktra_StreamCodecInstancing::get(self);
}

PyObject* name(PyObject* self) {
    return P_OktraEncoder::encodeString(codec(self).name());
}

// Each call asks the codec for another encoder, so two encodings need not share one.
PyObject* createEncoder(PyObject* self) {
    return P_Oktra_StreamEncoding::wrap(codec(self).createEncoder());
}

// The decoder reads the blob value in place and holds it.
PyObject* createDecoder(PyObject* self, Instance<P_Oktra_ValueBlob> blob) {
    // Passing the shared pointer makes the decoder a co-owner of the blob value, so decoding can
    // go on after Python has dropped its blob object.
    return P_Oktra_StreamDecoding::wrap(BlobDecoding::make(codec(self), blob.shared()));
}

PyObject* createSizer(PyObject* self) {
    return P_Oktra_StreamSizing::wrap(codec(self).createSizer());
}

const auto methods =
    methodTable(method<name, "name($self)\n--\n\nReturn the name.">(),
                method<createEncoder, "create_encoder($self)\n--\n\nCreate and return an encoder.">(),
                method<createDecoder, "create_decoder($self, blob)\n--\n\nCreate and return a decoder.">(),
                method<createSizer, "create_sizer($self)\n--\n\nCreate and return a sizer.">());
// The bare name, as name() gives it.
const auto slots = slotTable(slot<Py_tp_repr, name>());

}  // namespace

// This spec comes without a construct function, so Python code gets its codecs from elsewhere in
// the module.
const ClassSpec P_Oktra_StreamCodecInstancing::spec = {
    "pyoktra.StreamCodecInstancing",
    "An interface used to create encoder, decoder and sizer.\n\nNote: Not directly instantiable.",
    methods.data(),
    slots.data(),
};

bool registerStreamCodecInstancing(PyObject* module) {
    return P_Oktra_StreamCodecInstancing::registerType(module);
}

}  // namespace Oktra::Python
