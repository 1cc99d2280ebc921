#pragma once
// The structure type (code 28, "struct"): a named, ordered list of fields in a namespace,
// possibly empty. Built by the definitions registry from a descriptor, whose fields it shares;
// immutable afterwards (fields added to the descriptor later do not reach it).

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "Oktra_Type.h"
#include "Oktra_TypeName.h"

namespace Oktra {

class TypeStructureDescriptor;
class TypeStructureField;

class TypeStructure final : public Type {
    struct Private {
        explicit Private() = default;
    };

public:
    static std::shared_ptr<const TypeStructure> make(TypeName typeName, const UUId& runtimeId,
                                                     const TypeStructureDescriptor& descriptor);
    // TypeErrors 110 unless the type's code is 28.
    static std::shared_ptr<const TypeStructure> cast(const std::shared_ptr<const Type>& type);

    const TypeName& typeName() const { return typeName_; }
    const std::string& documentation() const { return documentation_; }
    // A field's position here is its index.
    const std::vector<std::shared_ptr<const TypeStructureField>>& fields() const { return fields_; }
    // The code of each field's type, by index: for walkers that write the fields by kind.
    const std::vector<TypeCode>& fieldCodes() const { return fieldCodes_; }

    // The field of that name, or null.
    std::shared_ptr<const TypeStructureField> query(const std::string& name) const;
    // The field of that name; TypeErrors 41 when there is none.
    std::shared_ptr<const TypeStructureField> check(const std::string& name) const;
    // Every field is bool or numeric (codes 1 to 11); true without fields.
    bool isCompact() const { return compact_; }

    // The type name: "Geo::Segment", or "Segment" inside Geo.
    std::string representation() const override;
    std::string representationInNameSpace(const NameSpace& nameSpace) const override;
    // The fields as seen from inside the structure's own namespace, then the type name
    // relative to the global namespace: "{start:Point, label:string}:Geo::Segment".
    std::string description() const override;
    // The fields and the type name relative to the given namespace.
    std::string descriptionInNameSpace(const NameSpace& nameSpace) const override;

    // Through make() only.
    TypeStructure(Private, TypeName typeName, const UUId& runtimeId, const TypeStructureDescriptor& descriptor);

private:
    const TypeName typeName_;
    const std::string documentation_;
    const std::vector<std::shared_ptr<const TypeStructureField>> fields_;
    std::vector<TypeCode> fieldCodes_;
    std::unordered_map<std::string, std::shared_ptr<const TypeStructureField>> fieldIndex_;
    bool compact_ = true;
};

}  // namespace Oktra
