#include "Oktra_ValueSet.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <type_traits>

#include "Oktra_Constants.h"
#include "Oktra_ContainerErrors.h"
#include "Oktra_NameSpace.h"
#include "Oktra_Text.h"
#include "Oktra_TypeErrors.h"
#include "Oktra_TypeKeywords.h"
#include "Oktra_TypeSet.h"
#include "Oktra_ValueAllocation.h"
#include "Oktra_ValueNumberKinds.h"
#include "Oktra_ValueVector.h"

namespace Oktra {

namespace {
constexpr const char* addLocation = "Oktra::ValueSet::add";
constexpr const char* atLocation = "Oktra::ValueSet::at";
constexpr const char* castLocation = "Oktra::ValueSet::cast";
constexpr const char* compareLocation = "Oktra::ValueSet::compare";
constexpr const char* containsLocation = "Oktra::ValueSet::contains";
constexpr const char* differenceLocation = "Oktra::ValueSet::difference";
constexpr const char* differenceUpdateLocation = "Oktra::ValueSet::differenceUpdate";
constexpr const char* discardLocation = "Oktra::ValueSet::discard";
constexpr const char* equalLocation = "Oktra::ValueSet::equal";
constexpr const char* extendLocation = "Oktra::ValueSet::extend";
constexpr const char* intersectionLocation = "Oktra::ValueSet::intersection";
constexpr const char* intersectionUpdateLocation = "Oktra::ValueSet::intersectionUpdate";
constexpr const char* isDisjointLocation = "Oktra::ValueSet::isDisjoint";
constexpr const char* isSubsetLocation = "Oktra::ValueSet::isSubset";
constexpr const char* isSupersetLocation = "Oktra::ValueSet::isSuperset";
constexpr const char* maxLocation = "Oktra::ValueSet::max";
constexpr const char* minLocation = "Oktra::ValueSet::min";
constexpr const char* popLocation = "Oktra::ValueSet::pop";
constexpr const char* popMaxLocation = "Oktra::ValueSet::popMax";
constexpr const char* removeLocation = "Oktra::ValueSet::remove";
constexpr const char* symmetricDifferenceLocation = "Oktra::ValueSet::symmetricDifference";
constexpr const char* symmetricDifferenceUpdateLocation = "Oktra::ValueSet::symmetricDifferenceUpdate";
constexpr const char* unionLocation = "Oktra::ValueSet::union_";
constexpr const char* unionUpdateLocation = "Oktra::ValueSet::unionUpdate";
// How many of the ascending, distinct `slots` the ascending `tree` does not hold.
template <class Tree, class Slots>
size_t countNew(const Tree& tree, const Slots& slots) {
    const auto& order = tree.key_comp();
    size_t count = 0;
    auto held = tree.begin();
    for (const auto& slot : slots) {
        while (held != tree.end() && order(*held, slot)) ++held;
        if (held == tree.end() || order(slot, *held)) ++count;
    }
    return count;
}

}  // namespace

ValueSet::ValueSet(Private, std::shared_ptr<const TypeSet> typeSet, Elements elements)
    : typeSet_(std::move(typeSet)), elements_(std::move(elements)) {
    for (const auto& element : elements_) hold(element.object);
}

std::shared_ptr<ValueSet> ValueSet::make(std::shared_ptr<const TypeSet> typeSet) {
    Elements elements(SlotOrder{typeSet->elementType()->typeCode()});
    return makeValue<ValueSet>(Private{}, std::move(typeSet), std::move(elements));
}

std::shared_ptr<ValueSet> ValueSet::cast(const std::shared_ptr<Value>& value) {
    if (value->typeCode() != TypeCode::Set)
        throw TypeErrors::castMismatch(Components::ValueSet, castLocation, *value->type(), Keywords::set);
    return std::static_pointer_cast<ValueSet>(value);
}

std::shared_ptr<ValueSet> ValueSet::copy() const {
    // Elements never change while in a set, so the copy may share them.
    return makeValue<ValueSet>(Private{}, typeSet_, elements_);
}

void ValueSet::checkElement(const char* where, const std::shared_ptr<Value>& value) const {
    if (!value) throw ContainerErrors::unexpectedNullValue(Components::ValueSet, where);
    checkHeldType(*value, Components::ValueSet, where, *typeSet_->elementType());
}

bool ValueSet::contains(const std::shared_ptr<Value>& value) const {
    checkElement(containsLocation, value);
    return elements_.find(slotOf(value)) != elements_.end();
}

bool ValueSet::contains(const ScalarKey& key) const {
    const bool flat = index_.serves(modifications_, elements_.size(), key.code, [this](auto&& add) {
        for (const auto& element : elements_) add(element);
    });
    return flat ? index_.find(key).has_value() : elements_.find(key) != elements_.end();
}

std::optional<uint64_t> ValueSet::index(const std::shared_ptr<Value>& value) const {
    if (elements_.empty()) return std::nullopt;
    // An element's compare refuses a null value, as a search would meet it.
    if (!value) (void)valueOf(*elements_.begin())->compare(value);
    const auto found = elements_.find(slotOf(value));
    if (found == elements_.end()) return std::nullopt;
    return elements_.indexOf(found);
}

std::shared_ptr<Value> ValueSet::handOut(Elements::const_iterator position) const {
    return Value::copy(valueOf(*position));
}

std::shared_ptr<Value> ValueSet::at(uint64_t index) const {
    if (elements_.empty()) throw ContainerErrors::empty(Components::ValueSet, atLocation);
    if (index >= elements_.size()) throw ContainerErrors::indexOutOfRange(Components::ValueSet, atLocation, index);
    return handOut(elements_.nth(index));
}

std::shared_ptr<Value> ValueSet::min() const {
    if (elements_.empty()) throw ContainerErrors::empty(Components::ValueSet, minLocation);
    return handOut(elements_.begin());
}

std::shared_ptr<Value> ValueSet::max() const {
    if (elements_.empty()) throw ContainerErrors::empty(Components::ValueSet, maxLocation);
    return handOut(std::prev(elements_.end()));
}

void ValueSet::add(const std::shared_ptr<Value>& value) {
    // A value of a kind without parameters and of the element's code passes every check below
    // and is shared, not copied (as extend takes it): one search finds its place or its equal.
    const TypeCode code = typeSet_->elementType()->typeCode();
    if (isUnchangingTypeCode(code) && value && value->typeCode() == code) {
        if (elements_.insert(slotOf(value)).second) ++modifications_;
        return;
    }
    checkElement(addLocation, value);
    refuseCycle(Components::ValueSet, addLocation, *this, *value);
    // Look up before copying: a value already held costs no copy. Ascending input (ranges,
    // sorted data, another set) goes to the end without a search.
    const ValueSlot probe(value);
    const bool last = !elements_.empty() && elements_.key_comp()(*elements_.rbegin(), probe);
    const auto place = last ? elements_.end() : elements_.lower_bound(probe);
    if (place != elements_.end() && elements_.holdsAt(place, probe)) return;
    auto copied = Value::copy(value);
    hold(copied);
    elements_.insertBefore(place, ValueSlot(std::move(copied)));
    ++modifications_;
}

void ValueSet::add(const ScalarKey& key) {
    const auto made = elements_.insertMade(key, [this, &key] { return elements_.key_comp().slotOf(key); });
    if (made.second) ++modifications_;
}

void ValueSet::addFresh(std::shared_ptr<Value> value) {
    checkElement(addLocation, value);
    refuseCycle(Components::ValueSet, addLocation, *this, *value);
    addFresh(slotOf(std::move(value)));
}

void ValueSet::addFresh(ValueSlot slot) {
    if (slot.isInline() && !elements_.key_comp().imaging())
        throw ContainerErrors::unexpectedNullValue(Components::ValueSet, addLocation);
    if (!elements_.empty() && elements_.key_comp()(*elements_.rbegin(), slot)) {
        elements_.appendLast(std::move(slot));
        ++modifications_;
    } else if (elements_.insert(std::move(slot)).second) {
        ++modifications_;
    }
}

void ValueSet::extend(const std::shared_ptr<ValueVector>& vector) {
    if (!vector) throw ContainerErrors::unexpectedNullValue(Components::ValueSet, extendLocation);
    // The count is read once: a vector that holds this set cannot grow while it is walked,
    // since add refuses it.
    const uint64_t count = vector->size();
    for (uint64_t i = 0; i < count; ++i) add(vector->at(i));
}

bool ValueSet::extend(const ValueList& values) {
    return extend(ValueList(values));
}

bool ValueSet::extend(ValueList&& values) {
    std::vector<ValueSlot> copies;
    copies.reserve(values.size());
    try {
        for (auto& value : values) copies.push_back(storedSlot(std::move(value)));
    } catch (...) {
        build(std::move(copies));  // the values before the failing one stay added
        throw;
    }
    return build(std::move(copies));
}

bool ValueSet::extend(std::vector<ValueSlot>&& values) {
    // Each slot becomes what the set stores in place; the ones before a failing one stay added.
    const TypeCode code = elementKind();
    size_t done = 0;
    try {
        for (; done < values.size(); ++done) {
            ValueSlot& slot = values[done];
            if (!slot.isInline()) {
                slot = storedSlot(std::move(slot.object));
                continue;
            }
            if (!elements_.key_comp().imaging())
                throw ContainerErrors::unexpectedNullValue(Components::ValueSet, addLocation);
            if (ValueSlot::isNaN(code, slot.bits)) slot = ValueSlot::ofNumber(code, slot.bits);  // its object
        }
    } catch (...) {
        values.resize(done);
        build(std::move(values));
        throw;
    }
    return build(std::move(values));
}

ValueSlot ValueSet::storedSlot(std::shared_ptr<Value>&& value) const {
    // A kind without parameters holds nothing: an element of the expected code passes every
    // check of add, and one that never changes is shared, not copied.
    const TypeCode code = elementKind();
    if (isUnchangingTypeCode(code) && value && value->typeCode() == code) return slotOf(std::move(value));
    checkElement(addLocation, value);
    refuseCycle(Components::ValueSet, addLocation, *this, *value);
    return ValueSlot(Value::copy(value));
}

bool ValueSet::build(std::vector<ValueSlot> copies) {
    if (copies.empty()) return true;
    // The values and the elements all have the element kind: numbers are ordered by their
    // images and strings natively, and neither holds anything.
    const SlotOrder& order = elements_.key_comp();
    const bool native = ScalarKey::admits(order.kind);
    const auto holdNew = [&](const ValueSlot& slot) {
        if (!native) hold(slot.object);
    };
    const bool ascending = isAscending(copies);
    if (!ascending) {
        // A stable sort keeps the first of equal values ahead, which is the one add keeps.
        if (order.imaging())
            sortByImages(copies);
        else
            sortByKeys(copies, order.kind, [](const ValueSlot& slot) -> const auto& { return slot.object; });
        copies.erase(std::unique(copies.begin(), copies.end(),
                                 [&](const auto& kept, const auto& next) { return !order(kept, next); }),
                     copies.end());
    }
    if (elements_.empty() || order(*elements_.rbegin(), copies.front())) {
        for (auto& copied : copies) {
            holdNew(copied);
            elements_.appendLast(std::move(copied));
        }
        ++modifications_;
        return ascending;
    }
    if (copies.size() * 8 < elements_.size()) {
        // A few among many: each where it belongs.
        for (auto& copied : copies) {
            const auto place = elements_.lower_bound(copied);
            if (place != elements_.end() && !order(copied, *place)) continue;
            holdNew(copied);
            elements_.insertBefore(place, std::move(copied));
            ++modifications_;
        }
        return false;
    }
    // One merge into a new tree; a held element stays ahead of an equal new one. Nothing
    // changes (and live iterators stay valid) when every value is held already.
    if (countNew(elements_, copies) == 0) return false;
    Elements merged(elements_.key_comp());
    auto held = elements_.begin();
    auto next = copies.begin();
    while (held != elements_.end() && next != copies.end()) {
        if (order(*next, *held)) {
            holdNew(*next);
            merged.appendLast(std::move(*next++));
            continue;
        }
        if (!order(*held, *next)) ++next;
        merged.appendLast(*held++);
    }
    for (; held != elements_.end(); ++held) merged.appendLast(*held);
    for (; next != copies.end(); ++next) {
        holdNew(*next);
        merged.appendLast(std::move(*next));
    }
    elements_.swap(merged);
    ++modifications_;
    return false;
}

bool ValueSet::isAscending(const std::vector<ValueSlot>& slots) const {
    const SlotOrder& order = elements_.key_comp();
    if (!order.imaging())
        return std::adjacent_find(slots.begin(), slots.end(),
                                  [&](const auto& a, const auto& b) { return !order(a, b); }) == slots.end();
    // Each image once, where the comparator would make two per pair.
    uint64_t previous = 0;
    for (size_t i = 0; i < slots.size(); ++i) {
        uint64_t image = 0;
        (void)order.imageOf(slots[i], image);  // every slot of a numeric kind has one
        if (i > 0 && image <= previous) return false;
        previous = image;
    }
    return true;
}

void ValueSet::sortByImages(std::vector<ValueSlot>& slots) const {
    struct Keyed {
        uint64_t image;
        size_t place;
    };
    const SlotOrder& order = elements_.key_comp();
    std::vector<Keyed> keyed;
    keyed.reserve(slots.size());
    for (size_t i = 0; i < slots.size(); ++i) {
        uint64_t image = 0;
        (void)order.imageOf(slots[i], image);  // every slot of a numeric kind has one
        keyed.push_back({image, i});
    }
    // The place breaks ties: equal numbers keep their order, as a stable sort keeps them.
    std::sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
        return a.image < b.image || (a.image == b.image && a.place < b.place);
    });
    std::vector<ValueSlot> sorted;
    sorted.reserve(slots.size());
    for (const Keyed& entry : keyed) sorted.push_back(std::move(slots[entry.place]));
    slots.swap(sorted);
}

