/*
 * Puts a codec's decoder and the blob it reads behind one Python object. make() builds that pair,
 * the object shares it, and the methods reach the decoder or the blob through it. Field reads,
 * offset, hasMore and rewind therefore act on the same decoder, as do the handles that
 * streamReading() gives out.
 */
#include "P_Oktra_StreamDecoding.h"

#include "Oktra_StreamCodecInstancing.h"
#include "Oktra_StreamDecoding.h"
#include "Oktra_ValueBlob.h"
#include "P_OktraEncoder.h"
#include "P_Oktra_StreamReading.h"
#include "P_Oktra_StreamReadingMethods.h"
#include "P_Oktra_ValueBlob.h"

namespace Oktra::Python {

std::shared_ptr<BlobDecoding> BlobDecoding::make(const StreamCodecInstancing& codec, std::shared_ptr<ValueBlob> blob) {
    // The pair exists first, with a null decoder, so that the decoder is created over the blob the
    // pair already pins.
    auto decoding = std::make_shared<BlobDecoding>(BlobDecoding{PinnedBlob(std::move(blob)), nullptr});
    decoding->decoder = codec.createDecoder(decoding->blob.get()->value());
    return decoding;
}

namespace {

// The base-class view that StreamReadingMethodsOf takes as its template argument; decoder() keeps
// the derived type, for offset, hasMore and rewind.
StreamReading& reading(PyObject* self) {
    return *P_Oktra_StreamDecoding::get(self).decoder;
}

StreamDecoding& decoder(PyObject* self) {
    return *P_Oktra_StreamDecoding::get(self).decoder;
}

PyObject* offset(PyObject* self) {
    return P_OktraEncoder::encodeUInt64(decoder(self).offset());
}

PyObject* hasMore(PyObject* self) {
    return P_OktraEncoder::encodeBool(decoder(self).hasMore());
}

// The blob value given to create_decoder itself, never a copy.
PyObject* blob(PyObject* self) {
    return P_Oktra_ValueBlob::wrap(P_Oktra_StreamDecoding::get(self).blob.get());
}

PyObject* rewind(PyObject* self) {
    decoder(self).rewind();
    Py_RETURN_NONE;
}

// The handle owns the pair, not only the decoder: it may outlive this object and the blob's.
PyObject* streamReading(PyObject* self) {
    const std::shared_ptr<BlobDecoding>& decoding = P_Oktra_StreamDecoding::shared(self);
    // The aliasing constructor stores the decoder's address but counts on the pair; a copy of
    // decoding->decoder would keep the decoder alive without its pinned blob.
    return P_Oktra_StreamReading::wrap(std::shared_ptr<StreamReading>(decoding, decoding->decoder.get()));
}

// Only the string text differs from the defaults; the float and uuid texts are spelled out because
// they precede it in the template's parameters.
const auto methods = methodTable(
    method<offset, "offset($self)\n--\n\nRead the offset in the stream.">(),
    method<hasMore, "has_more($self)\n--\n\nReturn True if there is something to read.">(),
    method<blob, "blob($self)\n--\n\nReturn the blob.">(),
    StreamReadingMethodsOf<reading>::methods<StreamReadingMethods::readFloatDoc, StreamReadingMethods::readUUIdDoc,
                                             "read_string($self)\n--\n\nRead a return a Python str.">(),
    method<rewind, "rewind($self)\n--\n\nRewind the stream.">(),
    method<streamReading, "stream_reading($self)\n--\n\nReturn the StreamReading interface.">());

}  // namespace

const ClassSpec P_Oktra_StreamDecoding::spec = {
    "pyoktra.StreamDecoding",
    "An interface used to read data from a blob.\n\nNote: Not directly instantiable.",
    methods.data(),
};

bool registerStreamDecoding(PyObject* module) {
    return P_Oktra_StreamDecoding::registerType(module);
}

}  // namespace Oktra::Python
