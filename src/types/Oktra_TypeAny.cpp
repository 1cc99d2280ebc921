#include "Oktra_TypeAny.h"

#include "Oktra_TypeKeywords.h"
#include "Oktra_TypeRuntimeIds.h"

namespace Oktra {

TypeAny::TypeAny(Private, TypeName typeName, const UUId& runtimeId)
    : Type(TypeCode::Any, runtimeId), typeName_(std::move(typeName)) {}

std::shared_ptr<const TypeAny> TypeAny::instance() {
    static const std::shared_ptr<const TypeAny> instance =
        std::make_shared<const TypeAny>(Private{}, TypeName(Keywords::any), runtimeIdOfTypeName(Keywords::any));
    return instance;
}

std::string TypeAny::representation() const {
    return typeName_.representationInNameSpace(NameSpace());
}

std::string TypeAny::representationInNameSpace(const NameSpace& nameSpace) const {
    return typeName_.representationInNameSpace(nameSpace);
}

std::string TypeAny::description() const {
    return representation();
}

std::string TypeAny::descriptionInNameSpace(const NameSpace& nameSpace) const {
    return representationInNameSpace(nameSpace);
}

}  // namespace Oktra
