/*
 * Builds the tuple type from a list of member types and writes its text. make() checks the nesting
 * and then each member, derives the runtime id from the whole list and constructs the object,
 * which keeps the members' type codes beside the types. The four text methods all end in
 * representationInNameSpace().
 */
#include "Oktra_TypeTuple.h"

#include "Oktra_Constants.h"
#include "Oktra_TypeErrors.h"
#include "Oktra_TypeKeywords.h"
#include "Oktra_TypeRuntimeIds.h"

namespace Oktra {

namespace {
constexpr const char* makeLocation = "Oktra::TypeTuple::make";
constexpr const char* castLocation = "Oktra::TypeTuple::cast";

}  // namespace

// The base is initialised first, so Nesting::over reads the argument before types_ takes its
// contents. After that the parameter is moved from, and the loop has to read types_.
TypeTuple::TypeTuple(Private, const UUId& runtimeId, std::vector<std::shared_ptr<const Type>> types)
    : Type(TypeCode::Tuple, runtimeId, Nesting::over(types)), types_(std::move(types)) {
    codes_.reserve(types_.size());
    for (const auto& type : types_) codes_.push_back(type->typeCode());
}

std::shared_ptr<const TypeTuple> TypeTuple::make(std::vector<std::shared_ptr<const Type>> types) {
    Nesting::over(types).check(Components::TypeTuple, makeLocation);
    for (const auto& type : types)
        if (isConceptTypeCode(type->typeCode()))
            throw TypeErrors::keyExpected(Components::TypeTuple, makeLocation, *type);
    // The id is derived while `types` still holds the members; the construction below moves them
    // out.
    const UUId runtimeId = runtimeIdOfTuple(types);
    return std::make_shared<const TypeTuple>(Private{}, runtimeId, std::move(types));
}

std::shared_ptr<const TypeTuple> TypeTuple::cast(const std::shared_ptr<const Type>& type) {
    if (type->typeCode() != TypeCode::Tuple)
        throw TypeErrors::castMismatch(Components::TypeTuple, castLocation, *type, Keywords::tuple);
    // The test of the type code above is what justifies a static cast here.
    return std::static_pointer_cast<const TypeTuple>(type);
}

std::string TypeTuple::representation() const {
    return representationInNameSpace(NameSpace());
}

std::string TypeTuple::representationInNameSpace(const NameSpace& nameSpace) const {
    std::string text = Keywords::tuple + "<";
    for (size_t i = 0; i < types_.size(); ++i) {
        if (i > 0) text += ", ";
        text += types_[i]->representationInNameSpace(nameSpace);
    }
    text += ">";
    return text;
}

std::string TypeTuple::description() const {
    return representation();
}

std::string TypeTuple::descriptionInNameSpace(const NameSpace& nameSpace) const {
    return representationInNameSpace(nameSpace);
}

}  // namespace Oktra
