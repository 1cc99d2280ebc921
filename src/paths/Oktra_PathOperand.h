#pragma once
// The operand of a path operation on a document (what a mutable store records, what a remote
// service asks of one): the type it must have, found by walking the document type along the path.

#include <cstdint>
#include <memory>
#include <string>

namespace Oktra {

class Path;
class Type;

enum class PathOperand : uint8_t {
    AtPath,         // the portion itself (update)
    Set,            // a set of the portion's type (union and subtract in a set)
    Map,            // a map of the portion's type, which must be a map
    MapKeys,        // a set of the keys of the map at the portion
    XArrayElement,  // an element of the xarray at the portion
};

// The type the operand must have in a document of `documentType`, or null when the path enters an
// any or a variant (the operand is then checked where it is applied). The path's errors with
// `where`; TypeErrors 110 when the portion is not the map or xarray the operand needs.
std::shared_ptr<const Type> pathOperandType(const std::string& where, const Path& path,
                                            const std::shared_ptr<const Type>& documentType, PathOperand operand);

}  // namespace Oktra
