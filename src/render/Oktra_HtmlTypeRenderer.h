#pragma once
// Runtime types as one line of coloured HTML: primitives, any and any_concept as runtime-type
// spans, containers as their word with their member types between "&lt;" and "&gt;", variants
// as their alternatives joined by "|", defined types by their bare name in a user-type span.
// Stateless; only reads the type, whose nesting the type makers bound.

#include <memory>
#include <string>

namespace Oktra {

class Type;

namespace HtmlTypeRenderer {

std::string render(const std::shared_ptr<const Type>& type);
// The same appended to `out`: how the value renderers write their type suffixes.
void append(std::string& out, const std::shared_ptr<const Type>& type);

}  // namespace HtmlTypeRenderer
}  // namespace Oktra
