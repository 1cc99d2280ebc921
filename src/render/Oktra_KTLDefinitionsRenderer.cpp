/*
 * Walks the definitions section by section and hands each element to a rendering object, which
 * gathers the text that is returned at the end. Each section collects its types in a fresh
 * KTLTypeDependencies, and a single RenderContext, alive for the whole call, writes those that are
 * still missing. Its set of written names is what links the sections: a type lands in the first
 * section that needs it. The context has to exist before any section, since its constructor fixes
 * the namespace order used by them all.
 */
#include "Oktra_KTLDefinitionsRenderer.h"

#include <algorithm>
#include <map>
#include <set>
#include <utility>

#include "Oktra_KTLDefinitionsInspector.h"
#include "Oktra_KTLNameSpaceOrder.h"
#include "Oktra_KTLTypeDependencies.h"

namespace Oktra {

namespace {

constexpr const char* typesForPrefix = "// Types for ";

// One render: the inspector, the namespace order and the set of types written so far.
class RenderContext {
public:
    // Sorts the namespaces once and records the index of each, so that later grouping only looks
    // up a number. If the sort gives A then B, positions_ holds A at 0 and B at 1.
    RenderContext(const KTLDefinitionsPtr& definitions, KTLDefinitionsRenderingPtr rendering)
        : inspector_(KTLDefinitionsInspector::make(definitions)), rendering_(std::move(rendering)) {
        KTLNameSpaceOrder::NameSpaceDependencies dependencies;
        KTLNameSpaceOrder::collectNameSpaceDependencies(dependencies, *inspector_);
        // A reference into a namespace that defines nothing fails where the types are walked,
        // with the inspector's located error.
        KTLNameSpaceOrder::dropUndefinedNameSpaces(dependencies);
        nameSpaces_ = KTLNameSpaceOrder::sortNameSpaces(dependencies);
        for (size_t i = 0; i < nameSpaces_.size(); ++i) positions_.emplace(nameSpaces_[i], i);
    }

    const KTLDefinitionsInspectorPtr& inspector() const { return inspector_; }

    // Writes the names not yet written, one namespace block per namespace that has any, the
    // blocks in namespace order and the names of a block in list order. Grouping through the
    // namespace positions keeps a section's cost to its own names, however many namespaces the
    // definitions hold.
    void renderTypeNames(const std::vector<TypeName>& typeNames) {
        // The keys are positions, so walking this map visits the blocks in namespace order. With A
        // at 0 and B at 1, the list B::x, A::y, B::z gives a block A with y, then a block B with x
        // and z. The pointers refer into `typeNames`, which must stay unchanged until the second
        // loop ends.
        std::map<size_t, std::vector<const TypeName*>> groups;
        for (const TypeName& typeName : typeNames) {
            // Written names are dropped before grouping, not while writing, so a namespace with
            // nothing new gets no empty block.
            if (rendered_.count(typeName)) continue;
            const auto position = positions_.find(typeName.nameSpace());
            if (position == positions_.end()) continue;  // not a namespace of the definitions' types
            groups[position->second].push_back(&typeName);
        }
        for (const auto& [position, group] : groups) {
            const NameSpace& nameSpace = nameSpaces_[position];
            rendering_->renderNameSpaceBegin(nameSpace);
            // The insertion is tested again because a name listed twice passes the first check
            // both times; only its first insertion renders it.
            for (const TypeName* typeName : group)
                if (rendered_.insert(*typeName).second) renderType(*typeName, nameSpace);
            rendering_->renderNameSpaceEnd(nameSpace);
        }
    }

private:
    // Asks the inspector for one kind after another and stops at the first that knows the name.
    // The order matters only if a name could answer to two kinds.
    void renderType(const TypeName& typeName, const NameSpace& nameSpace) {
        if (auto concept_ = inspector_->queryConcept(typeName))
            rendering_->renderConcept(concept_, nameSpace);
        else if (auto club = inspector_->queryClub(typeName))
            rendering_->renderClub(club, nameSpace);
        else if (auto enumeration = inspector_->queryEnumeration(typeName))
            rendering_->renderEnumeration(enumeration, nameSpace);
        else if (auto structure = inspector_->queryStructure(typeName))
            rendering_->renderStructure(structure, nameSpace);
    }

