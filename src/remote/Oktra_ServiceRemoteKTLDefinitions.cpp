/*
 * Turns what a service's handshake left in memory into one KTL model: fill takes in the
 * definitions, then two parallel loops rebuild each pool around its converted functions and append
 * it to the result.
 */
#include "Oktra_ServiceRemoteKTLDefinitions.h"

#include <utility>
#include <vector>

#include "Oktra_Definitions.h"
#include "Oktra_DefinitionsToKTLDefinitions.h"
#include "Oktra_ServiceRemote.h"

namespace Oktra {

namespace DefinitionsToKTLDefinitions {

// The pointer is dereferenced unchecked, so it must not be null; nothing is sent, so a closed
// service converts too.
std::shared_ptr<KTLDefinitions> convert(const std::shared_ptr<const ServiceRemote>& service) {
    using DefinitionsToKTLDefinitionsConverter::convertPrototype;
    auto result = KTLDefinitions::make();
    fill(*result, *service->definitions());
    // Walks the announced list, not the lookup indexes: two pools sharing an id both appear here,
    // though a query finds only the first.
    for (const auto& pool : service->functionPools()) {
        std::vector<std::shared_ptr<const KTLFunction>> functions;
        for (const auto& function : pool->functions())
            functions.push_back(KTLFunction::make(convertPrototype(*function->prototype()), function->documentation()));
        result->functionPools.push_back(
            KTLFunctionPool::make(pool->uuid(), pool->name(), std::move(functions), pool->documentation()));
    }
    for (const auto& pool : service->attachmentFunctionPools()) {
        // Fresh for each pool, since its contents are moved into the KTL pool below.
        std::vector<std::shared_ptr<const KTLAttachmentFunction>> functions;
        for (const auto& function : pool->functions())
            functions.push_back(KTLAttachmentFunction::make(
                function->isMutable(), convertPrototype(*function->prototype()), function->documentation()));
        result->attachmentFunctionPools.push_back(
            KTLAttachmentFunctionPool::make(pool->uuid(), pool->name(), std::move(functions), pool->documentation()));
    }
    return result;
}

}  // namespace DefinitionsToKTLDefinitions

}  // namespace Oktra
