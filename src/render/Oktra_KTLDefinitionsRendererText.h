#pragma once
// KTL definitions written back as KTL source text: namespace blocks of types, one block per
// attachment, the pools at top level, with documentation strings and runtime-id comments as
// configured. What it writes reads back through the grammar into the same definitions, except
// for empty structures, enumerations and literal lists and texts that hold a double quote.

#include <memory>
#include <string>

#include "Oktra_KTLDefinitionsRenderConfiguration.h"
#include "Oktra_KTLDefinitionsRendering.h"

namespace Oktra {

class KTLDefinitionsRendererText final : public KTLDefinitionsRendering {
public:
    static KTLDefinitionsRenderingPtr make(KTLDefinitionsRenderConfigurationPtr configuration);
    explicit KTLDefinitionsRendererText(KTLDefinitionsRenderConfigurationPtr configuration)
        : configuration_(std::move(configuration)) {}

    void renderComment(const std::string& text) override;
    void renderBlankLine(const std::string& text) override;
    void renderNameSpaceBegin(const NameSpace& nameSpace) override;
    void renderNameSpaceEnd(const NameSpace& nameSpace) override;
    void renderConcept(const std::shared_ptr<const KTLConcept>& concept_, const NameSpace& nameSpace) override;
    void renderClub(const std::shared_ptr<const KTLClub>& club, const NameSpace& nameSpace) override;
    void renderEnumeration(const std::shared_ptr<const KTLEnumeration>& enumeration,
                           const NameSpace& nameSpace) override;
    void renderStructure(const std::shared_ptr<const KTLStructure>& structure, const NameSpace& nameSpace) override;
    void renderAttachment(const std::shared_ptr<const KTLAttachment>& attachment, const NameSpace& nameSpace) override;
    void renderFunctionPool(const std::shared_ptr<const KTLFunctionPool>& pool,
                            const KTLDefinitionsInspectorPtr& inspector) override;
    void renderAttachmentFunctionPool(const std::shared_ptr<const KTLAttachmentFunctionPool>& pool,
                                      const KTLDefinitionsInspectorPtr& inspector) override;
    std::string str() const override { return text_; }

private:
    // `"""` documentation `"""` LF, when there is documentation and it is shown.
    void documentationLine(const std::string& documentation);
    void docString(const std::string& documentation);
    // " // Runtime ID {uuid}" when runtime ids are shown. Answers whether it wrote one.
    bool runtimeId(const UUId& uuid);
    void prototype(const KTLFunctionPrototype& prototype, const KTLDefinitionsInspectorPtr& inspector);

    const KTLDefinitionsRenderConfigurationPtr configuration_;
    std::string text_;
};

}  // namespace Oktra
