#pragma once
// The ten numeric values (codes 2 to 11) share this one class template; each kind is a thin
// final class (ValueInt32, ValueDouble, ...) that names its number type and type code, while
// its component, keyword, type and locations live in its own .cpp as a traits struct.
//
// A number never changes after it was made. make() always allocates; zero() and one() are the
// process-wide shared instances that Value::create and callers needing constants use.
//
// Order: integers by their signed or unsigned value; float and double totally, NaN after every
// number and equal to any NaN, so sorting by compare is deterministic. equal on floats is IEEE
// (+0.0 equals -0.0; a NaN equals only its own object).
//
// The member definitions are in Oktra_ValueNumberImpl.h, instantiated once per kind.

#include <memory>
#include <vector>

#include "Oktra_Value.h"
#include "Oktra_ValueList.h"

namespace Oktra {

// Specialised by each kind's .cpp: component(), keyword(), type() and the three locations.
template <class Derived>
struct ValueNumberTraits;

template <class Derived, typename Number, TypeCode Code>
class ValueNumber : public Value {
protected:
    struct Private {
        explicit Private() = default;
    };

public:
    using NumberType = Number;
    static constexpr TypeCode code = Code;

    static std::shared_ptr<Derived> make(Number number);
    // Appends a value of each number to `out`, all made in one allocation: they share one
    // block, freed when the last of them goes (a value kept alone keeps the block).
    static void makeMany(const Number* numbers, uint64_t count, ValueList& out);
    static const std::shared_ptr<Derived>& zero();
    static const std::shared_ptr<Derived>& one();
    // TypeErrors 110 unless the value is of this kind.
    static std::shared_ptr<Derived> cast(const std::shared_ptr<Value>& value);

    Number value() const { return number_; }

    TypeCode typeCode() const override { return Code; }
    std::shared_ptr<const Type> type() const override;
    void checkType(const std::string& component, const std::string& where, const Type& expected) const override;
    // Decimal for integers; whole floats as "3.0", others with 6 significant digits.
    std::string representation() const override;
    std::string description() const override;
    std::string descriptionInNameSpace(const NameSpace& nameSpace) const override;
    // FNV-1a of the little-endian bytes (IEEE pattern for floats, zero hashed as +0.0).
    uint64_t hash() const override;
    bool equal(const std::shared_ptr<Value>& other) const override;
    int compare(const std::shared_ptr<Value>& other) const override;

    // Through make(), zero() and one() only (the key is protected).
    ValueNumber(Private, Number number) : number_(number) {}

private:
    const Number number_;
};

}  // namespace Oktra
