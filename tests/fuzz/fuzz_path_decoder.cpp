// Fuzz target: the decoding of a path's stored form over untrusted bytes (opcodes, packets and
// document node ids carry it). The first byte picks the codec; the rest is the path form. Only an
// Oktra::Error may come out. A path that reads is encoded again and read back, and both must
// encode alike (paths compare keys with IEEE equality, under which a NaN key differs from itself,
// so the bytes are compared). Texts are not built: a key may be a mat of 2^60 columns and no row.

#include <cstdlib>

#include "Oktra_Path.h"
#include "Oktra_StreamCodecInstancing.h"
#include "ReaderFuzzing.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    if (size == 0) return 0;
    const auto codec = OktraFuzz::codecOf(bytes[0]);
    const Oktra::Blob blob(bytes + 1, bytes + size);
    const auto& definitions = OktraFuzz::FuzzDefinitions::instance();
    try {
        const auto path = Oktra::Path::decode(blob, codec, definitions);
        const Oktra::Blob again = path->encode(codec);
        const auto back = Oktra::Path::decode(again, codec, definitions);
        if (back->size() != path->size() || back->encode(codec) != again) std::abort();
        // Whatever a read path holds, its regular form is regular (or refused with an Error).
        if (!path->regularized()->isRegular()) std::abort();
    } catch (const Oktra::Error&) {
        // The expected way to refuse bad bytes.
    }
    return 0;
}
