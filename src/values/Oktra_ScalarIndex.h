#pragma once
// A flat, sorted copy of the number or string keys of a set or map, for lookups by ScalarKey:
// a hash table over one contiguous array of the numbers, or over the texts laid back to back,
// touches a cache line or two where the tree walks a node and a value object per level. The
// tree stays the store (and keeps every observable order); the index is rebuilt, in one
// in-order pass, only when lookups since the last change of the container outnumber a quarter
// of its size, so changes between lookups never pay for it.
//
// Part of its container's state, used by one thread at a time like the container.

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "Oktra_ValueOrder.h"

namespace Oktra {

class ScalarIndex {
public:
    // Whether a search at this modification count should go through the index; builds it when
    // it is stale and enough lookups have come. `keysInOrder(add)` calls add for each key in
    // ascending order, with the key's value (const Value&) or a set's slot (const ValueSlot&).
    template <class Walk>
    bool serves(uint64_t modifications, uint64_t size, TypeCode code, Walk&& keysInOrder) {
        if (built_ && builtAt_ == modifications) return true;
        if (seenAt_ != modifications) {
            seenAt_ = modifications;
            lookups_ = 0;
        }
        if (++lookups_ * 4 < size) return false;
        build(code, keysInOrder);
        builtAt_ = modifications;
        built_ = true;
        return true;
    }

    // The key's position in ascending order, if present.
    std::optional<uint64_t> find(const ScalarKey& key) const {
        switch (kind_) {
            case Kind::Signed:
                return findNumber(integers_, integerSamples_, key.integer);
            case Kind::Unsigned:
                return findNumber(unsignedIntegers_, unsignedSamples_, key.unsignedInteger);
            case Kind::Real:
                return findNumber(reals_, realSamples_, key.real);
            case Kind::Text:
                return searchText(key.text);
        }
        return std::nullopt;
    }

private:
    enum class Kind { Signed, Unsigned, Real, Text };

    // A string key's object: a set's slot of a string always has one.
    static const Value& objectOf(const Value& key) { return key; }
    static const Value& objectOf(const ValueSlot& key) { return *key.object; }

    template <class Walk>
    void build(TypeCode code, Walk& keysInOrder) {
        integers_.clear();
        unsignedIntegers_.clear();
        reals_.clear();
        texts_.clear();
        slots_.clear();
        numberSlots_.clear();
        if (code == TypeCode::String) {
            kind_ = Kind::Text;
            textEnds_.clear();
            keysInOrder([&](const auto& key) {
                texts_ += static_cast<const ValueString&>(objectOf(key)).value();
                textEnds_.push_back(texts_.size());
            });
            buildTextTable();
            return;
        }
        withNumberKind(code, [&]<class NumberKind>(std::type_identity<NumberKind>) {
            using Number = typename NumberKind::NumberType;
            const auto numberOf = [](const auto& key) -> Number {
                if constexpr (std::is_same_v<std::decay_t<decltype(key)>, ValueSlot>) {
                    if (key.isInline()) return ValueScalarBits::to<Number>(key.bits);
                    return static_cast<const NumberKind&>(*key.object).value();
                } else {
                    return static_cast<const NumberKind&>(key).value();
                }
            };
            if constexpr (std::is_floating_point_v<Number>) {
                kind_ = Kind::Real;
                keysInOrder([&](const auto& key) { reals_.push_back(numberOf(key)); });
                realSamples_ = samplesOf(reals_);
                buildNumberTable(reals_);
            } else if constexpr (std::is_signed_v<Number>) {
                kind_ = Kind::Signed;
                keysInOrder([&](const auto& key) { integers_.push_back(numberOf(key)); });
                integerSamples_ = samplesOf(integers_);
                buildNumberTable(integers_);
            } else {
                kind_ = Kind::Unsigned;
                keysInOrder([&](const auto& key) { unsignedIntegers_.push_back(numberOf(key)); });
                unsignedSamples_ = samplesOf(unsignedIntegers_);
                buildNumberTable(unsignedIntegers_);
            }
        });
    }

    // Numbers are found by hash too, in a table of positions + 1 (0 is an empty slot) at most
    // half full, probed as the interpreter probes its dicts: the next slot comes from the
    // hash's higher bits as well, so keys that share their low bits (multiples of a power of
    // two) do not pile up. An integer is its own hash, which keeps the slots of neighbouring
    // keys neighbours; a real's bits are mixed, its zeros and NaNs (equal among themselves in
    // the keys' order) made one first. Every key is found within the longest probe an insertion
    // needed, so a lookup stops there; keys that need more than maxProbes leave the table
    // unbuilt, and the numbers are then searched by halving.
    static constexpr uint64_t maxProbes = 64;

