/*
 * Supplies the texts of types known by a keyword: all four methods lead to the stored TypeName.
 */
#include "Oktra_TypeNamedByKeyword.h"

namespace Oktra {

std::string TypeNamedByKeyword::representation() const {
    return representationInNameSpace(NameSpace());
}

std::string TypeNamedByKeyword::representationInNameSpace(const NameSpace& nameSpace) const {
    return typeName_.representationInNameSpace(nameSpace);
}

std::string TypeNamedByKeyword::description() const {
    // A keyword has no inner parts to spell out, so description and representation coincide.
    return representation();
}

std::string TypeNamedByKeyword::descriptionInNameSpace(const NameSpace& nameSpace) const {
    return representationInNameSpace(nameSpace);
}

}  // namespace Oktra
