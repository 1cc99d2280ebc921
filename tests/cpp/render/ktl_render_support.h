/*
 * Two helpers turn a definitions object into one string of KTL source. Each makes a configuration
 * from its two flags, builds a renderer from it and hands both to renderKTLDefinitions. They
 * differ in their defaults, and only toKtl can give plain text or pass attachments.
 */
#pragma once
// Renders KTL definitions the way the Python entry points do.

#include <memory>
#include <string>
#include <vector>

#include "Oktra_KTLDefinitions.h"
#include "Oktra_KTLDefinitionsRenderer.h"
#include "Oktra_KTLDefinitionsRendererHtml.h"
#include "Oktra_KTLDefinitionsRendererText.h"

namespace RenderTest {

using Attachments = std::vector<std::shared_ptr<const Oktra::KTLAttachment>>;

// KTLDefinitions.to_ktl(show_documentation, show_runtime_id, html, attachments).
inline std::string toKtl(const Oktra::KTLDefinitionsPtr& definitions, bool showDocumentation = true,
                         bool showRuntimeId = false, bool html = false, const Attachments& attachments = {}) {
    const auto configuration = Oktra::KTLDefinitionsRenderConfiguration::make(showDocumentation, showRuntimeId);
    // Output format is settled here alone: the html flag picks the renderer, and the call below is
    // the same for both.
    const auto rendering = html ? Oktra::KTLDefinitionsRendererHtml::make(configuration)
                                : Oktra::KTLDefinitionsRendererText::make(configuration);
    // The configuration goes in twice, inside the renderer and as an argument, so both must come
    // from the same flags.
    return Oktra::renderKTLDefinitions(definitions, configuration, rendering, attachments);
}

// Html.ktl_definitions(definitions, show_documentation=False, show_runtime_id=False).
inline std::string htmlKtlDefinitions(const Oktra::KTLDefinitionsPtr& definitions, bool showDocumentation = false,
                                      bool showRuntimeId = false) {
    const auto configuration = Oktra::KTLDefinitionsRenderConfiguration::make(showDocumentation, showRuntimeId);
    return Oktra::renderKTLDefinitions(definitions, configuration,
                                       Oktra::KTLDefinitionsRendererHtml::make(configuration), {});
}

}  // namespace RenderTest
