// Fuzz target: the value reader over untrusted bytes. The first byte picks the codec (bits 0-1)
// and whether sized vectors stay packed (bit 2); the blob holds a type form, then a value of
// that type. Only an Oktra::Error may come out. A value that reads is written back and read
// again (the writer decodes every element a packed vector keeps encoded), and both readings must
// be equal in the total order. Texts are not built: a mat of 2^60 columns and no row holds no
// number yet has a text of 2^60 pieces.

#include <cstdlib>

#include "Oktra_StreamCodecInstancing.h"
#include "Oktra_StreamDecoding.h"
#include "Oktra_TypeReader.h"
#include "Oktra_Value.h"
#include "Oktra_ValueReader.h"
#include "Oktra_ValueWriter.h"
#include "ReaderFuzzing.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    if (size == 0) return 0;
    const auto codec = OktraFuzz::codecOf(bytes[0]);
    const bool packSized = (bytes[0] & 4) != 0;
    const Oktra::Blob blob(bytes + 1, bytes + size);
    const auto& definitions = OktraFuzz::FuzzDefinitions::instance();
    try {
        const auto decoder = codec->createDecoder(blob);
        const auto type = Oktra::TypeReader::read(decoder, definitions);
        const auto value = Oktra::ValueReader::read(type, decoder, definitions, packSized);
        const Oktra::Blob again = Oktra::ValueWriter::encode(value, codec);
        const auto back = Oktra::ValueReader::decode(again, codec, type, definitions, packSized);
        if (back->compare(value) != 1) std::abort();
    } catch (const Oktra::Error&) {
        // The expected way to refuse bad bytes.
    }
    return 0;
}