void ValueSet::remove(const std::shared_ptr<Value>& value) {
    checkElement(removeLocation, value);
    const auto found = elements_.find(slotOf(value));
    if (found == elements_.end()) throw ContainerErrors::keyNotFound(Components::ValueSet, removeLocation, *value);
    elements_.erase(found);
    ++modifications_;
}

void ValueSet::discard(const std::shared_ptr<Value>& value) {
    checkElement(discardLocation, value);
    const auto found = elements_.find(slotOf(value));
    if (found == elements_.end()) return;
    elements_.erase(found);
    ++modifications_;
}

std::shared_ptr<Value> ValueSet::takeOut(Elements::const_iterator position) {
    std::shared_ptr<Value> element = valueOf(*position);
    elements_.erase(position);
    ++modifications_;
    // Once out of the tree an element no other set shares may go to the caller as it is.
    return element.use_count() == 1 ? element : Value::copy(element);
}

std::shared_ptr<Value> ValueSet::pop() {
    if (elements_.empty()) throw ContainerErrors::empty(Components::ValueSet, popLocation);
    return takeOut(elements_.begin());
}

std::shared_ptr<Value> ValueSet::popMax() {
    if (elements_.empty()) throw ContainerErrors::empty(Components::ValueSet, popMaxLocation);
    return takeOut(std::prev(elements_.end()));
}

