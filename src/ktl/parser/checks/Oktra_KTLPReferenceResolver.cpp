/*
 * Looks up the names that definitions, attachments and pool functions refer to, and writes the
 * resolved names into the nodes or records errors at their tokens. The check walks the model list
 * by list and hands each name to one Resolution, which carries the inspector, builder and report.
 * Names that must be of one kind are judged against a Site record, while type expressions are
 * taken apart recursively. A failed name adds an error and the walk goes on, so one pass covers
 * the whole model.
 */
#include "Oktra_KTLPReferenceResolver.h"

#include <optional>
#include <string>

#include "Token.h"

#include "Oktra_Identifier.h"
#include "Oktra_KTLBuilder.h"
#include "Oktra_KTLPCheckMessages.h"
#include "Oktra_KTLPDefinitionsInspector.h"
#include "Oktra_KTLPLocations.h"
#include "Oktra_KTLPNodes.h"
#include "Oktra_TypeKeywords.h"

namespace Oktra::KTLP {

namespace {

using Result = DefinitionsInspector::Result;

// A place where a name must be of one kind: the placeholder and the context of its messages,
// the test of acceptance and the ending when a found name is refused.
struct Site {
    // The letter that stands for the refused name within `context`, as P does in "concept T isa
    // P".
    const char* placeholder;
    const char* context;
    // A pointer to a Result predicate, so that one lookup routine serves every site; it is asked
    // only about a name that was found and is not ambiguous.
    bool (Result::*accepts)() const;
    enum class Ending { NotAConcept, NotAClub, MustBeConceptLike } ending;
};

const Site conceptParent{"P", "concept T isa P", &Result::isConcept, Site::Ending::NotAConcept};
// Both membership sites share a context, so the placeholder, Cl or Co, is what tells the reader
// which of the two names was refused.
const Site membershipClub{"Cl", "membership Cl Co", &Result::isClub, Site::Ending::NotAClub};
const Site membershipConcept{"Co", "membership Cl Co", &Result::isConcept, Site::Ending::NotAConcept};
// Keys accept whatever isKeyable does, which is wider than the isConcept demanded of a parent or a
// membership's concept.
const Site attachmentKey{"K", "attachment<K, D>", &Result::isKeyable, Site::Ending::MustBeConceptLike};
const Site keyType{"T", "Key<T>", &Result::isKeyable, Site::Ending::MustBeConceptLike};

}  // namespace

namespace {

// Holds references only, so it must not outlive the inspector, builder and report it was given.
class Resolution {
public:
    Resolution(const DefinitionsInspector& inspector, const KTLBuilder& builder, KTLParseReport& report)
        : inspector_(inspector), builder_(builder), report_(report) {}

    // The resolved name, or nothing after reporting at `token`.
    std::optional<TypeName> atSite(const Site& site, const std::string& name, const NameSpace& nameSpace,
                                   const antlr4::Token* token) {
        const Result result = inspector_.resolve(name, nameSpace);
        // Unknown and ambiguous are ruled out first, and the branches below keep that order, so a
        // "not a concept" ending is used only for a name with a single meaning.
        if (!result.isUnknown() && !result.isAmbiguous() && (result.*site.accepts)()) return result.typeName();
        std::string message = typeInContext(site.placeholder, result.name, site.context);
        if (result.isUnknown()) {
            appendUnknown(message);
        } else if (result.isAmbiguous()) {
            appendAmbiguous(message, result.candidates);
        } else if (site.ending == Site::Ending::NotAConcept) {
            appendNotA(message, Keywords::concept_);
        } else if (site.ending == Site::Ending::NotAClub) {
            appendNotA(message, Keywords::club);
        } else {
            appendMustBeConceptLike(message);
        }
        addErrorAtToken(report_, builder_, token, std::move(message));
        return std::nullopt;
    }

