#pragma once
// The enumeration type (code 27, "enum"): a named, ordered list of cases in a namespace.
// Built by the definitions registry from a descriptor, whose cases it shares; immutable
// afterwards (cases added to the descriptor later do not reach it).

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "Oktra_Type.h"
#include "Oktra_TypeName.h"

namespace Oktra {

class TypeEnumerationCase;
class TypeEnumerationDescriptor;

class TypeEnumeration final : public Type {
    struct Private {
        explicit Private() = default;
    };

public:
    static std::shared_ptr<const TypeEnumeration> make(TypeName typeName, const UUId& runtimeId,
                                                       const TypeEnumerationDescriptor& descriptor);
    // TypeErrors 110 unless the type's code is 27.
    static std::shared_ptr<const TypeEnumeration> cast(const std::shared_ptr<const Type>& type);

    const TypeName& typeName() const { return typeName_; }
    const std::string& documentation() const { return documentation_; }
    // A case's position here is its index.
    const std::vector<std::shared_ptr<const TypeEnumerationCase>>& cases() const { return cases_; }

    // The case of that name, or null.
    std::shared_ptr<const TypeEnumerationCase> query(const std::string& name) const;
    // The case of that name; TypeErrors 33 at the caller's location when there is none.
    std::shared_ptr<const TypeEnumerationCase> check(const std::string& location, const std::string& name) const;
    // The case at that position; TypeErrors 34 at the caller's location past the last case.
    std::shared_ptr<const TypeEnumerationCase> caseAt(const std::string& location, uint8_t index) const;
    // The position of the first case with the given case's name (any object of that name);
    // TypeErrors 33 when there is none.
    uint8_t index(const TypeEnumerationCase& enumerationCase) const;

    // The type name: "ns::Color", or "Color" inside ns.
    std::string representation() const override;
    std::string representationInNameSpace(const NameSpace& nameSpace) const override;
    // The cases and the type name: "{.Red, .Green}:ns::Color".
    std::string description() const override;
    std::string descriptionInNameSpace(const NameSpace& nameSpace) const override;

    // Through make() only.
    TypeEnumeration(Private, TypeName typeName, const UUId& runtimeId, const TypeEnumerationDescriptor& descriptor);

private:
    const TypeName typeName_;
    const std::string documentation_;
    const std::vector<std::shared_ptr<const TypeEnumerationCase>> cases_;
    std::unordered_map<std::string, std::shared_ptr<const TypeEnumerationCase>> caseIndex_;
};

}  // namespace Oktra
