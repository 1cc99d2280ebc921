#include "Oktra_ValueWriter.h"

#include <bit>
#include <optional>
#include <type_traits>

#include "Oktra_BlobId.h"
#include "Oktra_CommitId.h"
#include "Oktra_Constants.h"
#include "Oktra_Hashing.h"
#include "Oktra_StreamArrays.h"
#include "Oktra_StreamBinaryFields.h"
#include "Oktra_StreamCodecInstancing.h"
#include "Oktra_StreamEncoding.h"
#include "Oktra_StreamErrors.h"
#include "Oktra_StreamFields.h"
#include "Oktra_StreamHasher.h"
#include "Oktra_StreamWriting.h"
#include "Oktra_Type.h"
#include "Oktra_TypeConcept.h"
#include "Oktra_TypeWriter.h"
#include "Oktra_ValueHolderWalk.h"
#include "Oktra_ValueNumberKinds.h"
#include "Oktra_ValueReader.h"
#include "Oktra_ValueScalarBits.h"
#include "Oktra_ValueVectorStoreSized.h"
#include "Oktra_Values.h"

namespace Oktra {

namespace {

// The locations name the walker as it stands in this file's unnamed namespace.
constexpr const char* writeValueLocation = "Oktra::ValueWriter::`anonymous-namespace'::Writer::writeValue";
constexpr const char* writeVecLocation = "Oktra::ValueWriter::`anonymous-namespace'::Writer::writeVec";
constexpr const char* writeMatLocation = "Oktra::ValueWriter::`anonymous-namespace'::Writer::writeMat";
constexpr const char* writeVariantLocation = "Oktra::ValueWriter::`anonymous-namespace'::Writer::writeVariant";
const ValueHolderWalkSite walkSite{Components::ValueWriter, writeValueLocation, writeVariantLocation};

// The field writes of StreamWriting, as plain calls appending the "StreamBinary" field encoding
// to an open blob encoder's blob: the same bytes as the encoder's own virtual members, which
// would cost a call through the table and an end check for every field of a value.
class BinaryBlobWriting : public StreamBinaryFieldWriter<BlobAppender> {
public:
    explicit BinaryBlobWriting(Blob& blob) : StreamBinaryFieldWriter(BlobAppender{blob}) {}

#define OKTRA_BLOB_ARRAY_WRITE(Name, Element, Width, ...) \
    void write##Name(const Element* values, uint64_t count) { writeArray(values, count); }
    OKTRA_STREAM_ARRAY_FIELDS(OKTRA_BLOB_ARRAY_WRITE, )
#undef OKTRA_BLOB_ARRAY_WRITE
    void expectBytes(uint64_t count) { reserveBytes(sink().blob, count); }
};

// writeLeafOfKind through `writing` (StreamWriting or BinaryBlobWriting); a vec or a mat goes
// through `stream`, the same stream seen as a StreamWriting.
template <class Writing>
bool writeLeafTo(TypeCode code, const Value& value, Writing& writing, StreamWriting& stream) {
    switch (code) {
        case TypeCode::Void:
            return true;
        case TypeCode::Bool:
            writing.writeBool(static_cast<const ValueBool&>(value).value());
            return true;
        case TypeCode::UInt8:
            writing.writeUInt8(static_cast<const ValueUInt8&>(value).value());
            return true;
        case TypeCode::UInt16:
            writing.writeUInt16(static_cast<const ValueUInt16&>(value).value());
            return true;
        case TypeCode::UInt32:
            writing.writeUInt32(static_cast<const ValueUInt32&>(value).value());
            return true;
        case TypeCode::UInt64:
            writing.writeUInt64(static_cast<const ValueUInt64&>(value).value());
            return true;
        case TypeCode::Int8:
            writing.writeInt8(static_cast<const ValueInt8&>(value).value());
            return true;
        case TypeCode::Int16:
            writing.writeInt16(static_cast<const ValueInt16&>(value).value());
            return true;
        case TypeCode::Int32:
            writing.writeInt32(static_cast<const ValueInt32&>(value).value());
            return true;
        case TypeCode::Int64:
            writing.writeInt64(static_cast<const ValueInt64&>(value).value());
            return true;
        case TypeCode::Float:
            writing.writeFloat(static_cast<const ValueFloat&>(value).value());
            return true;
        case TypeCode::Double:
            writing.writeDouble(static_cast<const ValueDouble&>(value).value());
            return true;
        case TypeCode::BlobId:
            writing.writeBlobId(static_cast<const ValueBlobId&>(value).value());
            return true;
        case TypeCode::CommitId:
            writing.writeCommitId(static_cast<const ValueCommitId&>(value).value());
            return true;
        case TypeCode::UUId:
            writing.writeUUId(static_cast<const ValueUUId&>(value).value());
            return true;
        case TypeCode::String:
            writing.writeString(static_cast<const ValueString&>(value).value());
            return true;
        case TypeCode::Blob:
            writing.writeBlob(static_cast<const ValueBlob&>(value).value());
            return true;
        // No count: the type gives it. A mat's numbers are column-major, as it keeps them.
        case TypeCode::Vec:
            static_cast<const ValueVec&>(value).numericArray()->write(writeVecLocation, stream);
            return true;
        case TypeCode::Mat:
            static_cast<const ValueMat&>(value).numericArray()->write(writeMatLocation, stream);
            return true;
        default:
            return false;
    }
}

// One walker per call; it holds nothing but the stream (the shared pointer, which the type
// writer inside any values takes) and the writing its fields go through: the stream itself, or
// BinaryBlobWriting over the stream's blob.
template <class Writing>
class Writer {
public:
    Writer(const std::shared_ptr<StreamWriting>& stream, Writing& writing) : stream_(stream), writing_(writing) {}

