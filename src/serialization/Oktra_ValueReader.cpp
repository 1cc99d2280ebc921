#include "Oktra_ValueReader.h"

#include "Oktra_BlobId.h"
#include "Oktra_CommitId.h"
#include "Oktra_Constants.h"
#include "Oktra_DefinitionsLookup.h"
#include "Oktra_PanicErrors.h"
#include "Oktra_StreamBounds.h"
#include "Oktra_StreamCodecInstancing.h"
#include "Oktra_StreamDecoding.h"
#include "Oktra_StreamErrors.h"
#include "Oktra_StreamReading.h"
#include "Oktra_TypeReader.h"
#include "Oktra_Types.h"
#include "Oktra_UUId.h"
#include "Oktra_Values.h"

namespace Oktra {

namespace {

// The locations name the walker as it stands in this file's unnamed namespace.
constexpr const char* readTypeLocation = "Oktra::ValueReader::`anonymous-namespace'::Reader::readType";

// One walker per call: the caller's stream, definitions and flag, and the nesting depth.
class Reader {
public:
    Reader(const std::shared_ptr<StreamReading>& stream, const std::shared_ptr<const DefinitionsLookup>& definitions,
           bool packSized)
        : stream_(stream), reading_(*stream), definitions_(definitions), packSized_(packSized) {}

    std::shared_ptr<Value> readType(const std::shared_ptr<const Type>& type) {
        if (depth_ == ValueReader::maximumDepth)
            throw StreamErrors::tooDeep(Components::ValueReader, ValueReader::maximumDepth, readTypeLocation);
        ++depth_;
        auto value = readBody(type);
        --depth_;
        return value;
    }

private:
    std::shared_ptr<Value> readBody(const std::shared_ptr<const Type>& type) {
        switch (type->typeCode()) {
            case TypeCode::Void:
                return ValueVoid::instance();
            case TypeCode::Bool:
                return ValueBool::make(reading_.readBool());
            case TypeCode::UInt8:
                return ValueUInt8::make(reading_.readUInt8());
            case TypeCode::UInt16:
                return ValueUInt16::make(reading_.readUInt16());
            case TypeCode::UInt32:
                return ValueUInt32::make(reading_.readUInt32());
            case TypeCode::UInt64:
                return ValueUInt64::make(reading_.readUInt64());
            case TypeCode::Int8:
                return ValueInt8::make(reading_.readInt8());
            case TypeCode::Int16:
                return ValueInt16::make(reading_.readInt16());
            case TypeCode::Int32:
                return ValueInt32::make(reading_.readInt32());
            case TypeCode::Int64:
                return ValueInt64::make(reading_.readInt64());
            case TypeCode::Float:
                return ValueFloat::make(reading_.readFloat());
            case TypeCode::Double:
                return ValueDouble::make(reading_.readDouble());
            case TypeCode::BlobId:
                return ValueBlobId::make(reading_.readBlobId());
            case TypeCode::CommitId:
                return ValueCommitId::make(reading_.readCommitId());
            case TypeCode::UUId:
                return ValueUUId::make(reading_.readUUId());
            case TypeCode::String:
                return ValueString::make(reading_.readString());
            case TypeCode::Blob:
                return ValueBlob::make(reading_.readBlob());
            case TypeCode::Tuple:
                return readTuple(std::static_pointer_cast<const TypeTuple>(type));
            case TypeCode::Optional: {
                auto typeOptional = std::static_pointer_cast<const TypeOptional>(type);
                if (!reading_.readBool()) return ValueOptional::make(std::move(typeOptional));
                auto held = readType(typeOptional->elementType());
                return ValueOptional::make(std::move(typeOptional), std::move(held));
            }
            case TypeCode::Any: {
                if (!reading_.readBool()) return ValueAny::make();
                const auto heldType = TypeReader::read(stream_, definitions_);
                return ValueAny::make(readType(heldType));
            }
            case TypeCode::Enumeration:
                return ValueEnumeration::make(std::static_pointer_cast<const TypeEnumeration>(type),
                                              reading_.readUInt8());
            case TypeCode::Structure:
                return readStructure(std::static_pointer_cast<const TypeStructure>(type));
            case TypeCode::Key: {
                const UUId instanceId = reading_.readUUId();
                auto typeConcept = definitions_->checkConcept(reading_.readUUId());
                return ValueKey::make(std::static_pointer_cast<const TypeKey>(type), std::move(typeConcept),
                                      instanceId);
            }
            // concept, club and any_concept are no value types; vec, mat, vector, set, map,
            // xarray and variant have no value class to build yet.
            default:
                throw PanicErrors::unhandledType(Components::ValueReader, readTypeLocation, type);
        }
    }

    std::shared_ptr<Value> readTuple(std::shared_ptr<const TypeTuple> typeTuple) {
        ValueTuple::Values values;
        values.reserve(typeTuple->types().size());
        for (const auto& member : typeTuple->types()) values.push_back(readType(member));
        return ValueTuple::make(std::move(typeTuple), std::move(values));
    }

    std::shared_ptr<Value> readStructure(std::shared_ptr<const TypeStructure> typeStructure) {
        auto structure = ValueStructure::make(typeStructure);
        for (const auto& field : typeStructure->fields()) structure->set(field->name(), readType(field->type()));
        return structure;
    }

    const std::shared_ptr<StreamReading>& stream_;
    StreamReading& reading_;
    const std::shared_ptr<const DefinitionsLookup>& definitions_;
    const bool packSized_;
    uint64_t depth_ = 0;
};

}  // namespace

namespace ValueReader {

std::shared_ptr<Value> read(const std::shared_ptr<const Type>& type, const std::shared_ptr<StreamReading>& reading,
                            const std::shared_ptr<const DefinitionsLookup>& definitions, bool packSized) {
    return Reader(reading, definitions, packSized).readType(type);
}

std::shared_ptr<Value> decode(const Blob& blob, const std::shared_ptr<StreamCodecInstancing>& codec,
                              const std::shared_ptr<const Type>& type,
                              const std::shared_ptr<const DefinitionsLookup>& definitions, bool packSized) {
    return read(type, codec->createDecoder(blob), definitions, packSized);
}

}  // namespace ValueReader
}  // namespace Oktra
