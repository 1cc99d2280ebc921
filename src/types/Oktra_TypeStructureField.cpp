/*
 * Builds one immutable field of a structure and writes it as text. make() copies the caller's
 * default value, if there is one, and hands the copy to the constructor, whose const members keep
 * it for the life of the field.
 */
#include "Oktra_TypeStructureField.h"

#include "Oktra_NameSpace.h"
#include "Oktra_StructureDefaultValue.h"
#include "Oktra_Type.h"

namespace Oktra {

TypeStructureField::TypeStructureField(Private, uint64_t index, std::string name, std::shared_ptr<const Type> type,
                                       std::shared_ptr<Value> defaultValue, std::string documentation)
    : index_(index),
      name_(std::move(name)),
      type_(std::move(type)),
      defaultValue_(std::move(defaultValue)),
      documentation_(std::move(documentation)) {}

std::shared_ptr<const TypeStructureField> TypeStructureField::make(uint64_t index, std::string name,
                                                                   std::shared_ptr<const Type> type,
                                                                   const std::shared_ptr<Value>& defaultValue,
                                                                   std::string documentation) {
    // The field owns its default: a copy, so that later changes to the caller's value never reach it.
    std::shared_ptr<Value> ownDefault = defaultValue ? StructureDefaultValue::copy(defaultValue) : nullptr;
    // make_shared needs a public constructor; the Private argument keeps outside code from calling
    // it directly.
    return std::make_shared<const TypeStructureField>(Private{}, index, std::move(name), std::move(type),
                                                      std::move(ownDefault), std::move(documentation));
}

std::string TypeStructureField::representation() const {
    return representationInNameSpace(NameSpace());
}

std::string TypeStructureField::representationInNameSpace(const NameSpace& nameSpace) const {
    std::string text = name_ + ":" + type_->representationInNameSpace(nameSpace);
    // The namespace affects the type's text but is not passed on for the default. An int32 field x
    // whose default is written 5 gives "x:int32=5", and without a default "x:int32".
    if (defaultValue_) text += "=" + StructureDefaultValue::representation(*defaultValue_);
    return text;
}

}  // namespace Oktra
