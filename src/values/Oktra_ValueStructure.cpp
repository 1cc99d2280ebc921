/*
 * Keeps a structure's fields as a run of slots in memory allocated together with the object, in
 * the order of the type's fields. Construction goes through build with finished slots, or through
 * makeToFill, whose slots are written afterwards and then checked by sealFilled. Reading pairs a
 * slot with the field code at the same index, since an inline number does not know its kind.
 * Comparison, hashing and text walk the slots in order and recurse into held objects.
 */
#include "Oktra_ValueStructure.h"

#include <algorithm>
#include <iterator>
#include <memory>

#include "Oktra_Constants.h"
#include "Oktra_ContainerErrors.h"
#include "Oktra_NameSpace.h"
#include "Oktra_PanicErrors.h"
#include "Oktra_Text.h"
#include "Oktra_TypeErrors.h"
#include "Oktra_TypeKeywords.h"
#include "Oktra_TypeStructure.h"
#include "Oktra_TypeStructureField.h"
#include "Oktra_ValueAllocation.h"

namespace Oktra {

namespace {
constexpr const char* makeLocation = "Oktra::ValueStructure::make";
constexpr const char* castLocation = "Oktra::ValueStructure::cast";
constexpr const char* setLocation = "Oktra::ValueStructure::set";
constexpr const char* equalLocation = "Oktra::ValueStructure::equal";
constexpr const char* compareLocation = "Oktra::ValueStructure::compare";
}  // namespace

ValueStructure::ValueStructure(Private, std::shared_ptr<const TypeStructure> typeStructure, Values&& values)
    : count_(static_cast<uint32_t>(values.size())), typeStructure_(std::move(typeStructure)) {
    // The run is raw memory, so each slot is constructed in place rather than assigned. Its size
    // was fixed by the caller from the same number of slots, and count_ must agree with it,
    // because the destructor relies on count_ alone.
    auto* slots = static_cast<Slot*>(runMemoryOf<Slot>(this));
    for (size_t i = 0; i < count_; ++i) {
        ::new (static_cast<void*>(slots + i)) Slot(std::move(values[i]));
        hold(slots[i].object);
    }
}

ValueStructure::ValueStructure(Private, std::shared_ptr<const TypeStructure> typeStructure, size_t count)
    : count_(static_cast<uint32_t>(count)), typeStructure_(std::move(typeStructure)) {
    // Each slot starts with a null object and zero bits. That already reads as the number 0 for a
    // scalar field, but is no valid value for other kinds until the slot is filled.
    std::uninitialized_value_construct_n(static_cast<Slot*>(runMemoryOf<Slot>(this)), count_);
}

ValueStructure::~ValueStructure() {
    // The slots are not members, so nothing else would run their destructors and release the
    // objects they share.
    std::destroy_n(runOf<Slot>(this), count_);
}

std::shared_ptr<ValueStructure> ValueStructure::build(std::shared_ptr<const TypeStructure> typeStructure,
                                                      Values&& values) {
    // No checks happen here: callers must pass one valid slot per field.
    return makeValueWithRun<ValueStructure>(values.size() * sizeof(Slot), Private{}, std::move(typeStructure),
                                            std::move(values));
}

std::shared_ptr<ValueStructure> ValueStructure::make(std::shared_ptr<const TypeStructure> typeStructure) {
    const auto& fields = typeStructure->fields();
    Values values;
    values.reserve(fields.size());
    for (const auto& field : fields) {
        // A copy, so that no two structures (nor the type) share a default that can change.
        const auto& defaultValue = field->defaultValue();
        values.emplace_back(defaultValue ? Value::copy(defaultValue) : Value::create(field->type()));
    }
    return build(std::move(typeStructure), std::move(values));
}

std::shared_ptr<ValueStructure> ValueStructure::make(std::shared_ptr<const TypeStructure> typeStructure,
                                                     ValueList values) {
    const auto& fields = typeStructure->fields();
    // The counts must match before the loop, which uses one index for both lists.
    if (values.size() != fields.size())
        throw PanicErrors::panic(Components::ValueStructure, makeLocation, "the values do not match the fields");
    // A structure that does not exist yet is reachable from nothing: no cycle to refuse.
    for (size_t i = 0; i < values.size(); ++i) {
        // Null is refused before the type check, which dereferences the pointer.
        if (!values[i]) throw ContainerErrors::unexpectedNullValue(Components::ValueStructure, makeLocation);
        checkHeldType(*values[i], Components::ValueStructure, makeLocation, *fields[i]->type());
    }
    // Each pointer becomes a slot with an object, scalars included, so `field` later returns the
    // very objects passed in. The reference `fields` is not used past this point, as the type
    // pointer is moved away.
    return build(std::move(typeStructure),
                 Values(std::make_move_iterator(values.begin()), std::make_move_iterator(values.end())));
}

std::shared_ptr<ValueStructure> ValueStructure::makeTyped(std::shared_ptr<const TypeStructure> typeStructure,
                                                          Values values) {
    const auto& codes = typeStructure->fieldCodes();
    if (values.size() != codes.size())
        throw PanicErrors::panic(Components::ValueStructure, makeLocation, "the values do not match the fields");
    // This covers missing objects and inline NaNs only. An object's type is not compared with its
    // field's type, so the caller must already have made sure that they match.
    ValueSlotChecks::checkFilled(values, codes, Components::ValueStructure, makeLocation);
    return build(std::move(typeStructure), std::move(values));
}

std::shared_ptr<ValueStructure> ValueStructure::makeToFill(std::shared_ptr<const TypeStructure> typeStructure) {
    // Taken before the call, because the type pointer is moved from in the same argument list.
    const size_t count = typeStructure->fieldCodes().size();
    return makeValueWithRun<ValueStructure>(count * sizeof(Slot), Private{}, std::move(typeStructure), count);
}

// Must follow makeToFill once the slots are written, since objects placed there have not yet been
// passed to `hold`. A forgotten scalar goes unnoticed: with an Int64 and a String field both left
// unwritten, the first passes as 0 and the second throws for its null object.
void ValueStructure::sealFilled() {
    const auto filled = slots();
    ValueSlotChecks::checkFilled(filled, typeStructure_->fieldCodes(), Components::ValueStructure, makeLocation);
    for (const auto& slot : filled) hold(slot.object);
}

std::shared_ptr<ValueStructure> ValueStructure::cast(const std::shared_ptr<Value>& value) {
    // The code test must precede the unchecked cast below; `value` itself must not be null.
    if (value->typeCode() != TypeCode::Structure)
        throw TypeErrors::castMismatch(Components::ValueStructure, castLocation, *value->type(), Keywords::struct_);
    return std::static_pointer_cast<ValueStructure>(value);
}

TypeCode ValueStructure::fieldCode(size_t index) const {
    return typeStructure_->fieldCodes()[index];
}

std::shared_ptr<Value> ValueStructure::field(size_t index) const {
    // An object made from an inline number is not stored back, so two calls may return different
    // objects with equal values. The index is not checked against count_.
    return slots()[index].value(fieldCode(index));
}

ValueList ValueStructure::fieldValues() const {
    return ValueSlotChecks::values(slots(), typeStructure_->fieldCodes());
}

std::shared_ptr<Value> ValueStructure::at(const std::string& fieldName) const {
    return field(typeStructure_->check(fieldName)->index());
}

// All checks run before the slot is written, so a refused value leaves the structure unchanged.
void ValueStructure::set(const std::string& fieldName, std::shared_ptr<Value> value) {
    if (!value) throw ContainerErrors::unexpectedNullValue(Components::ValueStructure, setLocation);
    const auto field = typeStructure_->check(fieldName);
    checkHeldType(*value, Components::ValueStructure, setLocation, *field->type());
    // Hashing, comparing and printing recurse through fields without remembering where they have
    // been, so a structure that reached itself would never finish. Its shared pointers would also
    // keep each other alive.
    refuseCycle(Components::ValueStructure, setLocation, *this, *value);
    mutableSlots()[field->index()] = Slot(std::move(value));
}

std::shared_ptr<ValueStructure> ValueStructure::copy() const {
    Values values;
    values.reserve(count_);
    // Held objects are copied in turn and inline numbers are taken as they are, so a later `set`
    // on either structure does not show in the other. The type is shared, and the slots need no
    // new check.
    for (const auto& slot : slots()) values.push_back(slot.copy());
    return build(typeStructure_, std::move(values));
}

std::shared_ptr<const Type> ValueStructure::type() const {
    return typeStructure_;
}

void ValueStructure::checkType(const std::string& component, const std::string& where, const Type& expected) const {
    checkTypeIdentity(component, where, expected);
}

// "{x=..., y=...}": representations without a namespace, descriptions within one.
std::string ValueStructure::fieldsText(const NameSpace* nameSpace) const {
    const auto& fields = typeStructure_->fields();
    std::vector<std::string> texts;
    texts.reserve(fields.size());
    for (size_t i = 0; i < fields.size(); ++i) {
        // Kept in a local because an inline number has no other owner for its object while the
        // text is made.
        const auto value = field(i);
        texts.push_back(fieldValueText(
            fields[i]->name(), nameSpace ? value->descriptionInNameSpace(*nameSpace) : value->representation()));
    }
    return "{" + join(texts, ", ") + "}";
}

std::string ValueStructure::representation() const {
    return fieldsText(nullptr);
}

std::string ValueStructure::description() const {
    return makeDescription(fieldsText(&typeStructure_->typeName().nameSpace()), typeStructure_->representation());
}

std::string ValueStructure::descriptionInNameSpace(const NameSpace& nameSpace) const {
    return makeDescription(fieldsText(&nameSpace), typeStructure_->representationInNameSpace(nameSpace));
}

// Computed anew on each call, because `set` can change a field here or in a nested structure. The
// type is not mixed in: structures of different types with equal fields may share a hash, and one
// without fields gives 0.
uint64_t ValueStructure::hash() const {
    uint64_t hash = 0;
    const auto fields = slots();
    for (size_t i = 0; i < count_; ++i) hash = ValueHash::combine(hash, fields[i].hash(fieldCode(i)));
    return hash;
}

bool ValueStructure::equal(const std::shared_ptr<Value>& other) const {
    if (auto decided = equalPrelude(other, Components::ValueStructure, equalLocation)) return *decided;
    const auto& otherStructure = static_cast<const ValueStructure&>(*other);
    // The type decides first, so structures of different types are unequal even when their fields
    // match. It also lets this structure's field codes serve for both sides below.
    if (typeStructure_->runtimeId() != otherStructure.typeStructure_->runtimeId()) return false;
    // One runtime id means one list of types; the count is still checked, never trusted.
    if (count_ != otherStructure.count_) return false;
    const auto mine = slots();
    const auto theirs = otherStructure.slots();
    for (size_t i = 0; i < count_; ++i)
        if (!mine[i].equal(theirs[i], fieldCode(i))) return false;
    return true;
}

int ValueStructure::compare(const std::shared_ptr<Value>& other) const {
    if (auto decided = comparePrelude(other, Components::ValueStructure, compareLocation)) return *decided;
    const auto& otherStructure = static_cast<const ValueStructure&>(*other);
    const int typeOrder = typeStructure_->runtimeId().compare(otherStructure.typeStructure_->runtimeId());
    // Structures of different types are ordered by runtime id alone, without looking at a field.
    if (typeOrder != orderEqual) return typeOrder;
    const size_t count = std::min(count_, otherStructure.count_);
    const auto mine = slots();
    const auto theirs = otherStructure.slots();
    for (size_t i = 0; i < count; ++i) {
        // The first differing field decides: {1, 5} against {1, 3} ties on field 0 and is greater
        // on field 1, while {1, 9} is less than {2, 0} at once.
        const int order = mine[i].compare(theirs[i], fieldCode(i));
        if (order != orderEqual) return order;
    }
    // With all shared fields equal, the structure with fewer fields sorts first.
    if (count_ == otherStructure.count_) return orderEqual;
    return count_ < otherStructure.count_ ? orderLess : orderGreater;
}

void ValueStructure::appendHeldValues(std::vector<const Value*>& held) const {
    // Inline numbers are skipped, as they have no object and lead to no further values. The
    // pointers are borrowed and last only while something still owns the objects.
    for (const auto& slot : slots())
        if (slot.object) held.push_back(slot.object.get());
}

}  // namespace Oktra
