// Fuzz target: the type reader over untrusted bytes. The first byte picks the codec, the rest is
// the blob; a type form may only ever fail with an Oktra::Error. A type that reads must write
// back to the bytes it was read from.

#include <cstdlib>

#include "Oktra_StreamCodecInstancing.h"
#include "Oktra_StreamDecoding.h"
#include "Oktra_TypeReader.h"
#include "Oktra_TypeWriter.h"
#include "ReaderFuzzing.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    if (size == 0) return 0;
    const auto codec = OktraFuzz::codecOf(bytes[0]);
    const Oktra::Blob blob(bytes + 1, bytes + size);
    try {
        const auto decoder = codec->createDecoder(blob);
        const auto type = Oktra::TypeReader::read(decoder, OktraFuzz::FuzzDefinitions::instance());
        const Oktra::Blob again = Oktra::TypeWriter::encode(type, codec);
        if (again.size() != decoder->offset() || !std::equal(again.begin(), again.end(), blob.begin())) std::abort();
    } catch (const Oktra::Error&) {
        // The expected way to refuse bad bytes.
    }
    return 0;
}
