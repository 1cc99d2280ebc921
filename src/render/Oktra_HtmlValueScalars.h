#pragma once
// The HTML of the values that hold no other value (void to blob, enumeration, key), shared by
// the one-line and the pretty value renderers, which write them alike.

#include <string>

namespace Oktra {

class Value;

namespace HtmlValueScalars {

// Appends the value's spans and answers true for codes 0 to 16, 27 and 29; false, with nothing
// appended, for every other code.
bool append(std::string& out, const Value& value);

}  // namespace HtmlValueScalars
}  // namespace Oktra
