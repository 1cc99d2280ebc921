#pragma once
// The tuple value (code 19): one value per member type of its tuple type, in order. Elements
// are shared, not copied: set stores the given object and at hands it out; copy and replace
// copy deeply. Its type and its number of elements never change. A container, used by one
// thread at a time. A scalar element that a reader filled keeps its number inline (see ValueSlot).

#include <cstdint>
#include <memory>
#include <vector>

#include "Oktra_Value.h"
#include "Oktra_ValueHolding.h"
#include "Oktra_ValueList.h"
#include "Oktra_ValueSlot.h"

namespace Oktra {

class TypeTuple;

class ValueTuple final : public Value, public ValueHolding {
    struct Private {
        explicit Private() = default;
    };

public:
    using Slot = ValueSlot;
    using Values = ValueSlots;

    // Takes the elements over, one per member type, each of its member type (TypeErrors 110
    // naming "Oktra::ValueTuple::make" otherwise; ContainerErrors 0 for a null element).
    static std::shared_ptr<ValueTuple> make(std::shared_ptr<const TypeTuple> typeTuple, ValueList values);
    // A tuple of the elements that their maker built from the member types (a stream reader, a
    // decoder walking the type): their types are not checked again. The count and nulls are
    // (ValueSlotChecks::checkFilled).
    static std::shared_ptr<ValueTuple> makeTyped(std::shared_ptr<const TypeTuple> typeTuple, Values values);
    // The tuple type is made of the elements' own types.
    static std::shared_ptr<ValueTuple> make(ValueList values);
    // TypeErrors 110 unless the value is a tuple.
    static std::shared_ptr<ValueTuple> cast(const std::shared_ptr<Value>& value);

    const std::shared_ptr<const TypeTuple>& typeTuple() const { return typeTuple_; }
    // The elements as kept, for the walkers that write an inline number as it is.
    const Values& slots() const { return values_; }
    // Every element's value, in order.
    ValueList elementValues() const;
    uint64_t size() const { return values_.size(); }
    bool empty() const { return values_.empty(); }
    bool isAValidIndex(uint64_t index) const { return index < values_.size(); }

    // The element itself (made from an inline number); ContainerErrors -2 past the end.
    std::shared_ptr<Value> at(uint64_t index) const;
    // Stores `value` itself at `index`. ContainerErrors 0 for null, -2 past the end,
    // TypeErrors 110 for a value of another type than the member's, ContainerErrors 40 for a
    // value that holds this tuple; unchanged on failure.
    void set(uint64_t index, std::shared_ptr<Value> value);
    // A deep copy holding `value` itself at `index`; this tuple is unchanged. The checks of set.
    std::shared_ptr<ValueTuple> replace(uint64_t index, std::shared_ptr<Value> value) const;
    // A new tuple of the same type holding copies of the elements.
    std::shared_ptr<ValueTuple> copy() const;

    TypeCode typeCode() const override { return TypeCode::Tuple; }
    std::shared_ptr<const Type> type() const override;
    void checkType(const std::string& component, const std::string& where, const Type& expected) const override;
    // "(" + the elements' representations joined with ", " + ")"; "()" when empty.
    std::string representation() const override;
    // The elements (polymorphic members by their descriptions) + ":" + the tuple type.
    std::string description() const override;
    std::string descriptionInNameSpace(const NameSpace& nameSpace) const override;
    // The elements' hashes folded from 0.
    uint64_t hash() const override;
    bool equal(const std::shared_ptr<Value>& other) const override;
    // By tuple type runtime id, then element by element.
    int compare(const std::shared_ptr<Value>& other) const override;

    void appendHeldValues(std::vector<const Value*>& held) const;

    // Through make() only.
    ValueTuple(Private, std::shared_ptr<const TypeTuple> typeTuple, Values values);

private:
    // The checks shared by set and replace, in their order.
    void checkElement(const char* where, uint64_t index, const std::shared_ptr<Value>& value) const;
    std::string elementsDescription(const NameSpace* nameSpace) const;
    TypeCode code(size_t index) const;

    const std::shared_ptr<const TypeTuple> typeTuple_;
    Values values_;
};

}  // namespace Oktra
