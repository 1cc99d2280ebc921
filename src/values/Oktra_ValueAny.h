#pragma once
// The any value (code 25): nil, or one value of any kind, which keeps its own type. Its type is
// always the process-wide any. The held value is shared, not copied: wrap stores the given
// object and unwrap hands it out; only copy makes new objects. A container, used by one thread
// at a time. The walks of its contents (texts, hash, equal, compare, copy) fail with
// ContainerErrors 42 where anys nest deeper than the stack allows, and its destruction frees
// the held value without recursing (ValueNesting).

#include <memory>
#include <vector>

#include "Oktra_Value.h"
#include "Oktra_ValueHolding.h"

namespace Oktra {

class ValueAny final : public Value, public ValueHolding {
    struct Private {
        explicit Private() = default;
    };

public:
    // Holding `value` itself; nil for null, the default value of the type any.
    static std::shared_ptr<ValueAny> make(std::shared_ptr<Value> value = nullptr);
    ~ValueAny() override;
    // TypeErrors 110 unless the value is an any.
    static std::shared_ptr<ValueAny> cast(const std::shared_ptr<Value>& value);

    bool isNil() const { return !value_; }
    // The held value itself; ContainerErrors 10 when nil.
    const std::shared_ptr<Value>& unwrap() const;
    // Holds `value` itself from now on, whatever its kind. ContainerErrors 0 for null,
    // ContainerErrors 40 for a value that holds this any (or is it); unchanged on failure.
    void wrap(std::shared_ptr<Value> value);
    void clear() { value_.reset(); }
    // A new any holding a copy of the held value.
    std::shared_ptr<ValueAny> copy() const;

    TypeCode typeCode() const override { return TypeCode::Any; }
    std::shared_ptr<const Type> type() const override;
    // Only the expected type's code counts: there is one type any.
    void checkType(const std::string& component, const std::string& where, const Type& expected) const override;
    // "nil", or "Any(" + the held value's representation + ")".
    std::string representation() const override;
    // ("nil" or the held value's own description) + ":any".
    std::string description() const override;
    std::string descriptionInNameSpace(const NameSpace& nameSpace) const override;
    // The held value's hash, 0 when nil.
    uint64_t hash() const override;
    bool equal(const std::shared_ptr<Value>& other) const override;
    // Nil first; then the held values by their types (code, then runtime id), then by content.
    int compare(const std::shared_ptr<Value>& other) const override;

    void appendHeldValues(std::vector<const Value*>& held) const;

    // Through make() only.
    ValueAny(Private, std::shared_ptr<Value> value) : value_(std::move(value)) { hold(value_); }

private:
    std::shared_ptr<Value> value_;
};

}  // namespace Oktra
