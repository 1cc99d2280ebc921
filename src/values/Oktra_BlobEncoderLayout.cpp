/*
 * Derives from a blob layout the value types and byte counts that the tools over blobs work with.
 * make() refuses a layout it cannot describe, looks the element type up by data type and wraps it
 * in a vec when there is more than one component. The constructor then keeps the type code and
 * both sizes, so later reads compute nothing.
 */
#include "Oktra_BlobEncoderLayout.h"

#include <array>

#include "Oktra_BlobLayoutErrors.h"
#include "Oktra_Constants.h"
#include "Oktra_PanicErrors.h"
#include "Oktra_Type.h"
#include "Oktra_TypePrimitive.h"
#include "Oktra_TypeVec.h"

namespace Oktra {

namespace {

// The panic location names the function as it stands in this file's unnamed namespace.
constexpr const char* elementTypeLocation = "Oktra::`anonymous-namespace'::elementType_";
constexpr const char* unhandledDataType = "unhandled BlobLayout.DataType";

// Element type code by data type; "half" is read and written as its 16-bit pattern.
constexpr std::array<TypeCode, 11> elementTypeCodes{{
    TypeCode::UInt8,   // uchar
    TypeCode::UInt16,  // ushort
    TypeCode::UInt32,  // uint
    TypeCode::UInt64,  // ulong
    TypeCode::Int8,    // char
    TypeCode::Int16,   // short
    TypeCode::Int32,   // int
    TypeCode::Int64,   // long
    TypeCode::UInt16,  // half
    TypeCode::Float,   // float
    TypeCode::Double,  // double
}};

// Data types 0 to 10 pass, -1 and 11 do not. The table is indexed without a bounds check, so this
// test has to come before each lookup.
bool isKnown(int32_t dataType) {
    return dataType >= 0 && static_cast<size_t>(dataType) < elementTypeCodes.size();
}

// make() has already refused unknown data types, so the panic is reached only by a call that skips
// that test.
std::shared_ptr<const Type> elementType_(int32_t dataType) {
    if (!isKnown(dataType))
        throw PanicErrors::panic(Components::BlobEncoderLayout, elementTypeLocation, unhandledDataType);
    return primitiveTypeOfCode(elementTypeCodes[dataType]);
}

}  // namespace

std::shared_ptr<const BlobEncoderLayout> BlobEncoderLayout::make(const BlobLayout& layout) {
    return make(layout, Components::BlobEncoderLayout);
}

std::shared_ptr<const BlobEncoderLayout> BlobEncoderLayout::make(const BlobLayout& layout,
                                                                 const std::string& component) {
    // Tested before the sizes are taken: the constructor asks the layout for its byte counts,
    // which panic on an unknown data type. Both causes give the same error.
    if (layout.components() == 0 || !isKnown(layout.dataType())) throw BlobLayoutErrors::componentRange(component);
    // The qualifier is needed: inside the class the bare name means the data member, not the
    // function above.
    auto elementType = Oktra::elementType_(layout.dataType());
    // For "float-3" the element type is float with 4 bytes and the value type a vec of 3 floats
    // with 12 bytes; for "float-1" both types are the same object.
    auto valueType = layout.components() == 1
                         ? elementType
                         : std::shared_ptr<const Type>(TypeVec::make(elementType, layout.components()));
    return std::make_shared<const BlobEncoderLayout>(Private{}, layout, std::move(elementType), std::move(valueType));
}

// The type code is read through the member, as the parameter has been moved from by then. This
// needs elementType_ to stay declared before elementTypeCode_.
BlobEncoderLayout::BlobEncoderLayout(Private, const BlobLayout& layout, std::shared_ptr<const Type> elementType,
                                     std::shared_ptr<const Type> valueType)
    : layout_(layout),
      elementType_(std::move(elementType)),
      valueType_(std::move(valueType)),
      elementTypeCode_(elementType_->typeCode()),
      componentByteCount_(layout.dataTypeByteCount()),
      elementByteCount_(layout.byteCount()) {}

}  // namespace Oktra
