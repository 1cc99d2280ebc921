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

    OKTRA_KTL_RENDERING_OPERATIONS(OKTRA_KTL_RENDERING_OVERRIDE)
    std::string str() const override { return text_; }

private:
    // `"""` documentation `"""` LF, when there is documentation and it is shown.
    void documentationLine(const std::string& documentation);
    void docString(const std::string& documentation);
    // " // Runtime ID {uuid}" when runtime ids are shown. Answers whether it wrote one.
    bool runtimeId(const UUId& uuid);
    void prototype(const KTLFunctionPrototype& prototype, const KTLDefinitionsInspectorPtr& inspector);
    // The documentation line, the keyword and the name that every type's definition starts with.
    template <class Definition>
    void definitionHead(const std::string& keyword, const Definition& definition);
    // An enumeration's or structure's head, up to its first member.
    template <class Definition>
    void blockHead(const std::string& keyword, const Definition& definition, bool empty);
    template <class Function>
    void renderPool(const std::string& keyword, const KTLPool<Function>& pool,
                    const KTLDefinitionsInspectorPtr& inspector);

    const KTLDefinitionsRenderConfigurationPtr configuration_;
    std::string text_;
};

}  // namespace Oktra
