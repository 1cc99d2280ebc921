/*
 * Joins the text of each decoding failure and wraps it, through one shared helper that sets the
 * decoder's component and domain, in an Error that is returned, so throwing is left to the caller.
 */
#include "Oktra_JsonValueDecoderErrors.h"

#include "Oktra_Constants.h"

namespace Oktra::JsonValueDecoderErrors {

namespace {
// Taken by value so that the temporary string a builder joins is moved along.
Error make(int64_t code, std::string message) {
    return Error(Components::JsonValueDecoder, Domains::JsonValueDecoderErrors, code, std::move(message));
}
}  // namespace

Error expectedJson(const std::string& where, const std::string& what) {
    return make(0, "expected json " + what + " [" + where + "].");
}

Error expectedMember(const std::string& where, const std::string& name) {
    return make(1, "expected member " + name + " [" + where + "].");
}

Error expectedMemberOfType(const std::string& where, const std::string& name, const std::string& kind) {
    return make(2, "expected member " + name + " of type " + kind + " [" + where + "].");
}

Error malformedEnumCase(const std::string& where, const std::string& text) {
    return make(10, "malformed enum case " + text + " while decoding " + where + ".");
}

// Both types arrive as finished text, so "A" and "B" at "w" give "the type A is not a member of B
// [w]."
Error typeNotMemberOf(const std::string& where, const std::string& typeText, const std::string& variantText) {
    return make(22, "the type " + typeText + " is not a member of " + variantText + " [" + where + "].");
}

}  // namespace Oktra::JsonValueDecoderErrors
