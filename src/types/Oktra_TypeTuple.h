#pragma once
// The tuple type: a fixed list of member types, possibly empty. Made only by make(), which
// refuses a concept, a club or any_concept as member; immutable afterwards.

#include <memory>
#include <string>
#include <vector>

#include "Oktra_Type.h"

namespace Oktra {

class TypeTuple final : public Type {
    struct Private {
        explicit Private() = default;
    };

public:
    // TypeErrors 1 for the first member of code 30, 31 or 32.
    static std::shared_ptr<const TypeTuple> make(std::vector<std::shared_ptr<const Type>> types);
    // TypeErrors 110 unless the type's code is tuple's.
    static std::shared_ptr<const TypeTuple> cast(const std::shared_ptr<const Type>& type);

    const std::vector<std::shared_ptr<const Type>>& types() const { return types_; }
    // The member types' codes, in order: what walkers of a tuple's elements switch on.
    const std::vector<TypeCode>& codes() const { return codes_; }

    // "tuple<" + the members joined with ", " + ">"; "tuple<>" when empty.
    std::string representation() const override;
    std::string representationInNameSpace(const NameSpace& nameSpace) const override;
    std::string description() const override;
    std::string descriptionInNameSpace(const NameSpace& nameSpace) const override;

    // Through make() only.
    TypeTuple(Private, const UUId& runtimeId, std::vector<std::shared_ptr<const Type>> types);

private:
    const std::vector<std::shared_ptr<const Type>> types_;
    std::vector<TypeCode> codes_;
};

}  // namespace Oktra
