#pragma once
// The value types that correspond to a blob layout: the primitive type of one component (its
// element type: "half" components are uint16 patterns) and the type of one element (the element
// type itself for one component, else a vec of it). Never changes once made.

#include <cstdint>
#include <memory>
#include <string>

#include "Oktra_BlobLayout.h"
#include "Oktra_TypeCodes.h"

namespace Oktra {

class Type;

class BlobEncoderLayout {
    struct Private {
        explicit Private() = default;
    };

public:
    // BlobLayoutErrors 3 (component "Oktra.BlobEncoderLayout") for a layout of 0 components or
    // of a data type outside the table, which only the plain constructor makes: every tool
    // over a layout divides and multiplies by its element size.
    static std::shared_ptr<const BlobEncoderLayout> make(const BlobLayout& layout);
    // The same, the error naming the tool that was given the layout ("Oktra.BlobView", ...).
    static std::shared_ptr<const BlobEncoderLayout> make(const BlobLayout& layout, const std::string& component);

    const BlobLayout& layout() const { return layout_; }
    const std::shared_ptr<const Type>& elementType() const { return elementType_; }
    const std::shared_ptr<const Type>& valueType() const { return valueType_; }
    TypeCode elementTypeCode() const { return elementTypeCode_; }
    uint8_t components() const { return layout_.components(); }
    // Bytes of one component and of one element; never 0.
    uint64_t componentByteCount() const { return componentByteCount_; }
    uint64_t elementByteCount() const { return elementByteCount_; }

    // Through make() only.
    BlobEncoderLayout(Private, const BlobLayout& layout, std::shared_ptr<const Type> elementType,
                      std::shared_ptr<const Type> valueType);

private:
    const BlobLayout layout_;
    const std::shared_ptr<const Type> elementType_;
    const std::shared_ptr<const Type> valueType_;
    const TypeCode elementTypeCode_;
    const uint64_t componentByteCount_;
    const uint64_t elementByteCount_;
};

}  // namespace Oktra
