/*
 * Turns a run of typed values into the bytes of one blob. make() resolves the layout into its
 * value types once and pairs them with a fresh binary stream. Each write() checks its value
 * against those types, then appends it as a single number or as a whole vec, and endEncoding()
 * wraps the stream's bytes in a blob value. All writes share that one stream, so the order of the
 * calls is the order of the elements in the blob.
 */
#include "Oktra_BlobEncoder.h"

#include "Oktra_BlobNumbers.h"
#include "Oktra_Constants.h"
#include "Oktra_ContainerErrors.h"
#include "Oktra_NumericArray.h"
#include "Oktra_PanicErrors.h"
#include "Oktra_StreamBinaryEncoder.h"
#include "Oktra_Type.h"
#include "Oktra_ValueBlob.h"
#include "Oktra_ValueVec.h"

namespace Oktra {

namespace {

constexpr const char* writeLocation = "Oktra::BlobEncoder::write";
// The panic location names the function as it stands in this file's unnamed namespace.
constexpr const char* writeComponentLocation = "Oktra::`anonymous-namespace'::writeComponent";

void writeComponent(StreamWriting& encoder, const std::shared_ptr<Value>& value) {
    // The tag pointer serves only for its type: it picks the value class, whose number type then
    // picks the stream call at compile time. A "half" component is a uint16 value here and goes
    // through writeUInt16.
    const bool known = BlobNumbers::visit(value->typeCode(), [&](auto* tag) {
        using ValueClass = std::remove_pointer_t<decltype(tag)>;
        const auto number = ValueClass::cast(value)->value();
        using Number = std::remove_const_t<decltype(number)>;
        // Number has its const stripped because decltype of the const local keeps it; no is_same_v
        // test would match otherwise and each number would be written as a double.
        if constexpr (std::is_same_v<Number, uint8_t>)
            encoder.writeUInt8(number);
        else if constexpr (std::is_same_v<Number, uint16_t>)
            encoder.writeUInt16(number);
        else if constexpr (std::is_same_v<Number, uint32_t>)
            encoder.writeUInt32(number);
        else if constexpr (std::is_same_v<Number, uint64_t>)
            encoder.writeUInt64(number);
        else if constexpr (std::is_same_v<Number, int8_t>)
            encoder.writeInt8(number);
        else if constexpr (std::is_same_v<Number, int16_t>)
            encoder.writeInt16(number);
        else if constexpr (std::is_same_v<Number, int32_t>)
            encoder.writeInt32(number);
        else if constexpr (std::is_same_v<Number, int64_t>)
            encoder.writeInt64(number);
        else if constexpr (std::is_same_v<Number, float>)
            encoder.writeFloat(number);
        else
            encoder.writeDouble(number);
    });
    if (!known) throw PanicErrors::unhandledType(Components::BlobEncoder, writeComponentLocation, value->type());
}

}  // namespace

std::shared_ptr<BlobEncoder> BlobEncoder::make(const BlobLayout& layout) {
    return std::make_shared<BlobEncoder>(Private{}, BlobEncoderLayout::make(layout, Components::BlobEncoder),
                                         StreamBinaryEncoder::make());
}

BlobEncoder::BlobEncoder(Private, std::shared_ptr<const BlobEncoderLayout> encoderLayout,
                         std::shared_ptr<StreamEncoding> encoder)
    : encoderLayout_(std::move(encoderLayout)), encoder_(std::move(encoder)) {}

void BlobEncoder::write(const std::shared_ptr<Value>& value) {
    // Must come before the type check, which dereferences the value.
    if (!value) throw ContainerErrors::unexpectedNullValue(Components::BlobEncoder, writeLocation);
    // Runs before anything is appended, so a refused value leaves the stream as it was; the casts
    // below also rely on it.
    value->checkType(Components::BlobEncoder, writeLocation, *encoderLayout_->valueType());
    // With one component the value type is the bare primitive; from two on it is a vec, so a
    // "float-3" element appends its three floats in one call.
    if (encoderLayout_->components() == 1)
        writeComponent(*encoder_, value);
    else
        ValueVec::cast(value)->numericArray()->write(writeLocation, *encoder_);
}

std::shared_ptr<ValueBlob> BlobEncoder::endEncoding() {
    return ValueBlob::make(encoder_->endEncoding());
}

}  // namespace Oktra
