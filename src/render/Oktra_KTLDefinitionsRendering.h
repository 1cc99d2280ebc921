#pragma once
// The look of rendered KTL definitions. The driver (renderKTLDefinitions) decides what is
// written and in which order and calls these operations; an implementation decides how each
// element looks and accumulates its text until `str`. One renderer serves one render.

#include <memory>
#include <string>

#include "Oktra_KTLDefinitions.h"
#include "Oktra_KTLDefinitionsInspector.h"

namespace Oktra {

class KTLDefinitionsRendering {
public:
    KTLDefinitionsRendering() = default;
    KTLDefinitionsRendering(const KTLDefinitionsRendering&) = delete;
    KTLDefinitionsRendering& operator=(const KTLDefinitionsRendering&) = delete;
    virtual ~KTLDefinitionsRendering() = default;

    // The line "// Types for " + identifier ahead of an attachment's types.
    virtual void renderComment(const std::string& text) = 0;
    // After each attachment; the text is empty and unused.
    virtual void renderBlankLine(const std::string& text) = 0;
    virtual void renderNameSpaceBegin(const NameSpace& nameSpace) = 0;
    virtual void renderNameSpaceEnd(const NameSpace& nameSpace) = 0;
    // Types inside the block of `nameSpace`, their own namespace: names are written relative to it.
    virtual void renderConcept(const std::shared_ptr<const KTLConcept>& concept_, const NameSpace& nameSpace) = 0;
    virtual void renderClub(const std::shared_ptr<const KTLClub>& club, const NameSpace& nameSpace) = 0;
    virtual void renderEnumeration(const std::shared_ptr<const KTLEnumeration>& enumeration,
                                   const NameSpace& nameSpace) = 0;
    virtual void renderStructure(const std::shared_ptr<const KTLStructure>& structure, const NameSpace& nameSpace) = 0;
    // An attachment in a namespace block of its own; `nameSpace` is the attachment's namespace.
    virtual void renderAttachment(const std::shared_ptr<const KTLAttachment>& attachment,
                                  const NameSpace& nameSpace) = 0;
    virtual void renderFunctionPool(const std::shared_ptr<const KTLFunctionPool>& pool,
                                    const KTLDefinitionsInspectorPtr& inspector) = 0;
    virtual void renderAttachmentFunctionPool(const std::shared_ptr<const KTLAttachmentFunctionPool>& pool,
                                              const KTLDefinitionsInspectorPtr& inspector) = 0;
    // A copy of the text written so far; the renderer keeps it.
    virtual std::string str() const = 0;
};

using KTLDefinitionsRenderingPtr = std::shared_ptr<KTLDefinitionsRendering>;

}  // namespace Oktra
