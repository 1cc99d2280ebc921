#pragma once
// Which concepts, clubs, enumerations and structures a group of KTL types needs, in an order
// that puts every definition after those it depends on: what the renderers print for one
// group. References are resolved through the inspector. Single-threaded, one per group.

#include <map>
#include <memory>
#include <set>
#include <vector>

#include "Oktra_KTLDefinitionsInspector.h"

namespace Oktra {

class KTLTypeDependencies {
public:
    explicit KTLTypeDependencies(KTLDefinitionsInspectorPtr inspector) : inspector_(std::move(inspector)) {}

    // Collects every definition name the type reaches, walking into concepts (parents), clubs
    // (members) and structures (field types). A name already collected is not walked again:
    // the same names on acyclic models, linear work on shared sub-trees, and an end on cyclic
    // models. An unknown concept, club or structure throws the inspector's check error.
    void addType(const KTLTypePtr& type);

    // The collected names that the definitions hold, dependencies first; std::out_of_range
    // "invalid map<K, T> key" when one depends on a name the definitions do not hold.
    std::vector<TypeName> sortedTypeNames();

    const std::set<TypeName>& typeNames() const { return typeNames_; }

private:
    KTLDefinitionsInspectorPtr inspector_;
    std::set<TypeName> typeNames_;
    std::map<TypeName, std::set<TypeName>> dependencies_;
};

// The names of concepts, clubs, enumerations and structures that a type references directly,
// through containers and key elements but not into the definitions. Vec and mat add nothing.
void collectReferencedTypeNames(const KTLType& type, std::set<TypeName>& names);

}  // namespace Oktra
