// Fuzz target: the three readers over a byte source of untrusted bytes. The script's first
// operation byte chooses the reader (% 3: binary, raw, token).

#include "Oktra_StreamBinaryReader.h"
#include "Oktra_StreamRawReader.h"
#include "Oktra_StreamReaderBlob.h"
#include "Oktra_StreamTokenBinaryReader.h"
#include "StreamFuzzing.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    OktraFuzz::Input input = OktraFuzz::splitInput(bytes, size);
    if (input.script.empty()) return 0;
    const uint8_t choice = input.script.front() % 3;
    input.script.erase(input.script.begin());
    const auto source = Oktra::StreamReaderBlob::make(input.data);
    std::shared_ptr<Oktra::StreamReading> reader;
    if (choice == 0)
        reader = Oktra::StreamBinaryReader::make(source);
    else if (choice == 1)
        reader = Oktra::StreamRawReader::make(source);
    else
        reader = Oktra::StreamTokenBinaryReader::make(source);
    OktraFuzz::runScript(*reader, input.script);
    if (source->offset() > input.data.size()) std::abort();
    return 0;
}
