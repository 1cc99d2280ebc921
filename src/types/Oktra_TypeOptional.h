#pragma once
// The optional type: a value of the element type, or nil.
// Made only by make(), which refuses a concept, a club or any_concept as element (such an
// element stands inside a key type); immutable afterwards.

#include <memory>
#include <string>

#include "Oktra_TypeWithElement.h"

namespace Oktra {

class TypeOptional final : public TypeWithElement {
    struct Private {
        explicit Private() = default;
    };

public:
    // TypeErrors 1 for an element of code 30, 31 or 32.
    static std::shared_ptr<const TypeOptional> make(std::shared_ptr<const Type> elementType);
    // TypeErrors 110 unless the type's code is optional's.
    static std::shared_ptr<const TypeOptional> cast(const std::shared_ptr<const Type>& type);

    // Through make() only.
    TypeOptional(Private, const UUId& runtimeId, std::shared_ptr<const Type> elementType);
};

}  // namespace Oktra