    KTLDefinitionsInspectorPtr inspector_;
    KTLDefinitionsRenderingPtr rendering_;
    std::vector<NameSpace> nameSpaces_;
    // Index of each namespace in nameSpaces_; the two must change together, since an index found
    // here is used on that vector unchecked.
    std::map<NameSpace, size_t> positions_;
    // Grows through the whole render and is not cleared between sections.
    std::set<TypeName> rendered_;
};

// The attachments of the definitions, ordered by identifier; each identifier made once.
std::vector<std::shared_ptr<const KTLAttachment>> sortedAttachments(const KTLDefinitions& definitions) {
    std::vector<std::pair<std::string, std::shared_ptr<const KTLAttachment>>> keyed;
    keyed.reserve(definitions.attachments.size());
    for (const auto& attachment : definitions.attachments) keyed.emplace_back(attachment->identifier(), attachment);
    // Stable, so attachments with equal identifiers keep the order in which the definitions list
    // them.
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::shared_ptr<const KTLAttachment>> sorted;
    sorted.reserve(keyed.size());
    for (auto& entry : keyed) sorted.push_back(std::move(entry.second));
    return sorted;
}

// Serves both kinds of pool, which alike hold functions with a prototype. Return and parameter
// types are added; the first half of each parameter pair is its name and is not needed.
template <class Pool>
void addPoolTypes(KTLTypeDependencies& dependencies, const Pool& pool) {
    for (const auto& function : pool.functions) {
        const auto& prototype = *function->prototype;
        dependencies.addType(prototype.returnType);
        for (const auto& parameter : prototype.parameters) dependencies.addType(parameter.second);
    }
}

}  // namespace

bool attachmentIdentifierLess(const KTLAttachment& a, const KTLAttachment& b) {
    // std::string orders chars as unsigned bytes, a prefix first.
    return a.identifier() < b.identifier();
}

std::string renderKTLDefinitions(const KTLDefinitionsPtr& definitions,
                                 const KTLDefinitionsRenderConfigurationPtr& /*configuration: the renderer's*/,
                                 const KTLDefinitionsRenderingPtr& rendering,
                                 const std::vector<std::shared_ptr<const KTLAttachment>>& attachments) {
    RenderContext context(definitions, rendering);
    const auto& inspector = context.inspector();
    // Taken from the argument and not from `selected`, which is also empty when the definitions
    // have no attachments; the pools and remaining types must still be written then.
    const bool everything = attachments.empty();
    const auto selected = everything ? sortedAttachments(*definitions) : attachments;

    for (const auto& attachment : selected) {
        // A new collector for each attachment keeps its list to what its own key and document
        // need. If two attachments both use T, both lists hold it, but renderTypeNames writes it
        // only under the first.
        KTLTypeDependencies dependencies(inspector);
        dependencies.addType(attachment->keyType);
        dependencies.addType(attachment->documentType);
        rendering->renderComment(typesForPrefix + attachment->identifier());
        context.renderTypeNames(dependencies.sortedTypeNames());
        rendering->renderAttachment(attachment, attachment->typeName.nameSpace());
        rendering->renderBlankLine(std::string());
    }

    if (everything) {
        for (const auto& pool : definitions->functionPools) {
            KTLTypeDependencies dependencies(inspector);
            addPoolTypes(dependencies, *pool);
            context.renderTypeNames(dependencies.sortedTypeNames());
            rendering->renderFunctionPool(pool, inspector);
        }
        for (const auto& pool : definitions->attachmentFunctionPools) {
            KTLTypeDependencies dependencies(inspector);
            addPoolTypes(dependencies, *pool);
            context.renderTypeNames(dependencies.sortedTypeNames());
            rendering->renderAttachmentFunctionPool(pool, inspector);
        }
        // Every definition is added, including those already written; the context skips these, so
        // no difference has to be worked out here.
        KTLTypeDependencies remaining(inspector);
        for (const auto& element : definitions->concepts) remaining.addType(element->typeReference);
        for (const auto& element : definitions->clubs) remaining.addType(element->typeReference);
        for (const auto& element : definitions->enumerations) remaining.addType(element->typeReference);
        for (const auto& element : definitions->structures) remaining.addType(element->typeReference);
        context.renderTypeNames(remaining.sortedTypeNames());
    }
    return rendering->str();
}

}  // namespace Oktra
