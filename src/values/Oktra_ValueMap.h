#pragma once
// The map value (code 23): entries of a key of the key type and a value of the element type,
// ascending by the keys' compare (a total order, so a NaN key is one key, not a lost entry).
//
// Values are shared: set stores the given object, at/get/pop hand out the stored one. Keys are
// what keeps the order, so no key is ever reachable for change: a new key is stored as
// Value::copy of the given key, and min/max hand out Value::copy of the stored key (the key
// itself for the kinds that never change). copy shares the keys with the new map, which never
// changes them either. entries() is the read-only view for walks (writers, converters);
// whoever hands a key from it to a user hands out Value::copy of it.
//
// A container, used by one thread at a time.

#include <cstdint>
#include <memory>
#include <vector>

#include "Oktra_OrderedTree.h"
#include "Oktra_ScalarIndex.h"
#include "Oktra_Value.h"
#include "Oktra_ValueHolding.h"
#include "Oktra_ValueOrder.h"

namespace Oktra {

class TypeMap;
class ValueSet;
class ValueTuple;

class ValueMap final : public Value, public ValueHolding {
    struct Private {
        explicit Private() = default;
    };

public:
    // Ascending by the keys' own compare (ValueOrder).
    using Entries = OrderedMap<std::shared_ptr<Value>, std::shared_ptr<Value>, ValueOrder>;

    // A new, empty map; the default value of a map type.
    static std::shared_ptr<ValueMap> make(std::shared_ptr<const TypeMap> typeMap);
    // TypeErrors 110 unless the value is a map.
    static std::shared_ptr<ValueMap> cast(const std::shared_ptr<Value>& value);
    // A new map of the same type: the keys shared, each value copied.
    std::shared_ptr<ValueMap> copy() const;

    const std::shared_ptr<const TypeMap>& typeMap() const { return typeMap_; }
    uint64_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    // Read-only, ascending by key. See the header comment before handing a key to a user.
    const Entries& entries() const { return entries_; }

    // Every operation that takes a key refuses a null key (ContainerErrors 0) and a key of
    // another type (TypeErrors 110) first; a missing key, where it is an error, is
    // ContainerErrors -1 and an empty map ContainerErrors -2.
    bool contains(const std::shared_ptr<Value>& key) const;
    // The stored value of a key of the key kind held natively (the key type must be that kind),
    // null when absent.
    const std::shared_ptr<Value>* find(const ScalarKey& key) const;
    // Counts every change of the keys (an insertion or removal; a new value for a held key is
    // none): iterators over entries() hold positions that only an unchanged count keeps valid.
    uint64_t modifications() const { return modifications_; }
    const std::shared_ptr<Value>& at(const std::shared_ptr<Value>& key) const;
    // The stored value, else `defaultValue` itself (which may be null; a non-null default of
    // another type is TypeErrors 110).
    std::shared_ptr<Value> get(const std::shared_ptr<Value>& key, const std::shared_ptr<Value>& defaultValue) const;
    // A new tuple of the item type: a copy of the key and the stored value.
    std::shared_ptr<ValueTuple> entry(const std::shared_ptr<Value>& key) const;
    std::shared_ptr<Value> min() const;
    std::shared_ptr<Value> max() const;
    // A new set of the keys type holding the keys (shared: neither side changes them).
    std::shared_ptr<ValueSet> keys() const;

