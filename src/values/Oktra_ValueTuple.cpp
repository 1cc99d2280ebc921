/*
 * Implements the tuple value as a list of slots kept beside a tuple type, where slot i always goes
 * with member type i. The factories check or derive that pairing once, and the later walks rely on
 * it. A slot carries either an object or an inline number, so reading one also needs the member's
 * type code, which comes from the tuple type. Changes to an element pass through the same element
 * check, while copies are rebuilt slot by slot and share only the type.
 */
#include "Oktra_ValueTuple.h"

#include <algorithm>
#include <iterator>

#include "Oktra_Constants.h"
#include "Oktra_ContainerErrors.h"
#include "Oktra_NameSpace.h"
#include "Oktra_Text.h"
#include "Oktra_TypeErrors.h"
#include "Oktra_TypeKeywords.h"
#include "Oktra_TypeTuple.h"
#include "Oktra_ValueAllocation.h"

namespace Oktra {

namespace {
// These names go into the errors as the place of failure; both make overloads and makeTyped report
// the same one.
constexpr const char* makeLocation = "Oktra::ValueTuple::make";
constexpr const char* castLocation = "Oktra::ValueTuple::cast";
constexpr const char* atLocation = "Oktra::ValueTuple::at";
constexpr const char* setLocation = "Oktra::ValueTuple::set";
constexpr const char* replaceLocation = "Oktra::ValueTuple::replace";
constexpr const char* equalLocation = "Oktra::ValueTuple::equal";
constexpr const char* compareLocation = "Oktra::ValueTuple::compare";
}  // namespace

ValueTuple::ValueTuple(Private, std::shared_ptr<const TypeTuple> typeTuple, Values values)
    : typeTuple_(std::move(typeTuple)), values_(std::move(values)) {
    // Reads the member, not the parameter, which has already been moved from. A slot with an
    // inline number has a null object.
    for (const auto& slot : values_) hold(slot.object);
}

namespace {

// Null elements and a count other than the member types' are refused before anything is trusted.
void checkElements(const TypeTuple& typeTuple, const ValueTuple::Values& values) {
    // Runs first, so that the count comparison below works on slots already known to be filled.
    ValueSlotChecks::checkFilled(values, typeTuple.codes(), Components::ValueTuple, makeLocation);
    if (values.size() != typeTuple.types().size()) {
        // The error shows a whole tuple type built from what was found: three objects given for
        // two members are reported as a three-member tuple. An inline number has no object to ask,
        // so its member type is used.
        std::vector<std::shared_ptr<const Type>> found;
        found.reserve(values.size());
        for (size_t i = 0; i < values.size(); ++i)
            found.push_back(values[i].object ? values[i].object->type() : typeTuple.types()[i]);
        throw TypeErrors::valueTypeMismatch(Components::ValueTuple, makeLocation, *TypeTuple::make(std::move(found)),
                                            typeTuple);
    }
}

// Moves each pointer into its slot, so no element is copied and the list taken by value is used
// up.
ValueTuple::Values slotsOf(ValueList values) {
    return ValueTuple::Values(std::make_move_iterator(values.begin()), std::make_move_iterator(values.end()));
}

}  // namespace

std::shared_ptr<ValueTuple> ValueTuple::make(std::shared_ptr<const TypeTuple> typeTuple, ValueList values) {
    // Every text, hash and walk of a tuple pairs element i with member type i, so a count or
    // type that does not match is refused here rather than trusted.
    for (const auto& value : values)
        if (!value) throw ContainerErrors::unexpectedNullValue(Components::ValueTuple, makeLocation);
    // Nulls had to be refused while these were still plain pointers: in a slot, a null object can
    // also mean an inline number.
    auto slots = slotsOf(std::move(values));
    checkElements(*typeTuple, slots);
    const auto& types = typeTuple->types();
    // Indexing the member types by i is sound only because checkElements has already matched the
    // counts.
    for (size_t i = 0; i < slots.size(); ++i)
        checkHeldType(*slots[i].object, Components::ValueTuple, makeLocation, *types[i]);
    // The type pointer is given away last, since the reference to its member types is used up to
    // here.
    return makeValue<ValueTuple>(Private{}, std::move(typeTuple), std::move(slots));
}

// The caller vouches for the element types; a wrong one would not be noticed here.
std::shared_ptr<ValueTuple> ValueTuple::makeTyped(std::shared_ptr<const TypeTuple> typeTuple, Values values) {
    checkElements(*typeTuple, values);
    return makeValue<ValueTuple>(Private{}, std::move(typeTuple), std::move(values));
}

// Each member type is read from its element, so there is nothing to check but nulls, and those
// must go before type() is called on them.
std::shared_ptr<ValueTuple> ValueTuple::make(ValueList values) {
    std::vector<std::shared_ptr<const Type>> types;
    types.reserve(values.size());
    for (const auto& value : values) {
        if (!value) throw ContainerErrors::unexpectedNullValue(Components::ValueTuple, makeLocation);
        types.push_back(value->type());
    }
    return makeValue<ValueTuple>(Private{}, TypeTuple::make(std::move(types)), slotsOf(std::move(values)));
}

// Needs a non-null value. The result shares ownership with the argument, and the static cast rests
// on the type code just tested.
std::shared_ptr<ValueTuple> ValueTuple::cast(const std::shared_ptr<Value>& value) {
    if (value->typeCode() != TypeCode::Tuple)
        throw TypeErrors::castMismatch(Components::ValueTuple, castLocation, *value->type(), Keywords::tuple);
    return std::static_pointer_cast<ValueTuple>(value);
}

// Does no range check: callers pass an index already below the element count.
TypeCode ValueTuple::code(size_t index) const {
    return typeTuple_->codes()[index];
}

// With three elements, indexes 0 to 2 pass and 3 throws. The code tells the slot what kind of
// value to make from an inline number.
std::shared_ptr<Value> ValueTuple::at(uint64_t index) const {
    if (index >= values_.size()) throw ContainerErrors::indexOutOfRange(Components::ValueTuple, atLocation, index);
    return values_[index].value(code(index));
}

ValueList ValueTuple::elementValues() const {
    return ValueSlotChecks::values(values_, typeTuple_->codes());
}

// The order matters: the range test must precede the lookup of the member type, and the null test
// the call on the value.
void ValueTuple::checkElement(const char* where, uint64_t index, const std::shared_ptr<Value>& value) const {
    if (!value) throw ContainerErrors::unexpectedNullValue(Components::ValueTuple, where);
    if (index >= values_.size()) throw ContainerErrors::indexOutOfRange(Components::ValueTuple, where, index);
    value->checkType(Components::ValueTuple, where, *typeTuple_->types()[index]);
}

void ValueTuple::set(uint64_t index, std::shared_ptr<Value> value) {
    checkElement(setLocation, index, value);
    refuseCycle(Components::ValueTuple, setLocation, *this, *value);
    // The only change, made after every check that can throw, so a refused value leaves the old
    // element in place.
    values_[index] = Slot(std::move(value));
}

std::shared_ptr<ValueTuple> ValueTuple::replace(uint64_t index, std::shared_ptr<Value> value) const {
    // The result is new, so no value can hold it yet: no cycle to refuse.
    checkElement(replaceLocation, index, value);
    Values values;
    values.reserve(values_.size());
    // For elements a, b, c and index 1, the result holds a copy of a, the given value itself, and
    // a copy of c. The old b is never copied.
    for (uint64_t i = 0; i < values_.size(); ++i) values.push_back(i == index ? Slot(value) : values_[i].copy());
    return makeValue<ValueTuple>(Private{}, typeTuple_, std::move(values));
}

// No element is checked again, as the slots come from a tuple of this same type.
std::shared_ptr<ValueTuple> ValueTuple::copy() const {
    Values values;
    values.reserve(values_.size());
    for (const auto& slot : values_) values.push_back(slot.copy());
    return makeValue<ValueTuple>(Private{}, typeTuple_, std::move(values));
}

std::shared_ptr<const Type> ValueTuple::type() const {
    return typeTuple_;
}

void ValueTuple::checkType(const std::string& component, const std::string& where, const Type& expected) const {
    checkTypeIdentity(component, where, expected);
}

std::string ValueTuple::representation() const {
    std::vector<std::string> texts;
    texts.reserve(values_.size());
    for (size_t i = 0; i < values_.size(); ++i) texts.push_back(values_[i].value(code(i))->representation());
    return "(" + join(texts, ", ") + ")";
}

// Elements whose member type is polymorphic carry their own type text.
std::string ValueTuple::elementsDescription(const NameSpace* nameSpace) const {
    // A null namespace selects the plain descriptions. The choice between representation and
    // description follows the member type, not the type of the value found there.
    const auto& types = typeTuple_->types();
    std::vector<std::string> texts;
    texts.reserve(values_.size());
    for (size_t i = 0; i < values_.size(); ++i) {
        // Keeps the value alive through the branch, as it may have been made just now from an
        // inline number.
        const auto value = values_[i].value(code(i));
        if (!isPolymorphicTypeCode(types[i]->typeCode()))
            texts.push_back(value->representation());
        else
            texts.push_back(nameSpace ? value->descriptionInNameSpace(*nameSpace) : value->description());
    }
    return "(" + join(texts, ", ") + ")";
}

std::string ValueTuple::description() const {
    return makeDescription(elementsDescription(nullptr), typeTuple_->representation());
}

// The same namespace goes to the elements and to the type name, so both halves of the text are
// relative to it.
std::string ValueTuple::descriptionInNameSpace(const NameSpace& nameSpace) const {
    return makeDescription(elementsDescription(&nameSpace), typeTuple_->representationInNameSpace(nameSpace));
}

// Order counts: two elements give combine(combine(0, h0), h1). An empty tuple hashes to 0.
uint64_t ValueTuple::hash() const {
    uint64_t hash = 0;
    for (size_t i = 0; i < values_.size(); ++i) hash = ValueHash::combine(hash, values_[i].hash(code(i)));
    return hash;
}

bool ValueTuple::equal(const std::shared_ptr<Value>& other) const {
    // The prelude settles the cases that need no look at the elements; the cast below relies on it
    // to let only tuples through.
    if (auto decided = equalPrelude(other, Components::ValueTuple, equalLocation)) return *decided;
    const auto& otherTuple = static_cast<const ValueTuple&>(*other);
    if (typeTuple_->runtimeId() != otherTuple.typeTuple_->runtimeId()) return false;
    // One runtime id means one list of types; the count is still checked, never trusted.
    if (values_.size() != otherTuple.values_.size()) return false;
    for (size_t i = 0; i < values_.size(); ++i)
        if (!values_[i].equal(otherTuple.values_[i], code(i))) return false;
    return true;
}

int ValueTuple::compare(const std::shared_ptr<Value>& other) const {
    if (auto decided = comparePrelude(other, Components::ValueTuple, compareLocation)) return *decided;
    const auto& otherTuple = static_cast<const ValueTuple&>(*other);
    // Tuples of different types are ordered by type alone, whatever their elements hold.
    const int typeOrder = typeTuple_->runtimeId().compare(otherTuple.typeTuple_->runtimeId());
    if (typeOrder != orderEqual) return typeOrder;
    const size_t count = std::min(values_.size(), otherTuple.values_.size());
    // The first unequal pair decides, and later elements are not looked at.
    for (size_t i = 0; i < count; ++i) {
        const int order = values_[i].compare(otherTuple.values_[i], code(i));
        if (order != orderEqual) return order;
    }
    // Reached when the shared leading elements are all equal: the shorter tuple then comes first,
    // so 2 elements against 3 gives orderLess.
    if (values_.size() == otherTuple.values_.size()) return orderEqual;
    return values_.size() < otherTuple.values_.size() ? orderLess : orderGreater;
}

// Inline numbers are skipped, as they have no object. The pointers do not own, so they are good
// only while the tuple keeps those elements.
void ValueTuple::appendHeldValues(std::vector<const Value*>& held) const {
    for (const auto& slot : values_)
        if (slot.object) held.push_back(slot.object.get());
}

}  // namespace Oktra
