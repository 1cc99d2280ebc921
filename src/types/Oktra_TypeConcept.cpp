#include "Oktra_TypeConcept.h"

#include "Oktra_Constants.h"
#include "Oktra_TypeErrors.h"
#include "Oktra_TypeKeywords.h"

namespace Oktra {

namespace {
constexpr const char* makeLocation = "Oktra::TypeConcept::make";
constexpr const char* castLocation = "Oktra::TypeConcept::cast";

// A concept holds no type: its ancestors are walked in loops (membership, keys, sorting) and
// released in a loop, so a chain of parents of any length is one level.
Type::Nesting nestingOver(const TypeConcept*) {
    return Type::Nesting();
}

}  // namespace

TypeConcept::TypeConcept(Private, TypeName typeName, const UUId& runtimeId, std::shared_ptr<const TypeConcept> parent,
                         std::string documentation)
    : Type(TypeCode::Concept, runtimeId, nestingOver(parent.get())),
      typeName_(std::move(typeName)),
      parent_(std::move(parent)),
      documentation_(std::move(documentation)) {}

TypeConcept::~TypeConcept() {
    // Each ancestor whose last owner is the one being released is unlinked from its own parent
    // before it goes, so the chain ends here in a loop instead of one destructor inside another.
    std::shared_ptr<const TypeConcept> next = std::move(parent_);
    while (next && next.use_count() == 1) {
        std::shared_ptr<const TypeConcept> after = std::move(next->parent_);
        next = std::move(after);
    }
}

std::shared_ptr<const TypeConcept> TypeConcept::make(TypeName typeName, const UUId& runtimeId,
                                                     std::shared_ptr<const TypeConcept> parent,
                                                     std::string documentation) {
    nestingOver(parent.get()).check(Components::TypeConcept, makeLocation);
    return std::make_shared<const TypeConcept>(Private{}, std::move(typeName), runtimeId, std::move(parent),
                                               std::move(documentation));
}

std::shared_ptr<const TypeConcept> TypeConcept::invalid() {
    static const std::shared_ptr<const TypeConcept> invalid =
        make(TypeName("Invalid"), UUId::invalid(), nullptr, "The invalid concept for default initialization.");
    return invalid;
}

std::shared_ptr<const TypeConcept> TypeConcept::cast(const std::shared_ptr<const Type>& type) {
    if (type->typeCode() != TypeCode::Concept)
        throw TypeErrors::castMismatch(Components::TypeConcept, castLocation, *type, Keywords::concept_);
    return std::static_pointer_cast<const TypeConcept>(type);
}

bool TypeConcept::isMember(const TypeConcept& other) const {
    for (const TypeConcept* current = this; current != nullptr; current = current->parent_.get())
        if (current->runtimeId() == other.runtimeId()) return true;
    return false;
}

std::string TypeConcept::representation() const {
    return typeName_.representationInNameSpace(NameSpace());
}

std::string TypeConcept::representationInNameSpace(const NameSpace& nameSpace) const {
    return typeName_.representationInNameSpace(nameSpace);
}

std::string TypeConcept::description() const {
    return representation();
}

std::string TypeConcept::descriptionInNameSpace(const NameSpace& nameSpace) const {
    return representationInNameSpace(nameSpace);
}

}  // namespace Oktra
