/*
 * Collects the cases of an enumeration in order, refusing a repeated name or one case too many
 * before anything is stored. The list keeps the order and the map finds repeated names, so
 * addCase() must always extend both together.
 */
#include "Oktra_TypeEnumerationDescriptor.h"

#include "Oktra_Constants.h"
#include "Oktra_Text.h"
#include "Oktra_TypeEnumerationCase.h"
#include "Oktra_TypeErrors.h"

namespace Oktra {

TypeEnumerationDescriptor::TypeEnumerationDescriptor(Private, std::string name, std::string documentation)
    : name_(std::move(name)), documentation_(std::move(documentation)) {}

std::shared_ptr<TypeEnumerationDescriptor> TypeEnumerationDescriptor::make(std::string name,
                                                                           std::string documentation) {
    return std::make_shared<TypeEnumerationDescriptor>(Private{}, std::move(name), std::move(documentation));
}

void TypeEnumerationDescriptor::addCase(const std::string& name, std::string documentation) {
    // The limit is tested before the name: a 257th case fails on the count even when repeated.
    if (cases_.size() >= maxCases) throw TypeErrors::tooManyEnumerationCases(Components::TypeEnumerationDescriptor);
    if (caseIndex_.count(name) != 0) throw TypeErrors::caseAlreadyDefined(Components::TypeEnumerationDescriptor, name);
    auto enumerationCase = TypeEnumerationCase::make(name, std::move(documentation));
    // Room is made before the map changes, so the push_back below cannot fail on allocation and
    // leave a name in the map without its case in the list.
    cases_.reserve(cases_.size() + 1);
    caseIndex_.emplace(name, enumerationCase);
    cases_.push_back(std::move(enumerationCase));
}

std::string TypeEnumerationDescriptor::description() const {
    return makeDescription(enumerationCasesDescription(cases_), name_);
}

std::string enumerationCasesDescription(const std::vector<std::shared_ptr<const TypeEnumerationCase>>& cases) {
    std::vector<std::string> texts;
    texts.reserve(cases.size());
    // Cases A and B become ".A" and ".B", then "{.A, .B}".
    for (const auto& enumerationCase : cases) texts.push_back("." + enumerationCase->name());
    return "{" + join(texts, ", ") + "}";
}

}  // namespace Oktra
