#pragma once
// Texts of the report entries that the parse itself records (the runtime's own lexer and
// parser messages come from the runtime), and the limits they state.

#include <cstdint>
#include <string>
#include <string_view>

namespace Oktra::KTLP {

// Types and literal lists nest at most this deep; the generated parser recurses once per level.
constexpr uint64_t maxNestingDepth = 256;
// Lexical and syntax errors recorded before a parse gives up: past them the text is not KTL, and
// every further error would only cost time and memory (10 MB of "#" is ten million entries).
constexpr uint64_t maxSyntaxErrors = 1000;
// vec and mat extents: positive and within a signed 32-bit count.
constexpr int64_t maxExtent = 2147483647;

namespace Messages {
std::string invalidUtf8();
std::string nestingTooDeep();
std::string tooManyErrors();
std::string vecSize(std::string_view text);
std::string matColumns(std::string_view text);
std::string matRows(std::string_view text);
}  // namespace Messages

}  // namespace Oktra::KTLP
