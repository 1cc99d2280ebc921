#pragma once
// Runtime metadata back into the KTL model: a registry's concepts, clubs, enumerations,
// structures and attachments with their names, documentation and runtime ids, every type as a
// KTL type and every field default as a KTL literal; or the named types one function pool
// needs, with the pool. Inputs are only read; primitives, any and any_concept become the
// cached references.

#include <memory>

#include "Oktra_KTLDefinitions.h"

namespace Oktra {

class AttachmentFunctionPool;
class Definitions;
class FunctionPool;
class FunctionPrototype;
class Type;
class Value;

namespace DefinitionsToKTLDefinitions {
std::shared_ptr<KTLDefinitions> convert(const std::shared_ptr<const Definitions>& definitions);
// The types the pool's prototypes need, extracted from `definitions`, and the pool as the only
// function pool. A prototype naming a type the registry lacks fails in the collector.
std::shared_ptr<KTLDefinitions> convert(const std::shared_ptr<const FunctionPool>& pool,
                                        const std::shared_ptr<const Definitions>& definitions);
std::shared_ptr<KTLDefinitions> convert(const std::shared_ptr<const AttachmentFunctionPool>& pool,
                                        const std::shared_ptr<const Definitions>& definitions);
// Appends the registry's five sections to `target` (whose sections are empty).
void fill(KTLDefinitions& target, const Definitions& definitions);
}  // namespace DefinitionsToKTLDefinitions

namespace DefinitionsToKTLDefinitionsConverter {
KTLTypePtr convertType(const std::shared_ptr<const Type>& type);
// A concept, club or any_concept key type as a reference; KTLConverterErrors 1 otherwise.
KTLTypeReferencePtr convertKeyType(const std::shared_ptr<const Type>& keyType);
// A default value as a literal; null and kinds without a literal form give the None literal.
// A float or double keeps the fixed text (6 / 15 decimals) when it reads back to the same
// number, else the shortest text that does: converting back never changes a default.
KTLLiteralPtr convertValue(const std::shared_ptr<Value>& value);
std::shared_ptr<const KTLFunctionPrototype> convertPrototype(const FunctionPrototype& prototype);
}  // namespace DefinitionsToKTLDefinitionsConverter

}  // namespace Oktra
