#pragma once
// The blob_id value (code 12): a BlobId, the name of a stored blob. Immutable; the id's own hash is the value's hash.

#include <memory>

#include "Oktra_BlobId.h"
#include "Oktra_Value.h"

namespace Oktra {

class ValueBlobId final : public Value {
    struct Private {
        explicit Private() = default;
    };

public:
    // A new value holding a copy of the id (its cached hash travels with it).
    static std::shared_ptr<ValueBlobId> make(const BlobId& id);
    // A new value holding the invalid id: equal to invalid(), not the same object.
    static std::shared_ptr<ValueBlobId> make();
    static const std::shared_ptr<ValueBlobId>& invalid();
    // TypeErrors 110 unless the value is a blob_id.
    static std::shared_ptr<ValueBlobId> cast(const std::shared_ptr<Value>& value);

    const BlobId& value() const { return id_; }

    TypeCode typeCode() const override { return TypeCode::BlobId; }
    std::shared_ptr<const Type> type() const override;
    void checkType(const std::string& component, const std::string& where, const Type& expected) const override;
    // 40 lower-case hex digits.
    std::string representation() const override;
    std::string description() const override;
    std::string descriptionInNameSpace(const NameSpace& nameSpace) const override;
    uint64_t hash() const override { return id_.hash(); }
    bool equal(const std::shared_ptr<Value>& other) const override;
    // The 20 bytes, unsigned, first byte first.
    int compare(const std::shared_ptr<Value>& other) const override;

    // Through make() only.
    ValueBlobId(Private, const BlobId& id) : id_(id) {}

private:
    const BlobId id_;
};

}  // namespace Oktra
