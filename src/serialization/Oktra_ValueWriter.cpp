#include "Oktra_ValueWriter.h"

#include "Oktra_Constants.h"
#include "Oktra_Hashing.h"
#include "Oktra_PanicErrors.h"
#include "Oktra_StreamHasher.h"
#include "Oktra_StreamWriting.h"
#include "Oktra_Type.h"
#include "Oktra_Values.h"

namespace Oktra {

namespace {

// The locations name the walker as it stands in this file's unnamed namespace.
constexpr const char* writeValueLocation = "Oktra::ValueWriter::`anonymous-namespace'::Writer::writeValue";

// One walker per call; it holds nothing but the stream.
class Writer {
public:
    explicit Writer(StreamWriting& writing) : writing_(writing) {}

    void writeValue(const Value& value) {
        switch (value.typeCode()) {
        case TypeCode::Void: return;
        case TypeCode::Bool: return writing_.writeBool(static_cast<const ValueBool&>(value).value());
        case TypeCode::UInt8: return writing_.writeUInt8(static_cast<const ValueUInt8&>(value).value());
        case TypeCode::UInt16: return writing_.writeUInt16(static_cast<const ValueUInt16&>(value).value());
        case TypeCode::UInt32: return writing_.writeUInt32(static_cast<const ValueUInt32&>(value).value());
        case TypeCode::UInt64: return writing_.writeUInt64(static_cast<const ValueUInt64&>(value).value());
        case TypeCode::Int8: return writing_.writeInt8(static_cast<const ValueInt8&>(value).value());
        case TypeCode::Int16: return writing_.writeInt16(static_cast<const ValueInt16&>(value).value());
        case TypeCode::Int32: return writing_.writeInt32(static_cast<const ValueInt32&>(value).value());
        case TypeCode::Int64: return writing_.writeInt64(static_cast<const ValueInt64&>(value).value());
        case TypeCode::Float: return writing_.writeFloat(static_cast<const ValueFloat&>(value).value());
        case TypeCode::Double: return writing_.writeDouble(static_cast<const ValueDouble&>(value).value());
        case TypeCode::BlobId: return writing_.writeBlobId(static_cast<const ValueBlobId&>(value).value());
        case TypeCode::CommitId: return writing_.writeCommitId(static_cast<const ValueCommitId&>(value).value());
        case TypeCode::UUId: return writing_.writeUUId(static_cast<const ValueUUId&>(value).value());
        case TypeCode::String: return writing_.writeString(static_cast<const ValueString&>(value).value());
        case TypeCode::Blob: return writing_.writeBlob(static_cast<const ValueBlob&>(value).value());
        default: throw PanicErrors::unhandledType(Components::ValueWriter, writeValueLocation, value.type());
        }
    }

private:
    StreamWriting& writing_;
};

}  // namespace

namespace ValueWriter {

void write(const std::shared_ptr<Value>& value, const std::shared_ptr<StreamWriting>& writing) {
    Writer(*writing).writeValue(*value);
}

void hash(const std::shared_ptr<Value>& value, const std::shared_ptr<Hashing>& hashing) {
    const auto hasher = StreamHasher::make(hashing);
    hashing->reset();
    hasher->writeUUId(value->type()->runtimeId());
    write(value, hasher);
}

}  // namespace ValueWriter
}  // namespace Oktra