    template <class Key>
    static uint64_t numberHash(Key key) {
        if constexpr (std::is_floating_point_v<Key>) {
            const double normal = std::isnan(key) ? std::numeric_limits<double>::quiet_NaN() : (key == 0 ? 0.0 : key);
            uint64_t hash = std::bit_cast<uint64_t>(normal);
            hash = (hash ^ (hash >> 33)) * 0xFF51AFD7ED558CCDULL;
            hash = (hash ^ (hash >> 33)) * 0xC4CEB9FE1A85EC53ULL;
            return hash ^ (hash >> 33);
        } else {
            return static_cast<uint64_t>(key);
        }
    }

    // The probe after slot `slot`; `perturb` starts as the hash.
    static uint64_t nextProbe(uint64_t slot, uint64_t& perturb, uint64_t mask) {
        perturb >>= 5;
        return (slot * 5 + perturb + 1) & mask;
    }

    template <class Key>
    void buildNumberTable(const std::vector<Key>& keys) {
        numberSlots_.clear();
        longestProbe_ = 0;
        const uint64_t count = keys.size();
        if (count == 0 || count >= UINT32_MAX) return;
        uint64_t size = 16;
        while (size < 2 * count) size *= 2;
        numberSlots_.assign(size, 0);
        const uint64_t mask = size - 1;
        for (uint64_t i = 0; i < count; ++i) {
            uint64_t perturb = numberHash(keys[i]);
            uint64_t slot = perturb & mask;
            uint64_t probes = 1;
            while (numberSlots_[slot] != 0) {
                if (++probes > maxProbes) {
                    numberSlots_.clear();
                    return;
                }
                slot = nextProbe(slot, perturb, mask);
            }
            numberSlots_[slot] = static_cast<uint32_t>(i + 1);
            longestProbe_ = std::max(longestProbe_, probes);
        }
    }

    template <class Key>
    std::optional<uint64_t> findNumber(const std::vector<Key>& keys, const std::vector<Key>& samples, Key key) const {
        if (numberSlots_.empty()) return search(keys, samples, key);
        const uint64_t mask = numberSlots_.size() - 1;
        uint64_t perturb = numberHash(key);
        uint64_t slot = perturb & mask;
        for (uint64_t probes = 0; probes < longestProbe_; ++probes) {
            const uint32_t entry = numberSlots_[slot];
            if (entry == 0) return std::nullopt;
            if (ValueOrderDetail::orderOf(keys[entry - 1], key) == orderEqual) return entry - 1;
            slot = nextProbe(slot, perturb, mask);
        }
        return std::nullopt;
    }

    // In the keys' own order (NaN last and equal to NaN), as the tree holds them. Branch-free
    // halving: the steps do not depend on the comparisons, so the processor need not guess.
    // Every strideKeys-th key, in a small array that stays in cache: a search reads it first,
    // then one block of the keys.
    static constexpr uint64_t strideKeys = 16;

    template <class Key>
    static std::vector<Key> samplesOf(const std::vector<Key>& keys) {
        std::vector<Key> samples;
        samples.reserve(keys.size() / strideKeys + 1);
        for (uint64_t i = 0; i < keys.size(); i += strideKeys) samples.push_back(keys[i]);
        return samples;
    }

    template <class Key>
    static std::optional<uint64_t> search(const std::vector<Key>& keys, const std::vector<Key>& samples, Key key) {
        if (keys.empty()) return std::nullopt;
        // The last block whose first key is not above the key (block 0 when none is).
        const Key* sample = samples.data();
        uint64_t length = samples.size();
        while (length > 1) {
            const uint64_t half = length / 2;
            sample += less(key, sample[half]) ? 0 : half;
            length -= half;
        }
        const uint64_t first = static_cast<uint64_t>(sample - samples.data()) * strideKeys;
        const Key* base = keys.data() + first;
        length = std::min<uint64_t>(strideKeys, keys.size() - first);
        while (length > 1) {
            const uint64_t half = length / 2;
            base += less(base[half - 1], key) ? half : 0;
            length -= half;
        }
        if (less(*base, key)) ++base;  // the first element not below the key
        if (base == keys.data() + keys.size() || ValueOrderDetail::orderOf(*base, key) != orderEqual)
            return std::nullopt;
        return static_cast<uint64_t>(base - keys.data());
    }

    template <class Key>
    static bool less(Key a, Key b) {
        if constexpr (std::is_floating_point_v<Key>)
            return ValueOrderDetail::orderOf(a, b) == orderLess;
        else
            return a < b;
    }

