#pragma once
// Stage 4 of the checks: every type name that the model writes (concept parents, both names of
// a membership, attachment keys, key<T>, and the named types of fields, attachment documents
// and function prototypes) is resolved where it was written and its resolved TypeName stored on
// the node; a name that does not resolve, or resolves to the wrong kind, is one report entry
// and its field stays empty. vec and mat elements are not looked up: they must be numeric
// keywords. Names in pools resolve in the global namespace. A structure field of type void
// is refused here too: the registry has no value to give it.

#include <memory>

#include "Oktra_KTLPForward.h"
#include "Oktra_NameSpace.h"

namespace Oktra::KTLP {

class ReferenceResolver {
public:
    ReferenceResolver(std::shared_ptr<const DefinitionsInspector> inspector, std::shared_ptr<const KTLBuilder> builder)
        : inspector(std::move(inspector)), builder(std::move(builder)) {}

    void check(KTLParseReport& report) const;
    // The names inside one type node, recursively.
    void resolveType(Node& type, const NameSpace& nameSpace, KTLParseReport& report) const;

private:
    const std::shared_ptr<const DefinitionsInspector> inspector;
    const std::shared_ptr<const KTLBuilder> builder;
};

}  // namespace Oktra::KTLP
