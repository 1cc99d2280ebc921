#include "Oktra_KTLPCheckerRecursive.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

#include "Oktra_KTLPCheckMessages.h"
#include "Oktra_KTLPDefinitionsInspector.h"
#include "Oktra_KTLPNodes.h"
#include "Oktra_KTLPRecursionSearch.h"
#include "Oktra_Type.h"
#include "Oktra_TypeKeywords.h"
#include "Oktra_TypeName.h"
#include "Oktra_UUId.h"

namespace Oktra::KTLP {

namespace {

constexpr uint32_t none = UINT32_MAX;

// Calls add(typeName) for every resolved type reference of a type node that may hold a value
// of a definition: through tuples, variants, optionals, vectors, sets, xarrays and maps. Key,
// vec and mat add nothing. Nesting is bounded by the parse.
template <class Add>
void forEachReference(const Node& node, const Add& add) {
    if (const auto* reference = dynamic_cast<const NodeTypeReference*>(&node)) {
        if (reference->resolvedTypeName) add(*reference->resolvedTypeName);
    } else if (const auto* list = dynamic_cast<const NodeTypeList*>(&node)) {
        for (const NodePtr& element : list->types) forEachReference(*element, add);
    } else if (const auto* single = dynamic_cast<const NodeTypeWithElement*>(&node)) {
        forEachReference(*single->elementType, add);
    } else if (const auto* map = dynamic_cast<const NodeTypeMap*>(&node)) {
        forEachReference(*map->keyType, add);
        forEachReference(*map->valueType, add);
    }
}

// Vertices numbered in ascending key order, the order in which the search tries them.
template <class Key, class Hash>
class VertexIndex {
public:
    explicit VertexIndex(std::vector<Key> keys) : keys_(std::move(keys)) {
        std::sort(keys_.begin(), keys_.end());
        keys_.erase(std::unique(keys_.begin(), keys_.end()), keys_.end());
        for (uint32_t i = 0; i < keys_.size(); ++i) numbers_.emplace(keys_[i], i);
    }
    uint32_t find(const Key& key) const {
        auto it = numbers_.find(key);
        return it == numbers_.end() ? none : it->second;
    }
    const Key& key(uint32_t number) const { return keys_[number]; }
    size_t size() const { return keys_.size(); }

private:
    std::vector<Key> keys_;
    std::unordered_map<Key, uint32_t, Hash> numbers_;
};

}  // namespace

void CheckerNameSpaceRecursive::check(KTLParseReport& report) {
    const Definitions& model = definitions();
    std::vector<NameSpace> blocks;
    for (const auto& block : model.nameSpaces) blocks.push_back(block->nameSpace);
    // One uuid, one name (stage 2): any block of a namespace stands for all of them.
    const VertexIndex<NameSpace, NameSpaceHash> index(std::move(blocks));

    std::vector<std::vector<uint32_t>> successors(index.size());
    const auto depend = [&](const NameSpace& from, const NameSpace& to) {
        if (to.isGlobal() || to == from) return;
        const uint32_t a = index.find(from), b = index.find(to);
        if (a != none && b != none) successors[a].push_back(b);
    };
    for (const auto& node : model.concepts) {
        if (node->parent && node->parentTypeName) depend(node->nameSpace, node->parentTypeName->nameSpace());
    }
    for (const auto& node : model.memberships) {
        if (node->clubTypeName) depend(node->nameSpace, node->clubTypeName->nameSpace());
        if (node->conceptTypeName) depend(node->nameSpace, node->conceptTypeName->nameSpace());
    }
    for (const auto& node : model.structures) {
        for (const auto& field : node->fields) {
            forEachReference(*field->type,
                             [&](const TypeName& target) { depend(node->nameSpace, target.nameSpace()); });
        }
    }

    RecursionSearch search(std::move(successors));
    std::vector<std::optional<std::optional<uint32_t>>> partners(index.size());
    for (const auto& block : model.nameSpaces) {
        const uint32_t number = index.find(block->nameSpace);
        if (!partners[number]) partners[number] = search.partner(number);
        if (const auto& partner = *partners[number]) {
            addError(report, block->identifier,
                     CheckMessages::nameSpaceRecursive(block->nameSpace.name(), index.key(*partner).name()));
        }
    }
}

void CheckerConceptRecursive::check(KTLParseReport& report) {
    // Each concept has at most one parent: the graph is a set of chains that end or run into
    // one cycle. The walk from a concept's parent first repeats a name at the cycle's entry,
    // so that entry is the partner; it is worked out once per concept.
    const auto& concepts = definitions().concepts;
    std::unordered_map<TypeName, uint32_t, TypeNameHash> numbers;
    for (uint32_t i = 0; i < concepts.size(); ++i) numbers.try_emplace(concepts[i]->typeName(), i);
    const auto n = static_cast<uint32_t>(concepts.size());
    std::vector<uint32_t> parent(n, none);
    for (uint32_t i = 0; i < n; ++i) {
        const auto& node = *concepts[i];
        if (!node.parent || !node.parentTypeName) continue;
        auto it = numbers.find(*node.parentTypeName);
        if (it != numbers.end()) parent[i] = it->second;
    }

    enum : uint8_t { fresh, onPath, done };
    std::vector<uint8_t> state(n, fresh);
    std::vector<uint32_t> entry(n, none);  // the first concept on a cycle that the walk from i meets
    std::vector<uint32_t> path;
    for (uint32_t i = 0; i < n; ++i) {
        if (state[i] != fresh) continue;
        path.clear();
        uint32_t v = i;
        while (v != none && state[v] == fresh) {
            state[v] = onPath;
            path.push_back(v);
            v = parent[v];
        }
        uint32_t reached = none;
        if (v != none && state[v] == onPath) {
            // A new cycle: from v to the end of the path every concept is on it.
            const auto from = std::find(path.begin(), path.end(), v);
            for (auto it = from; it != path.end(); ++it) {
                entry[*it] = *it;
                state[*it] = done;
            }
            path.erase(from, path.end());
            reached = v;
        } else if (v != none) {
            reached = entry[v];
        }
        for (uint32_t w : path) {
            entry[w] = reached;
            state[w] = done;
        }
    }

    for (uint32_t i = 0; i < n; ++i) {
        if (parent[i] == none) continue;
        const uint32_t partner = entry[parent[i]];
        if (partner == none) continue;
        addError(report, concepts[i]->identifier,
                 CheckMessages::conceptRecursive(concepts[i]->typeName().representation(),
                                                 concepts[partner]->typeName().representation()));
    }
}

void CheckerTypeStructureRecursive::check(KTLParseReport& report) {
    const auto& structures = definitions().structures;
    std::vector<TypeName> names;
    names.reserve(structures.size());
    for (const auto& node : structures) names.push_back(node->typeName());
    const VertexIndex<TypeName, TypeNameHash> index(std::move(names));

    // The first structure of a name gives its dependencies.
    std::vector<std::vector<uint32_t>> successors(index.size());
    std::vector<bool> filled(index.size(), false);
    for (const auto& node : structures) {
        const uint32_t number = index.find(node->typeName());
        if (filled[number]) continue;
        filled[number] = true;
        for (const auto& field : node->fields) {
            forEachReference(*field->type, [&](const TypeName& target) {
                const uint32_t to = index.find(target);
                if (to != none) successors[number].push_back(to);
            });
        }
    }

    RecursionSearch search(std::move(successors));
    for (const auto& node : structures) {
        const TypeName typeName = node->typeName();
        if (const auto partner = search.partner(index.find(typeName))) {
            addError(
                report, node->identifier,
                CheckMessages::structureRecursive(typeName.representation(), index.key(*partner).representation()));
        }
    }
}

}  // namespace Oktra::KTLP

