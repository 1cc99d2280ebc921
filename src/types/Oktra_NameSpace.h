#pragma once
// A namespace of defined types: a UUId with a display name. Identity is the UUId alone (two
// namespaces with one UUId are one namespace whatever their names); the nil UUId is the global
// namespace.

#include <cstdint>
#include <string>

#include "Oktra_UUId.h"

namespace Oktra {

class NameSpace {
public:
    // The global namespace: nil UUId, empty name.
    NameSpace() = default;
    NameSpace(const UUId& uuid, std::string name) : uuid_(uuid), name_(std::move(name)) {}

    const UUId& uuid() const { return uuid_; }
    const std::string& name() const { return name_; }

    bool isGlobal() const { return !uuid_.isValid(); }
    // "ns::name", or the bare name in the global namespace.
    std::string qualifiedName(const std::string& name) const;
    // The UUId hash: the name does not enter, in keeping with equality.
    uint64_t hash() const { return uuid_.hash(); }

    bool operator==(const NameSpace& other) const { return uuid_ == other.uuid_; }
    bool operator!=(const NameSpace& other) const { return uuid_ != other.uuid_; }
    bool operator<(const NameSpace& other) const { return uuid_ < other.uuid_; }

private:
    UUId uuid_;
    std::string name_;
};

struct NameSpaceHash {
    size_t operator()(const NameSpace& nameSpace) const { return static_cast<size_t>(nameSpace.hash()); }
};

}  // namespace Oktra
