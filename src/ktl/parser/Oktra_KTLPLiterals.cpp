/*
 * Rebuilds the source form of default values; a list joins its members' representations rather
 * than their texts, so nesting and delimiters survive: members .a and {1, 2} give {.a, {1, 2}}.
 */
#include "Oktra_KTLPLiterals.h"

namespace Oktra::KTLP {

std::string LiteralString::representation() const {
    return "\"" + text() + "\"";
}

std::string LiteralUUId::representation() const {
    return "{" + text() + "}";
}

std::string LiteralEnumerationCase::representation() const {
    return "." + text();
}

std::string LiteralList::text() const {
    std::string joined;
    for (size_t i = 0; i < members.size(); ++i) {
        if (i > 0) joined += ", ";
        joined += members[i]->representation();
    }
    return joined;
}

std::string LiteralList::representation() const {
    return "{" + text() + "}";
}

}  // namespace Oktra::KTLP
