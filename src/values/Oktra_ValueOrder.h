#pragma once
// The order of the elements of a set and of the keys of a map: each value's compare, with the
// scalar kinds that keys mostly are (numbers and strings) compared natively, without the
// virtual call and its prelude. The comparator is transparent: a ScalarKey, a key held as its
// native number or text, finds an element of its kind without a value being made for it.

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string_view>
#include <type_traits>
#include <vector>

#include "Oktra_NumberOrder.h"
#include "Oktra_Value.h"
#include "Oktra_ValueNumberKinds.h"
#include "Oktra_ValueScalarBits.h"
#include "Oktra_ValueSlot.h"
#include "Oktra_ValueString.h"

namespace Oktra {

// A number or string key; only the member of its kind is read. Searches with it are meant
// for containers whose elements (keys) all have that kind.
struct ScalarKey {
    TypeCode code;
    int64_t integer = 0;           // Int8 to Int64
    uint64_t unsignedInteger = 0;  // UInt8 to UInt64
    double real = 0;               // Float and Double (a float widens exactly)
    std::string_view text{};       // String

    // Whether keys of the kind can be held natively.
    static bool admits(TypeCode code) {
        return code == TypeCode::String || (code >= TypeCode::UInt8 && code <= TypeCode::Double);
    }

    // Keeps a number of the key's kind in the member of its kind.
    template <typename Number>
    void hold(Number number) {
        if constexpr (std::is_floating_point_v<Number>)
            real = number;
        else if constexpr (std::is_signed_v<Number>)
            integer = number;
        else
            unsignedInteger = number;
    }
    // The number held, of the key's kind.
    template <typename Number>
    Number number() const {
        if constexpr (std::is_floating_point_v<Number>)
            return static_cast<Number>(real);
        else if constexpr (std::is_signed_v<Number>)
            return static_cast<Number>(integer);
        else
            return static_cast<Number>(unsignedInteger);
    }
};

namespace ValueOrderDetail {

// As the numbers' compare: NaN after every number and equal to NaN.
template <typename Number>
int orderOf(Number a, Number b) {
    return compareNumbers(a, b);
}

inline int orderOf(std::string_view a, std::string_view b) {
    const int order = a.compare(b);  // unsigned bytes, length breaking ties, as ValueString
    return order < 0 ? orderLess : (order > 0 ? orderGreater : orderEqual);
}

// The order of two values of one scalar kind `code` (their type code, read once by the caller),
// or -1 for the other kinds.
inline int nativeOrder(TypeCode code, const Value& a, const Value& b) {
    if (code == TypeCode::String)
        return orderOf(std::string_view(static_cast<const ValueString&>(a).value()),
                       std::string_view(static_cast<const ValueString&>(b).value()));
    int order = -1;
    withNumberKind(code, [&]<class Kind>(std::type_identity<Kind>) {
        order = orderOf(static_cast<const Kind&>(a).value(), static_cast<const Kind&>(b).value());
    });
    return order;
}

// The order of a value and a key of its kind.
inline int keyOrder(const Value& value, const ScalarKey& key) {
    if (key.code == TypeCode::String)
        return orderOf(std::string_view(static_cast<const ValueString&>(value).value()), key.text);
    int order = orderEqual;
    withNumberKind(key.code, [&]<class Kind>(std::type_identity<Kind>) {
        using Number = typename Kind::NumberType;
        const Number number = static_cast<const Kind&>(value).value();
        if constexpr (std::is_floating_point_v<Number>)
            order = orderOf(static_cast<double>(number), key.real);
        else if constexpr (std::is_signed_v<Number>)
            order = orderOf(static_cast<int64_t>(number), key.integer);
        else
            order = orderOf(static_cast<uint64_t>(number), key.unsignedInteger);
    });
    return order;
}

}  // namespace ValueOrderDetail

namespace ValueOrderDetail {

// A number's image: unsigned, in the numbers' order (NaN after every number and equal to NaN,
// -0.0 equal to 0.0), one image per number of the kind.
template <typename Number>
uint64_t imageOf(Number number) {
    if constexpr (std::is_floating_point_v<Number>) {
        const double real = number;  // a float widens exactly, as ScalarKey keeps it
        if (std::isnan(real)) return UINT64_MAX;
        if (real == 0) return uint64_t{1} << 63;
        const uint64_t bits = std::bit_cast<uint64_t>(real);
        return (bits >> 63) != 0 ? ~bits : bits | (uint64_t{1} << 63);
    } else if constexpr (std::is_signed_v<Number>) {
        return static_cast<uint64_t>(static_cast<int64_t>(number)) ^ (uint64_t{1} << 63);
    } else {
        return static_cast<uint64_t>(number);
    }
}

}  // namespace ValueOrderDetail

struct ValueOrder {
    using is_transparent = void;

