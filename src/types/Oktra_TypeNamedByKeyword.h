#pragma once
// A type that is exactly one type, named by its keyword in the global namespace: the primitive
// kinds, any and any_concept. Its texts are the keyword, whatever the namespace.

#include <string>

#include "Oktra_Type.h"
#include "Oktra_TypeName.h"

namespace Oktra {

class TypeNamedByKeyword : public Type {
public:
    const TypeName& typeName() const { return typeName_; }

    std::string representation() const override;
    std::string representationInNameSpace(const NameSpace& nameSpace) const override;
    std::string description() const override;
    std::string descriptionInNameSpace(const NameSpace& nameSpace) const override;

protected:
    TypeNamedByKeyword(TypeCode typeCode, TypeName typeName, const UUId& runtimeId)
        : Type(typeCode, runtimeId), typeName_(std::move(typeName)) {}

private:
    const TypeName typeName_;
};

}  // namespace Oktra
