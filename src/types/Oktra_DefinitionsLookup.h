#pragma once
// The lookups by runtime id through which readers of types and values (the type reader, the
// value reader, decoders of keys) resolve named types. They never create a named type: what
// they read must already be registered. The definitions registry implements this interface;
// readers take it so that they depend on the lookups alone.

#include <memory>

namespace Oktra {

class TypeClub;
class TypeConcept;
class TypeEnumeration;
class TypeStructure;
class UUId;

class DefinitionsLookup {
public:
    virtual ~DefinitionsLookup() = default;

    // The registered type of that runtime id; TypeErrors 85 ("unregistered <kind> {id}") else.
    // checkConcept of the nil id gives the invalid concept (`TypeConcept::invalid`), never an
    // error; nil ids of the other kinds are looked up like any other id.
    virtual std::shared_ptr<const TypeConcept> checkConcept(const UUId& runtimeId) const = 0;
    virtual std::shared_ptr<const TypeClub> checkClub(const UUId& runtimeId) const = 0;
    virtual std::shared_ptr<const TypeEnumeration> checkEnumeration(const UUId& runtimeId) const = 0;
    virtual std::shared_ptr<const TypeStructure> checkStructure(const UUId& runtimeId) const = 0;
};

}  // namespace Oktra
