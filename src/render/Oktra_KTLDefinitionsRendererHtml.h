#pragma once
// KTL definitions as coloured HTML: one division per definition, with an id that the links of
// other definitions point to, the words of KTL in the colour classes of Html::style, and
// "&nbsp;" for most blanks of the text form. A fragment: the caller places it in a page.

#include <memory>
#include <string>

#include "Oktra_KTLDefinitionsRenderConfiguration.h"
#include "Oktra_KTLDefinitionsRendering.h"

namespace Oktra {

class KTLDefinitionsRendererHtml final : public KTLDefinitionsRendering {
public:
    static KTLDefinitionsRenderingPtr make(KTLDefinitionsRenderConfigurationPtr configuration);
    explicit KTLDefinitionsRendererHtml(KTLDefinitionsRenderConfigurationPtr configuration)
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
    // The documentation block of a definition, field or function when it is shown.
    void documentation(const std::string& documentation, const char* extraClass);
    void runtimeIdComment(const UUId& uuid);
    template <class Function>
    void renderFunction(const KTLDefinitionsInspectorPtr& inspector, const Function& function);
    void renderPrototype(const KTLDefinitionsInspectorPtr& inspector, const KTLFunctionPrototype& prototype);

    const KTLDefinitionsRenderConfigurationPtr configuration_;
    std::string text_;
};

}  // namespace Oktra
