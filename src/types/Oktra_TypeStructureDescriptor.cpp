/*
 * Collects the fields of a structure one at a time and writes them as text. addField and
 * addFieldWithValue each check the kind of type they are given, then meet in addFieldEntry, which
 * checks the name, builds the immutable field and records it in two places. fields_ keeps the
 * order of addition, from which a field gets its index, while fieldIndex_ finds a repeated name.
 * Both hold the same shared field object, so they must grow together.
 */
#include "Oktra_TypeStructureDescriptor.h"

#include "Oktra_Constants.h"
#include "Oktra_Identifier.h"
#include "Oktra_NameSpace.h"
#include "Oktra_StructureDefaultValue.h"
#include "Oktra_Text.h"
#include "Oktra_Type.h"
#include "Oktra_TypeErrors.h"
#include "Oktra_TypeKeywords.h"
#include "Oktra_TypeStructureField.h"

namespace Oktra {

namespace {

constexpr const char* addFieldLocation = "Oktra::TypeStructureDescriptor::addField";

// Kinds whose values cannot stand as a field's default: they are identities or blobs held
// elsewhere, or they carry a type of their own.
bool supportsDefaultValue(TypeCode code) {
    switch (code) {
        case TypeCode::Void:
        case TypeCode::BlobId:
        case TypeCode::CommitId:
        case TypeCode::Blob:
        case TypeCode::Any:
        case TypeCode::Variant:
        case TypeCode::Key:
        case TypeCode::Concept:
        case TypeCode::Club:
        case TypeCode::AnyConcept:
            return false;
        // A code not listed above is accepted, so a new kind that cannot serve as a default has to
        // be added to the list.
        default:
            return true;
    }
}

}  // namespace

TypeStructureDescriptor::TypeStructureDescriptor(Private, std::string name, std::string documentation)
    : name_(std::move(name)), documentation_(std::move(documentation)) {}

std::shared_ptr<TypeStructureDescriptor> TypeStructureDescriptor::make(std::string name, std::string documentation) {
    return std::make_shared<TypeStructureDescriptor>(Private{}, std::move(name), std::move(documentation));
}

void TypeStructureDescriptor::addField(const std::string& name, std::shared_ptr<const Type> type,
                                       std::string documentation) {
    // The type is checked before the name: a void field named "class" reports the void.
    if (type->typeCode() == TypeCode::Void)
        throw TypeErrors::fieldTypeNotSupported(Components::TypeStructureDescriptor, name, *type);
    if (isConceptTypeCode(type->typeCode()))
        throw TypeErrors::keyExpected(Components::TypeStructureDescriptor, addFieldLocation, *type);
    addFieldEntry(name, std::move(type), nullptr, std::move(documentation));
}

void TypeStructureDescriptor::addFieldWithValue(const std::string& name, const std::shared_ptr<Value>& value,
                                                std::string documentation) {
    // Reading the type off the value makes the two agree, which matters because addFieldEntry does
    // not compare them. It is fetched before the test since the error reports it.
    std::shared_ptr<const Type> type = StructureDefaultValue::type(*value);
    if (!supportsDefaultValue(StructureDefaultValue::typeCode(*value)))
        throw TypeErrors::defaultValueNotSupported(Components::TypeStructureDescriptor, name, *type);
    addFieldEntry(name, std::move(type), value, std::move(documentation));
}

// The index is the number of fields already held: the first field gets 0, and after two additions
// the next gets 2. A refused field is not stored, so the indexes have no gaps.
void TypeStructureDescriptor::addFieldEntry(const std::string& name, std::shared_ptr<const Type> type,
                                            const std::shared_ptr<Value>& defaultValue, std::string documentation) {
    if (isReservedIdentifier(name))
        throw TypeErrors::reservedTerm(Components::TypeStructureDescriptor, name, Keywords::struct_);
    if (fieldIndex_.count(name) != 0) throw TypeErrors::fieldAlreadyDefined(Components::TypeStructureDescriptor, name);
    // Everything that can fail (the copy of the default, the allocations) happens before the
    // descriptor changes.
    auto field =
        TypeStructureField::make(fields_.size(), name, std::move(type), defaultValue, std::move(documentation));
    // With room secured here, the push_back below needs no allocation that could throw after the
    // map has changed. If emplace itself throws, neither container holds the field.
    fields_.reserve(fields_.size() + 1);
    // The map copies the pointer and the vector then takes it over, so the move has to come last.
    fieldIndex_.emplace(name, field);
    fields_.push_back(std::move(field));
}

std::string TypeStructureDescriptor::description() const {
    return makeDescription(structureFieldsDescription(NameSpace(), fields_), name_);
}

std::string structureFieldsDescription(const NameSpace& nameSpace,
                                       const std::vector<std::shared_ptr<const TypeStructureField>>& fields) {
    std::vector<std::string> texts;
    texts.reserve(fields.size());
    for (const auto& field : fields) texts.push_back(field->representationInNameSpace(nameSpace));
    return "{" + join(texts, ", ") + "}";
}

}  // namespace Oktra