    // Texts are found by hash: a slot of 32 bits holds the text's position + 1 (0 is an empty
    // slot) in its low textPositionBits_ bits and the top bits of the text's hash above them,
    // probed linearly in a table at most half full. One or two cache lines per lookup where a
    // binary search over many keys misses on most of its steps; slots of half a word keep the
    // table small enough to stay in the processor's cache next to the texts.
    static uint64_t textHash(std::string_view text) {
        uint64_t hash = 0x9E3779B97F4A7C15ULL ^ text.size();
        size_t i = 0;
        for (; i + 8 <= text.size(); i += 8) {
            uint64_t word;
            std::memcpy(&word, text.data() + i, 8);
            hash = (hash ^ word) * 0xBF58476D1CE4E5B9ULL;
            hash ^= hash >> 31;
        }
        // The last bytes as a copy of them would read, without the call a copy of a length
        // known only here makes: from the text's last word when there is one.
        const size_t rest = text.size() - i;
        uint64_t tail = 0;
        if (rest > 0 && text.size() >= 8) {
            std::memcpy(&tail, text.data() + text.size() - 8, 8);
            tail >>= 8 * (8 - rest);
        } else {
            for (size_t k = 0; k < rest; ++k) tail |= uint64_t{static_cast<uint8_t>(text[i + k])} << (8 * k);
        }
        hash = (hash ^ tail) * 0x94D049BB133111EBULL;
        return hash ^ (hash >> 29);
    }

    // The bits of a slot above the position, from the top of the hash (the slot's place comes
    // from its bottom).
    uint32_t textTag(uint64_t hash) const {
        return static_cast<uint32_t>((hash >> (32 + textPositionBits_)) << textPositionBits_);
    }

    void buildTextTable() {
        slots_.clear();
        const uint64_t count = textEnds_.size();
        if (count == 0 || count >= (uint64_t{1} << 31)) return;  // searched by halving instead
        textPositionBits_ = static_cast<unsigned>(std::bit_width(count));
        uint64_t size = 16;
        while (size < 2 * count) size *= 2;
        slots_.assign(size, 0);
        for (uint64_t i = 0; i < count; ++i) {
            const uint64_t hash = textHash(textAt(i));
            uint64_t slot = hash & (size - 1);
            while (slots_[slot] != 0) slot = (slot + 1) & (size - 1);
            slots_[slot] = textTag(hash) | static_cast<uint32_t>(i + 1);
        }
    }

    std::string_view textAt(uint64_t i) const {
        const uint64_t begin = i == 0 ? 0 : textEnds_[i - 1];
        return std::string_view(texts_.data() + begin, textEnds_[i] - begin);
    }

    // Without the call to the library's compare, which costs more than the short texts keys
    // mostly are: words of 8 bytes, then the last bytes.
    static bool sameText(std::string_view a, std::string_view b) {
        if (a.size() != b.size()) return false;
        size_t i = 0;
        for (; i + 8 <= a.size(); i += 8) {
            uint64_t x, y;
            std::memcpy(&x, a.data() + i, 8);
            std::memcpy(&y, b.data() + i, 8);
            if (x != y) return false;
        }
        for (; i < a.size(); ++i)
            if (a[i] != b[i]) return false;
        return true;
    }

    // The texts lie back to back in one buffer: a search reads one region, not one object per
    // step.
    std::optional<uint64_t> searchText(std::string_view key) const {
        if (!slots_.empty()) {
            const uint64_t hash = textHash(key);
            const uint32_t tag = textTag(hash);
            const uint32_t positionMask = (uint32_t{1} << textPositionBits_) - 1;
            const uint64_t mask = slots_.size() - 1;
            for (uint64_t slot = hash & mask; slots_[slot] != 0; slot = (slot + 1) & mask) {
                const uint32_t entry = slots_[slot];
                if ((entry & ~positionMask) != tag) continue;
                const uint64_t position = (entry & positionMask) - 1;
                if (sameText(textAt(position), key)) return position;
            }
            return std::nullopt;
        }
        uint64_t low = 0, high = textEnds_.size();
        while (low < high) {
            const uint64_t middle = low + (high - low) / 2;
            if (ValueOrderDetail::orderOf(textAt(middle), key) == orderLess)
                low = middle + 1;
            else
                high = middle;
        }
        if (low == textEnds_.size() || textAt(low) != key) return std::nullopt;
        return low;
    }

    Kind kind_ = Kind::Signed;
    std::vector<int64_t> integers_;
    std::vector<uint64_t> unsignedIntegers_;
    std::vector<double> reals_;
    std::vector<int64_t> integerSamples_;
    std::vector<uint64_t> unsignedSamples_;
    std::vector<double> realSamples_;
    std::string texts_;
    std::vector<uint64_t> textEnds_;
    std::vector<uint32_t> slots_;
    unsigned textPositionBits_ = 0;
    std::vector<uint32_t> numberSlots_;
    uint64_t longestProbe_ = 0;
    uint64_t builtAt_ = 0;
    uint64_t seenAt_ = 0;
    uint64_t lookups_ = 0;
    bool built_ = false;
};

}  // namespace Oktra
