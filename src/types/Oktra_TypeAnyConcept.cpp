#include "Oktra_TypeAnyConcept.h"

#include "Oktra_TypeKeywords.h"
#include "Oktra_TypeRuntimeIds.h"

namespace Oktra {

TypeAnyConcept::TypeAnyConcept(Private, TypeName typeName, const UUId& runtimeId)
    : Type(TypeCode::AnyConcept, runtimeId), typeName_(std::move(typeName)) {}

std::shared_ptr<const TypeAnyConcept> TypeAnyConcept::instance() {
    static const std::shared_ptr<const TypeAnyConcept> instance = std::make_shared<const TypeAnyConcept>(
        Private{}, TypeName(Keywords::anyConcept), runtimeIdOfTypeName(Keywords::anyConcept));
    return instance;
}

std::string TypeAnyConcept::representation() const {
    return typeName_.representationInNameSpace(NameSpace());
}

std::string TypeAnyConcept::representationInNameSpace(const NameSpace& nameSpace) const {
    return typeName_.representationInNameSpace(nameSpace);
}

std::string TypeAnyConcept::description() const {
    return representation();
}

std::string TypeAnyConcept::descriptionInNameSpace(const NameSpace& nameSpace) const {
    return representationInNameSpace(nameSpace);
}

}  // namespace Oktra
