/*
 * Keeps key and value pairs in key order and builds lookup, changes, texts, hash and comparison on
 * that order. Methods that take a caller's entries check for null, type and cycles before they
 * store anything, then find the place with lower_bound. modifications_ goes up when entries are
 * added or removed, and find passes it to the flat index so that stale positions can be noticed;
 * replacing a value leaves it alone. Bulk input goes through setEach, which checks and copies, to
 * build, which chooses between appending, single inserts, assignment in place and a merge.
 */
#include "Oktra_ValueMap.h"

#include <algorithm>
#include <utility>

#include "Oktra_Constants.h"
#include "Oktra_ContainerErrors.h"
#include "Oktra_NameSpace.h"
#include "Oktra_Text.h"
#include "Oktra_TypeErrors.h"
#include "Oktra_TypeKeywords.h"
#include "Oktra_TypeMap.h"
#include "Oktra_TypeSet.h"
#include "Oktra_ValueAllocation.h"
#include "Oktra_ValueSet.h"
#include "Oktra_ValueTuple.h"

namespace Oktra {

namespace {
constexpr const char* atLocation = "Oktra::ValueMap::at";
constexpr const char* containsLocation = "Oktra::ValueMap::contains";
constexpr const char* getLocation = "Oktra::ValueMap::get";
constexpr const char* entryLocation = "Oktra::ValueMap::entry";
constexpr const char* setLocation = "Oktra::ValueMap::set";
constexpr const char* setDefaultLocation = "Oktra::ValueMap::setDefault";
constexpr const char* removeLocation = "Oktra::ValueMap::remove";
constexpr const char* discardLocation = "Oktra::ValueMap::discard";
constexpr const char* discardKeysLocation = "Oktra::ValueMap::discardKeys";
constexpr const char* popLocation = "Oktra::ValueMap::pop";
constexpr const char* popItemLocation = "Oktra::ValueMap::popItem";
constexpr const char* minLocation = "Oktra::ValueMap::min";
constexpr const char* maxLocation = "Oktra::ValueMap::max";
constexpr const char* updateLocation = "Oktra::ValueMap::update";
constexpr const char* updateKeysLocation = "Oktra::ValueMap::updateKeys";
constexpr const char* castLocation = "Oktra::ValueMap::cast";
constexpr const char* equalLocation = "Oktra::ValueMap::equal";
constexpr const char* compareLocation = "Oktra::ValueMap::compare";

// The map keeps its own copy of a caller's key, which it holds from then on.
std::shared_ptr<Value> heldCopy(const std::shared_ptr<Value>& key) {
    auto copied = Value::copy(key);
    ValueHolding::hold(copied);
    return copied;
}

}  // namespace

ValueMap::ValueMap(Private, std::shared_ptr<const TypeMap> typeMap, Entries entries)
    : typeMap_(std::move(typeMap)), entries_(std::move(entries)) {}

std::shared_ptr<ValueMap> ValueMap::make(std::shared_ptr<const TypeMap> typeMap) {
    // The order is chosen from the key type's code, which must be read before typeMap is moved on
    // the next line.
    Entries entries(ValueOrder::ofKind(typeMap->keyType()->typeCode()));
    return makeValue<ValueMap>(Private{}, std::move(typeMap), std::move(entries));
}

std::shared_ptr<ValueMap> ValueMap::cast(const std::shared_ptr<Value>& value) {
    if (value->typeCode() != TypeCode::Map)
        throw TypeErrors::castMismatch(Components::ValueMap, castLocation, *value->type(), Keywords::map);
    return std::static_pointer_cast<ValueMap>(value);
}

std::shared_ptr<ValueMap> ValueMap::copy() const {
    // The keys and the values shared were marked held when this map took them (marks stay): only
    // the copies of containers are new to a holder. One walk of the entries, not a second one to
    // mark them, which would reach every key and value again.
    Entries entries(entries_.key_comp());
    for (const auto& [key, value] : entries_) {
        std::shared_ptr<Value> copy = Value::copy(value);
        if (copy != value) hold(*copy);
        // The source is walked in key order, so each entry belongs at the end and no search is
        // needed.
        entries.appendLast({key, std::move(copy)});
    }
    return makeValue<ValueMap>(Private{}, typeMap_, std::move(entries));
}

void ValueMap::checkKey(const char* where, const std::shared_ptr<Value>& key) const {
    // Null is refused before the key is dereferenced; where names the public method in the error.
    if (!key) throw ContainerErrors::unexpectedNullValue(Components::ValueMap, where);
    checkHeldType(*key, Components::ValueMap, where, *typeMap_->keyType());
}

void ValueMap::checkEntry(const char* where, const std::shared_ptr<Value>& key,
                          const std::shared_ptr<Value>& value) const {
    if (!key || !value) throw ContainerErrors::unexpectedNullValue(Components::ValueMap, where);
    checkHeldType(*key, Components::ValueMap, where, *typeMap_->keyType());
    checkHeldType(*value, Components::ValueMap, where, *typeMap_->elementType());
    // Runs after the type checks. A key or value that leads back to this map must be kept out,
    // because hash, texts and comparison descend into the entries and would never end.
    refuseCycle(Components::ValueMap, where, *this, *key);
    refuseCycle(Components::ValueMap, where, *this, *value);
}

bool ValueMap::contains(const std::shared_ptr<Value>& key) const {
    checkKey(containsLocation, key);
    return entries_.find(key) != entries_.end();
}

// The result refers to the pointer inside the stored entry, so copy the shared_ptr before changing
// the map if it is needed afterwards.
const std::shared_ptr<Value>& ValueMap::at(const std::shared_ptr<Value>& key) const {
    checkKey(atLocation, key);
    const auto found = entries_.find(key);
    if (found == entries_.end()) throw ContainerErrors::keyNotFound(Components::ValueMap, atLocation, *key);
    return found->second;
}

std::shared_ptr<Value> ValueMap::get(const std::shared_ptr<Value>& key,
                                     const std::shared_ptr<Value>& defaultValue) const {
    checkKey(getLocation, key);
    // A null default is allowed and comes back as null on a miss. One that is given is checked
    // before the search, so a default of the wrong type fails even if the key is present.
    if (defaultValue) defaultValue->checkType(Components::ValueMap, getLocation, *typeMap_->elementType());
    const auto found = entries_.find(key);
    return found == entries_.end() ? defaultValue : found->second;
}

std::shared_ptr<ValueTuple> ValueMap::entry(const std::shared_ptr<Value>& key) const {
    checkKey(entryLocation, key);
    const auto found = entries_.find(key);
    if (found == entries_.end()) throw ContainerErrors::keyNotFound(Components::ValueMap, entryLocation, *key);
    // The key leaves as a copy, since a change to a stored key would break the order of the
    // entries. The value is the map's own, shared with the tuple.
    return ValueTuple::make(typeMap_->itemType(), {Value::copy(found->first), found->second});
}

std::shared_ptr<Value> ValueMap::min() const {
    if (entries_.empty()) throw ContainerErrors::empty(Components::ValueMap, minLocation);
    // The entries are in key order, so the smallest key is the first one and max reads the last.
    // Both hand out copies, for the same reason as entry.
    return Value::copy(entries_.begin()->first);
}

std::shared_ptr<Value> ValueMap::max() const {
    if (entries_.empty()) throw ContainerErrors::empty(Components::ValueMap, maxLocation);
    return Value::copy(std::prev(entries_.end())->first);
}

const std::shared_ptr<Value>* ValueMap::find(const ScalarKey& key) const {
    // The callback refills the index when it cannot serve as it is. Keys and value slots are added
    // in the same walk, so their positions match: with keys 3, 5 and 9, key 5 is at position 1 and
    // indexedValues_[1] points to its value.
    const bool flat = index_.serves(modifications_, entries_.size(), key.code, [this](auto&& add) {
        indexedValues_.clear();
        indexedValues_.reserve(entries_.size());
        for (const auto& entry : entries_) {
            add(*entry.first);
            // Stores the address of the slot, not the value, so a value replaced in place is seen
            // without a refill.
            indexedValues_.push_back(&entry.second);
        }
    });
    if (flat) {
        const auto position = index_.find(key);
        return position ? indexedValues_[*position] : nullptr;
    }
    // Without the index the entries are searched with the scalar key itself, so the lookup needs
    // no Value made for it. A missing key gives null on both paths, not an error.
    const auto found = entries_.find(key);
    return found == entries_.end() ? nullptr : &found->second;
}

std::shared_ptr<ValueSet> ValueMap::keys() const {
    auto keys = ValueSet::make(typeMap_->keysType());
    // The stored keys arrive in ascending order and without duplicates, because they come from the
    // map's own order.
    for (const auto& entry : entries_) keys->addFresh(entry.first);
    return keys;
}

void ValueMap::set(const std::shared_ptr<Value>& key, std::shared_ptr<Value> value) {
    checkEntry(setLocation, key, value);
    // Ascending keys (a dict built in order, another map) go to the end without a search.
    const bool last = !entries_.empty() && ValueOrder{}(entries_.rbegin()->first, key);
    const auto place = last ? entries_.end() : entries_.lower_bound(key);
    // lower_bound finds the first key that is not less than the new one, so if the new one is not
    // less either, they are equal. With keys 2 and 5 held, setting 5 replaces that value and keeps
    // the stored key, while setting 4 also stops at 5 but is inserted before it.
    if (place != entries_.end() && key->compare(place->first) != orderLess)
        place->second = std::move(value);
    else {
        // A copy of the key is stored, so later changes by the caller cannot disturb the order;
        // the value is kept as given.
        entries_.insertBefore(place, {heldCopy(key), std::move(value)});
        ++modifications_;
    }
}

// Stores the given key itself, where set stores a copy, so the caller must not change it
// afterwards. Errors carry the location of set.
void ValueMap::setFresh(std::shared_ptr<Value> key, std::shared_ptr<Value> value) {
    checkEntry(setLocation, key, value);
    // Keys read from a stream come ascending: each goes to the end without a search.
    if (!entries_.empty() && ValueOrder{}(entries_.rbegin()->first, key)) {
        entries_.appendLast({std::move(key), std::move(value)});
        ++modifications_;
        return;
    }
    const auto place = entries_.lower_bound(key);
    if (place != entries_.end() && !ValueOrder{}(key, place->first)) {
        place->second = std::move(value);  // the stored key stays
    } else {
        entries_.insertBefore(place, {std::move(key), std::move(value)});
        ++modifications_;
    }
}

bool ValueMap::setEach(std::vector<std::pair<std::shared_ptr<Value>, std::shared_ptr<Value>>> entries) {
    // Kinds without parameters hold nothing: a key and value of the expected codes pass every
    // check of set, and a key that never changes is shared, not copied.
    const TypeCode keyCode = typeMap_->keyType()->typeCode();
    const TypeCode valueCode = typeMap_->elementType()->typeCode();
    const bool scalar = isUnchangingTypeCode(keyCode) && isPrimitiveTypeCode(valueCode);
    // Counts the entries that are checked and, where needed, copied. It rises after the copy, so
    // if entry 3 throws, it is 3 and entries 0 to 2 are built before the error goes on.
    size_t checked = 0;
    try {
        for (; checked < entries.size(); ++checked) {
            auto& [key, value] = entries[checked];
            // An entry that misses this shortcut is not refused here: checkEntry decides, and
            // reports a null or a wrong type.
            if (scalar && key && value && key->typeCode() == keyCode && value->typeCode() == valueCode) continue;
            checkEntry(setLocation, key, value);
            key = heldCopy(key);
        }
    } catch (...) {
        entries.resize(checked);  // the entries before the failing one stay set
        build(std::move(entries));
        throw;
    }
    return build(std::move(entries));
}

// Expects entries that are already checked and whose keys the map may keep. Returns true if there
// was nothing to add, or if the input was strictly ascending and went behind the held keys; sorted
// input and the other ways of inserting give false.
bool ValueMap::build(std::vector<std::pair<std::shared_ptr<Value>, std::shared_ptr<Value>>> entries) {
    if (entries.empty()) return true;
    // The keys all have the key kind: numbers and strings are ordered natively, without a
    // virtual call on either side of each comparison.
    const TypeCode code = typeMap_->keyType()->typeCode();
    const bool native = ScalarKey::admits(code);
    const auto order = [&](const std::shared_ptr<Value>& a, const std::shared_ptr<Value>& b) {
        return native ? ValueOrderDetail::nativeOrder(code, *a, *b) == orderLess : ValueOrder{}(a, b);
    };
    const auto keyOrder = [&](const auto& a, const auto& b) { return order(a.first, b.first); };
    // Looks for a neighbour that is not strictly greater, so two equal keys also count as out of
    // order and reach the pass below that joins them.
    const bool ascending = std::adjacent_find(entries.begin(), entries.end(), [&](const auto& a, const auto& b) {
                               return !keyOrder(a, b);
                           }) == entries.end();
    if (!ascending) {
        // A stable sort keeps equal keys in input order: the first key stays, the last value wins.
        sortByKeys(entries, code, [](const auto& entry) -> const auto& { return entry.first; });
        // Index of the last distinct key so far. Sorted input (1,a), (1,b), (2,c) becomes (1,b),
        // (2,c): b replaces a, then key 2 moves to slot 1. Until a duplicate is met, entries move
        // onto themselves, which shared_ptr assignment leaves unchanged.
        size_t kept = 0;
        for (size_t i = 1; i < entries.size(); ++i) {
            if (keyOrder(entries[kept], entries[i]))
                entries[++kept] = std::move(entries[i]);
            else
                entries[kept].second = std::move(entries[i].second);
        }
        entries.resize(kept + 1);
    }
    // If the smallest new key is greater than the largest held one, all of them are, and they are
    // appended without a search. The counter then rises once for the whole batch.
    if (entries_.empty() || order(entries_.rbegin()->first, entries.front().first)) {
        for (auto& entry : entries) entries_.appendLast(std::move(entry));
        ++modifications_;
        return ascending;
    }
    // Single searches pay only for small batches. With 100 entries held, 12 new ones give 96 and
    // are inserted one by one; 13 give 104 and go on to the walks below.
    if (entries.size() * 8 < entries_.size()) {
        // A few among many: each where it belongs.
        for (auto& [key, value] : entries) {
            const auto place = entries_.lower_bound(key);
            // The found key is not less than the new one; if the new one is not less either, they
            // are equal and only the value changes.
            if (place != entries_.end() && !order(key, place->first)) {
                place->second = std::move(value);
            } else {
                entries_.insertBefore(place, {std::move(key), std::move(value)});
                ++modifications_;
            }
        }
        return false;
    }
    // One merge into a new tree; a held key stays, with the new value of an equal new key.
    auto held = entries_.begin();
    bool anyNew = false;
    // Both sides ascend, so held only moves forward and one pass is enough. It stops at the first
    // new key that the map lacks.
    for (const auto& entry : entries) {
        while (held != entries_.end() && order(held->first, entry.first)) ++held;
        if (held == entries_.end() || order(entry.first, held->first)) {
            anyNew = true;
            break;
        }
    }
    if (!anyNew) {
        // New values for held keys only: assigned in place, which changes no key (and keeps
        // live iterators valid).
        held = entries_.begin();
        // The pass above found each new key in the map, so the inner loop stops at a match and
        // needs no test for the end. No slot moves, so the counter stays as it is.
        for (auto& entry : entries) {
            while (order(held->first, entry.first)) ++held;
            held->second = std::move(entry.second);
        }
        return false;
    }
    // Held entries are copied into the new tree, not moved, so the map is still whole if an append
    // throws before the swap. Held keys 2 and 5 with new keys 3 and 5 give 2, 3, 5, where 5 has
    // its old key and its new value.
    Entries merged(entries_.key_comp());
    held = entries_.begin();
    auto next = entries.begin();
    while (held != entries_.end() && next != entries.end()) {
        if (order(next->first, held->first)) {
            merged.appendLast(std::move(*next++));
        } else if (order(held->first, next->first)) {
            merged.appendLast(*held++);
        } else {
            merged.appendLast({held->first, std::move(next->second)});
            ++held;
            ++next;
        }
    }
    // At most one of these two loops has anything left, and what is left is greater than all that
    // was merged.
    for (; held != entries_.end(); ++held) merged.appendLast(*held);
    for (; next != entries.end(); ++next) merged.appendLast(std::move(*next));
    // The swap replaces the entries that the value slots in indexedValues_ point into, so the
    // counter must rise with it.
    entries_.swap(merged);
    ++modifications_;
    return false;
}

// Returns the value the map has for the key afterwards: the held one if the key is present,
// otherwise the given one. The given value is checked even when it is not used.
std::shared_ptr<Value> ValueMap::setDefault(const std::shared_ptr<Value>& key, std::shared_ptr<Value> value) {
    checkEntry(setDefaultLocation, key, value);
    const auto place = entries_.lower_bound(key);
    if (place != entries_.end() && key->compare(place->first) != orderLess) return place->second;
    // The value is copied into the entry as a pointer, not moved, because it is also returned.
    entries_.insertBefore(place, {heldCopy(key), value});
    ++modifications_;
    return value;
}

void ValueMap::remove(const std::shared_ptr<Value>& key) {
    checkKey(removeLocation, key);
    const auto found = entries_.find(key);
    if (found == entries_.end()) throw ContainerErrors::keyNotFound(Components::ValueMap, removeLocation, *key);
    entries_.erase(found);
    ++modifications_;
}

// Differs from remove only for a missing key, which is no error here; a null key still is.
void ValueMap::discard(const std::shared_ptr<Value>& key) {
    checkKey(discardLocation, key);
    const auto found = entries_.find(key);
    if (found == entries_.end()) return;
    entries_.erase(found);
    ++modifications_;
}

std::shared_ptr<Value> ValueMap::pop(const std::shared_ptr<Value>& key) {
    // Comes before the key check, so an empty map reports that it is empty even for a null key.
    if (entries_.empty()) throw ContainerErrors::empty(Components::ValueMap, popLocation);
    checkKey(popLocation, key);
    const auto found = entries_.find(key);
    if (found == entries_.end()) throw ContainerErrors::keyNotFound(Components::ValueMap, popLocation, *key);
    // Taken out before the erase, which destroys the entry and its pointer.
    std::shared_ptr<Value> value = std::move(found->second);
    entries_.erase(found);
    ++modifications_;
    return value;
}

// The default answers for a missing key in a map that has entries; an empty map throws, as in the
// other pop.
std::shared_ptr<Value> ValueMap::pop(const std::shared_ptr<Value>& key, const std::shared_ptr<Value>& defaultValue) {
    if (entries_.empty()) throw ContainerErrors::empty(Components::ValueMap, popLocation);
    checkKey(popLocation, key);
    const auto found = entries_.find(key);
    if (found == entries_.end()) return defaultValue;
    std::shared_ptr<Value> value = std::move(found->second);
    entries_.erase(found);
    ++modifications_;
    return value;
}

// Takes the entry with the smallest key, which is the first one.
std::shared_ptr<ValueTuple> ValueMap::popItem() {
    if (entries_.empty()) throw ContainerErrors::empty(Components::ValueMap, popItemLocation);
    // The tuple is made before the entry leaves, so a failure keeps the map whole.
    auto item =
        ValueTuple::make(typeMap_->itemType(), {Value::copy(entries_.begin()->first), entries_.begin()->second});
    entries_.erase(entries_.begin());
    ++modifications_;
    return item;
}

void ValueMap::checkOther(const char* where, const std::shared_ptr<ValueMap>& other) const {
    if (!other) throw ContainerErrors::unexpectedNullValue(Components::ValueMap, where);
    // Matching runtime ids mean the same key and element types, so the callers need no type check
    // per entry. The map itself passes without the comparison.
    if (other.get() != this && other->typeMap_->runtimeId() != typeMap_->runtimeId())
        throw TypeErrors::expectedResultType(Components::ValueMap, where, *other->typeMap_, *typeMap_);
}

void ValueMap::update(const std::shared_ptr<ValueMap>& other) {
    checkOther(updateLocation, other);
    if (other.get() == this) return;
    // Every check before the first change.
    for (const auto& [key, value] : other->entries_) {
        refuseCycle(Components::ValueMap, updateLocation, *this, *key);
        refuseCycle(Components::ValueMap, updateLocation, *this, *value);
    }
    // The keys are shared: other never changes them either.
    for (const auto& [key, value] : other->entries_) {
        // The same placement as in set: an equal held key stays and takes the other map's value,
        // and a new key goes in before the found place.
        const auto place = entries_.lower_bound(key);
        if (place != entries_.end() && key->compare(place->first) != orderLess)
            place->second = value;
        else {
            entries_.insertBefore(place, {key, value});
            ++modifications_;
        }
    }
}

void ValueMap::updateKeys(const std::shared_ptr<ValueMap>& other) {
    checkOther(updateKeysLocation, other);
    if (other.get() == this) return;
    // Places and values are collected first and assigned after the loop, so a cycle found halfway
    // leaves the map unchanged. The iterators hold because nothing is inserted or erased in
    // between. With keys 1 and 2 here and 2 and 3 in other, only 2 gets a new value and 3 is
    // ignored.
    std::vector<std::pair<Entries::iterator, const std::shared_ptr<Value>*>> updates;
    for (const auto& [key, value] : other->entries_) {
        const auto found = entries_.find(key);
        if (found == entries_.end()) continue;
        refuseCycle(Components::ValueMap, updateKeysLocation, *this, *value);
        updates.emplace_back(found, &value);
    }
    for (const auto& [place, value] : updates) place->second = *value;
}

void ValueMap::discardKeys(const std::shared_ptr<ValueSet>& keys) {
    if (!keys) throw ContainerErrors::unexpectedNullValue(Components::ValueMap, discardKeysLocation);
    const auto& elementType = keys->typeSet()->elementType();
    // The set's elements must have exactly the key type, which lets the loop search for them
    // without checking each one. Keys that the map lacks are skipped.
    if (elementType->runtimeId() != typeMap_->keyType()->runtimeId())
        throw TypeErrors::expectedResultType(Components::ValueMap, discardKeysLocation, *elementType,
                                             *typeMap_->keyType());
    for (const auto& key : keys->values()) {
        const auto found = entries_.find(key);
        if (found == entries_.end()) continue;
        entries_.erase(found);
        ++modifications_;
    }
}

std::shared_ptr<const Type> ValueMap::type() const {
    return typeMap_;
}

void ValueMap::checkType(const std::string& component, const std::string& where, const Type& expected) const {
    checkTypeIdentity(component, where, expected);
}

// Without describe, entries use their plain representation and nameSpace plays no part. With it,
// only keys or values of a polymorphic kind are written with their own description, within the
// namespace if one is given.
std::string ValueMap::entriesText(bool describe, const NameSpace* nameSpace) const {
    const auto text = [nameSpace](const Value& value, bool polymorphic) {
        if (!polymorphic) return value.representation();
        return nameSpace ? value.descriptionInNameSpace(*nameSpace) : value.description();
    };
    const bool keyPolymorphic = describe && isPolymorphicTypeCode(typeMap_->keyType()->typeCode());
    const bool valuePolymorphic = describe && isPolymorphicTypeCode(typeMap_->elementType()->typeCode());
    std::vector<std::string> texts;
    texts.reserve(entries_.size());
    for (const auto& [key, value] : entries_)
        texts.push_back(keyValueText(text(*key, keyPolymorphic), text(*value, valuePolymorphic)));
    return "{" + join(texts, ", ") + "}";
}

std::string ValueMap::representation() const {
    return entriesText(false, nullptr);
}

std::string ValueMap::description() const {
    return makeDescription(entriesText(true, nullptr), typeMap_->representation());
}

std::string ValueMap::descriptionInNameSpace(const NameSpace& nameSpace) const {
    return makeDescription(entriesText(true, &nameSpace), typeMap_->representationInNameSpace(nameSpace));
}

uint64_t ValueMap::hash() const {
    // The result depends on the order of combination, which is the key order, so the same entries
    // give the same hash however they were inserted. An empty map gives 0.
    uint64_t hash = 0;
    for (const auto& [key, value] : entries_) {
        hash = ValueHash::combine(hash, key->hash());
        hash = ValueHash::combine(hash, value->hash());
    }
    return hash;
}

bool ValueMap::equal(const std::shared_ptr<Value>& other) const {
    if (auto decided = equalPrelude(other, Components::ValueMap, equalLocation)) return *decided;
    const auto& otherMap = static_cast<const ValueMap&>(*other);
    if (typeMap_->runtimeId() != otherMap.typeMap_->runtimeId()) return false;
    if (entries_.size() != otherMap.entries_.size()) return false;
    // The sizes match by now, so b needs no end test. Both maps have the same key type and are in
    // key order, so entries can be compared pair by pair.
    for (auto a = entries_.begin(), b = otherMap.entries_.begin(); a != entries_.end(); ++a, ++b)
        if (!a->first->equal(b->first) || !a->second->equal(b->second)) return false;
    return true;
}

int ValueMap::compare(const std::shared_ptr<Value>& other) const {
    if (auto decided = comparePrelude(other, Components::ValueMap, compareLocation)) return *decided;
    const auto& otherMap = static_cast<const ValueMap&>(*other);
    const int typeOrder = typeMap_->runtimeId().compare(otherMap.typeMap_->runtimeId());
    if (typeOrder != orderEqual) return typeOrder;
    // Size counts before content: {9: 1} comes before {1: 1, 2: 1}, although its key is greater.
    // Among maps of one size the first differing pair decides, by its key and then by its value.
    if (entries_.size() != otherMap.entries_.size())
        return entries_.size() < otherMap.entries_.size() ? orderLess : orderGreater;
    for (auto a = entries_.begin(), b = otherMap.entries_.begin(); a != entries_.end(); ++a, ++b) {
        const int keyOrder = a->first->compare(b->first);
        if (keyOrder != orderEqual) return keyOrder;
        const int valueOrder = a->second->compare(b->second);
        if (valueOrder != orderEqual) return valueOrder;
    }
    return orderEqual;
}

// Lists the keys as well as the values, since the map holds both. The pointers are borrowed: they
// last only as long as the entries do.
void ValueMap::appendHeldValues(std::vector<const Value*>& held) const {
    for (const auto& [key, value] : entries_) {
        held.push_back(key.get());
        held.push_back(value.get());
    }
}

}  // namespace Oktra