    // Stores `value` itself under the key, keeping a stored key; a new key is copied. Null key
    // or value: ContainerErrors 0; TypeErrors 110; ContainerErrors 40 for a key or value that
    // holds this map.
    void set(const std::shared_ptr<Value>& key, std::shared_ptr<Value> value);
    // set for a key the caller made and hands over (a reader's freshly decoded key): the same
    // checks, but the key object itself is stored. Nothing else may keep or change it.
    void setFresh(std::shared_ptr<Value> key, std::shared_ptr<Value> value);
    // set of each entry in order; the entries before a failing one stay set. The entries are
    // checked first and stored together, sorted once (or found ascending): appended in one
    // pass into an empty map or after its greatest key, else merged with the entries. Of equal
    // keys the first key stays with the last value, as repeated set keeps them. True when the
    // keys came ascending and went after the greatest key.
    bool setEach(std::vector<std::pair<std::shared_ptr<Value>, std::shared_ptr<Value>>> entries);
    // The stored value when the key is present (nothing changes), else inserts and returns
    // `value`. The checks of set.
    std::shared_ptr<Value> setDefault(const std::shared_ptr<Value>& key, std::shared_ptr<Value> value);
    void remove(const std::shared_ptr<Value>& key);
    void discard(const std::shared_ptr<Value>& key);
    // Removes the entry and returns its value. ContainerErrors -2 on an empty map (before the
    // key checks, also with a default), -1 for a missing key without a default.
    std::shared_ptr<Value> pop(const std::shared_ptr<Value>& key);
    std::shared_ptr<Value> pop(const std::shared_ptr<Value>& key, const std::shared_ptr<Value>& defaultValue);
    // Removes the entry of the smallest key and returns it as a new tuple of the item type.
    std::shared_ptr<ValueTuple> popItem();
    void clear() {
        if (!entries_.empty()) ++modifications_;
        entries_.clear();
    }
    // Every entry of other set here (present keys get other's value, absent keys are
    // inserted), sharing other's keys and values. ContainerErrors 0 for null, TypeErrors 110
    // for another map type, ContainerErrors 40 for an entry that holds this map.
    void update(const std::shared_ptr<ValueMap>& other);
    // As update, but only for the keys present here; nothing is inserted.
    void updateKeys(const std::shared_ptr<ValueMap>& other);
    // Erases the entries of the set's elements. ContainerErrors 0 for null, TypeErrors 110 for
    // a set whose element type is not the key type.
    void discardKeys(const std::shared_ptr<ValueSet>& keys);

    TypeCode typeCode() const override { return TypeCode::Map; }
    std::shared_ptr<const Type> type() const override;
    void checkType(const std::string& component, const std::string& where, const Type& expected) const override;
    // "{" + "key: value" texts in key order joined with ", " + "}".
    std::string representation() const override;
    // Polymorphic keys and values by their descriptions, + ":" + the map type.
    std::string description() const override;
    std::string descriptionInNameSpace(const NameSpace& nameSpace) const override;
    // Each key's hash then its value's hash folded from 0, in key order.
    uint64_t hash() const override;
    bool equal(const std::shared_ptr<Value>& other) const override;
    // By map type runtime id, then by count (fewer is less), then entry by entry, key first.
    int compare(const std::shared_ptr<Value>& other) const override;

    void appendHeldValues(std::vector<const Value*>& held) const;

    // Through make() and copy() only, which mark the entries held.
    ValueMap(Private, std::shared_ptr<const TypeMap> typeMap, Entries entries);

private:
    void checkKey(const char* where, const std::shared_ptr<Value>& key) const;
    void checkEntry(const char* where, const std::shared_ptr<Value>& key, const std::shared_ptr<Value>& value) const;
    void checkOther(const char* where, const std::shared_ptr<ValueMap>& other) const;
    // Stores (checked) entries with copied keys, as set of each would.
    bool build(std::vector<std::pair<std::shared_ptr<Value>, std::shared_ptr<Value>>> entries);
    std::string entriesText(bool describe, const NameSpace* nameSpace) const;

    const std::shared_ptr<const TypeMap> typeMap_;
    Entries entries_;
    uint64_t modifications_ = 0;
    // For find(ScalarKey): the keys, and where each one's value is stored (a value slot stays in
    // place while no key changes).
    mutable ScalarIndex index_;
    mutable std::vector<const std::shared_ptr<Value>*> indexedValues_;
};

}  // namespace Oktra
