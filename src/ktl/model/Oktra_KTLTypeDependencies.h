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

    // The collected names that the definitions hold, dependencies first. One that depends on a
    // name the definitions do not hold throws the inspector's check error (TypeErrors 90) for
    // the kind its reference names: the parent of a concept is a concept, a club member a club
    // or a concept, a field type what its reference states.
    std::vector<TypeName> sortedTypeNames();

    const std::set<TypeName>& typeNames() const { return typeNames_; }

private:
    // Each name a definition depends on, with the domain of the first reference to it.
    using Dependencies = std::map<TypeName, KTLTypeReferenceDomain>;

    void checkHeld(const TypeName& dependency, KTLTypeReferenceDomain domain) const;

    KTLDefinitionsInspectorPtr inspector_;
    std::set<TypeName> typeNames_;
    std::map<TypeName, Dependencies> dependencies_;
};

}  // namespace Oktra
