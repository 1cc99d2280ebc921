#pragma once
// Rebuilds a value of a given type from its sequence of typed fields (the form `ValueWriter`
// writes). The form is directed by the type: the reader walks the type it is told, and only
// `any` values carry a type of their own. Every value is built through its factories, so their
// checks apply to what is read. The input is untrusted: counts are held against the bytes that
// remain before anything is sized from them, values made out of no byte are bounded over the
// whole decode, and nesting is bounded.

#include <cstdint>
#include <memory>

#include "Oktra_Blob.h"
#include "Oktra_StreamBounds.h"

namespace Oktra {

class DefinitionsLookup;
class StreamCodecInstancing;
class StreamReading;
class Type;
class Value;

namespace ValueReader {

// Values inside values (through any, and through the caller's own nested types) are followed
// this deep; one level deeper fails with StreamErrors 20. Types inside `any` have their own
// bound (`TypeReader::maximumDepth`).
inline constexpr uint64_t maximumDepth = 256;

// One value of `type` from the stream's position. With `packSized`, a vector of sized elements
// keeps them encoded in one buffer, decoding each on access. Fails with the stream's errors, the
// factories' errors, TypeErrors 73 (variant index), 34 (enumeration index) or 85 (unknown
// concept), PanicErrors 0 for a concept, club or any_concept type, StreamErrors 20 for
// nesting beyond `maximumDepth`, and StreamErrors 21 for more values that take no byte than the
// decode allows (StreamBounds::emptyValueAllowance). A failed read leaves nothing behind. The definitions are
// consulted only for keys and for named types inside any; without them (null) those fail with
// ContainerErrors 0.
std::shared_ptr<Value> read(const std::shared_ptr<const Type>& type, const std::shared_ptr<StreamReading>& reading,
                            const std::shared_ptr<const DefinitionsLookup>& definitions, bool packSized);
// The same as one of several reads of one decode: the values that take no byte are counted
// against `budget`, which the caller shares between the reads.
std::shared_ptr<Value> read(const std::shared_ptr<const Type>& type, const std::shared_ptr<StreamReading>& reading,
                            const std::shared_ptr<const DefinitionsLookup>& definitions, bool packSized,
                            StreamBounds::EmptyValueBudget& budget);
// One value from a decoder of `codec` over `blob`; bytes after the value are not examined.
std::shared_ptr<Value> decode(const Blob& blob, const std::shared_ptr<StreamCodecInstancing>& codec,
                              const std::shared_ptr<const Type>& type,
                              const std::shared_ptr<const DefinitionsLookup>& definitions, bool packSized);

}  // namespace ValueReader
}  // namespace Oktra
