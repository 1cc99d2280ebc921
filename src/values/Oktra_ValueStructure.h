#pragma once
// The structure value (code 28): one value per field of its structure type, at the field's
// index. Field values are shared, not copied: set stores the given object and at hands it out,
// so changing a nested value in place changes this structure too; copy copies deeply. Its type
// and its fields never change. A container, used by one thread at a time.
// A scalar field that a reader filled keeps its number inline (see ValueSlot). The fields' slots
// sit in the structure's own block, after the object: their count never changes.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "Oktra_Value.h"
#include "Oktra_ValueAllocation.h"
#include "Oktra_ValueHolding.h"
#include "Oktra_ValueList.h"
#include "Oktra_ValueSlot.h"

namespace Oktra {

class TypeStructure;

class ValueStructure final : public Value, public ValueHolding {
    struct Private {
        explicit Private() = default;
    };

public:
    using Slot = ValueSlot;
    using Values = ValueSlots;

    // Which fields a reader has filled so far: a word for the usual structure, a heap list only
    // past 64 fields.
    class Filled {
    public:
        explicit Filled(size_t count) {
            if (count > 64) {
                many_ = std::make_unique<uint64_t[]>((count + 63) / 64);
                words_ = many_.get();
            }
        }
        Filled(const Filled&) = delete;
        Filled& operator=(const Filled&) = delete;
        void mark(size_t index) { words_[index / 64] |= uint64_t{1} << (index % 64); }
        bool has(size_t index) const { return (words_[index / 64] >> (index % 64) & 1) != 0; }

    private:
        uint64_t few_ = 0;
        std::unique_ptr<uint64_t[]> many_;
        uint64_t* words_ = &few_;
    };

    // Every field at its default: a copy of the field's default value when it has one, else
    // the default value of the field's type. The default value of a structure type.
    static std::shared_ptr<ValueStructure> make(std::shared_ptr<const TypeStructure> typeStructure);
    // A structure holding `values` as its fields, in field order, with no default made: for
    // readers that have every field. ContainerErrors 0 for a null value, TypeErrors 110 for a
    // value of another type than its field's, PanicErrors 10 for a count other than the fields'.
    static std::shared_ptr<ValueStructure> make(std::shared_ptr<const TypeStructure> typeStructure, ValueList values);
    // A structure of the fields that their maker built from their fields' types (a stream
    // reader, a decoder walking the type): their types are not checked again. The count and
    // nulls are (ValueSlotChecks::checkFilled).
    static std::shared_ptr<ValueStructure> makeTyped(std::shared_ptr<const TypeStructure> typeStructure, Values values);
    // A structure whose slots its maker fills in place (slotsToFill), as a reader walking the type
    // does, then seals (sealFilled): the fields go straight into the structure's block. Until it
    // is sealed the structure is its maker's alone; slots not filled hold nothing.
    static std::shared_ptr<ValueStructure> makeToFill(std::shared_ptr<const TypeStructure> typeStructure);
    std::span<Slot> slotsToFill() { return mutableSlots(); }
    // What makeTyped checks of its values (ValueSlotChecks::checkFilled), here of the slots filled.
    void sealFilled();
    // TypeErrors 110 unless the value is a structure.
    static std::shared_ptr<ValueStructure> cast(const std::shared_ptr<Value>& value);

    const std::shared_ptr<const TypeStructure>& typeStructure() const { return typeStructure_; }
    size_t fieldCount() const { return count_; }
    // By field index, for the walkers that write an inline number as it is.
    std::span<const Slot> slots() const { return {runOf<const Slot>(this), count_}; }
    // The value of field `index` (< fieldCount()): the stored object, or one made from an inline
    // number.
    std::shared_ptr<Value> field(size_t index) const;
    // Every field's value, by field index.
    ValueList fieldValues() const;

    // The field's value itself; TypeErrors 41 for a name the type does not define.
    std::shared_ptr<Value> at(const std::string& fieldName) const;
    // Stores `value` itself in the field. ContainerErrors 0 for null (before the name is looked
    // at), TypeErrors 41 for an unknown name, TypeErrors 110 for a value not of the field's
    // type, ContainerErrors 40 for a value that holds this structure; unchanged on failure.
    void set(const std::string& fieldName, std::shared_ptr<Value> value);
    // A new structure of the same type holding copies of the field values.
    std::shared_ptr<ValueStructure> copy() const;

    TypeCode typeCode() const override { return TypeCode::Structure; }
    std::shared_ptr<const Type> type() const override;
    void checkType(const std::string& component, const std::string& where, const Type& expected) const override;
    // "{" + name=representation of each field joined with ", " + "}".
    std::string representation() const override;
    // The fields described inside the structure's own namespace + ":" + the type name.
    std::string description() const override;
    // The fields described inside the given namespace + ":" + the type name relative to it.
    std::string descriptionInNameSpace(const NameSpace& nameSpace) const override;
    // The field values' hashes folded from 0, in index order.
    uint64_t hash() const override;
    bool equal(const std::shared_ptr<Value>& other) const override;
    // By structure type runtime id, then field by field.
    int compare(const std::shared_ptr<Value>& other) const override;

    void appendHeldValues(std::vector<const Value*>& held) const;

    // Through build() and makeToFill() only, which make the room for the slots: `values` moved
    // there, or `count` empty slots.
    ValueStructure(Private, std::shared_ptr<const TypeStructure> typeStructure, Values&& values);
    ValueStructure(Private, std::shared_ptr<const TypeStructure> typeStructure, size_t count);
    ~ValueStructure() override;
    ValueStructure(const ValueStructure&) = delete;
    ValueStructure& operator=(const ValueStructure&) = delete;

private:
    // A structure whose slots are `values`, moved into its block.
    static std::shared_ptr<ValueStructure> build(std::shared_ptr<const TypeStructure> typeStructure, Values&& values);
    std::span<Slot> mutableSlots() { return {runOf<Slot>(this), count_}; }
    std::string fieldsText(const NameSpace* nameSpace) const;
    TypeCode fieldCode(size_t index) const;

    // First, so that it fills the padding after the holder's flag: one word less per structure.
    const uint32_t count_;
    const std::shared_ptr<const TypeStructure> typeStructure_;
};

}  // namespace Oktra
