#pragma once
// The look of rendered KTL definitions. The driver (renderKTLDefinitions) decides what is
// written and in which order and calls these operations; an implementation decides how each
// element looks and accumulates its text until `str`. One renderer serves one render.

#include <memory>
#include <string>

#include "Oktra_KTLDefinitions.h"
#include "Oktra_KTLDefinitionsInspector.h"

namespace Oktra {

// X(name, (parameters)): the operations the driver calls, listed once; the interface declares
// them and every renderer overrides them all.
//   renderComment: the line "// Types for " + identifier ahead of an attachment's types.
//   renderBlankLine: after each attachment; the text is empty and unused.
//   renderConcept .. renderStructure: types inside the block of `nameSpace`, their own
//     namespace: names are written relative to it.
//   renderAttachment: an attachment in a namespace block of its own; `nameSpace` is the
//     attachment's namespace.
#define OKTRA_KTL_RENDERING_OPERATIONS(X)                                                                        \
    X(renderComment, (const std::string& text))                                                                  \
    X(renderBlankLine, (const std::string& text))                                                                \
    X(renderNameSpaceBegin, (const NameSpace& nameSpace))                                                        \
    X(renderNameSpaceEnd, (const NameSpace& nameSpace))                                                          \
    X(renderConcept, (const std::shared_ptr<const KTLConcept>& concept_, const NameSpace& nameSpace))            \
    X(renderClub, (const std::shared_ptr<const KTLClub>& club, const NameSpace& nameSpace))                      \
    X(renderEnumeration, (const std::shared_ptr<const KTLEnumeration>& enumeration, const NameSpace& nameSpace)) \
    X(renderStructure, (const std::shared_ptr<const KTLStructure>& structure, const NameSpace& nameSpace))       \
    X(renderAttachment, (const std::shared_ptr<const KTLAttachment>& attachment, const NameSpace& nameSpace))    \
    X(renderFunctionPool,                                                                                        \
      (const std::shared_ptr<const KTLFunctionPool>& pool, const KTLDefinitionsInspectorPtr& inspector))         \
    X(renderAttachmentFunctionPool,                                                                              \
      (const std::shared_ptr<const KTLAttachmentFunctionPool>& pool, const KTLDefinitionsInspectorPtr& inspector))

#define OKTRA_KTL_RENDERING_PURE(name, parameters) virtual void name parameters = 0;
#define OKTRA_KTL_RENDERING_OVERRIDE(name, parameters) void name parameters override;

class KTLDefinitionsRendering {
public:
    KTLDefinitionsRendering() = default;
    KTLDefinitionsRendering(const KTLDefinitionsRendering&) = delete;
    KTLDefinitionsRendering& operator=(const KTLDefinitionsRendering&) = delete;
    virtual ~KTLDefinitionsRendering() = default;

    OKTRA_KTL_RENDERING_OPERATIONS(OKTRA_KTL_RENDERING_PURE)
    // A copy of the text written so far; the renderer keeps it.
    virtual std::string str() const = 0;
};

using KTLDefinitionsRenderingPtr = std::shared_ptr<KTLDefinitionsRendering>;

}  // namespace Oktra
