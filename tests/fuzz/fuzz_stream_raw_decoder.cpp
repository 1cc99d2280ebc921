// Fuzz target: the "StreamRaw" decoder over untrusted bytes.

#include "Oktra_StreamRawDecoder.h"
#include "StreamFuzzing.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    const OktraFuzz::Input input = OktraFuzz::splitInput(bytes, size);
    const auto decoder = Oktra::StreamRawDecoder::make(input.data);
    OktraFuzz::runScript(*decoder, input.script, decoder.get(), false);
    return 0;
}
