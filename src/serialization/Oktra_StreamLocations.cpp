#include "Oktra_StreamLocations.h"

namespace Oktra {

namespace {

// Indexed by token: the operation names are "read" or "write" followed by these (plus "s" for
// the arrays of the numeric kinds).
constexpr std::array<std::string_view, streamFieldKindCount> kindNames = {
    "Bool",  "UInt8", "UInt16", "UInt32", "UInt64",   "Int8", "Int16",  "Int32",
    "Int64", "Float", "Double", "BlobId", "CommitId", "UUId", "String", "Blob",
};

constexpr bool isArrayElement(unsigned kind) {
    return kind >= StreamToken::UInt8 && kind <= StreamToken::Double;
}

}  // namespace

StreamLocations::StreamLocations(std::string_view className) : prefix_("Oktra::" + std::string(className) + "::") {
    for (unsigned kind = 0; kind < streamFieldKindCount; ++kind) {
        const std::string name(kindNames[kind]);
        reads_[kind] = prefix_ + "read" + name;
        writes_[kind] = prefix_ + "write" + name;
        if (isArrayElement(kind)) {
            readArrays_[kind] = reads_[kind] + "s";
            writeArrays_[kind] = writes_[kind] + "s";
        }
    }
}

std::string StreamLocations::operation(std::string_view name) const {
    return prefix_ + std::string(name);
}

}  // namespace Oktra