void ValueSet::checkOther(const char* where, const std::shared_ptr<ValueSet>& other) const {
    if (!other) throw ContainerErrors::unexpectedNullValue(Components::ValueSet, where);
    if (other->typeSet_->runtimeId() != typeSet_->runtimeId())
        throw TypeErrors::expectedResultType(Components::ValueSet, where, *other->typeSet_, *typeSet_);
}

void ValueSet::refuseCycles(const char* where, const ValueSet& other) const {
    if (&other == this) return;
    for (const auto& element : other.elements_)
        if (element.object) refuseCycle(Components::ValueSet, where, *this, *element.object);
}

// The standard merges of two ascending sequences, this set first; each result element is
// appended at the end of the new tree.
ValueSet::Elements ValueSet::merged(Merge merge, const ValueSet& other) const {
    Elements result(elements_.key_comp());
    auto out = result.appender();
    const auto& a = elements_;
    const auto& b = other.elements_;
    switch (merge) {
        case Merge::Union:
            std::set_union(a.begin(), a.end(), b.begin(), b.end(), out, a.key_comp());
            break;
        case Merge::Intersection:
            std::set_intersection(a.begin(), a.end(), b.begin(), b.end(), out, a.key_comp());
            break;
        case Merge::Difference:
            std::set_difference(a.begin(), a.end(), b.begin(), b.end(), out, a.key_comp());
            break;
        case Merge::SymmetricDifference:
            std::set_symmetric_difference(a.begin(), a.end(), b.begin(), b.end(), out, a.key_comp());
            break;
    }
    return result;
}

