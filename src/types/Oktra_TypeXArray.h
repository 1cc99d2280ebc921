#pragma once
// The xarray type: an ordered list of values of the element type addressed by stable ids.
// Made only by make(), which refuses a concept, a club or any_concept as element (such an
// element stands inside a key type); immutable afterwards.

#include <memory>
#include <string>

#include "Oktra_TypeWithElement.h"

namespace Oktra {

class TypeVector;

class TypeXArray final : public TypeWithElement {
    struct Private {
        explicit Private() = default;
    };

public:
    // TypeErrors 1 for an element of code 30, 31 or 32.
    static std::shared_ptr<const TypeXArray> make(std::shared_ptr<const Type> elementType);
    // TypeErrors 110 unless the type's code is xarray's.
    static std::shared_ptr<const TypeXArray> cast(const std::shared_ptr<const Type>& type);

    // The vector of the element type, made with the xarray.
    const std::shared_ptr<const TypeVector>& elementsType() const { return elementsType_; }

    // Through make() only.
    TypeXArray(Private, const UUId& runtimeId, std::shared_ptr<const Type> elementType,
               std::shared_ptr<const TypeVector> elementsType);

private:
    const std::shared_ptr<const TypeVector> elementsType_;
};

}  // namespace Oktra
