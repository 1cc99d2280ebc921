// Fuzz target: the "StreamTokenBinary" decoder over untrusted bytes.

#include "Oktra_StreamTokenBinaryDecoder.h"
#include "StreamFuzzing.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    const OktraFuzz::Input input = OktraFuzz::splitInput(bytes, size);
    const auto decoder = Oktra::StreamTokenBinaryDecoder::make(input.data);
    OktraFuzz::runScript(*decoder, input.script, decoder.get(), true);
    return 0;
}