std::shared_ptr<ValueSet> ValueSet::mergedSet(Merge merge, const ValueSet& other) const {
    return makeValue<ValueSet>(Private{}, typeSet_, merged(merge, other));
}

std::shared_ptr<ValueSet> ValueSet::union_(const std::shared_ptr<ValueSet>& other) const {
    checkOther(unionLocation, other);
    return mergedSet(Merge::Union, *other);
}

std::shared_ptr<ValueSet> ValueSet::intersection(const std::shared_ptr<ValueSet>& other) const {
    checkOther(intersectionLocation, other);
    return mergedSet(Merge::Intersection, *other);
}

std::shared_ptr<ValueSet> ValueSet::difference(const std::shared_ptr<ValueSet>& other) const {
    checkOther(differenceLocation, other);
    return mergedSet(Merge::Difference, *other);
}

std::shared_ptr<ValueSet> ValueSet::symmetricDifference(const std::shared_ptr<ValueSet>& other) const {
    checkOther(symmetricDifferenceLocation, other);
    return mergedSet(Merge::SymmetricDifference, *other);
}

void ValueSet::unionUpdate(const std::shared_ptr<ValueSet>& other) {
    checkOther(unionUpdateLocation, other);
    if (other.get() == this) return;
    refuseCycles(unionUpdateLocation, *other);
    Elements result = merged(Merge::Union, *other);
    elements_.swap(result);
    ++modifications_;
}

