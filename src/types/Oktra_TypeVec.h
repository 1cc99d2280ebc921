#pragma once
// The vec type: a fixed number of numbers of one numeric type (codes 2 to 11). The size is part
// of the type and is not limited: vec<int8, 18446744073709551615> is a type; code that
// allocates a value refuses what it cannot hold.

#include <cstdint>
#include <memory>
#include <string>

#include "Oktra_Type.h"

namespace Oktra {

class TypeVector;

class TypeVec final : public Type {
    struct Private {
        explicit Private() = default;
    };

public:
    // TypeErrors 50 for an element that is not numeric.
    static std::shared_ptr<const TypeVec> make(std::shared_ptr<const Type> elementType, uint64_t size);
    // TypeErrors 110 unless the type's code is vec's.
    static std::shared_ptr<const TypeVec> cast(const std::shared_ptr<const Type>& type);

    const std::shared_ptr<const Type>& elementType() const { return elementType_; }
    uint64_t size() const { return size_; }
    // vector<element>
    const std::shared_ptr<const TypeVector>& elementsType() const { return elementsType_; }

    // "vec<" + element + ", " + size + ">"
    std::string representation() const override;
    std::string representationInNameSpace(const NameSpace& nameSpace) const override;
    std::string description() const override;
    std::string descriptionInNameSpace(const NameSpace& nameSpace) const override;

    // Through make() only.
    TypeVec(Private, const UUId& runtimeId, std::shared_ptr<const Type> elementType, uint64_t size,
            std::shared_ptr<const TypeVector> elementsType);

private:
    const std::shared_ptr<const Type> elementType_;
    const uint64_t size_;
    const std::shared_ptr<const TypeVector> elementsType_;
};

}  // namespace Oktra
