/*
 * Writes the texts for types over one element; every method ends in representationInNameSpace(),
 * which puts the element's own text between the brackets, so vectors nest as
 * "vector<vector<int32>>".
 */
#include "Oktra_TypeWithElement.h"

namespace Oktra {

std::string TypeWithElement::representation() const {
    return representationInNameSpace(NameSpace());
}

std::string TypeWithElement::representationInNameSpace(const NameSpace& nameSpace) const {
    return keyword_ + "<" + elementType_->representationInNameSpace(nameSpace) + ">";
}

std::string TypeWithElement::description() const {
    return representation();
}

std::string TypeWithElement::descriptionInNameSpace(const NameSpace& nameSpace) const {
    return representationInNameSpace(nameSpace);
}

}  // namespace Oktra
