/*
 * Builds the variant type from its alternatives, finds a type among them and writes its two kinds
 * of text. make() tests the size of the list, then the nesting, then each alternative, before it
 * derives the runtime id and constructs the object. The object holds the alternatives twice: in
 * the given order, which index() and the texts follow, and sorted by type code.
 */
#include "Oktra_TypeVariant.h"

#include <algorithm>
#include <unordered_set>

#include "Oktra_Constants.h"
#include "Oktra_TypeErrors.h"
#include "Oktra_TypeKeywords.h"
#include "Oktra_TypeRuntimeIds.h"

namespace Oktra {

namespace {

constexpr const char* makeLocation = "Oktra::TypeVariant::make";
constexpr const char* castLocation = "Oktra::TypeVariant::cast";

// Takes the list by value, so the caller's order is untouched. The sort is stable: alternatives
// with codes 9, 4, 9 come out as 4, then the two nines in their given order.
std::vector<std::shared_ptr<const Type>> sortedByTypeCode(std::vector<std::shared_ptr<const Type>> types) {
    std::stable_sort(types.begin(), types.end(),
                     [](const auto& a, const auto& b) { return a->typeCode() < b->typeCode(); });
    return types;
}

}  // namespace

// sortedTypes_ is built from the member types_, because the parameter has been moved from by then.
// This relies on types_ being declared before sortedTypes_.
TypeVariant::TypeVariant(Private, const UUId& runtimeId, std::vector<std::shared_ptr<const Type>> types)
    : Type(TypeCode::Variant, runtimeId, Nesting::over(types)),
      types_(std::move(types)),
      sortedTypes_(sortedByTypeCode(types_)) {}

std::shared_ptr<const TypeVariant> TypeVariant::make(std::vector<std::shared_ptr<const Type>> types) {
    if (types.empty()) throw TypeErrors::variantWithoutType(Components::TypeVariant);
    // Tested before any alternative is looked at.
    if (types.size() > maxTypes) throw TypeErrors::tooManyVariantTypes(Components::TypeVariant, types.size());
    // Before the descriptions below, which walk every alternative.
    Nesting::over(types).check(Components::TypeVariant, makeLocation);
    // Alternatives repeat when their descriptions are one text, whatever their runtime ids.
    std::unordered_set<std::string> descriptions;
    // Both tests run on one alternative before the next is looked at, so the earliest offender
    // decides which error is thrown.
    for (const auto& type : types) {
        if (isConceptTypeCode(type->typeCode()))
            throw TypeErrors::keyExpected(Components::TypeVariant, makeLocation, *type);
        // insert() reports false when the text is already in the set, as for the second of two
        // int32 alternatives.
        if (!descriptions.insert(type->description()).second)
            throw TypeErrors::variantTypeAlreadyUsed(Components::TypeVariant, makeLocation, *type);
    }
    const UUId runtimeId = runtimeIdOfVariant(types);
    return std::make_shared<const TypeVariant>(Private{}, runtimeId, std::move(types));
}

std::shared_ptr<const TypeVariant> TypeVariant::cast(const std::shared_ptr<const Type>& type) {
    if (type->typeCode() != TypeCode::Variant)
        throw TypeErrors::castMismatch(Components::TypeVariant, castLocation, *type, Keywords::variant);
    return std::static_pointer_cast<const TypeVariant>(type);
}

// make() limits the list to 256 alternatives, so the highest position is 255 and the narrowing to
// one byte loses nothing.
std::optional<uint8_t> TypeVariant::index(const Type& type) const {
    for (size_t i = 0; i < types_.size(); ++i)
        if (Type::equal(*types_[i], type)) return static_cast<uint8_t>(i);
    return std::nullopt;
}

std::string TypeVariant::representation() const {
    return representationInNameSpace(NameSpace());
}

std::string TypeVariant::representationInNameSpace(const NameSpace& nameSpace) const {
    std::string text;
    for (size_t i = 0; i < types_.size(); ++i) {
        if (i > 0) text += "|";
        text += types_[i]->representationInNameSpace(nameSpace);
    }
    return text;
}

std::string TypeVariant::description() const {
    return descriptionInNameSpace(NameSpace());
}

// Unlike for a tuple, this differs from the representation: int32 and string give "variant<int32,
// string>" here and "int32|string" there. The alternatives themselves are still written by their
// representation.
std::string TypeVariant::descriptionInNameSpace(const NameSpace& nameSpace) const {
    std::string text = Keywords::variant + "<";
    for (size_t i = 0; i < types_.size(); ++i) {
        if (i > 0) text += ", ";
        text += types_[i]->representationInNameSpace(nameSpace);
    }
    text += ">";
    return text;
}

}  // namespace Oktra