    // The order of a set's elements or a map's keys of one kind: for a number kind the tree
    // orders them by their images (OrderedTree), the order of their numbers.
    static ValueOrder ofKind(TypeCode code) { return ValueOrder{isNumericTypeCode(code) ? code : TypeCode::Void}; }

    // The kind of the keys a tree orders by images; Void: none.
    TypeCode imagedKind = TypeCode::Void;

    bool imaging() const { return imagedKind != TypeCode::Void; }
    // A key of the imaged kind has its number's image; any other key (null included) has none
    // and is compared as a key.
    bool imageOf(const std::shared_ptr<Value>& key, uint64_t& image) const {
        if (!key || key->typeCode() != imagedKind) return false;
        return withNumberKind(imagedKind, [&]<class Kind>(std::type_identity<Kind>) {
            image = ValueOrderDetail::imageOf(static_cast<const Kind&>(*key).value());
        });
    }
    bool imageOf(const ScalarKey& key, uint64_t& image) const {
        if (key.code != imagedKind) return false;
        return withNumberKind(imagedKind, [&]<class Kind>(std::type_identity<Kind>) {
            using Number = typename Kind::NumberType;
            // A float key is kept widened: its image is the double's, as for a float element.
            using Held = std::conditional_t<std::is_floating_point_v<Number>, double,
                                            std::conditional_t<std::is_signed_v<Number>, int64_t, uint64_t>>;
            image = ValueOrderDetail::imageOf(key.number<Held>());
        });
    }

    bool operator()(const std::shared_ptr<Value>& a, const std::shared_ptr<Value>& b) const {
        // Null and mixed kinds take compare, which refuses a null and orders kinds by code.
        if (a && b) {
            const TypeCode code = a->typeCode();
            if (code == b->typeCode()) {
                const int order = ValueOrderDetail::nativeOrder(code, *a, *b);
                if (order >= 0) return order == orderLess;
            }
        }
        return a->compare(b) == orderLess;
    }
    bool operator()(const std::shared_ptr<Value>& a, const ScalarKey& b) const {
        return ValueOrderDetail::keyOrder(*a, b) == orderLess;
    }
    bool operator()(const ScalarKey& a, const std::shared_ptr<Value>& b) const {
        return ValueOrderDetail::keyOrder(*b, a) == orderGreater;
    }
};

// ValueOrder for the elements of a set as the set keeps them (ValueSlot): a number of the set's
// kind inline, every other element (a NaN, a string, any other kind) as its object. Numbers are
// ordered by their images, an inline one read from its bits; a key that has no image (null, or
// a value of another kind) is compared as a value.
struct SlotOrder {
    using is_transparent = void;

    SlotOrder() = default;
    explicit SlotOrder(TypeCode elementKind) : kind(elementKind) {
        withNumberKind(kind, [&]<class Kind>(std::type_identity<Kind>) {
            using Number = typename Kind::NumberType;
            form_ = std::is_same_v<Number, float>    ? Form::Float
                    : std::is_same_v<Number, double> ? Form::Double
                    : std::is_signed_v<Number>       ? Form::Signed
                                                     : Form::Unsigned;
            shift_ = static_cast<uint8_t>(64 - 8 * sizeof(Number));
        });
    }

    // The set's element kind; numbers are kept inline for a numeric one.
    TypeCode kind = TypeCode::Void;

    bool imaging() const { return form_ != Form::None; }
    // The slot of a value of the set's kind: a number inline, else the object itself (a NaN
    // equals only its own object).
    ValueSlot slotOf(std::shared_ptr<Value> value) const {
        if (!imaging() || !value || value->typeCode() != kind) return ValueSlot(std::move(value));
        uint64_t bits = 0;
        withNumberKind(kind, [&]<class Kind>(std::type_identity<Kind>) {
            bits = ValueScalarBits::of(static_cast<const Kind&>(*value).value());
        });
        return ValueSlot::isNaN(kind, bits) ? ValueSlot(std::move(value)) : ValueSlot::ofBits(bits);
    }
    // The slot of a key of the set's kind, with no object for a number other than a NaN.
    ValueSlot slotOf(const ScalarKey& key) const {
        if (key.code == TypeCode::String) return ValueSlot(ValueString::make(std::string(key.text)));
        uint64_t bits = 0;
        withNumberKind(key.code, [&]<class Kind>(std::type_identity<Kind>) {
            bits = ValueScalarBits::of(key.number<typename Kind::NumberType>());
        });
        return ValueSlot::ofNumber(key.code, bits);
    }
    // The value of a slot: its object, or one made from the number.
    std::shared_ptr<Value> valueOf(const ValueSlot& slot) const { return slot.value(kind); }

