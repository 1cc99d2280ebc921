#pragma once
// The commit_id value (code 13): a CommitId, the name of a commit. Immutable; the id's own hash is the value's hash.

#include <memory>

#include "Oktra_CommitId.h"
#include "Oktra_Value.h"

namespace Oktra {

class ValueCommitId final : public Value {
    struct Private {
        explicit Private() = default;
    };

public:
    // A new value holding a copy of the id (its cached hash travels with it).
    static std::shared_ptr<ValueCommitId> make(const CommitId& id);
    // A new value holding the invalid id: equal to invalid(), not the same object.
    static std::shared_ptr<ValueCommitId> make();
    static const std::shared_ptr<ValueCommitId>& invalid();
    // TypeErrors 110 unless the value is a commit_id.
    static std::shared_ptr<ValueCommitId> cast(const std::shared_ptr<Value>& value);

    const CommitId& value() const { return id_; }

    TypeCode typeCode() const override { return TypeCode::CommitId; }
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
    ValueCommitId(Private, const CommitId& id) : id_(id) {}

private:
    const CommitId id_;
};

}  // namespace Oktra
