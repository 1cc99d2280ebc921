#include "Oktra_TypeWriter.h"

#include "Oktra_Constants.h"
#include "Oktra_PanicErrors.h"
#include "Oktra_StreamCodecInstancing.h"
#include "Oktra_StreamEncoding.h"
#include "Oktra_StreamWriting.h"
#include "Oktra_Types.h"

namespace Oktra {

namespace {

const std::string& writeTypeLocation() {
    static const std::string location = "Oktra::TypeWriter::`anonymous-namespace'::Writer::writeType";
    return location;
}

struct Writer {
    StreamWriting& writing;

    void writeTypes(const std::vector<std::shared_ptr<const Type>>& types) {
        writing.writeUInt64(types.size());
        for (const auto& type : types) writeType(type);
    }

    void writeType(const std::shared_ptr<const Type>& type) {
        const TypeCode code = type->typeCode();
        if (!isTypeCode(code)) throw PanicErrors::unhandledType(Components::TypeWriter, writeTypeLocation(), type);
        writing.writeUInt8(code);
        switch (code) {
            case TypeCode::Vec: {
                const auto& vec = static_cast<const TypeVec&>(*type);
                writeType(vec.elementType());
                writing.writeUInt64(vec.size());
                break;
            }
            case TypeCode::Mat: {
                const auto& mat = static_cast<const TypeMat&>(*type);
                writeType(mat.elementType());
                writing.writeUInt64(mat.columns());
                writing.writeUInt64(mat.rows());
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
            // Named types travel by reference; their bodies travel in definitions.
            case TypeCode::Enumeration:
            case TypeCode::Structure:
            case TypeCode::Concept:
            case TypeCode::Club:
                writing.writeUUId(type->runtimeId());
                break;
            default:  // primitives, any and any_concept: the code says it all
                break;
        }
    }
};

}  // namespace

void TypeWriter::write(const std::shared_ptr<const Type>& type, const std::shared_ptr<StreamWriting>& writing) {
    Writer{*writing}.writeType(type);
}

Blob TypeWriter::encode(const std::shared_ptr<const Type>& type, const std::shared_ptr<StreamCodecInstancing>& codec) {
    const auto encoder = codec->createEncoder();
    write(type, encoder);
    return encoder->endEncoding();
}

}  // namespace Oktra
