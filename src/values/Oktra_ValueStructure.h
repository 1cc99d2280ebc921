#pragma once
// The structure value (code 28): one value per field of its structure type, at the field's
// index. Field values are shared, not copied: set stores the given object and at hands it out,
// so changing a nested value in place changes this structure too; copy copies deeply. Its type
// and its fields never change. A container, used by one thread at a time.

#include <memory>
#include <string>
#include <vector>

#include "Oktra_Value.h"
#include "Oktra_ValueHolding.h"
#include "Oktra_ValueList.h"

namespace Oktra {

class TypeStructure;

class ValueStructure final : public Value, public ValueHolding {
    struct Private {
        explicit Private() = default;
    };

public:
    using Values = ValueList;

    // Every field at its default: a copy of the field's default value when it has one, else
    // the default value of the field's type. The default value of a structure type.
    static std::shared_ptr<ValueStructure> make(std::shared_ptr<const TypeStructure> typeStructure);
    // A structure holding `values` as its fields, in field order, with no default made: for
    // readers that have every field. ContainerErrors 0 for a null value, TypeErrors 110 for a
    // value of another type than its field's, PanicErrors 0 for a count other than the fields'.
    static std::shared_ptr<ValueStructure> make(std::shared_ptr<const TypeStructure> typeStructure, Values values);
    // make(typeStructure, values) for values that their maker built from their fields' types (a
    // stream reader, a decoder walking the type): their types are not checked again. The count
    // and nulls are.
    static std::shared_ptr<ValueStructure> makeTyped(std::shared_ptr<const TypeStructure> typeStructure,
                                                     Values values);
    // TypeErrors 110 unless the value is a structure.
    static std::shared_ptr<ValueStructure> cast(const std::shared_ptr<Value>& value);

    const std::shared_ptr<const TypeStructure>& typeStructure() const { return typeStructure_; }
    // By field index.
    const Values& values() const { return values_; }

    // The field's value itself; TypeErrors 41 for a name the type does not define.
    const std::shared_ptr<Value>& at(const std::string& fieldName) const;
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

    void appendHeldValues(std::vector<const Value*>& held) const override;

    // Through make() and copy() only.
    ValueStructure(Private, std::shared_ptr<const TypeStructure> typeStructure, Values values);

private:
    std::string fieldsText(const NameSpace* nameSpace) const;

    const std::shared_ptr<const TypeStructure> typeStructure_;
    Values values_;
};

}  // namespace Oktra