void ValueSet::intersectionUpdate(const std::shared_ptr<ValueSet>& other) {
    checkOther(intersectionUpdateLocation, other);
    if (other.get() == this) return;
    Elements result = merged(Merge::Intersection, *other);
    elements_.swap(result);
    ++modifications_;
}

void ValueSet::differenceUpdate(const std::shared_ptr<ValueSet>& other) {
    checkOther(differenceUpdateLocation, other);
    if (other.get() == this) return clear();
    Elements result = merged(Merge::Difference, *other);
    elements_.swap(result);
    ++modifications_;
}

void ValueSet::symmetricDifferenceUpdate(const std::shared_ptr<ValueSet>& other) {
    checkOther(symmetricDifferenceUpdateLocation, other);
    if (other.get() == this) return clear();
    refuseCycles(symmetricDifferenceUpdateLocation, *other);
    Elements result = merged(Merge::SymmetricDifference, *other);
    elements_.swap(result);
    ++modifications_;
}

bool ValueSet::isDisjoint(const std::shared_ptr<ValueSet>& other) const {
    checkOther(isDisjointLocation, other);
    for (const auto& element : other->elements_)
        if (elements_.find(element) != elements_.end()) return false;
    return true;
}

bool ValueSet::isSubset(const std::shared_ptr<ValueSet>& other) const {
    checkOther(isSubsetLocation, other);
    return std::includes(other->elements_.begin(), other->elements_.end(), elements_.begin(), elements_.end(),
                         elements_.key_comp());
}

