#pragma once
// The key type (code 29): the type of a key to an instance of a concept, of a member of a
// club, or of any concept. Made only by make(); immutable afterwards.

#include <memory>
#include <string>

#include "Oktra_TypeWithElement.h"

namespace Oktra {

class TypeKey final : public TypeWithElement {
    struct Private {
        explicit Private() = default;
    };

public:
    // TypeErrors 0 unless the element is a concept, a club or any_concept.
    static std::shared_ptr<const TypeKey> make(std::shared_ptr<const Type> elementType);
    // TypeErrors 110 unless the type's code is 29.
    static std::shared_ptr<const TypeKey> cast(const std::shared_ptr<const Type>& type);
    // The process-wide key<any_concept>, built on first use.
    static std::shared_ptr<const TypeKey> anyConcept();

    // The element is a concept, a club or any_concept: exactly one of the three is true.
    bool isConcept() const;
    bool isClub() const;
    bool isAnyConcept() const;

    // Through make() only.
    TypeKey(Private, const UUId& runtimeId, std::shared_ptr<const Type> elementType);
};

}  // namespace Oktra
