// Fuzz target: the reader of opcode lists over untrusted bytes (the data of Mutations commits in
// files and from peers). The first byte picks the codec; the rest is the list form. Only an
// Oktra::Error may come out. A list that reads is encoded again and read back, and both must
// encode alike, kind for kind.

#include <cstdlib>

#include "Oktra_StreamCodecInstancing.h"
#include "Oktra_ValueOpcode.h"
#include "ReaderFuzzing.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    if (size == 0) return 0;
    const auto codec = OktraFuzz::codecOf(bytes[0]);
    const Oktra::Blob blob(bytes + 1, bytes + size);
    const auto& definitions = OktraFuzz::FuzzDefinitions::instance();
    try {
        const auto opcodes = Oktra::ValueOpcode::decode(blob, definitions, codec);
        const Oktra::Blob again = Oktra::ValueOpcode::encode(opcodes, codec);
        const auto back = Oktra::ValueOpcode::decode(again, definitions, codec);
        if (back.size() != opcodes.size()) std::abort();
        for (size_t i = 0; i < back.size(); ++i) {
            if (back[i]->kind() != opcodes[i]->kind() || back[i]->key() != opcodes[i]->key()) std::abort();
        }
        if (Oktra::ValueOpcode::encode(back, codec) != again) std::abort();
    } catch (const Oktra::Error&) {
        // The expected way to refuse bad bytes.
    }
    return 0;
}
