/*
 * Prints, hashes and orders names that consist of a namespace and a bare name.
 */
#include "Oktra_TypeName.h"

#include "Oktra_HashFunctions.h"

namespace Oktra {

std::string TypeName::representation() const {
    return nameSpace_.qualifiedName(name_);
}

std::string TypeName::representationInNameSpace(const NameSpace& nameSpace) const {
    if (nameSpace == nameSpace_) return name_;
    return representation();
}

uint64_t TypeName::hash() const {
    // Covers the same two parts as operator==, as hashed containers need: equal names must have
    // equal hashes.
    return hashFold(nameSpace_.hash(), fnv1a64(name_.data(), name_.size()));
}

bool TypeName::operator<(const TypeName& other) const {
    // The names are compared just when the namespaces are equal.
    if (nameSpace_ != other.nameSpace_) return nameSpace_ < other.nameSpace_;
    // std::string compares through char_traits<char>, which orders as unsigned char.
    return name_.compare(other.name_) < 0;
}

}  // namespace Oktra
