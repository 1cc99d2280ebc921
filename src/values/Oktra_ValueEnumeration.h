#pragma once
// The enumeration value (code 27): one case of an enumeration type, written ".red". Never
// changes after it was made, so Value::copy shares it; its hash is computed at construction,
// so the value may be read from any thread.

#include <cstdint>
#include <memory>
#include <string>

#include "Oktra_Value.h"

namespace Oktra {

class TypeEnumeration;
class TypeEnumerationCase;

class ValueEnumeration final : public Value {
    struct Private {
        explicit Private() = default;
    };

public:
    // The first case: the default value of an enumeration type. An enumeration without cases
    // has none: std::out_of_range "invalid vector subscript", and no value is made.
    static std::shared_ptr<ValueEnumeration> make(std::shared_ptr<const TypeEnumeration> typeEnumeration);
    // The case at `index`; TypeErrors 34 (component "Oktra.TypeEnumeration", location
    // "Oktra.EnumerationCase.make") past the last case.
    static std::shared_ptr<ValueEnumeration> make(std::shared_ptr<const TypeEnumeration> typeEnumeration,
                                                  uint8_t index);
    // The given case, which must be one of the type's by name (TypeErrors 33 otherwise).
    static std::shared_ptr<ValueEnumeration> make(std::shared_ptr<const TypeEnumeration> typeEnumeration,
                                                  std::shared_ptr<const TypeEnumerationCase> enumerationCase);
    // TypeErrors 110 unless the value is an enumeration value.
    static std::shared_ptr<ValueEnumeration> cast(const std::shared_ptr<Value>& value);

    const std::shared_ptr<const TypeEnumeration>& typeEnumeration() const { return typeEnumeration_; }
    const std::shared_ptr<const TypeEnumerationCase>& enumerationCase() const { return enumerationCase_; }
    const std::string& name() const;
    // The case's position in the type (the first case of its name).
    uint8_t index() const;

    TypeCode typeCode() const override { return TypeCode::Enumeration; }
    std::shared_ptr<const Type> type() const override;
    void checkType(const std::string& component, const std::string& where, const Type& expected) const override;
    // "." + the case name.
    std::string representation() const override;
    // ".red" + ":" + the enumeration type's name.
    std::string description() const override;
    std::string descriptionInNameSpace(const NameSpace& nameSpace) const override;
    // The type's runtime id hash XOR the FNV-1a hash of the case name; worked out when asked,
    // as most values are never hashed.
    uint64_t hash() const override;
    // Same type runtime id and same case name bytes; case objects are not compared.
    bool equal(const std::shared_ptr<Value>& other) const override;
    // By type runtime id, then by case name bytes (alphabetical, not declaration order).
    int compare(const std::shared_ptr<Value>& other) const override;

    // No check: the makers pass a case of the type.
    ValueEnumeration(Private, std::shared_ptr<const TypeEnumeration> typeEnumeration,
                     std::shared_ptr<const TypeEnumerationCase> enumerationCase);

private:
    const std::shared_ptr<const TypeEnumeration> typeEnumeration_;
    const std::shared_ptr<const TypeEnumerationCase> enumerationCase_;
};

}  // namespace Oktra
