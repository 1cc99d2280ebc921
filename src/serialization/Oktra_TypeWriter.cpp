/*
 * Turns a type into a flat run of codec fields by walking its tree depth first, each node's code
 * ahead of whatever its kind adds. One entry point walks over the caller's stream, the other over
 * a new encoder whose blob it returns. The walk only borrows its stream, and the stream's codec
 * settles the bytes.
 */
#include "Oktra_TypeWriter.h"

#include "Oktra_Constants.h"
#include "Oktra_PanicErrors.h"
#include "Oktra_StreamCodecInstancing.h"
#include "Oktra_StreamEncoding.h"
#include "Oktra_StreamWriting.h"
#include "Oktra_Types.h"

namespace Oktra {

namespace {

// The location the messages of this writer have always named.
constexpr const char* writeTypeLocation = "Oktra::TypeWriter::`anonymous-namespace'::Writer::writeType";

}  // namespace

void TypeWriter::Walk::writeTypes(const std::vector<std::shared_ptr<const Type>>& types) {
    // The count goes first because nothing marks the end of the list; an empty list is a lone 0.
    writing_.writeUInt64(types.size());
    for (const auto& type : types) writeType(type);
}

void TypeWriter::Walk::writeType(const std::shared_ptr<const Type>& type) {
    const TypeCode code = type->typeCode();
    // Checked before the code is written, so a refused type adds no field, though fields of the
    // types around it are already in the stream.
    if (!isTypeCode(code)) throw PanicErrors::unhandledType(component_, location_, type);
    writing_.writeUInt8(code);
    switch (code) {
        case TypeCode::Vec: {
            const auto& vec = static_cast<const TypeVec&>(*type);
            // A vec of 3 floats gives the Vec code, the Float code, then 3 as a UInt64.
            writeType(vec.elementType());
            writing_.writeUInt64(vec.size());
            break;
        }
        case TypeCode::Mat: {
            const auto& mat = static_cast<const TypeMat&>(*type);
            writeType(mat.elementType());
            // Columns precede rows: the two numbers carry no labels, so swapping them would
            // describe the transposed shape.
            writing_.writeUInt64(mat.columns());
            writing_.writeUInt64(mat.rows());
            break;
        }
        case TypeCode::Tuple:
            writeTypes(static_cast<const TypeTuple&>(*type).types());
            break;
        case TypeCode::Variant:
            writeTypes(static_cast<const TypeVariant&>(*type).types());
            break;
        case TypeCode::Optional:
            writeType(static_cast<const TypeOptional&>(*type).elementType());
            break;
        case TypeCode::Vector:
            writeType(static_cast<const TypeVector&>(*type).elementType());
            break;
        case TypeCode::Set:
            writeType(static_cast<const TypeSet&>(*type).elementType());
            break;
        case TypeCode::XArray:
            writeType(static_cast<const TypeXArray&>(*type).elementType());
            break;
        case TypeCode::Key:
            writeType(static_cast<const TypeKey&>(*type).elementType());
            break;
        case TypeCode::Map: {
            const auto& map = static_cast<const TypeMap&>(*type);
            writeType(map.keyType());
            writeType(map.elementType());
            break;
        }
        case TypeCode::Enumeration:
        case TypeCode::Structure:
        case TypeCode::Concept:
        case TypeCode::Club:
            // The walk does not descend into fields here, so a structure that leads back to itself
            // still ends.
            writeNamed(*type);
            break;
        // A new kind with member types needs its own case, or it would pass here with its code
        // alone.
        default:  // primitives, any and any_concept: the code says it all
            break;
    }
}

// Named types travel by reference; their bodies travel in definitions.
void TypeWriter::Walk::writeNamed(const Type& type) {
    writing_.writeUUId(type.runtimeId());
}

void TypeWriter::write(const std::shared_ptr<const Type>& type, const std::shared_ptr<StreamWriting>& writing) {
    Walk(*writing, Components::TypeWriter, writeTypeLocation).writeType(type);
}

Blob TypeWriter::encode(const std::shared_ptr<const Type>& type, const std::shared_ptr<StreamCodecInstancing>& codec) {
    const auto encoder = codec->createEncoder();
    write(type, encoder);
    // If the write throws, this is not reached and no partial blob is returned.
    return encoder->endEncoding();
}

}  // namespace Oktra
