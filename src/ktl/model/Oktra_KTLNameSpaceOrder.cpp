/*
 * Works out which namespaces refer to which, then sorts them so that the referred ones come first.
 * The functions share a map from each namespace to the set it refers to, and are meant to run in
 * sequence: collect fills the map, drop removes references to namespaces without an entry, and
 * sort turns the rest into a graph. Sorting without the drop fails as soon as one such reference
 * remains.
 */
#include "Oktra_KTLNameSpaceOrder.h"

#include "Oktra_Graph.h"
#include "Oktra_GraphVertexIndex.h"
#include "Oktra_KTLTypeDependencies.h"

namespace Oktra::KTLNameSpaceOrder {

// Descends through nested types down to the references. The set absorbs repeats, so a Map whose
// key and element both come from one namespace adds it once.
void addTypeNameSpaces(const NameSpace& current, const KTLType& type, std::set<NameSpace>& nameSpaces) {
    switch (type.kind()) {
        case KTLTypeKind::Key:
            addTypeNameSpaces(current, *static_cast<const KTLTypeKey&>(type).elementType, nameSpaces);
            return;
        case KTLTypeKind::Tuple:
            for (const auto& element : static_cast<const KTLTypeTuple&>(type).types)
                addTypeNameSpaces(current, *element, nameSpaces);
            return;
        case KTLTypeKind::Variant:
            for (const auto& element : static_cast<const KTLTypeVariant&>(type).types)
                addTypeNameSpaces(current, *element, nameSpaces);
            return;
        case KTLTypeKind::Optional:
            addTypeNameSpaces(current, *static_cast<const KTLTypeOptional&>(type).elementType, nameSpaces);
            return;
        case KTLTypeKind::Vector:
            addTypeNameSpaces(current, *static_cast<const KTLTypeVector&>(type).elementType, nameSpaces);
            return;
        case KTLTypeKind::Set:
            addTypeNameSpaces(current, *static_cast<const KTLTypeSet&>(type).elementType, nameSpaces);
            return;
        case KTLTypeKind::XArray:
            addTypeNameSpaces(current, *static_cast<const KTLTypeXArray&>(type).elementType, nameSpaces);
            return;
        case KTLTypeKind::Map: {
            const auto& map = static_cast<const KTLTypeMap&>(type);
            addTypeNameSpaces(current, *map.keyType, nameSpaces);
            addTypeNameSpaces(current, *map.elementType, nameSpaces);
            return;
        }
        case KTLTypeKind::Reference: {
            const NameSpace& nameSpace = static_cast<const KTLTypeReference&>(type).typeName.nameSpace();
            // Leaving out the current namespace keeps it from depending on itself, which would be
            // a cycle in the sorting graph.
            if (!nameSpace.isGlobal() && nameSpace != current) nameSpaces.insert(nameSpace);
            return;
        }
        // The walk stops at these two without looking at their element type.
        case KTLTypeKind::Vec:
        case KTLTypeKind::Mat:
            return;
    }
}

// One pass over the definitions, each adding to its own namespace's entry: linear in the
// definitions however many namespaces they spread over.
void collectNameSpaceDependencies(NameSpaceDependencies& dependencies, const KTLDefinitionsInspector& inspector) {
    const auto& definitions = *inspector.definitions();
    // Indexing creates the entry when there is none, so a namespace that refers to nothing still
    // gets an empty set and is not lost from the sorted result. Clearing removes what an earlier
    // collection left for the same namespace.
    for (const NameSpace& current : inspector.nameSpaces()) dependencies[current].clear();
    for (const auto& element : definitions.concepts)
        if (element->parent) {
            const NameSpace& current = element->typeName.nameSpace();
            addTypeNameSpaces(current, *element->parent, dependencies[current]);
        }
    for (const auto& element : definitions.clubs) {
        const NameSpace& current = element->typeName.nameSpace();
        // The reference stays valid while other entries are added, as std::map does not move its
        // elements.
        auto& referred = dependencies[current];
        for (const auto& member : element->members) addTypeNameSpaces(current, *member, referred);
    }
    for (const auto& element : definitions.structures) {
        const NameSpace& current = element->typeName.nameSpace();
        auto& referred = dependencies[current];
        for (const auto& field : element->fields) addTypeNameSpaces(current, *field->type, referred);
    }
}

// Only the sets shrink; the keys stay, so the test gives the same answer throughout the loop. With
// entries for A and B, a set {B, X} under A becomes {B}.
void dropUndefinedNameSpaces(NameSpaceDependencies& dependencies) {
    for (auto& entry : dependencies)
        std::erase_if(entry.second,
                      [&dependencies](const NameSpace& referred) { return dependencies.count(referred) == 0; });
}

// Sorts by way of numbered vertices: names become numbers, the graph orders the numbers, and these
// are turned back into names.
std::vector<NameSpace> sortNameSpaces(const NameSpaceDependencies& dependencies) {
    GraphVertexIndex<NameSpace> index;
    // All the namespaces are numbered before any edge is added, because the graph is sized by
    // their count and an edge may point to a namespace that comes later in the map.
    for (const auto& entry : dependencies) index.add(entry.first);
    Graph graph(index.count());
    for (const auto& [nameSpace, referred] : dependencies)
        for (const auto& dependency : referred) graph.addEdge(index.numberOf(dependency), index.numberOf(nameSpace));
    std::vector<NameSpace> sorted;
    for (const uint64_t number : graph.topologicalSort()) sorted.push_back(index.nameOf(number));
    return sorted;
}

}  // namespace Oktra::KTLNameSpaceOrder
