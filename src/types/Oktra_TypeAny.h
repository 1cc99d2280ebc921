#pragma once
// The "any" type (code 25): one process-wide instance, named by its keyword in the
// global namespace, built by the first call of instance().

#include <memory>
#include <string>

#include "Oktra_TypeNamedByKeyword.h"

namespace Oktra {

class TypeAny final : public TypeNamedByKeyword {
    struct Private {
        explicit Private() = default;
    };

public:
    TypeAny(Private, TypeName typeName, const UUId& runtimeId);
    static std::shared_ptr<const TypeAny> instance();
};

}  // namespace Oktra
