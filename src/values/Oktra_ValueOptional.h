#pragma once
// The optional value (code 20): nil, or one value of the optional type's element type.
// The held value is shared, not copied: wrap stores the given object and unwrap hands it out;
// only copy makes new objects. A container, used by one thread at a time.

#include <memory>
#include <vector>

#include "Oktra_Value.h"
#include "Oktra_ValueHolding.h"

namespace Oktra {

class TypeOptional;

class ValueOptional final : public Value, public ValueHolding {
    struct Private {
        explicit Private() = default;
    };

public:
    // Nil: the default value of an optional type.
    static std::shared_ptr<ValueOptional> make(std::shared_ptr<const TypeOptional> typeOptional);
    // Holding `value` itself, nil for null. TypeErrors 110 when the value is not of the element
    // type (readers and decoders always pass one that is).
    static std::shared_ptr<ValueOptional> make(std::shared_ptr<const TypeOptional> typeOptional,
                                               std::shared_ptr<Value> value);
    // TypeErrors 110 unless the value is an optional.
    static std::shared_ptr<ValueOptional> cast(const std::shared_ptr<Value>& value);

    const std::shared_ptr<const TypeOptional>& typeOptional() const { return typeOptional_; }
    bool isNil() const { return !value_; }
    // The held value itself; ContainerErrors 10 when nil.
    const std::shared_ptr<Value>& unwrap() const;
    // Holds `value` itself from now on. ContainerErrors 0 for null, TypeErrors 110 for a value
    // not of the element type, ContainerErrors 40 for a value that holds this optional;
    // unchanged on failure.
    void wrap(std::shared_ptr<Value> value);
    void clear() { value_.reset(); }
    // A new optional of the same type holding a copy of the held value.
    std::shared_ptr<ValueOptional> copy() const;

    TypeCode typeCode() const override { return TypeCode::Optional; }
    std::shared_ptr<const Type> type() const override;
    void checkType(const std::string& component, const std::string& where, const Type& expected) const override;
    // "nil", or "Optional(" + the held value's representation + ")".
    std::string representation() const override;
    // The inner text + ":" + the optional type; a polymorphic element describes itself inside.
    std::string description() const override;
    std::string descriptionInNameSpace(const NameSpace& nameSpace) const override;
    // The held value's hash, 0 when nil.
    uint64_t hash() const override;
    // Nil equals nil whatever the two element types; the types are not compared.
    bool equal(const std::shared_ptr<Value>& other) const override;
    // By type first, then nil before any held value, then the held values.
    int compare(const std::shared_ptr<Value>& other) const override;

    void appendHeldValues(std::vector<const Value*>& held) const;

    // Through make() only.
    ValueOptional(Private, std::shared_ptr<const TypeOptional> typeOptional, std::shared_ptr<Value> value);

private:
    std::string innerDescription(const NameSpace* nameSpace) const;

    const std::shared_ptr<const TypeOptional> typeOptional_;
    std::shared_ptr<Value> value_;
};

}  // namespace Oktra
