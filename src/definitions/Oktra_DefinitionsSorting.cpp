/*
 * Turns a registry into a dependency order in three steps: numbering gives each id a vertex, the
 * sort functions add an edge from each dependency to its dependent, and inOrder maps the sorted
 * vertices back to objects. The steps agree only because they all iterate registry.entries in the
 * same order, so vertex n stands for entry n throughout.
 */
#include "Oktra_DefinitionsSorting.h"

#include <unordered_set>

#include "Oktra_DefinitionsTables.h"
#include "Oktra_Graph.h"
#include "Oktra_TypeConcept.h"
#include "Oktra_TypeMap.h"
#include "Oktra_TypeStructure.h"
#include "Oktra_TypeStructureField.h"
#include "Oktra_TypeTuple.h"
#include "Oktra_TypeVariant.h"
#include "Oktra_TypeWithElement.h"

namespace Oktra {

namespace {

// Vertex numbers in ascending runtime-id order, the order the registries iterate in.
template <class T>
std::map<UUId, uint64_t> numbering(const DefinitionsRegistry<T>& registry) {
    std::map<UUId, uint64_t> vertices;
    uint64_t next = 0;
    // Ids arrive in ascending order, so the end is the right hint for each insertion.
    for (const auto& entry : registry.entries) vertices.emplace_hint(vertices.end(), entry.first, next++);
    return vertices;
}

// The sorted vertices are used as indexes into byVertex: for entries A, B, C and the sort 2, 0, 1
// the result is C, A, B.
template <class T>
std::vector<std::shared_ptr<T>> inOrder(const DefinitionsRegistry<T>& registry, const Graph& graph) {
    std::vector<std::shared_ptr<T>> byVertex;
    byVertex.reserve(registry.entries.size());
    for (const auto& entry : registry.entries) byVertex.push_back(entry.second);
    std::vector<std::shared_ptr<T>> sorted;
    sorted.reserve(byVertex.size());
    for (const uint64_t vertex : graph.topologicalSort()) sorted.push_back(byVertex[vertex]);
    return sorted;
}

}  // namespace

std::vector<std::shared_ptr<const TypeConcept>> sortConcepts(const DefinitionsRegistry<const TypeConcept>& registry) {
    const auto vertices = numbering(registry);
    Graph graph(vertices.size());
    uint64_t vertex = 0;
    for (const auto& entry : registry.entries) {
        // The edge runs from parent to child, so a parent numbered 2 with a child numbered 0 gives
        // 2 -> 0. A concept without a parent adds no edge but still uses up its number.
        if (entry.second->parent()) graph.addEdge(tableAt(vertices, entry.second->parent()->runtimeId()), vertex);
        ++vertex;
    }
    return inOrder(registry, graph);
}

std::vector<std::shared_ptr<const TypeStructure>> sortStructures(
    const DefinitionsRegistry<const TypeStructure>& registry) {
    const auto vertices = numbering(registry);
    Graph graph(vertices.size());
    uint64_t vertex = 0;
    std::set<UUId> references;
    for (const auto& entry : registry.entries) {
        // Cleared for each structure, or it would inherit the dependencies of the one before.
        // Being a set, it yields one edge even when three fields name the same structure.
        references.clear();
        for (const auto& field : entry.second->fields()) collectStructureReferences(field->type(), references);
        for (const auto& id : references) graph.addEdge(tableAt(vertices, id), vertex);
        ++vertex;
    }
    return inOrder(registry, graph);
}

// Iterative, and each composite type (by runtime id) is walked once per call: types share
// their members, so a tree written out in full can be exponentially larger than the objects.
void collectStructureReferences(const std::shared_ptr<const Type>& type, std::set<UUId>& references) {
    std::vector<const Type*> pending{type.get()};
    std::unordered_set<UUId, UUIdHash> walked;
    while (!pending.empty()) {
        const Type& current = *pending.back();
        pending.pop_back();
        // Here continue resumes the while loop, while break leads to the second switch, so only
        // composites not walked before get their members pushed.
        switch (current.typeCode()) {
            case TypeCode::Structure:
                references.insert(current.runtimeId());
                continue;
            case TypeCode::Tuple:
            case TypeCode::Variant:
            case TypeCode::Optional:
            case TypeCode::Vector:
            case TypeCode::Set:
            case TypeCode::Map:
            case TypeCode::XArray:
                if (!walked.insert(current.runtimeId()).second) continue;
                break;
            // Key types end up here too, so what a key refers to is not followed and creates no
            // dependency.
            default:
                continue;
        }
        switch (current.typeCode()) {
            case TypeCode::Tuple:
                for (const auto& member : static_cast<const TypeTuple&>(current).types())
                    pending.push_back(member.get());
                break;
            case TypeCode::Variant:
                for (const auto& member : static_cast<const TypeVariant&>(current).types())
                    pending.push_back(member.get());
                break;
            case TypeCode::Map: {
                const auto& map = static_cast<const TypeMap&>(current);
                pending.push_back(map.keyType().get());
                pending.push_back(map.elementType().get());
                break;
            }
            // Only Optional, Vector, Set and XArray get this far, which is what makes the cast
            // valid; a code added to the first switch needs its own case here unless its class
            // derives from TypeWithElement.
            default:
                pending.push_back(static_cast<const TypeWithElement&>(current).elementType().get());
                break;
        }
    }
}

}  // namespace Oktra
