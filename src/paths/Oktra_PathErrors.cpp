/*
 * Turns failed path operations into Error values. Each public builder picks a fixed code and words
 * the message body, then hands both to the local make, which adds the domain and the location.
 * Nothing is thrown or stored here. Code 20 is shared by three builders, so only the message tells
 * those cases apart.
 */
#include "Oktra_PathErrors.h"

#include "Oktra_Constants.h"
#include "Oktra_EnumNames.h"
#include "Oktra_Type.h"

namespace Oktra {

namespace {

// Adds the closing period itself, so bodies are passed without one: body "invalid index 5" with
// where "W" becomes "invalid index 5 [W].".
Error make(const std::string& component, const std::string& where, int64_t code, const std::string& body) {
    return Error(component, Domains::PathErrors, code, body + " [" + where + "].");
}

}  // namespace

Error makePathUnexpectedRootError(const std::string& component, const std::string& where) {
    return make(component, where, 0, "unexpected root Path");
}

Error makePathUnsupportedTypeError(const std::string& component, const std::string& where, const Type& type) {
    return make(component, where, 1, "unsupported type " + type.representation());
}

// The kinds arrive as plain numbers and are named here: expected 1 and actual 4 at subpath .a read
// "expected Index, got Field at subpath .a".
Error makePathUnexpectedComponentError(const std::string& component, const std::string& where, int32_t expectedKind,
                                       int32_t actualKind, const std::string& subpath) {
    return make(component, where, 2,
                "expected " + pathComponentTypeName(expectedKind) + ", got " + pathComponentTypeName(actualKind) +
                    " at subpath " + subpath);
}

Error makePathIndexOutOfRangeError(const std::string& component, const std::string& where,
                                   const std::string& containerWord, uint64_t index, const std::string& subpath) {
    // No space is put between the word and the number; a caller that wants one must end
    // containerWord with it.
    return make(component, where, 10, containerWord + std::to_string(index) + " is out of range at subpath " + subpath);
}

Error makePathInvalidIndexError(const std::string& component, const std::string& where, uint64_t index) {
    return make(component, where, 20, "invalid index " + std::to_string(index));
}

Error makePathNotRegularError(const std::string& component, const std::string& where, const std::string& path) {
    return make(component, where, 20, "the path " + path + " is not regular");
}

Error makePathNotEntryKeyError(const std::string& component, const std::string& where, const std::string& subpath) {
    return make(component, where, 20, "the subpath " + subpath + " is not an path for a key of an entry");
}

Error makePathIsRegularError(const std::string& component, const std::string& where, const std::string& path) {
    return make(component, where, 21, "the path " + path + " is regular");
}

}  // namespace Oktra
