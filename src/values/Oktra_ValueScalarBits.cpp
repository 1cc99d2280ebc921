/*
 * Answers for numbers kept as bare bits what their value objects would answer, by turning the bits
 * back into the kind's number type. Bool takes its own path where withNumberKind is used, and a
 * kind without a number ends in a panic.
 */
#include "Oktra_ValueScalarBits.h"

#include "Oktra_Constants.h"
#include "Oktra_PanicErrors.h"
#include "Oktra_ValueBool.h"
#include "Oktra_ValueNumberImpl.h"

namespace Oktra::ValueScalarBits {

namespace {
constexpr const char* location = "Oktra::ValueScalarBits";

[[noreturn]] void notScalar() {
    throw PanicErrors::panic(Components::Value, location, "the kind holds no number");
}
}  // namespace

std::shared_ptr<Value> make(TypeCode code, uint64_t bits) {
    if (code == TypeCode::Bool) return ValueBool::make(bits != 0);
    std::shared_ptr<Value> value;
    if (!withNumberKind(code, [&]<class Kind>(std::type_identity<Kind>) {
            value = Kind::make(to<typename Kind::NumberType>(bits));
        }))
        notScalar();
    return value;
}

uint64_t hash(TypeCode code, uint64_t bits) {
    if (code == TypeCode::Bool) return ValueBool::make(bits != 0)->hash();
    uint64_t hash = 0;
    if (!withNumberKind(code, [&]<class Kind>(std::type_identity<Kind>) {
            using Number = typename Kind::NumberType;
            // Only the number's own width is hashed: 2 bytes for an Int16, 8 for a Double.
            hash = ValueHash::fnv1aLittleEndian(ValueNumberDetail::hashedBits(to<Number>(bits)), sizeof(Number));
        }))
        notScalar();
    return hash;
}

bool equal(TypeCode code, uint64_t a, uint64_t b) {
    bool same = false;
    // Compared as numbers, not as bits: 0.0 equals -0.0 though their bits differ, and a NaN is
    // unequal even to the same bits.
    if (!withScalar(code, [&]<class Number>(std::type_identity<Number>) { same = to<Number>(a) == to<Number>(b); }))
        notScalar();
    return same;
}

int compare(TypeCode code, uint64_t a, uint64_t b) {
    if (code == TypeCode::Bool) return ValueBool::make(a != 0)->compare(ValueBool::make(b != 0));
    int order = orderEqual;
    if (!withNumberKind(code, [&]<class Kind>(std::type_identity<Kind>) {
            using Number = typename Kind::NumberType;
            // Unlike equal, this gives orderEqual for two NaNs, which keeps the order total.
            order = compareNumbers(to<Number>(a), to<Number>(b));
        }))
        notScalar();
    return order;
}

}  // namespace Oktra::ValueScalarBits
