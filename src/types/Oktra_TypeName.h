#pragma once
// The name of a defined type: a namespace and a name within it. Equality, order and hash use
// the namespace's UUId and the name's bytes; the namespace's display name only enters texts.

#include <cstdint>
#include <string>

#include "Oktra_NameSpace.h"

namespace Oktra {

class TypeName {
public:
    TypeName(NameSpace nameSpace, std::string name) : nameSpace_(std::move(nameSpace)), name_(std::move(name)) {}
    // A name in the global namespace (primitive types, any, any_concept, the invalid concept).
    explicit TypeName(std::string name) : name_(std::move(name)) {}

    const NameSpace& nameSpace() const { return nameSpace_; }
    const std::string& name() const { return name_; }

    // "ns::name", or the bare name in the global namespace.
    std::string representation() const;
    // The bare name inside its own namespace (by UUId), the representation elsewhere.
    std::string representationInNameSpace(const NameSpace& nameSpace) const;
    uint64_t hash() const;

    bool operator==(const TypeName& other) const { return nameSpace_ == other.nameSpace_ && name_ == other.name_; }
    bool operator!=(const TypeName& other) const { return !(*this == other); }
    // By namespace UUId, then by name bytes (unsigned, a prefix first).
    bool operator<(const TypeName& other) const;

private:
    NameSpace nameSpace_;
    std::string name_;
};

struct TypeNameHash {
    size_t operator()(const TypeName& typeName) const { return static_cast<size_t>(typeName.hash()); }
};

}  // namespace Oktra
