#pragma once
// What a rendering of KTL definitions shows besides the definitions: documentation strings and
// runtime-id comments. Shared by the caller, the renderer and the driver; never changed.

#include <memory>

namespace Oktra {

class KTLDefinitionsRenderConfiguration {
public:
    static std::shared_ptr<const KTLDefinitionsRenderConfiguration> make(bool showDocumentation, bool showRuntimeId) {
        return std::make_shared<const KTLDefinitionsRenderConfiguration>(showDocumentation, showRuntimeId);
    }
    KTLDefinitionsRenderConfiguration(bool showDocumentation, bool showRuntimeId)
        : showDocumentation(showDocumentation), showRuntimeId(showRuntimeId) {}

    const bool showDocumentation;
    const bool showRuntimeId;
};

using KTLDefinitionsRenderConfigurationPtr = std::shared_ptr<const KTLDefinitionsRenderConfiguration>;

}  // namespace Oktra
