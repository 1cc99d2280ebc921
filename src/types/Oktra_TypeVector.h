#pragma once
// The vector type: an ordered list of values of the element type.
// Made only by make(), which refuses a concept, a club or any_concept as element (such an
// element stands inside a key type); immutable afterwards.

#include <memory>
#include <string>

#include "Oktra_TypeWithElement.h"

namespace Oktra {

class TypeVector final : public TypeWithElement {
    struct Private {
        explicit Private() = default;
    };

public:
    // TypeErrors 1 for an element of code 30, 31 or 32.
    static std::shared_ptr<const TypeVector> make(std::shared_ptr<const Type> elementType);
    // TypeErrors 110 unless the type's code is vector's.
    static std::shared_ptr<const TypeVector> cast(const std::shared_ptr<const Type>& type);

    // The process-wide "vector<any>", built on first use.
    static std::shared_ptr<const TypeVector> vectorOfAny();

    // Through make() only.
    TypeVector(Private, const UUId& runtimeId, std::shared_ptr<const Type> elementType);
};

}  // namespace Oktra
