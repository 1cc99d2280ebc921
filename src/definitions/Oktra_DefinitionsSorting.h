#pragma once
// Dependency orders of a registry's concepts (every parent before its children) and structures
// (every structure after the structures its fields name), as depth-first topological sorts
// over vertices numbered in ascending runtime-id order. A parent or named structure that is
// not in the same registry throws std::out_of_range ("invalid map<K, T> key").

#include <memory>
#include <set>
#include <vector>

#include "Oktra_Definitions.h"

namespace Oktra {

std::vector<std::shared_ptr<const TypeConcept>> sortConcepts(const DefinitionsRegistry<const TypeConcept>& registry);
std::vector<std::shared_ptr<const TypeStructure>> sortStructures(
    const DefinitionsRegistry<const TypeStructure>& registry);
// Adds the runtime id of every structure the type names through its containers (tuple,
// optional, vector, set, map, xarray, variant); a structure's own fields are not walked.
void collectStructureReferences(const std::shared_ptr<const Type>& type, std::set<UUId>& references);

}  // namespace Oktra
