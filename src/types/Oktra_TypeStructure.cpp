/*
 * Builds structure types from a descriptor and answers field lookups and text requests. make()
 * checks the nesting of the fields, and the constructor then copies the field list and derives
 * from it the name index, the type codes and the compact flag. The runtime id comes from the
 * caller and is not computed here.
 */
#include "Oktra_TypeStructure.h"

#include "Oktra_Constants.h"
#include "Oktra_Text.h"
#include "Oktra_TypeErrors.h"
#include "Oktra_TypeKeywords.h"
#include "Oktra_TypeStructureDescriptor.h"
#include "Oktra_TypeStructureField.h"

namespace Oktra {

namespace {
constexpr const char* makeLocation = "Oktra::TypeStructure::make";
constexpr const char* castLocation = "Oktra::TypeStructure::cast";

// Combines the nesting of the field types; without fields the result is a default Nesting. make()
// uses it for the check, the constructor for the value kept in the base.
Type::Nesting nestingOver(const TypeStructureDescriptor& descriptor) {
    Type::Nesting nesting;
    for (const auto& field : descriptor.fields()) nesting.add(*field->type());
    return nesting;
}

}  // namespace

TypeStructure::TypeStructure(Private, TypeName typeName, const UUId& runtimeId,
                             const TypeStructureDescriptor& descriptor)
    : Type(TypeCode::Structure, runtimeId, nestingOver(descriptor)),
      typeName_(std::move(typeName)),
      documentation_(descriptor.documentation()),
      fields_(descriptor.fields()) {
    fieldIndex_.reserve(fields_.size());
    fieldCodes_.reserve(fields_.size());
    for (const auto& field : fields_) {
        // emplace() keeps an existing entry, so with a repeated name query() finds the first
        // field, while fields_ and fieldCodes_ hold both.
        fieldIndex_.emplace(field->name(), field);
        // Pushed in field order, so fieldCodes_[i] belongs to fields_[i].
        fieldCodes_.push_back(field->type()->typeCode());
        // The flag starts true and is never set back: bool and int32 fields leave it true, one
        // string field clears it for good.
        if (!isBoolOrNumericTypeCode(field->type()->typeCode())) compact_ = false;
    }
}

std::shared_ptr<const TypeStructure> TypeStructure::make(TypeName typeName, const UUId& runtimeId,
                                                         const TypeStructureDescriptor& descriptor) {
    nestingOver(descriptor).check(Components::TypeStructure, makeLocation);
    return std::make_shared<const TypeStructure>(Private{}, std::move(typeName), runtimeId, descriptor);
}

std::shared_ptr<const TypeStructure> TypeStructure::cast(const std::shared_ptr<const Type>& type) {
    if (type->typeCode() != TypeCode::Structure)
        throw TypeErrors::castMismatch(Components::TypeStructure, castLocation, *type, Keywords::struct_);
    return std::static_pointer_cast<const TypeStructure>(type);
}

std::shared_ptr<const TypeStructureField> TypeStructure::query(const std::string& name) const {
    const auto found = fieldIndex_.find(name);
    return found == fieldIndex_.end() ? nullptr : found->second;
}

std::shared_ptr<const TypeStructureField> TypeStructure::check(const std::string& name) const {
    auto field = query(name);
    // Turns the null of query() into an error naming the structure and the field.
    if (!field) throw TypeErrors::fieldNotDefined(Components::TypeStructure, representation(), name);
    return field;
}

std::string TypeStructure::representation() const {
    return typeName_.representationInNameSpace(NameSpace());
}

std::string TypeStructure::representationInNameSpace(const NameSpace& nameSpace) const {
    return typeName_.representationInNameSpace(nameSpace);
}

std::string TypeStructure::description() const {
    return makeDescription(structureFieldsDescription(typeName_.nameSpace(), fields_), representation());
}

std::string TypeStructure::descriptionInNameSpace(const NameSpace& nameSpace) const {
    // Unlike description(), this uses one namespace for both parts: from the global one, a field
    // of type Geo::Point keeps its prefix even in a structure of Geo.
    return makeDescription(structureFieldsDescription(nameSpace, fields_),
                           typeName_.representationInNameSpace(nameSpace));
}

}  // namespace Oktra
