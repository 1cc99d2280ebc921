#pragma once
// The parse model of one build, once the checks passed and completed it (resolved type names,
// the kind of number literals), into a new KTLDefinitions: the neutral form that is converted
// to runtime Definitions, stored, rendered and exchanged. Named types get the domain of what
// they name; documentation loses its triple quotes; every runtime id is left nil for the
// pipeline to fill in. The model is only read.
//
// Errors ("KTLConverterErrors", component "Oktra.KTLP.Converter") mark a model the checks
// should have refused: a type node of no known class (code 0), a type name that does not
// resolve (code 12). A resolved name missing where one is needed is a panic.

#include <memory>

namespace Oktra {
class KTLDefinitions;
}

namespace Oktra::KTLP {

struct Definitions;

namespace Converter {
std::shared_ptr<KTLDefinitions> convert(const std::shared_ptr<Definitions>& definitions);
}  // namespace Converter

}  // namespace Oktra::KTLP
