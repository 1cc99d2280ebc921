#pragma once
// A type over one element type, written keyword<element>: optional, vector, set, xarray and
// key. The base holds the element and writes the texts; each kind keeps its own make, cast and
// checks on the element.

#include <memory>
#include <string>

#include "Oktra_Type.h"

namespace Oktra {

class TypeWithElement : public Type {
public:
    const std::shared_ptr<const Type>& elementType() const { return elementType_; }

    // keyword + "<" + element + ">"; the description is the representation.
    std::string representation() const override;
    std::string representationInNameSpace(const NameSpace& nameSpace) const override;
    std::string description() const override;
    std::string descriptionInNameSpace(const NameSpace& nameSpace) const override;

protected:
    // `keyword` is one of the process-wide Keywords, which outlive every type.
    TypeWithElement(TypeCode typeCode, const UUId& runtimeId, const std::string& keyword,
                    std::shared_ptr<const Type> elementType)
        : Type(typeCode, runtimeId, nestingOver(*elementType)),
          keyword_(keyword),
          elementType_(std::move(elementType)) {}

    // What a maker checks before it builds one over `elementType`.
    static Nesting nestingOver(const Type& elementType) {
        Nesting nesting;
        nesting.add(elementType);
        return nesting;
    }

private:
    const std::string& keyword_;
    const std::shared_ptr<const Type> elementType_;
};

}  // namespace Oktra
