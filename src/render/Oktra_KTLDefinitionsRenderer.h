#pragma once
// The driver of every rendering of KTL definitions, as KTL text or as HTML: which attachments
// are written, the types each one needs in dependency order grouped in namespace blocks, every
// type once per render, then, when no attachment was asked for, the function pools and the
// types nobody needed. The renderer given decides how each element looks.

#include <memory>
#include <string>
#include <vector>

#include "Oktra_KTLDefinitions.h"
#include "Oktra_KTLDefinitionsRenderConfiguration.h"
#include "Oktra_KTLDefinitionsRendering.h"

namespace Oktra {

// With `attachments` empty every attachment is written, in the order of their identifiers,
// followed by the pools and the remaining types; otherwise exactly the given attachments, in
// the given order, and only the types they need. Errors of the inspector, of the dependency
// walk and of the renderer pass through; no text is returned then.
std::string renderKTLDefinitions(const KTLDefinitionsPtr& definitions,
                                 const KTLDefinitionsRenderConfigurationPtr& configuration,
                                 const KTLDefinitionsRenderingPtr& rendering,
                                 const std::vector<std::shared_ptr<const KTLAttachment>>& attachments);

// Identifiers compared bytewise (unsigned), a prefix first.
bool attachmentIdentifierLess(const KTLAttachment& a, const KTLAttachment& b);

}  // namespace Oktra