    // Values inside values are followed as deep as the reader follows them: deeper bytes could
    // not be read back, and values nest through any without bound.
    void writeValue(const Value& value) {
        if (depth_ == ValueReader::maximumDepth) tooDeep();
        ++depth_;
        if (!writeLeafTo(value.typeCode(), value, writing_, *stream_)) writeHolder(*this, writing_, value, walkSite);
        --depth_;
    }
    // A field or an element of a primitive type is written without asking the value its kind;
    // it holds nothing, so it only counts as deep as any other value.
    void writeValueOfKind(TypeCode code, const Value& value) {
        if (!isPrimitiveTypeCode(code)) return writeValue(value);
        if (depth_ == ValueReader::maximumDepth) tooDeep();
        writeLeafTo(code, value, writing_, *stream_);
    }

    // A structure's field kept as its number: as deep as writeValueOfKind counts it.
    void writeScalarBits(TypeCode code, uint64_t bits) {
        if (depth_ == ValueReader::maximumDepth) tooDeep();
        ValueScalarBits::withScalar(code, [&]<class Number>(std::type_identity<Number>) {
            writeNumberTo(writing_, ValueScalarBits::to<Number>(bits));
        });
    }

    // The hooks of the shared walk of the holding kinds.
    void writeHeldType(const Value& held) { TypeWriter::write(held.type(), stream_); }
    const UUId& keyConcept(const ValueKey& key) {
        // The concept of the instance, not the key type: the invalid concept writes the nil id.
        return key.typeConcept()->runtimeId();
    }
    // Numbers go as one array where the codec's array is its fields back to back.
    bool writeNumbers(const ValueVector& vector, uint64_t size) {
        if constexpr (std::is_same_v<Writing, BinaryBlobWriting>) {
            static_assert(std::endian::native == std::endian::little, "the binary form's numbers are their memory");
        } else {
            if (!nativeNumbers_) nativeNumbers_ = numbersAreNative(writing_.codecName());
            if (!*nativeNumbers_) return false;
        }
        return withNumberKind(vector.elementType()->typeCode(), [&]<class Kind>(std::type_identity<Kind>) {
            using Number = typename Kind::NumberType;
            const auto* sized = vector.sizedStore();
            if (sized && sized->isNative()) {
                // Already the array's bytes; a heap buffer is aligned for any number.
                writeArrayTo(writing_, reinterpret_cast<const Number*>(sized->bytes().data()), size);
                return;
            }
            // Gathered in chunks that stay in cache; arrays of these codecs have no framing, so
            // the chunks make the bytes of one array. The stream makes room for all of them at
            // once rather than growing chunk by chunk.
            if (size <= UINT64_MAX / sizeof(Number)) writing_.expectBytes(size * sizeof(Number));
            constexpr uint64_t chunk = 2048;
            Number numbers[chunk];
            const auto* elements = vector.genericElements();
            for (uint64_t done = 0; done < size;) {
                const uint64_t step = std::min(chunk, size - done);
                if (elements) {
                    for (uint64_t i = 0; i < step; ++i) {
                        const auto& slot = (*elements)[done + i];
                        numbers[i] = slot.isInline() ? ValueScalarBits::to<Number>(slot.bits)
                                                     : static_cast<const Kind&>(*slot.object).value();
                    }
                } else {
                    for (uint64_t i = 0; i < step; ++i)
                        numbers[i] = static_cast<const Kind&>(*vector.at(done + i)).value();
                }
                writeArrayTo(writing_, numbers, step);
                done += step;
            }
        });
    }

private:
    [[noreturn]] static void tooDeep() {
        throw StreamErrors::tooDeep(Components::ValueWriter, ValueReader::maximumDepth, writeValueLocation);
    }

    const std::shared_ptr<StreamWriting>& stream_;
    Writing& writing_;
    uint64_t depth_ = 0;
    // Whether the codec writes numbers as their memory bytes: asked at the first vector.
    std::optional<bool> nativeNumbers_;
};

}  // namespace

namespace ValueWriter {

bool writeLeaf(const Value& value, StreamWriting& writing) {
    return writeLeafOfKind(value.typeCode(), value, writing);
}

bool writeLeafOfKind(TypeCode code, const Value& value, StreamWriting& writing) {
    return writeLeafTo(code, value, writing, writing);
}

void write(const std::shared_ptr<Value>& value, const std::shared_ptr<StreamWriting>& writing) {
    Writer<StreamWriting>(writing, *writing).writeValue(*value);
}

Blob encode(const std::shared_ptr<Value>& value, const std::shared_ptr<StreamCodecInstancing>& codec) {
    const std::shared_ptr<StreamEncoding> encoder = codec->createEncoder();
    const std::shared_ptr<StreamWriting> stream = encoder;
    if (Blob* blob = encoder->binaryBlob()) {
        BinaryBlobWriting fields(*blob);
        Writer<BinaryBlobWriting>(stream, fields).writeValue(*value);
    } else {
        write(value, stream);
    }
    return encoder->endEncoding();
}

void hash(const std::shared_ptr<Value>& value, const std::shared_ptr<Hashing>& hashing) {
    const auto hasher = StreamHasher::make(hashing);
    hashing->reset();
    hasher->writeUUId(value->type()->runtimeId());
    write(value, hasher);
}

}  // namespace ValueWriter
}  // namespace Oktra
