/*
 * Creates shared, immutable literal nodes and renders a literal tree as text, each list asking its
 * members for theirs.
 */
#include "Oktra_KTLLiteral.h"

#include "Oktra_Text.h"

namespace Oktra {

std::shared_ptr<const KTLLiteralValue> KTLLiteralValue::make(KTLLiteralDomain domain, std::string value) {
    return std::make_shared<const KTLLiteralValue>(domain, std::move(value));
}

std::string KTLLiteralValue::representation() const {
    switch (domain) {
        case KTLLiteralDomain::None:
            return {};
        case KTLLiteralDomain::String:
            return "\"" + value + "\"";
        case KTLLiteralDomain::UUId:
            return "{" + value + "}";
        case KTLLiteralDomain::EnumerationCase:
            return "." + value;
        // Booleans and numbers appear exactly as stored, and so does a value whose domain is
        // outside the enumeration.
        default:
            return value;
    }
}

std::shared_ptr<const KTLLiteralList> KTLLiteralList::make(std::vector<KTLLiteralPtr> members) {
    return std::make_shared<const KTLLiteralList>(std::move(members));
}

std::string KTLLiteralList::representation() const {
    std::vector<std::string> parts;
    parts.reserve(members.size());
    // Members must not be null. Nested lists keep their own braces, as in "{1, {2, 3}}", and an
    // empty list gives "{}".
    for (const auto& member : members) parts.push_back(member->representation());
    return "{" + join(parts, ", ") + "}";
}

}  // namespace Oktra
