#pragma once
// The JSON form of values: directed by the value's type like the binary form, but carrying
// names (structure fields, enumeration cases, type class names) and the JSON kind of numbers.
// Types travel only inside any and variant values, as type objects. Object members are listed
// in ascending byte order of their names, in text and in Bson, whatever the declaration order.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "Oktra_Blob.h"

namespace Oktra {

class Value;

namespace JsonValueEncoder {

// Values inside values, and types inside types, are followed this deep; one level deeper fails
// with StreamErrors 20, as the decoder would refuse what lies deeper anyway.
inline constexpr unsigned maximumDepth = 256;

// The JSON text of the value: compact for a negative indent, else pretty-printed with line
// breaks and `indent` blanks per level. Characters beyond ASCII are written as they are; a
// string that is not UTF-8 fails with JsonLibraryError (the library's type error 316). A NaN or
// an infinity is written as null.
std::string encode(const std::shared_ptr<Value>& value, int indent = -1);
// The text of encode lent to `take` with whether all of it is ASCII, before it is freed: for
// callers that copy it into a text object of their own.
void encodeLent(const std::shared_ptr<Value>& value, int indent,
                const std::function<void(std::string_view text, bool ascii)>& take);

// The Bson document of the value's JSON tree. Only values whose form is an object (structures,
// non-nil any, variants) can be written; another kind, and an unsigned number above
// 9223372036854775807 anywhere inside, fail with JsonLibraryError carrying the library's text.
Blob encodeBson(const std::shared_ptr<Value>& value);

}  // namespace JsonValueEncoder
}  // namespace Oktra
