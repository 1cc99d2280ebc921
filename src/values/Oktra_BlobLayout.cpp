/*
 * Converts blob layouts between text such as "float-3" and a data type number with a component
 * count, and gives their byte sizes. One table holds name and size, with the position as the data
 * type number: names are searched for, sizes and texts are indexed after a range check. make() and
 * parse() refuse bad input with layout errors, while an unknown number already inside a layout
 * panics once its size or text is asked for.
 */
#include "Oktra_BlobLayout.h"

#include <array>

#include "Oktra_BlobLayoutErrors.h"
#include "Oktra_Constants.h"
#include "Oktra_NumberParser.h"
#include "Oktra_PanicErrors.h"
#include "Oktra_Text.h"

namespace Oktra {

namespace {

constexpr const char* parseLocation = "Oktra::BlobLayout::parse";
// The panic locations name the functions as they stand in this file's unnamed namespace.
constexpr const char* sizeOfLocation = "Oktra::`anonymous-namespace'::sizeOf";
constexpr const char* toStringLocation = "Oktra::`anonymous-namespace'::to_string";
constexpr const char* unhandledDataType = "unhandled DataType";

// An entry's position is hashed into blob ids and also indexes the element type table of
// BlobEncoderLayout. Moving an entry would change the ids of existing blobs and mismatch the two
// tables.
struct DataTypeEntry {
    const char* name;
    uint64_t byteCount;
};

// Indexed by data type; searched in this order.
constexpr std::array<DataTypeEntry, 11> dataTypes{{
    {"uchar", 1},
    {"ushort", 2},
    {"uint", 4},
    {"ulong", 8},
    {"char", 1},
    {"short", 2},
    {"int", 4},
    {"long", 8},
    {"half", 2},
    {"float", 4},
    {"double", 8},
}};

bool isKnown(int32_t dataType) {
    return dataType >= 0 && static_cast<size_t>(dataType) < dataTypes.size();
}

uint64_t sizeOf(int32_t dataType) {
    if (!isKnown(dataType)) throw PanicErrors::panic(Components::BlobLayout, sizeOfLocation, unhandledDataType);
    return dataTypes[dataType].byteCount;
}

std::string to_string(int32_t dataType) {
    if (!isKnown(dataType)) throw PanicErrors::panic(Components::BlobLayout, toStringLocation, unhandledDataType);
    return dataTypes[dataType].name;
}

}  // namespace

// Names match exactly, case included; "float" gives 9, its position in the table.
int32_t BlobLayout::dataTypeFromName(const std::string& name) {
    for (size_t i = 0; i < dataTypes.size(); ++i)
        if (name == dataTypes[i].name) return static_cast<int32_t>(i);
    throw BlobLayoutErrors::unknownDataType(Components::BlobLayout, name);
}

BlobLayout BlobLayout::make(const std::string& dataTypeName, uint8_t components) {
    const int32_t dataType = dataTypeFromName(dataTypeName);
    // The name is resolved first, so an unknown name is reported even when the count is 0 as well.
    if (components == 0) throw BlobLayoutErrors::componentRange(Components::BlobLayout);
    return BlobLayout(dataType, components);
}

BlobLayout BlobLayout::parse(const std::string& text) {
    const std::vector<std::string> parts = split(text, '-');
    // "float" has one part and "float-3-1" has three; both are refused before the name is looked
    // at.
    if (parts.size() != 2) throw BlobLayoutErrors::componentMissing(Components::BlobLayout, text);
    const int32_t dataType = dataTypeFromName(parts[0]);
    const uint8_t components = parseUInt8(Components::BlobLayout, parseLocation, parts[1]);
    if (components == 0) throw BlobLayoutErrors::componentRange(Components::BlobLayout);
    return BlobLayout(dataType, components);
}

std::string BlobLayout::representation() const {
    // The count is promoted to int, so it prints as digits and parse() can read the text back.
    return dataTypeRepresentation() + "-" + std::to_string(components_);
}

std::string BlobLayout::dataTypeRepresentation() const {
    return to_string(dataType_);
}

uint64_t BlobLayout::byteCount() const {
    // The product is taken in 64 bits: "float-3" gives 3 × 4 = 12, and the largest, 255 components
    // of 8 bytes, gives 2040.
    return components_ * sizeOf(dataType_);
}

uint64_t BlobLayout::dataTypeByteCount() const {
    return sizeOf(dataType_);
}

}  // namespace Oktra
