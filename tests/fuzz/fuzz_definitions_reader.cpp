// Fuzz target: the definitions reader over untrusted bytes. The first byte picks the codec, the
// rest is the blob; reading may only fail with an Oktra::Error. Definitions that read are
// walked (digest, texts), and their form is a fixed point: written, read again and written
// again, they give the same bytes and the same digest.

#include <cstdlib>

#include "Oktra_Attachment.h"
#include "Oktra_Definitions.h"
#include "Oktra_DefinitionsReader.h"
#include "Oktra_DefinitionsWriter.h"
#include "Oktra_Types.h"
#include "ReaderFuzzing.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    if (size == 0) return 0;
    const auto codec = OktraFuzz::codecOf(bytes[0]);
    const Oktra::Blob blob(bytes + 1, bytes + size);
    try {
        const auto definitions = Oktra::DefinitionsReader::decode(blob, codec);
        for (const auto& type : definitions->types()) type->description();
        for (const auto& attachment : definitions->attachments()) attachment->description();
        const Oktra::Blob written = Oktra::DefinitionsWriter::encode(definitions, codec);
        const auto again = Oktra::DefinitionsReader::decode(written, codec);
        if (again->hexDigest() != definitions->hexDigest()) std::abort();
        if (Oktra::DefinitionsWriter::encode(again, codec) != written) std::abort();
    } catch (const Oktra::Error&) {
        // The expected way to refuse bad bytes.
    }
    return 0;
}
