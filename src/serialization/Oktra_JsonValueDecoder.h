#pragma once
// Rebuilds a value of a given type from its JSON form (`JsonValueEncoder`), read from JSON text
// or from a Bson document. The form is directed by the type the caller names; only any and
// variant values carry type objects of their own, whose named and primitive types are resolved
// by runtime id. Every value is built through its factories, so their checks apply.
//
// The input is untrusted: the nesting of the input, of values and of type objects is bounded,
// sizes come from the input only after the array that holds the elements was seen, and the
// JSON library's failures come out as JsonLibraryError, never as a crash.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "Oktra_Blob.h"

namespace Oktra {

class DefinitionsLookup;
class Type;
class Value;

namespace JsonValueDecoder {

// Values inside values, and type objects inside type objects, are followed this deep; one level
// deeper fails with StreamErrors 20.
inline constexpr unsigned maximumDepth = 256;
// Arrays and objects of the input are followed this deep while it is read (a value nested to
// maximumDepth needs at most a few levels of input per level); deeper input fails with
// StreamErrors 20 before it is built.
inline constexpr unsigned maximumInputDepth = 4 * maximumDepth;

// The value of `type` whose JSON text is `text` (white space around it only). Fails with
// JsonLibraryError for text that is no JSON, with JsonValueDecoderErrors, and with the errors of
// the number checks, identifier parsers, base64, the lookups and the factories. The definitions
// resolve keys and the named types inside any and variant; without them (null) those fail
// with ContainerErrors 0.
std::shared_ptr<Value> decode(std::string_view text, const std::shared_ptr<const Type>& type,
                              const std::shared_ptr<const DefinitionsLookup>& definitions);

// The same from one Bson document, which must span the bytes exactly. Its top is an object, so
// only structures, non-nil any values and variants decode from Bson.
std::shared_ptr<Value> decodeBson(const uint8_t* data, size_t size, const std::shared_ptr<const Type>& type,
                                  const std::shared_ptr<const DefinitionsLookup>& definitions);
inline std::shared_ptr<Value> decodeBson(const Blob& bytes, const std::shared_ptr<const Type>& type,
                                         const std::shared_ptr<const DefinitionsLookup>& definitions) {
    return decodeBson(bytes.data(), bytes.size(), type, definitions);
}

}  // namespace JsonValueDecoder
}  // namespace Oktra
