#pragma once
// Values of the 30 kinds as one line of coloured HTML, in two modes: the representation (the
// value alone) and the description (the value followed by ":" and its type; inside vectors,
// sets, maps and xarrays whose element type is polymorphic, each element with its own type).
// Stateless; only reads the value. Errors of the value accessors pass through.

#include <memory>
#include <string>

namespace Oktra {

class Value;

namespace HtmlValueRenderer {

std::string representation(const std::shared_ptr<Value>& value);
std::string description(const std::shared_ptr<Value>& value);

}  // namespace HtmlValueRenderer
}  // namespace Oktra