    // Picks the treatment by the node's dynamic type and passes the same namespace down to every
    // element. For map<key<A>, B> the key type comes first, sending A to atSite, then B goes to
    // typeReference, so errors follow that order. A node of none of these kinds is left untouched.
    void type(Node& node, const NameSpace& nameSpace) {
        if (auto* reference = dynamic_cast<NodeTypeReference*>(&node)) {
            typeReference(*reference, nameSpace);
        } else if (auto* key = dynamic_cast<NodeTypeKey*>(&node)) {
            // Assigned in either case: a refused name leaves this empty, whereas typeReference
            // writes its field on success alone.
            key->resolvedTypeName = atSite(keyType, key->name, nameSpace, key->startToken());
        } else if (auto* list = dynamic_cast<NodeTypeList*>(&node)) {
            for (const NodePtr& element : list->types) type(*element, nameSpace);
        } else if (auto* single = dynamic_cast<NodeTypeWithElement*>(&node)) {
            type(*single->elementType, nameSpace);
        } else if (auto* map = dynamic_cast<NodeTypeMap*>(&node)) {
            type(*map->keyType, nameSpace);
            type(*map->valueType, nameSpace);
        } else if (auto* vec = dynamic_cast<NodeTypeVec*>(&node)) {
            numericElement(vec->elementTypeName, "vec<T, size>", vec->startToken());
        } else if (auto* mat = dynamic_cast<NodeTypeMat*>(&node)) {
            numericElement(mat->elementTypeName, "mat<T, cols, rows>", mat->startToken());
        }
    }

private:
    void typeReference(NodeTypeReference& reference, const NameSpace& nameSpace) {
        const Result result = inspector_.resolve(reference.name, nameSpace);
        // Begun before the outcome is known; each refusing branch completes it, and the accepting
        // branch returns without using it.
        std::string message = typePrefix(result.name);
        if (result.isUnknown()) {
            appendUnknown(message);
        } else if (result.isAmbiguous()) {
            appendAmbiguous(message, result.candidates);
        } else if (result.isKeyable()) {
            // A concept, a club or any_concept names instances: only key<...> holds one.
            appendMustRedefinedAsKey(message, result.name);
        } else {
            reference.resolvedTypeName = result.typeName();
            return;
        }
        addErrorAtToken(report_, builder_, reference.startToken(), std::move(message));
    }

    // Tests the element name as written, with no lookup, so it needs no namespace and stores
    // nothing in the node.
    void numericElement(const std::string& name, const char* context, const antlr4::Token* token) {
        if (isNumericTypeName(name)) return;
        std::string message = typeInContext("T", name, context);
        addErrorAtToken(report_, builder_, token, std::move(appendMustBeNumeric(message)));
    }

    const DefinitionsInspector& inspector_;
    const KTLBuilder& builder_;
    KTLParseReport& report_;
};

template <class Pools>
void resolvePools(Resolution& resolution, const Pools& pools) {
    // Types in pool functions are looked up from a default-constructed NameSpace, unlike fields
    // and attachments, which use the namespace of their own node.
    const NameSpace global;
    for (const auto& pool : pools) {
        for (const auto& function : pool->functions) {
            resolution.type(*function->returnType, global);
            for (const auto& parameter : function->parameters) resolution.type(*parameter->type, global);
        }
    }
}

}  // namespace

// Resolves one type outside the full walk. The check for a field of type void is not part of this;
// it belongs to the loop over structures in check.
void ReferenceResolver::resolveType(Node& type, const NameSpace& nameSpace, KTLParseReport& report) const {
    Resolution(*inspector, *builder, report).type(type, nameSpace);
}

void ReferenceResolver::check(KTLParseReport& report) const {
    // Taken as non-const because the loops below store resolved names in the nodes.
    Definitions& model = *inspector->definitions();
    Resolution resolution(*inspector, *builder, report);

    for (const auto& node : model.concepts) {
        // A concept without a parent has nothing to look up. For the others, an error is placed at
        // the concept's own identifier, not at the parent's name.
        if (!node->parent) continue;
        node->parentTypeName =
            resolution.atSite(conceptParent, node->parent->getText(), node->nameSpace, node->identifier);
    }
    for (const auto& node : model.memberships) {
        // Both names are looked up even when the first fails, so one membership can give two
        // errors at the same token.
        node->clubTypeName = resolution.atSite(membershipClub, node->clubName(), node->nameSpace, node->start);
        node->conceptTypeName = resolution.atSite(membershipConcept, node->conceptName(), node->nameSpace, node->start);
    }
    for (const auto& node : model.structures) {
        for (const auto& field : node->fields) {
            // Must come before the void test below, which reads the name resolved here.
            resolution.type(*field->type, node->nameSpace);
            // A field holds a value; void has none (inside a container it stands for nothing).
            const auto* reference = dynamic_cast<const NodeTypeReference*>(field->type.get());
            // The cast looks at the field's outermost node only. The middle test keeps an
            // unresolved name, already reported, from being dereferenced.
            if (reference && reference->resolvedTypeName && *reference->resolvedTypeName == TypeName(Keywords::void_)) {
                addErrorAtToken(report, *builder, reference->startToken(),
                                CheckMessages::fieldOfTypeVoid(field->identifier->getText(), node->representation()));
            }
        }
    }
    for (const auto& node : model.attachments) {
        // The document type is resolved whether or not the key was accepted, so faults in both
        // show up together.
        node->keyTypeName = resolution.atSite(attachmentKey, node->keyName(), node->nameSpace, node->identifier);
        resolution.type(*node->documentType, node->nameSpace);
    }
    resolvePools(resolution, model.functionPools);
    resolvePools(resolution, model.attachmentFunctionPools);
}

}  // namespace Oktra::KTLP
