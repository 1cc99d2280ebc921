#pragma once
// A failure of the JSON library under the JSON and Bson forms (text that is no JSON, bytes that
// are no Bson document, a string that is not UTF-8, a tree that Bson cannot hold). It carries
// the library's own text unchanged and is no `Error`: callers report it as any other standard
// exception. Raised in place of the library's exception types so that no caller needs the
// library's header.

#include <stdexcept>

namespace Oktra {

class JsonLibraryError final : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace Oktra
