#pragma once
// How to read the bytes of a blob: elements back to back, no header, each made of 1 to 255
// little-endian components of one numeric data type ("float-3": points of three floats). The
// layout enters the BlobId of every blob and is stored beside it in its text form, so the data
// type numbers, names and sizes below are a stored format.
//
// A plain copyable record. The constructor tests nothing (layouts decoded from a stream or a
// peer); make() and parse() refuse unknown data types and a component count of 0. Names and
// byte counts of a data type outside the table raise PanicErrors 10.

#include <cstdint>
#include <string>

namespace Oktra {

class BlobLayout {
public:
    // Stored numbers: never renumber.
    enum DataType : int32_t {
        UChar = 0,    // "uchar", 1 byte
        UShort = 1,   // "ushort", 2 bytes
        UInt = 2,     // "uint", 4 bytes
        ULong = 3,    // "ulong", 8 bytes
        Char = 4,     // "char", 1 byte
        Short = 5,    // "short", 2 bytes
        Int = 6,      // "int", 4 bytes
        Long = 7,     // "long", 8 bytes
        Half = 8,     // "half", 2 bytes: a float16 bit pattern, never converted here
        Float = 9,    // "float", 4 bytes
        Double = 10,  // "double", 8 bytes
    };

    BlobLayout(int32_t dataType, uint8_t components) : dataType_(dataType), components_(components) {}

    // BlobLayoutErrors 2 for an unknown name (tested first), 3 for 0 components.
    static BlobLayout make(const std::string& dataTypeName, uint8_t components);
    // The text form "name-count": BlobLayoutErrors 1 unless there are two parts, 2 for an
    // unknown name, NumberParserErrors for a count that is no number or above 255, 3 for 0.
    static BlobLayout parse(const std::string& text);
    // The data type whose name is exactly `name`; BlobLayoutErrors 2 when none is.
    static int32_t dataTypeFromName(const std::string& name);

    int32_t dataType() const { return dataType_; }
    uint8_t components() const { return components_; }

    std::string representation() const;
    std::string dataTypeRepresentation() const;
    // components × dataTypeByteCount.
    uint64_t byteCount() const;
    uint64_t dataTypeByteCount() const;

    bool operator==(const BlobLayout& other) const {
        return dataType_ == other.dataType_ && components_ == other.components_;
    }
    bool operator!=(const BlobLayout& other) const { return !(*this == other); }
    // Data type first (signed), then components.
    bool operator<(const BlobLayout& other) const {
        return dataType_ != other.dataType_ ? dataType_ < other.dataType_ : components_ < other.components_;
    }

private:
    int32_t dataType_;
    uint8_t components_;
};

}  // namespace Oktra
