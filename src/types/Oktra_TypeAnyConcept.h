#pragma once
// The "any_concept" type (code 32): one process-wide instance, named by its keyword in the
// global namespace, built by the first call of instance().

#include <memory>
#include <string>

#include "Oktra_TypeNamedByKeyword.h"

namespace Oktra {

class TypeAnyConcept final : public TypeNamedByKeyword {
    struct Private {
        explicit Private() = default;
    };

public:
    TypeAnyConcept(Private, TypeName typeName, const UUId& runtimeId);
    static std::shared_ptr<const TypeAnyConcept> instance();
};

}  // namespace Oktra
