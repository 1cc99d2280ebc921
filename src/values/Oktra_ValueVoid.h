#pragma once
// The void value (code 0): nothing. Exactly one object exists, ValueVoid::instance(); its
// representation, description and description in any namespace are all "void".

#include <memory>

#include "Oktra_Value.h"

namespace Oktra {

class ValueVoid final : public Value {
    struct Private {
        explicit Private() = default;
    };

public:
    static const std::shared_ptr<ValueVoid>& instance();
    // TypeErrors 110 for anything but the void value.
    static std::shared_ptr<ValueVoid> cast(const std::shared_ptr<Value>& value);

    TypeCode typeCode() const override { return TypeCode::Void; }
    std::shared_ptr<const Type> type() const override;
    void checkType(const std::string& component, const std::string& where, const Type& expected) const override;
    std::string representation() const override;
    std::string description() const override;
    std::string descriptionInNameSpace(const NameSpace& nameSpace) const override;
    // The UUId hash of the void type's runtime id.
    uint64_t hash() const override { return hash_; }
    bool equal(const std::shared_ptr<Value>& other) const override;
    int compare(const std::shared_ptr<Value>& other) const override;

    // Through instance() only.
    explicit ValueVoid(Private);

private:
    const uint64_t hash_;
};

}  // namespace Oktra
