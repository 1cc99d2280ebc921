#include "Oktra_KTLTypeDependencies.h"

#include "Oktra_Graph.h"
#include "Oktra_GraphVertexIndex.h"

namespace Oktra {

namespace {

bool isDefinitionDomain(KTLTypeReferenceDomain domain) {
    return domain == KTLTypeReferenceDomain::Concept || domain == KTLTypeReferenceDomain::Club ||
           domain == KTLTypeReferenceDomain::Enumeration || domain == KTLTypeReferenceDomain::Structure;
}

// Calls `onReference` for each reference the type holds, in walk order (map: key, then element).
template <class OnReference>
void forEachReference(const KTLType& type, const OnReference& onReference) {
    switch (type.kind()) {
        case KTLTypeKind::Key:
            onReference(*static_cast<const KTLTypeKey&>(type).elementType);
            return;
        case KTLTypeKind::Tuple:
            for (const auto& element : static_cast<const KTLTypeTuple&>(type).types)
                forEachReference(*element, onReference);
            return;
        case KTLTypeKind::Variant:
            for (const auto& element : static_cast<const KTLTypeVariant&>(type).types)
                forEachReference(*element, onReference);
            return;
        case KTLTypeKind::Optional:
            forEachReference(*static_cast<const KTLTypeOptional&>(type).elementType, onReference);
            return;
        case KTLTypeKind::Vector:
            forEachReference(*static_cast<const KTLTypeVector&>(type).elementType, onReference);
            return;
        case KTLTypeKind::Set:
            forEachReference(*static_cast<const KTLTypeSet&>(type).elementType, onReference);
            return;
        case KTLTypeKind::XArray:
            forEachReference(*static_cast<const KTLTypeXArray&>(type).elementType, onReference);
            return;
        case KTLTypeKind::Map: {
            const auto& map = static_cast<const KTLTypeMap&>(type);
            forEachReference(*map.keyType, onReference);
            forEachReference(*map.elementType, onReference);
            return;
        }
        case KTLTypeKind::Reference:
            onReference(static_cast<const KTLTypeReference&>(type));
            return;
        case KTLTypeKind::Vec:
        case KTLTypeKind::Mat:
            return;
    }
}

}  // namespace

// A work list rather than recursion: a chain of parents or of structures as long as a stored
// model holds must not exhaust the stack. Only the walk within one type recurses, and readers
// cap that nesting.
void KTLTypeDependencies::addType(const KTLTypePtr& type) {
    std::vector<const KTLType*> pending{type.get()};
    while (!pending.empty()) {
        const KTLType* next = pending.back();
        pending.pop_back();
        forEachReference(*next, [this, &pending](const KTLTypeReference& reference) {
            if (!isDefinitionDomain(reference.domain)) return;
            if (!typeNames_.insert(reference.typeName).second) return;
            switch (reference.domain) {
                case KTLTypeReferenceDomain::Concept: {
                    const auto concept_ = inspector_->checkConcept(reference.typeName);
                    if (concept_->parent) pending.push_back(concept_->parent.get());
                    return;
                }
                case KTLTypeReferenceDomain::Club:
                    for (const auto& member : inspector_->checkClub(reference.typeName)->members)
                        pending.push_back(member.get());
                    return;
                case KTLTypeReferenceDomain::Structure: {
                    const auto& fields = inspector_->checkStructure(reference.typeName)->fields;
                    for (auto field = fields.rbegin(); field != fields.rend(); ++field)
                        pending.push_back((*field)->type.get());
                    return;
                }
                default:
                    return;
            }
        });
    }
}

std::vector<TypeName> KTLTypeDependencies::sortedTypeNames() {
    // Only the collected names are looked up, so a group costs its own size however large the
    // definitions are: a render sorts one group per attachment. A name held by several kinds
    // is taken as the first of concept, club, enumeration and structure, the first of
    // duplicates as the inspector holds it.
    for (const TypeName& typeName : typeNames_) {
        if (dependencies_.count(typeName) != 0) continue;
        Dependencies direct;
        if (const auto concept_ = inspector_->queryConcept(typeName)) {
            if (concept_->parent) direct.emplace(concept_->parent->typeName, KTLTypeReferenceDomain::Concept);
        } else if (const auto club = inspector_->queryClub(typeName)) {
            for (const auto& member : club->members)
                direct.emplace(member->typeName, member->domain == KTLTypeReferenceDomain::Club
                                                     ? KTLTypeReferenceDomain::Club
                                                     : KTLTypeReferenceDomain::Concept);
        } else if (inspector_->queryEnumeration(typeName)) {
        } else if (const auto structure = inspector_->queryStructure(typeName)) {
            for (const auto& field : structure->fields)
                forEachReference(*field->type, [&direct](const KTLTypeReference& reference) {
                    if (isDefinitionDomain(reference.domain)) direct.emplace(reference.typeName, reference.domain);
                });
        } else {
            continue;  // not held by the definitions
        }
        dependencies_.emplace(typeName, std::move(direct));
    }

    GraphVertexIndex<TypeName> index;
    for (const auto& entry : dependencies_) index.add(entry.first);
    Graph graph(index.count());
    for (const auto& [name, direct] : dependencies_)
        for (const auto& [dependency, domain] : direct) {
            const auto found = index.numbers().find(dependency);
            if (found != index.numbers().end())
                graph.addEdge(found->second, index.numberOf(name));
            else
                checkHeld(dependency, domain);
        }
    std::vector<TypeName> sorted;
    for (const uint64_t number : graph.topologicalSort()) sorted.push_back(index.nameOf(number));
    return sorted;
}

// A definition names a dependency outside the group: one the definitions do not hold gets the
// located check error of the kind its reference names, as an unknown field type does. One they
// hold (named through another domain, so never collected) needs no place in this group's order.
void KTLTypeDependencies::checkHeld(const TypeName& dependency, KTLTypeReferenceDomain domain) const {
    switch (domain) {
        case KTLTypeReferenceDomain::Club:
            inspector_->checkClub(dependency);
            return;
        case KTLTypeReferenceDomain::Enumeration:
            inspector_->checkEnumeration(dependency);
            return;
        case KTLTypeReferenceDomain::Structure:
            inspector_->checkStructure(dependency);
            return;
        default:
            inspector_->checkConcept(dependency);
            return;
    }
}

}  // namespace Oktra
