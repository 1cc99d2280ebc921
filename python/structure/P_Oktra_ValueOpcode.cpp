/*
 * Converts between Python lists of opcodes and their encoded form, either as a whole blob or on an
 * open stream. Outgoing lists pass through opcodesFromSequence and incoming ones through
 * wrapOpcodes, so both directions share one conversion. Reading needs definitions as well as the
 * bytes, while writing needs only the opcodes.
 */
#include "P_Oktra_ValueOpcode.h"

#include "Oktra_Definitions.h"
#include "Oktra_ValueBlob.h"
#include "Oktra_ValueOpcodeReader.h"
#include "P_OktraEncoder.h"
#include "P_Oktra_DefinitionsConst.h"
#include "P_Oktra_PathArguments.h"
#include "P_Oktra_StreamCodecInstancing.h"
#include "P_Oktra_StreamReading.h"
#include "P_Oktra_StreamWriting.h"
#include "P_Oktra_ValueBlob.h"
#include "P_Oktra_ValueOpcodes.h"

namespace Oktra::Python {

namespace {

// The codec is optional: codecOrDefault supplies one when the caller names none. A blob made with
// a given codec has to be decoded with the same one, as decode() takes its codec from the caller
// too.
PyObject* encode(PyObject* opcodes, Instance<P_Oktra_StreamCodecInstancing> codec) {
    return P_OktraEncoder::encodeBlob(ValueOpcode::encode(opcodesFromSequence(opcodes), codecOrDefault(codec)));
}

PyObject* decode(Instance<P_Oktra_ValueBlob> blob, Instance<P_Oktra_DefinitionsConst> definitions,
                 Instance<P_Oktra_StreamCodecInstancing> codec) {
    // The blob value stays referenced by the argument for the whole read.
    return wrapOpcodes(ValueOpcode::decode(blob.get().value(), definitions.shared(), codecOrDefault(codec)));
}

// The whole sequence is converted before the runtime write starts, so an element that is not an
// opcode raises with nothing written to the stream.
PyObject* write(PyObject* opcodes, Instance<P_Oktra_StreamWriting> writing) {
    ValueOpcode::write(opcodesFromSequence(opcodes), writing.shared());
    Py_RETURN_NONE;
}

// No codec is taken here: the encoding is that of the reader behind the interface.
PyObject* read(Instance<P_Oktra_StreamReading> reading, Instance<P_Oktra_DefinitionsConst> definitions) {
    return wrapOpcodes(ValueOpcodeReader::read(reading.shared(), definitions.shared()));
}

const auto methods = methodTable(
    staticMethod<encode,
                 "encode(opcodes, *, stream_codec_instancing=None)\n--\n\nReturn a blob that encodes the "
                 "list of opcodes with a StreamBinaryCodec if not\nspecified.">(),
    staticMethod<decode,
                 "decode(blob, definitions, *, stream_codec_instancing=None)\n--\n\nReturn a list of opcodes "
                 "by decoding the blob with a StreamBinaryCodec if not\nspecified.\n.",
                 "decode(blob, definitions, stream_codec_instancing=None)\n--\n\n">(),
    staticMethod<write, "write(opcodes, stream_writing)\n--\n\nWrite the list of opcodes to the stream.">(),
    staticMethod<read,
                 "read(stream_reading, definitions)\n--\n\nRead and return the list of opcodes from the "
                 "stream.">());

}  // namespace

const ClassSpec P_Oktra_ValueOpcode::spec = {
    "pyoktra.ValueOpcode",
    "A utility class to handle opcodes encoder and streamer.\n\nNote: Not directly instantiable.\n",
    methods.data(),
};

bool registerValueOpcode(PyObject* module) {
    return P_Oktra_ValueOpcode::registerType(module);
}

}  // namespace Oktra::Python
