// Fuzz target: the JSON and Bson decoder of KTL definitions over untrusted input. The first
// byte picks the form (even: JSON text, odd: Bson), the rest is the input. Decoding may only
// fail with an Oktra::Error or the JSON library's own exception. Definitions that decode encode
// to a document that decodes and encodes to itself again.

#include <cstdlib>

#include <nlohmann/json.hpp>

#include "Oktra_Error.h"
#include "Oktra_JsonKTLDefinitionsDecoder.h"
#include "Oktra_JsonKTLDefinitionsEncoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    if (size == 0) return 0;
    const bool bson = (bytes[0] & 1) != 0;
    try {
        using namespace Oktra;
        const auto definitions = bson ? JsonKTLDefinitionsDecoder::bsonDecode(Blob(bytes + 1, bytes + size))
                                      : JsonKTLDefinitionsDecoder::jsonDecode(
                                            std::string(reinterpret_cast<const char*>(bytes) + 1, size - 1));
        const std::string text = JsonKTLDefinitionsEncoder::jsonEncode(definitions, -1);
        if (JsonKTLDefinitionsEncoder::jsonEncode(JsonKTLDefinitionsDecoder::jsonDecode(text), -1) != text)
            std::abort();
        const Blob written = JsonKTLDefinitionsEncoder::bsonEncode(definitions);
        if (JsonKTLDefinitionsEncoder::bsonEncode(JsonKTLDefinitionsDecoder::bsonDecode(written)) != written)
            std::abort();
    } catch (const Oktra::Error&) {
        // The expected way to refuse a malformed document.
    } catch (const nlohmann::json::exception&) {
        // Input that is no JSON or Bson, text that is not UTF-8, a size Bson cannot hold.
    }
    return 0;
}
