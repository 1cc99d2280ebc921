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

    OKTRA_KTL_RENDERING_OPERATIONS(OKTRA_KTL_RENDERING_OVERRIDE)
    std::string str() const override { return text_; }

private:
    // The documentation block of a definition, field or function when it is shown.
    void documentation(const std::string& documentation, const char* extraClass);
    void runtimeIdComment(const UUId& uuid);
    void renderPrototype(const KTLDefinitionsInspectorPtr& inspector, const KTLFunctionPrototype& prototype);
    // The documentation, the division of the definition (its id the link target), the keyword
    // and the name that every type's definition starts with.
    template <class Definition>
    void definitionHead(const std::string& word, const Definition& definition);
    // An enumeration's or structure's head up to its first member, and its end.
    template <class Definition>
    void blockHead(const std::string& word, const Definition& definition);
    void blockEnd();
    template <class Function>
    void renderPool(const std::string& word, const KTLPool<Function>& pool,
                    const KTLDefinitionsInspectorPtr& inspector);

    const KTLDefinitionsRenderConfigurationPtr configuration_;
    std::string text_;
};

}  // namespace Oktra
