#pragma once
// The variant value (code 26): one value whose type is one of the variant type's alternatives.
// It is a transparent wrapper: texts, hash, equality and order are the held value's, while its
// type is the variant type. The held value is shared, not copied; it is never null. A
// container, used by one thread at a time.

#include <memory>
#include <string>
#include <vector>

#include "Oktra_Value.h"
#include "Oktra_ValueHolding.h"

namespace Oktra {

class TypeVariant;

class ValueVariant final : public Value, public ValueHolding {
    struct Private {
        explicit Private() = default;
    };

public:
    // Holds `value` itself. ContainerErrors 0 for null, TypeErrors 74 when its type is not an
    // alternative.
    static std::shared_ptr<ValueVariant> make(std::shared_ptr<const TypeVariant> typeVariant,
                                              std::shared_ptr<Value> value);
    // TypeErrors 110 unless the value is a variant.
    static std::shared_ptr<ValueVariant> cast(const std::shared_ptr<Value>& value);
    // A new variant of the same type holding a copy of the held value.
    std::shared_ptr<ValueVariant> copy() const;

    const std::shared_ptr<const TypeVariant>& typeVariant() const { return typeVariant_; }
    // The held value itself.
    const std::shared_ptr<Value>& unwrap() const { return value_; }
    // Holds `value` itself from now on; the variant type never changes. ContainerErrors 0 for
    // null, TypeErrors 74 for a type that is not an alternative, ContainerErrors 40 for a value
    // that holds this variant; unchanged on failure.
    void wrap(std::shared_ptr<Value> value);

    TypeCode typeCode() const override { return TypeCode::Variant; }
    std::shared_ptr<const Type> type() const override;
    void checkType(const std::string& component, const std::string& where, const Type& expected) const override;
    // The held value's texts: the variant type does not appear.
    std::string representation() const override;
    std::string description() const override;
    std::string descriptionInNameSpace(const NameSpace& nameSpace) const override;
    uint64_t hash() const override;
    // Against another variant, the held values decide; the two variant types are not compared.
    bool equal(const std::shared_ptr<Value>& other) const override;
    int compare(const std::shared_ptr<Value>& other) const override;

    void appendHeldValues(std::vector<const Value*>& held) const;

    // Through make() and copy() only.
    ValueVariant(Private, std::shared_ptr<const TypeVariant> typeVariant, std::shared_ptr<Value> value);

private:
    // ContainerErrors 0 for null, TypeErrors 74 for a type that is not an alternative.
    void checkAlternative(const char* where, const std::shared_ptr<Value>& value) const;

    const std::shared_ptr<const TypeVariant> typeVariant_;
    std::shared_ptr<Value> value_;
};

}  // namespace Oktra