    bool imageOf(const ValueSlot& slot, uint64_t& image) const {
        if (!slot.isInline()) return imageOfObject(slot, image);
        image = imageOfBits(slot.bits);
        return imaging();
    }
    bool imageOf(const ScalarKey& key, uint64_t& image) const { return ValueOrder{kind}.imageOf(key, image); }

    bool operator()(const ValueSlot& a, const ValueSlot& b) const {
        uint64_t imageA = 0;
        uint64_t imageB = 0;
        if (imaging() && imageOf(a, imageA) && imageOf(b, imageB)) return imageA < imageB;
        return ValueOrder{}(valueOf(a), valueOf(b));
    }
    bool operator()(const ValueSlot& a, const ScalarKey& b) const {
        uint64_t imageA = 0;
        uint64_t imageB = 0;
        if (imaging() && imageOf(a, imageA) && imageOf(b, imageB)) return imageA < imageB;
        return ValueOrderDetail::keyOrder(*valueOf(a), b) == orderLess;
    }
    bool operator()(const ScalarKey& a, const ValueSlot& b) const {
        uint64_t imageA = 0;
        uint64_t imageB = 0;
        if (imaging() && imageOf(a, imageA) && imageOf(b, imageB)) return imageA < imageB;
        return ValueOrderDetail::keyOrder(*valueOf(b), a) == orderGreater;
    }

private:
    // Apart, so that the inline case stays small enough to be inlined into the tree's steps.
    [[gnu::noinline]] bool imageOfObject(const ValueSlot& slot, uint64_t& image) const {
        return ValueOrder{kind}.imageOf(slot.object, image);
    }

    // How the kind's numbers are read from their bits; None: not a numeric kind.
    enum class Form : uint8_t { None, Unsigned, Signed, Float, Double };

    // The image of an inline number, ValueOrderDetail::imageOf of the number: the form is the
    // same for every element, so each step is one predicted branch where a switch over the
    // kinds would be an indirect jump.
    uint64_t imageOfBits(uint64_t bits) const {
        switch (form_) {
            case Form::Unsigned:
                return bits;
            case Form::Signed:  // sign-extended from the number's width
                return static_cast<uint64_t>(static_cast<int64_t>(bits << shift_) >> shift_) ^ (uint64_t{1} << 63);
            case Form::Float:
                return ValueOrderDetail::imageOf(ValueScalarBits::to<float>(bits));
            case Form::Double:
                return ValueOrderDetail::imageOf(ValueScalarBits::to<double>(bits));
            case Form::None:
                break;
        }
        return 0;
    }

    Form form_ = Form::None;
    uint8_t shift_ = 0;
};

// Sorts `items` ascending by their keys (`keyOf(item)`, a std::shared_ptr<Value>) as ValueOrder
// orders them, items of equal keys keeping their order: std::stable_sort with ValueOrder. When
// `code`, the kind every key has, is a number kind or string, the keys are compared natively on
// a copy of their numbers (or views of their texts) laid out with the items' places, away from
// the key objects and their virtual calls.
template <class Items, class KeyOf>
void sortByKeys(Items& items, TypeCode code, KeyOf keyOf) {
    const auto sortNatively = [&]<class Key>(auto keyFor) {
        struct Keyed {
            Key key;
            size_t place;
        };
        std::vector<Keyed> keyed;
        keyed.reserve(items.size());
        for (size_t i = 0; i < items.size(); ++i) keyed.push_back({keyFor(*keyOf(items[i])), i});
        // The place breaks ties: equal keys keep their order, as a stable sort keeps them.
        std::sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
            const int order = ValueOrderDetail::orderOf(a.key, b.key);
            return order == orderLess || (order == orderEqual && a.place < b.place);
        });
        Items sorted;
        sorted.reserve(items.size());
        for (const Keyed& entry : keyed) sorted.push_back(std::move(items[entry.place]));
        items.swap(sorted);
    };
    if (code == TypeCode::String) {
        sortNatively.template operator()<std::string_view>(
            [](const Value& key) { return std::string_view(static_cast<const ValueString&>(key).value()); });
        return;
    }
    const bool native = withNumberKind(code, [&]<class Kind>(std::type_identity<Kind>) {
        sortNatively.template operator()<typename Kind::NumberType>(
            [](const Value& key) { return static_cast<const Kind&>(key).value(); });
    });
    if (!native)
        std::stable_sort(items.begin(), items.end(),
                         [&](const auto& a, const auto& b) { return ValueOrder{}(keyOf(a), keyOf(b)); });
}

}  // namespace Oktra
