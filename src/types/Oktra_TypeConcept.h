#pragma once
// The concept type (code 30): a named kind of instance, possibly the child of a parent concept.
// Not a value type: it stands only inside a key type. Built by the definitions registry, which
// computes its runtime id; immutable afterwards.

#include <memory>
#include <string>

#include "Oktra_Type.h"
#include "Oktra_TypeName.h"

namespace Oktra {

class TypeConcept final : public Type {
    struct Private {
        explicit Private() = default;
    };

public:
    // Holds exactly what it is given; no test. `parent` may be null.
    static std::shared_ptr<const TypeConcept> make(TypeName typeName, const UUId& runtimeId,
                                                   std::shared_ptr<const TypeConcept> parent,
                                                   std::string documentation);
    // The process-wide concept "Invalid" of the global namespace, with the nil runtime id: the
    // concept of a key that refers to no instance.
    static std::shared_ptr<const TypeConcept> invalid();
    // TypeErrors 110 unless the type's code is 30.
    static std::shared_ptr<const TypeConcept> cast(const std::shared_ptr<const Type>& type);

    const TypeName& typeName() const { return typeName_; }
    const std::shared_ptr<const TypeConcept>& parent() const { return parent_; }
    const std::string& documentation() const { return documentation_; }

    // True when `other` is this concept or one of its ancestors (by runtime id): this concept
    // is of the kind that `other` names.
    bool isMember(const TypeConcept& other) const;

    // The type name: "ns::Pet", or "Pet" inside ns.
    std::string representation() const override;
    std::string representationInNameSpace(const NameSpace& nameSpace) const override;
    std::string description() const override;
    std::string descriptionInNameSpace(const NameSpace& nameSpace) const override;

    // Through make() only.
    TypeConcept(Private, TypeName typeName, const UUId& runtimeId, std::shared_ptr<const TypeConcept> parent,
                std::string documentation);
    // Releases the parent chain level by level, so that a long chain never nests destructors.
    ~TypeConcept() override;

private:
    const TypeName typeName_;
    // Only the destructor changes it, unlinking ancestors it is the last owner of.
    mutable std::shared_ptr<const TypeConcept> parent_;
    const std::string documentation_;
};

}  // namespace Oktra
