#pragma once
// Builders of the "KTLErrors" raised while KTL sources are gathered and parsed.

#include <string>

#include "Oktra_Error.h"

namespace Oktra {

namespace KTLBuilderErrors {
// Code 30: a source file that cannot be opened or read to its end.
Error fileNotReadable(const std::string& component, const std::string& location, const std::string& path,
                      const std::string& reason);
// Code 31: a source path that names no regular file (a device or a pipe would never end).
Error notRegularFile(const std::string& component, const std::string& location, const std::string& path);
}  // namespace KTLBuilderErrors

}  // namespace Oktra
