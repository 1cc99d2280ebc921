#pragma once
// Builders of the "PathErrors" domain: walks and sub-paths that a path cannot take. Each takes
// the caller's component (the path code's own, "Oktra.Path") and the location of the raising
// operation (or the context name a caller of Path::checkType passes), and returns the Error for
// the caller to throw; the message ends with " [" + where + "].".

#include <cstdint>
#include <string>

#include "Oktra_Error.h"

namespace Oktra {

class Type;

// 0 "unexpected root Path"
Error makePathUnexpectedRootError(const std::string& component, const std::string& where);
// 1 "unsupported type " + the type's representation
Error makePathUnsupportedTypeError(const std::string& component, const std::string& where, const Type& type);
// 2 "expected " + kind name + ", got " + kind name + " at subpath " + subpath
Error makePathUnexpectedComponentError(const std::string& component, const std::string& where, int32_t expectedKind,
                                       int32_t actualKind, const std::string& subpath);
// 10 "Vec3 is out of range at subpath .v": the container word runs into the index
Error makePathIndexOutOfRangeError(const std::string& component, const std::string& where,
                                   const std::string& containerWord, uint64_t index, const std::string& subpath);
// 20 "invalid index " + index
Error makePathInvalidIndexError(const std::string& component, const std::string& where, uint64_t index);
// 20 "the path " + path + " is not regular"
Error makePathNotRegularError(const std::string& component, const std::string& where, const std::string& path);
// 20 "the subpath " + subpath + " is not an path for a key of an entry" (the stored wording)
Error makePathNotEntryKeyError(const std::string& component, const std::string& where, const std::string& subpath);
// 21 "the path " + path + " is regular"
Error makePathIsRegularError(const std::string& component, const std::string& where, const std::string& path);

}  // namespace Oktra
