#pragma once
// Constants of the binary form of KTL definitions (KTLDefinitionsWriter, KTLDefinitionsReader).
// The form is a sequence of stream fields without magic, version or length; a type is its
// KTLTypeKind byte then its payload, a literal one of the tags below then its payload.

#include <cstdint>

namespace Oktra::KTLDefinitionsBinaryForm {

inline constexpr uint8_t literalListTag = 0;
inline constexpr uint8_t literalValueTag = 1;

// Nesting of types and of literal lists that a reader accepts: far beyond any written model,
// low enough that a forged stream cannot exhaust the stack.
inline constexpr uint64_t maximumDepth = 256;

}  // namespace Oktra::KTLDefinitionsBinaryForm
