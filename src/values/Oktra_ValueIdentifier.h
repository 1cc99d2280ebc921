#pragma once
// The three identifier values, blob_id (code 12), commit_id (13) and uuid (14), share this one
// class template; each kind is a thin final class (ValueBlobId, ...) that names its id type and
// type code, while its component, keyword, type, text and locations live in its own .cpp as a
// traits struct.
//
// A value holds a copy of its id and never changes; the id's own hash (cached in the id, copies
// carry it) is the value's hash, and compare is the id's order. invalid() is the process-wide
// value holding the invalid id.
//
// The member definitions are in Oktra_ValueIdentifierImpl.h, instantiated once per kind.

#include <memory>

#include "Oktra_Value.h"

namespace Oktra {

// Specialised by each kind's .cpp: component(), keyword(), type(), text(id) and the three
// locations.
template <class Derived>
struct ValueIdentifierTraits;

template <class Derived, class Id, TypeCode Code>
class ValueIdentifier : public Value {
protected:
    struct Private {
        explicit Private() = default;
    };

public:
    using IdType = Id;
    static constexpr TypeCode code = Code;

    // A new value holding a copy of the id (its cached hash travels with it).
    static std::shared_ptr<Derived> make(const Id& id);
    // A new value holding the invalid id (the nil uuid for ValueUUId): equal to invalid(), not
    // the same object.
    static std::shared_ptr<Derived> make();
    static const std::shared_ptr<Derived>& invalid();
    // TypeErrors 110 unless the value is of this kind.
    static std::shared_ptr<Derived> cast(const std::shared_ptr<Value>& value);

    const Id& value() const { return id_; }

    TypeCode typeCode() const override { return Code; }
    std::shared_ptr<const Type> type() const override;
    void checkType(const std::string& component, const std::string& where, const Type& expected) const override;
    std::string representation() const override;
    std::string description() const override;
    std::string descriptionInNameSpace(const NameSpace& nameSpace) const override;
    uint64_t hash() const override { return id_.hash(); }
    bool equal(const std::shared_ptr<Value>& other) const override;
    int compare(const std::shared_ptr<Value>& other) const override;

    // Through make() only (the key is protected).
    ValueIdentifier(Private, const Id& id) : id_(id) {}

private:
    const Id id_;
};

}  // namespace Oktra
