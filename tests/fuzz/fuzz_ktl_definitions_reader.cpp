// Fuzz target: the binary form of KTL definitions over untrusted bytes. The first byte picks
// the codec, the rest is the blob; reading may only fail with an Oktra::Error. Definitions that
// read are walked by the inspector and the type dependencies, and their form is a fixed point:
// written and read again, they write the same bytes.

#include <cstdlib>

#include <nlohmann/json.hpp>

#include "Oktra_JsonKTLDefinitionsEncoder.h"
#include "Oktra_KTLDefinitionsInspector.h"
#include "Oktra_KTLDefinitionsReader.h"
#include "Oktra_KTLDefinitionsWriter.h"
#include "Oktra_KTLNameSpaceOrder.h"
#include "Oktra_KTLTypeDependencies.h"
#include "ReaderFuzzing.h"

namespace {

void walk(const std::shared_ptr<Oktra::KTLDefinitions>& definitions) {
    using namespace Oktra;
    const auto inspector = KTLDefinitionsInspector::make(definitions);
    KTLTypeDependencies dependencies(inspector);
    try {
        for (const auto& structure : definitions->structures) dependencies.addType(structure->typeReference);
        for (const auto& attachment : definitions->attachments) dependencies.addType(attachment->documentType);
        dependencies.sortedTypeNames();
    } catch (const Error&) {
        // A name the definitions do not hold: TypeErrors 90.
    }
    // Without the namespaces that define nothing, every referred namespace has its place.
    KTLNameSpaceOrder::NameSpaceDependencies nameSpaces;
    KTLNameSpaceOrder::collectNameSpaceDependencies(nameSpaces, *inspector);
    KTLNameSpaceOrder::dropUndefinedNameSpaces(nameSpaces);
    KTLNameSpaceOrder::sortNameSpaces(nameSpaces);
    for (const auto& attachment : definitions->attachments) attachment->representation();
    try {
        JsonKTLDefinitionsEncoder::jsonEncode(definitions, 1);
    } catch (const nlohmann::json::exception&) {
        // Text that is not UTF-8 has no JSON form.
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    if (size == 0) return 0;
    const auto codec = OktraFuzz::codecOf(bytes[0]);
    const Oktra::Blob blob(bytes + 1, bytes + size);
    try {
        const auto definitions = Oktra::KTLDefinitionsReader::decode(blob, codec);
        walk(definitions);
        const Oktra::Blob written = Oktra::KTLDefinitionsWriter::encode(definitions, codec);
        const auto again = Oktra::KTLDefinitionsReader::decode(written, codec);
        if (Oktra::KTLDefinitionsWriter::encode(again, codec) != written) std::abort();
    } catch (const Oktra::Error&) {
        // The expected way to refuse bad bytes.
    }
    return 0;
}
