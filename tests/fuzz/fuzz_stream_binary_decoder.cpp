// Fuzz target: the "StreamBinary" decoder over untrusted bytes.

#include "Oktra_StreamBinaryDecoder.h"
#include "StreamFuzzing.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    const OktraFuzz::Input input = OktraFuzz::splitInput(bytes, size);
    const auto decoder = Oktra::StreamBinaryDecoder::make(input.data);
    OktraFuzz::runScript(*decoder, input.script, decoder.get(), true);
    return 0;
}
