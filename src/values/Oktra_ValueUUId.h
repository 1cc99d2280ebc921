#pragma once
// The uuid value (code 14): any UUId a document holds. Immutable; its hash is the UUId hash.

#include <memory>

#include "Oktra_UUId.h"
#include "Oktra_Value.h"

namespace Oktra {

class ValueUUId final : public Value {
    struct Private {
        explicit Private() = default;
    };

public:
    static std::shared_ptr<ValueUUId> make(const UUId& id);
    // A new value holding a fresh random id (UUIdErrors 2 when the platform has none to give).
    static std::shared_ptr<ValueUUId> create();
    static const std::shared_ptr<ValueUUId>& invalid();
    // TypeErrors 110 unless the value is a uuid.
    static std::shared_ptr<ValueUUId> cast(const std::shared_ptr<Value>& value);

    const UUId& value() const { return id_; }

    TypeCode typeCode() const override { return TypeCode::UUId; }
    std::shared_ptr<const Type> type() const override;
    void checkType(const std::string& component, const std::string& where, const Type& expected) const override;
    // 36 lower-case characters, 8-4-4-4-12, no braces.
    std::string representation() const override;
    std::string description() const override;
    std::string descriptionInNameSpace(const NameSpace& nameSpace) const override;
    uint64_t hash() const override { return id_.hash(); }
    bool equal(const std::shared_ptr<Value>& other) const override;
    // The UUId order.
    int compare(const std::shared_ptr<Value>& other) const override;

    // Through make() only.
    ValueUUId(Private, const UUId& id) : id_(id) {}

private:
    const UUId id_;
};

}  // namespace Oktra
