#pragma once
// The order in which the renderers write the namespaces of KTL definitions: each namespace
// after the namespaces whose types its concepts, clubs and structures use. Enumerations,
// attachments and pools take no part.

#include <map>
#include <set>
#include <vector>

#include "Oktra_KTLDefinitionsInspector.h"

namespace Oktra::KTLNameSpaceOrder {

using NameSpaceDependencies = std::map<NameSpace, std::set<NameSpace>>;

// One entry per namespace of the inspector: the other namespaces its definitions refer to.
void collectNameSpaceDependencies(NameSpaceDependencies& dependencies, const KTLDefinitionsInspector& inspector);

// Adds the namespaces `type` refers to, other than `current` and the global one.
void addTypeNameSpaces(const NameSpace& current, const KTLType& type, std::set<NameSpace>& nameSpaces);

// Drops the referred namespaces that have no entry: the definitions define nothing there, so
// whatever refers to them names no definition, which the walks of the types report.
void dropUndefinedNameSpaces(NameSpaceDependencies& dependencies);

// Every namespace after those it refers to (cycles aside); unrelated ones in descending order.
// std::out_of_range "invalid map<K, T> key" for a referred namespace that has no entry.
std::vector<NameSpace> sortNameSpaces(const NameSpaceDependencies& dependencies);

}  // namespace Oktra::KTLNameSpaceOrder
