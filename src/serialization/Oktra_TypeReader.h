#pragma once
// Reads a type back from its sequence of typed fields (the form `TypeWriter` writes) and
// rebuilds it through the type factories, so every check they make applies to what is read.
// Named types are looked up by runtime id and never created here. The input is untrusted:
// counts are held against the bytes that remain, and nesting is bounded.

#include <cstdint>
#include <memory>

#include "Oktra_Blob.h"

namespace Oktra {

class DefinitionsLookup;
class StreamCodecInstancing;
class StreamReading;
class Type;

namespace TypeReader {

// Types inside types are followed this deep, the bound every type maker holds; one level deeper
// fails with StreamErrors 20.
inline constexpr uint64_t maximumDepth = 256;

// One type form from the stream's position. PanicErrors 1 for a code above 32; TypeErrors 85
// for an unregistered named type (ContainerErrors 0 for a named type without definitions); the factories' errors for a malformed composite; StreamErrors
// for a premature end or nesting beyond `maximumDepth`.
std::shared_ptr<const Type> read(const std::shared_ptr<StreamReading>& reading,
                                 const std::shared_ptr<const DefinitionsLookup>& definitions);
// One type from a decoder of `codec` over `blob`; bytes after the type are not examined.
std::shared_ptr<const Type> decode(const Blob& blob, const std::shared_ptr<StreamCodecInstancing>& codec,
                                   const std::shared_ptr<const DefinitionsLookup>& definitions);

}  // namespace TypeReader
}  // namespace Oktra
