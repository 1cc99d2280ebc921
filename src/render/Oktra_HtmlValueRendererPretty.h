#pragma once
// Values as nested HTML blocks: every container writes its opening bracket, each item in a
// division of its own inside a "ch_indented" block, and its closing bracket; with `showType`
// every value but void, the elements of vec and mat and the positions of an xarray is followed
// by ":" and its type. Stateless; only reads the value.

#include <memory>
#include <string>

namespace Oktra {

class Value;

namespace HtmlValueRendererPretty {

std::string render(const std::shared_ptr<Value>& value, bool showType);

}  // namespace HtmlValueRendererPretty
}  // namespace Oktra