namespace Oktra::KTLP {

namespace {

constexpr uint64_t unknownDepth = UINT64_MAX;  // on a cycle, or built on one

// Depths of the types the registry builds, as Type::Nesting counts them.
class NestingDepths {
public:
    explicit NestingDepths(const Definitions& model) : model_(model) {
        for (uint32_t i = 0; i < model.structures.size(); ++i)
            structures_.try_emplace(model.structures[i]->typeName(), i);
        structureDepths();
    }

    uint64_t structureAt(uint32_t index) const { return structureDepth_[index]; }
    bool isFirstStructure(uint32_t index) const {
        return structures_.at(model_.structures[index]->typeName()) == index;
    }

    // The depth of a type node, and in `named` the deepest definition it names.
    uint64_t type(const Node& node, uint64_t& named) const {
        if (const auto* reference = dynamic_cast<const NodeTypeReference*>(&node)) {
            if (!reference->resolvedTypeName) return unknownDepth;
            auto it = structures_.find(*reference->resolvedTypeName);
            if (it == structures_.end()) return 1;  // primitive, any, enumeration
            const uint64_t depth = structureDepth_[it->second];
            named = std::max(named, depth);
            return depth;
        }
        // A concept's parents are no nesting level: key<C> is two deep whatever C descends from.
        if (dynamic_cast<const NodeTypeKey*>(&node) || dynamic_cast<const NodeTypeVec*>(&node) ||
            dynamic_cast<const NodeTypeMat*>(&node)) {
            return 2;
        }
        if (const auto* list = dynamic_cast<const NodeTypeList*>(&node)) {
            uint64_t deepest = 0;
            for (const NodePtr& element : list->types) deepest = std::max(deepest, type(*element, named));
            return plus(deepest, 1);
        }
        if (const auto* single = dynamic_cast<const NodeTypeWithElement*>(&node)) {
            return plus(type(*single->elementType, named), 1);
        }
        if (const auto* map = dynamic_cast<const NodeTypeMap*>(&node)) {
            // A map counts its entry level too.
            return plus(std::max(type(*map->keyType, named), type(*map->valueType, named)), 2);
        }
        return unknownDepth;
    }

