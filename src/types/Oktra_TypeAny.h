#pragma once
// The "any" type (code 25): one process-wide instance, named by its keyword in the
// global namespace, built by the first call of instance().

#include <memory>
#include <string>

#include "Oktra_Type.h"
#include "Oktra_TypeName.h"

namespace Oktra {

class TypeAny final : public Type {
    struct Private {
        explicit Private() = default;
    };

public:
    TypeAny(Private, TypeName typeName, const UUId& runtimeId);
    static std::shared_ptr<const TypeAny> instance();

    const TypeName& typeName() const { return typeName_; }

    std::string representation() const override;
    std::string representationInNameSpace(const NameSpace& nameSpace) const override;
    std::string description() const override;
    std::string descriptionInNameSpace(const NameSpace& nameSpace) const override;

private:
    const TypeName typeName_;
};

}  // namespace Oktra
