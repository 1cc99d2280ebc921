/*
 * Joins a namespace's display name and a given name, reserving two characters for "::".
 */
#include "Oktra_NameSpace.h"

namespace Oktra {

std::string NameSpace::qualifiedName(const std::string& name) const {
    if (isGlobal()) return name;
    std::string text;
    text.reserve(name_.size() + 2 + name.size());
    text += name_;
    text += "::";
    text += name;
    return text;
}

}  // namespace Oktra
