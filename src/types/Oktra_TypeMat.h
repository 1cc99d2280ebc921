#pragma once
// The mat type: a matrix of numbers of one numeric type (codes 2 to 11), with a fixed number
// of columns and rows. Columns and rows are kept as given, unlimited; code that allocates a
// value refuses a product it cannot hold.

#include <cstdint>
#include <memory>
#include <string>

#include "Oktra_Type.h"

namespace Oktra {

class TypeVector;

class TypeMat final : public Type {
    struct Private {
        explicit Private() = default;
    };

public:
    // TypeErrors 50 for an element that is not numeric.
    static std::shared_ptr<const TypeMat> make(std::shared_ptr<const Type> elementType, uint64_t columns,
                                               uint64_t rows);
    // TypeErrors 110 unless the type's code is mat's.
    static std::shared_ptr<const TypeMat> cast(const std::shared_ptr<const Type>& type);

    const std::shared_ptr<const Type>& elementType() const { return elementType_; }
    uint64_t columns() const { return columns_; }
    uint64_t rows() const { return rows_; }
    // vector<element>
    const std::shared_ptr<const TypeVector>& elementsType() const { return elementsType_; }

    // "mat<" + element + ", " + columns + ", " + rows + ">"
    std::string representation() const override;
    std::string representationInNameSpace(const NameSpace& nameSpace) const override;
    std::string description() const override;
    std::string descriptionInNameSpace(const NameSpace& nameSpace) const override;

    // Through make() only.
    TypeMat(Private, const UUId& runtimeId, std::shared_ptr<const Type> elementType, uint64_t columns, uint64_t rows,
            std::shared_ptr<const TypeVector> elementsType);

private:
    const std::shared_ptr<const Type> elementType_;
    const uint64_t columns_;
    const uint64_t rows_;
    const std::shared_ptr<const TypeVector> elementsType_;
};

}  // namespace Oktra
