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
            if constexpr (std::is_floating_point_v<Number>)
                image = ValueOrderDetail::imageOf(key.real);
            else if constexpr (std::is_signed_v<Number>)
                image = ValueOrderDetail::imageOf(key.integer);
            else
                image = ValueOrderDetail::imageOf(key.unsignedInteger);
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
