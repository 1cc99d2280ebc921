#include "Oktra_TypeName.h"

namespace Oktra {

std::string TypeName::representation() const {
    return nameSpace_.qualifiedName(name_);
}

std::string TypeName::representationInNameSpace(const NameSpace& nameSpace) const {
    if (nameSpace == nameSpace_) return name_;
    return representation();
}

uint64_t TypeName::hash() const {
    const uint64_t h = nameSpace_.hash();
    uint64_t f = 0xcbf29ce484222325ULL;
    for (const char c : name_) {
        f ^= static_cast<unsigned char>(c);
        f *= 0x100000001b3ULL;
    }
    return h ^ (f + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2));
}

bool TypeName::operator<(const TypeName& other) const {
    if (nameSpace_ != other.nameSpace_) return nameSpace_ < other.nameSpace_;
    // std::string compares through char_traits<char>, which orders as unsigned char.
    return name_.compare(other.name_) < 0;
}

}  // namespace Oktra
