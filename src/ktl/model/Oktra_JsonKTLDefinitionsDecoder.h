#pragma once
// KTL definitions back from the JSON document of JsonKTLDefinitionsEncoder, as JSON text or
// Bson bytes. Only the shape is checked: every member read must be present with its JSON type,
// and the first deviation throws "JsonKTLDefinitionsDecoderErrors" naming the member and a
// fixed label. Input that is no JSON / Bson fails with the library's own exception; input
// nested beyond any written model fails with StreamErrors 20.

#include <memory>
#include <string>

#include "Oktra_Blob.h"
#include "Oktra_KTLDefinitions.h"

namespace Oktra::JsonKTLDefinitionsDecoder {

std::shared_ptr<KTLDefinitions> jsonDecode(const std::string& text);
std::shared_ptr<KTLDefinitions> bsonDecode(const Blob& blob);

// Nesting of types and of literal lists that the decoder accepts.
inline constexpr uint64_t maximumDepth = 256;
// Nesting of the input itself: the deepest accepted model needs about two input levels per
// literal level; anything deeper is refused before the library's Bson reader recurses into it.
inline constexpr uint64_t maximumInputDepth = 4 * maximumDepth;

}  // namespace Oktra::JsonKTLDefinitionsDecoder