    static uint64_t plus(uint64_t depth, uint64_t levels) {
        return depth == unknownDepth ? unknownDepth : depth + levels;
    }

private:
    // Structures after the structures their fields name, by an explicit depth-first walk; a
    // structure that meets one still in progress is on a cycle and has no depth.
    void structureDepths() {
        const auto& structures = model_.structures;
        const auto n = static_cast<uint32_t>(structures.size());
        std::vector<std::vector<uint32_t>> uses(n);
        for (uint32_t i = 0; i < n; ++i) {
            if (!isFirstStructure(i)) continue;
            for (const auto& field : structures[i]->fields) {
                forEachReference(*field->type, [&](const TypeName& target) {
                    auto it = structures_.find(target);
                    if (it != structures_.end()) uses[i].push_back(it->second);
                });
            }
        }
        enum : uint8_t { fresh, inProgress, done };
        std::vector<uint8_t> state(n, fresh);
        structureDepth_.assign(n, unknownDepth);
        std::vector<std::pair<uint32_t, size_t>> calls;
        for (uint32_t root = 0; root < n; ++root) {
            if (state[root] != fresh || !isFirstStructure(root)) continue;
            state[root] = inProgress;
            calls.emplace_back(root, 0);
            while (!calls.empty()) {
                const uint32_t v = calls.back().first;
                const size_t next = calls.back().second;
                if (next < uses[v].size()) {
                    ++calls.back().second;
                    const uint32_t w = uses[v][next];
                    if (state[w] == fresh) {
                        state[w] = inProgress;
                        calls.emplace_back(w, 0);
                    }
                    continue;
                }
                calls.pop_back();
                // Every structure named is done now, or in progress (a cycle: unknown depth).
                uint64_t deepest = 0, named = 0;
                for (const auto& field : structures[v]->fields) deepest = std::max(deepest, type(*field->type, named));
                structureDepth_[v] = plus(deepest, 1);
                state[v] = done;
            }
        }
    }

    const Definitions& model_;
    std::unordered_map<TypeName, uint32_t, TypeNameHash> structures_;
    std::vector<uint64_t> structureDepth_;
};

// Past the limit here, though nothing it builds on is: where the model crosses it.
bool crosses(uint64_t depth, uint64_t inner) {
    return depth != unknownDepth && depth > Type::maximumDepth && inner <= Type::maximumDepth;
}

}  // namespace

void CheckerTypeNesting::check(KTLParseReport& report) {
    const Definitions& model = definitions();
    const NestingDepths depths(model);

    for (uint32_t i = 0; i < model.structures.size(); ++i) {
        if (!depths.isFirstStructure(i)) continue;
        const auto& node = *model.structures[i];
        uint64_t deepestField = 0;
        for (const auto& field : node.fields) {
            uint64_t named = 0;
            const uint64_t depth = depths.type(*field->type, named);
            if (crosses(depth, named)) {
                addError(report, field->type->startToken(),
                         CheckMessages::nestedTooDeep(field->type->representation()));
            }
            if (depth == unknownDepth) deepestField = unknownDepth;
            if (deepestField != unknownDepth) deepestField = std::max(deepestField, depth);
        }
        if (crosses(depths.structureAt(i), deepestField)) {
            addError(report, node.identifier, CheckMessages::nestedTooDeep(node.typeName().representation()));
        }
    }

    // The registry makes optional<D> for each attachment (and set<key<K>>, never deep).
    for (const auto& node : model.attachments) {
        uint64_t named = 0;
        const uint64_t document = depths.type(*node->documentType, named);
        if (crosses(document, named)) {
            addError(report, node->documentType->startToken(),
                     CheckMessages::nestedTooDeep(node->documentType->representation()));
        } else if (crosses(NestingDepths::plus(document, 1), document)) {
            addError(
                report, node->identifier,
                CheckMessages::nestedTooDeep(Keywords::optional + "<" + node->documentType->representation() + ">"));
        }
    }
}

}  // namespace Oktra::KTLP
