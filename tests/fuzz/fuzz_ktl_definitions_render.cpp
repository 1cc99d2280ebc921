// Fuzz target: KTL definitions decoded from untrusted input, then converted to runtime
// definitions and rendered as KTL text and as HTML, whole and for their first attachment alone:
// what to_definitions, to_ktl and Html.ktl_definitions do with definitions nobody checked. The
// first byte picks the form (byte % 3: 0 JSON text, 1 Bson, 2 the binary form with the codec of
// byte / 3) and the render flags (bits 6 and 7). Decoding may fail with an Oktra::Error or the
// JSON library's exception; converting and rendering with an Oktra::Error only: the text of
// any other exception would reach the user as it is.

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Oktra_Error.h"
#include "Oktra_JsonKTLDefinitionsDecoder.h"
#include "Oktra_KTLDefinitions.h"
#include "Oktra_KTLDefinitionsReader.h"
#include "Oktra_KTLDefinitionsRenderConfiguration.h"
#include "Oktra_KTLDefinitionsRenderer.h"
#include "Oktra_KTLDefinitionsRendererHtml.h"
#include "Oktra_KTLDefinitionsRendererText.h"
#include "Oktra_KTLDefinitionsToDefinitions.h"
#include "ReaderFuzzing.h"

namespace {

using namespace Oktra;

std::shared_ptr<KTLDefinitions> decode(uint8_t choice, const uint8_t* bytes, size_t size) {
    switch (choice % 3) {
        case 0:
            return JsonKTLDefinitionsDecoder::jsonDecode(std::string(reinterpret_cast<const char*>(bytes), size));
        case 1:
            return JsonKTLDefinitionsDecoder::bsonDecode(Blob(bytes, bytes + size));
        default:
            return KTLDefinitionsReader::decode(Blob(bytes, bytes + size), OktraFuzz::codecOf(choice / 3));
    }
}

// Runs one step that may refuse the definitions only with the runtime's own errors.
template <class Step>
void refusedOnlyByOktra(const Step& step) {
    try {
        step();
    } catch (const Error&) {
    } catch (...) {
        std::abort();
    }
}

void render(const std::shared_ptr<KTLDefinitions>& definitions, uint8_t choice) {
    const auto configuration = KTLDefinitionsRenderConfiguration::make((choice & 0x40) != 0, (choice & 0x80) != 0);
    std::vector<std::vector<std::shared_ptr<const KTLAttachment>>> selections{{}};
    if (!definitions->attachments.empty()) selections.push_back({definitions->attachments.front()});
    for (const auto& selected : selections) {
        refusedOnlyByOktra([&] {
            renderKTLDefinitions(definitions, configuration, KTLDefinitionsRendererText::make(configuration), selected);
        });
        refusedOnlyByOktra([&] {
            renderKTLDefinitions(definitions, configuration, KTLDefinitionsRendererHtml::make(configuration), selected);
        });
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    if (size == 0) return 0;
    const uint8_t choice = bytes[0];
    std::shared_ptr<KTLDefinitions> definitions;
    try {
        definitions = decode(choice, bytes + 1, size - 1);
    } catch (const Error&) {
        return 0;  // the expected way to refuse bad input
    } catch (const nlohmann::json::exception&) {
        return 0;  // no JSON or Bson, text that is not UTF-8
    }
    refusedOnlyByOktra([&] { KTLDefinitionsToDefinitions::convert(definitions); });
    render(definitions, choice);
    return 0;
}
