#pragma once
// The "any_concept" type (code 32): one process-wide instance, named by its keyword in the
// global namespace, built by the first call of instance().

#include <memory>
#include <string>

#include "Oktra_Type.h"
#include "Oktra_TypeName.h"

namespace Oktra {

class TypeAnyConcept final : public Type {
    struct Private {
        explicit Private() = default;
    };

public:
    TypeAnyConcept(Private, TypeName typeName, const UUId& runtimeId);
    static std::shared_ptr<const TypeAnyConcept> instance();

    const TypeName& typeName() const { return typeName_; }

    std::string representation() const override;
    std::string representationInNameSpace(const NameSpace& nameSpace) const override;
    std::string description() const override;
    std::string descriptionInNameSpace(const NameSpace& nameSpace) const override;

private:
    const TypeName typeName_;
};

}  // namespace Oktra
