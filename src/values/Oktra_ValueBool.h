#pragma once
// The boolean value (code 1). Only two objects exist: make() hands out trueValue or falseValue,
// so booleans never allocate.

#include <memory>

#include "Oktra_Value.h"

namespace Oktra {

class ValueBool final : public Value {
    struct Private {
        explicit Private() = default;
    };

public:
    static const std::shared_ptr<ValueBool>& make(bool value) { return value ? trueValue() : falseValue(); }
    static const std::shared_ptr<ValueBool>& trueValue();
    static const std::shared_ptr<ValueBool>& falseValue();
    // TypeErrors 110 unless the value is a boolean.
    static std::shared_ptr<ValueBool> cast(const std::shared_ptr<Value>& value);

    bool value() const { return value_; }

    TypeCode typeCode() const override { return TypeCode::Bool; }
    std::shared_ptr<const Type> type() const override;
    void checkType(const std::string& component, const std::string& where, const Type& expected) const override;
    std::string representation() const override;
    std::string description() const override;
    std::string descriptionInNameSpace(const NameSpace& nameSpace) const override;
    // FNV-1a of the one byte 0 or 1.
    uint64_t hash() const override;
    bool equal(const std::shared_ptr<Value>& other) const override;
    // false before true.
    int compare(const std::shared_ptr<Value>& other) const override;

    // Through trueValue()/falseValue() only.
    ValueBool(Private, bool value) : value_(value) {}

private:
    const bool value_;
};

}  // namespace Oktra
