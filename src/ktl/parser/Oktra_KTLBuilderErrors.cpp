#include "Oktra_KTLBuilderErrors.h"

#include "Oktra_Constants.h"

namespace Oktra {

namespace KTLBuilderErrors {

Error fileNotReadable(const std::string& component, const std::string& location, const std::string& path,
                      const std::string& reason) {
    return Error(component, Domains::KTLErrors, 30,
                 "The file " + path + " cannot be read: " + reason + " [" + location + "].");
}

Error notRegularFile(const std::string& component, const std::string& location, const std::string& path) {
    return Error(component, Domains::KTLErrors, 31, "The path " + path + " is not a regular file [" + location + "].");
}

}  // namespace KTLBuilderErrors

}  // namespace Oktra
