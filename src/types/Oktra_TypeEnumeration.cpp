/*
 * Turns a filled descriptor into a fixed enumeration type and answers lookups on it by name, by
 * position and by case object. The ordered list gives each case its index, and a hash map beside
 * it serves the name lookups. Both are filled in the constructor and hold the same case objects. A
 * lookup that fails throws, except query(), which returns null.
 */
#include "Oktra_TypeEnumeration.h"

#include "Oktra_Constants.h"
#include "Oktra_Text.h"
#include "Oktra_TypeEnumerationCase.h"
#include "Oktra_TypeEnumerationDescriptor.h"
#include "Oktra_TypeErrors.h"
#include "Oktra_TypeKeywords.h"

namespace Oktra {

namespace {
constexpr const char* castLocation = "Oktra::TypeEnumeration::cast";
constexpr const char* indexLocation = "Oktra::TypeEnumeration::index";
}  // namespace

// Copies the descriptor's list of pointers, not the cases, so a case added to the descriptor later
// lengthens only the descriptor's own list.
TypeEnumeration::TypeEnumeration(Private, TypeName typeName, const UUId& runtimeId,
                                 const TypeEnumerationDescriptor& descriptor)
    : Type(TypeCode::Enumeration, runtimeId),
      typeName_(std::move(typeName)),
      documentation_(descriptor.documentation()),
      cases_(descriptor.cases()) {
    caseIndex_.reserve(cases_.size());
    // Because the map shares the list's objects, a case obtained by name is later found by address
    // in index().
    for (const auto& enumerationCase : cases_) caseIndex_.emplace(enumerationCase->name(), enumerationCase);
}

std::shared_ptr<const TypeEnumeration> TypeEnumeration::make(TypeName typeName, const UUId& runtimeId,
                                                             const TypeEnumerationDescriptor& descriptor) {
    return std::make_shared<const TypeEnumeration>(Private{}, std::move(typeName), runtimeId, descriptor);
}

std::shared_ptr<const TypeEnumeration> TypeEnumeration::cast(const std::shared_ptr<const Type>& type) {
    if (type->typeCode() != TypeCode::Enumeration)
        throw TypeErrors::castMismatch(Components::TypeEnumeration, castLocation, *type, Keywords::enum_);
    return std::static_pointer_cast<const TypeEnumeration>(type);
}

std::shared_ptr<const TypeEnumerationCase> TypeEnumeration::query(const std::string& name) const {
    const auto found = caseIndex_.find(name);
    return found == caseIndex_.end() ? nullptr : found->second;
}

std::shared_ptr<const TypeEnumerationCase> TypeEnumeration::check(const std::string& location,
                                                                  const std::string& name) const {
    auto enumerationCase = query(name);
    if (!enumerationCase)
        throw TypeErrors::caseNotDefined(Components::TypeEnumeration, location, representation(), name);
    return enumerationCase;
}

std::shared_ptr<const TypeEnumerationCase> TypeEnumeration::caseAt(const std::string& location, uint8_t index) const {
    // With the cases Red and Green, index 1 gives Green and 2 throws; with 256 cases no byte is
    // out of range.
    if (index >= cases_.size())
        throw TypeErrors::enumerationIndexNotDefined(Components::TypeEnumeration, location, representation(), index);
    return cases_[index];
}

// The narrowing to one byte loses nothing: a descriptor holds at most 256 cases, so the last
// position is 255.
uint8_t TypeEnumeration::index(const TypeEnumerationCase& enumerationCase) const {
    // Values made from this type hold its own cases: found without comparing a name.
    for (size_t i = 0; i < cases_.size(); ++i)
        if (cases_[i].get() == &enumerationCase) return static_cast<uint8_t>(i);
    // A case object from elsewhere, such as another descriptor, matches here by name; its
    // documentation is not compared.
    for (size_t i = 0; i < cases_.size(); ++i)
        if (cases_[i]->name() == enumerationCase.name()) return static_cast<uint8_t>(i);
    throw TypeErrors::caseNotDefined(Components::TypeEnumeration, indexLocation, representation(),
                                     enumerationCase.name());
}

std::string TypeEnumeration::representation() const {
    return typeName_.representationInNameSpace(NameSpace());
}

std::string TypeEnumeration::representationInNameSpace(const NameSpace& nameSpace) const {
    return typeName_.representationInNameSpace(nameSpace);
}

std::string TypeEnumeration::description() const {
    return descriptionInNameSpace(NameSpace());
}

std::string TypeEnumeration::descriptionInNameSpace(const NameSpace& nameSpace) const {
    // Only the type name depends on the namespace: inside ns the text is "{.Red, .Green}:Color".
    return makeDescription(enumerationCasesDescription(cases_), typeName_.representationInNameSpace(nameSpace));
}

}  // namespace Oktra