bool ValueSet::isSuperset(const std::shared_ptr<ValueSet>& other) const {
    checkOther(isSupersetLocation, other);
    return std::includes(elements_.begin(), elements_.end(), other->elements_.begin(), other->elements_.end(),
                         elements_.key_comp());
}

std::shared_ptr<const Type> ValueSet::type() const {
    return typeSet_;
}

void ValueSet::checkType(const std::string& component, const std::string& where, const Type& expected) const {
    checkTypeIdentity(component, where, expected);
}

std::string ValueSet::elementsText(bool describe, const NameSpace* nameSpace) const {
    const bool polymorphic = describe && isPolymorphicTypeCode(typeSet_->elementType()->typeCode());
    std::vector<std::string> texts;
    texts.reserve(elements_.size());
    for (const auto& slot : elements_) {
        const auto element = valueOf(slot);
        if (!polymorphic)
            texts.push_back(element->representation());
        else
            texts.push_back(nameSpace ? element->descriptionInNameSpace(*nameSpace) : element->description());
    }
    return "{" + join(texts, ", ") + "}";
}

std::string ValueSet::representation() const {
    return elementsText(false, nullptr);
}

std::string ValueSet::description() const {
    return makeDescription(elementsText(true, nullptr), typeSet_->representation());
}

std::string ValueSet::descriptionInNameSpace(const NameSpace& nameSpace) const {
    return makeDescription(elementsText(true, &nameSpace), typeSet_->representationInNameSpace(nameSpace));
}

uint64_t ValueSet::hash() const {
    uint64_t hash = 0;
    const TypeCode kind = elementKind();
    for (const auto& element : elements_) hash = ValueHash::combine(hash, element.hash(kind));
    return hash;
}

bool ValueSet::equal(const std::shared_ptr<Value>& other) const {
    if (auto decided = equalPrelude(other, Components::ValueSet, equalLocation)) return *decided;
    const auto& otherSet = static_cast<const ValueSet&>(*other);
    if (typeSet_->runtimeId() != otherSet.typeSet_->runtimeId()) return false;
    if (elements_.size() != otherSet.elements_.size()) return false;
    const TypeCode kind = elementKind();
    return std::equal(elements_.begin(), elements_.end(), otherSet.elements_.begin(),
                      [kind](const ValueSlot& a, const ValueSlot& b) { return a.equal(b, kind); });
}

int ValueSet::compare(const std::shared_ptr<Value>& other) const {
    if (auto decided = comparePrelude(other, Components::ValueSet, compareLocation)) return *decided;
    const auto& otherSet = static_cast<const ValueSet&>(*other);
    const int typeOrder = typeSet_->runtimeId().compare(otherSet.typeSet_->runtimeId());
    if (typeOrder != orderEqual) return typeOrder;
    if (elements_.size() != otherSet.elements_.size())
        return elements_.size() < otherSet.elements_.size() ? orderLess : orderGreater;
    const TypeCode kind = elementKind();
    for (auto a = elements_.begin(), b = otherSet.elements_.begin(); a != elements_.end(); ++a, ++b) {
        const int order = a->compare(*b, kind);
        if (order != orderEqual) return order;
    }
    return orderEqual;
}

void ValueSet::appendHeldValues(std::vector<const Value*>& held) const {
    for (const auto& element : elements_)
        if (element.object) held.push_back(element.object.get());
}

}  // namespace Oktra
