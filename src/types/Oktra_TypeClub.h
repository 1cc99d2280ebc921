#pragma once
// The club type (code 31): a named set of concepts chosen one by one, unrelated by parentage.
// Not a value type: it stands only inside a key type.
//
// Thread safety: the one type that changes after construction. Its members only grow, through
// addMember, called by the definitions that own the club while they are built or extended;
// those definitions copy the club (copy()) rather than share a club that may still grow.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Oktra_Type.h"
#include "Oktra_TypeName.h"

namespace Oktra {

class TypeConcept;

class TypeClub final : public Type {
    struct Private {
        explicit Private() = default;
    };

public:
    // A club without members; no test.
    static std::shared_ptr<TypeClub> make(TypeName typeName, const UUId& runtimeId, std::string documentation);
    // TypeErrors 110 unless the type's code is 31.
    static std::shared_ptr<const TypeClub> cast(const std::shared_ptr<const Type>& type);

    const TypeName& typeName() const { return typeName_; }
    const std::string& documentation() const { return documentation_; }

    // Adds the concept unless a concept of its runtime id is a member already.
    void addMember(std::shared_ptr<const TypeConcept> member);
    // By the concept's own runtime id: neither its ancestors nor its descendants count.
    bool isMember(const TypeConcept& member) const;
    // The members by ascending runtime id.
    std::vector<std::shared_ptr<const TypeConcept>> members() const;
    // A new club with the same name, id, documentation and member concepts; members added to
    // either club afterwards do not reach the other.
    std::shared_ptr<TypeClub> copy() const;

    // The type name: "ns::Pet", or "Pet" inside ns.
    std::string representation() const override;
    std::string representationInNameSpace(const NameSpace& nameSpace) const override;
    std::string description() const override;
    std::string descriptionInNameSpace(const NameSpace& nameSpace) const override;

    // Through make() only.
    TypeClub(Private, TypeName typeName, const UUId& runtimeId, std::string documentation);

private:
    const TypeName typeName_;
    const std::string documentation_;
    std::map<UUId, std::shared_ptr<const TypeConcept>> members_;
};

}  // namespace Oktra
