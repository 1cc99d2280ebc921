#include "Oktra_ValueVectorStoreSized.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "Oktra_Constants.h"
#include "Oktra_PanicErrors.h"
#include "Oktra_StreamCodecInstancing.h"
#include "Oktra_StreamDecoding.h"
#include "Oktra_StreamEncoding.h"
#include "Oktra_StreamSizing.h"
#include "Oktra_TypeEnumeration.h"
#include "Oktra_TypeStructure.h"
#include "Oktra_TypeStructureField.h"
#include "Oktra_TypeTuple.h"
#include "Oktra_TypeVector.h"
#include "Oktra_ValueWriter.h"
#include "Oktra_Values.h"

namespace Oktra {

namespace {

constexpr const char* encodeLocation = "Oktra::ValueVectorStoreSized::encode";
constexpr const char* encodedSizeMismatch = "an element's encoding differs from the element size";

// The fixed-size element kinds: their test, size and decoding. Elements are written by the
// value writer, so these mirror its field sequence (an enumeration is its case index as a
// uint8, tuples and structures their members in order, with nothing in between).
namespace ElementCodec {

bool isSized(const Type& type) {
    const TypeCode code = type.typeCode();
    if (code >= TypeCode::Bool && code <= TypeCode::UUId) return true;
    switch (code) {
        case TypeCode::Enumeration:
            return true;
        case TypeCode::Tuple:
            for (const auto& member : static_cast<const TypeTuple&>(type).types())
                if (!isSized(*member)) return false;
            return true;
        case TypeCode::Structure:
            for (const auto& field : static_cast<const TypeStructure&>(type).fields())
                if (!isSized(*field->type())) return false;
            return true;
        default:  // vec and mat join once their values can be read back here
            return false;
    }
}

// Sums saturate at UINT64_MAX, a size no store can hold, so a bounds check fails instead of
// wrapping (the sizer reports its own overflows the same way).
uint64_t addSizes(uint64_t a, uint64_t b) {
    return a > UINT64_MAX - b ? UINT64_MAX : a + b;
}

uint64_t sizeOf(const Type& type, const StreamSizing& sizing) {
    switch (type.typeCode()) {
        case TypeCode::Bool:
            return sizing.sizeOfBool();
        case TypeCode::UInt8:
            return sizing.sizeOfUInt8();
        case TypeCode::UInt16:
            return sizing.sizeOfUInt16();
        case TypeCode::UInt32:
            return sizing.sizeOfUInt32();
        case TypeCode::UInt64:
            return sizing.sizeOfUInt64();
        case TypeCode::Int8:
            return sizing.sizeOfInt8();
        case TypeCode::Int16:
            return sizing.sizeOfInt16();
        case TypeCode::Int32:
            return sizing.sizeOfInt32();
        case TypeCode::Int64:
            return sizing.sizeOfInt64();
        case TypeCode::Float:
            return sizing.sizeOfFloat();
        case TypeCode::Double:
            return sizing.sizeOfDouble();
        case TypeCode::BlobId:
            return sizing.sizeOfBlobId();
        case TypeCode::CommitId:
            return sizing.sizeOfCommitId();
        case TypeCode::UUId:
            return sizing.sizeOfUUId();
        case TypeCode::Enumeration:
            return sizing.sizeOfUInt8();
        case TypeCode::Tuple: {
            uint64_t size = 0;
            for (const auto& member : static_cast<const TypeTuple&>(type).types())
                size = addSizes(size, sizeOf(*member, sizing));
            return size;
        }
        case TypeCode::Structure: {
            uint64_t size = 0;
            for (const auto& field : static_cast<const TypeStructure&>(type).fields())
                size = addSizes(size, sizeOf(*field->type(), sizing));
            return size;
        }
        default:
            throw PanicErrors::unhandledTypeCode(Components::ValueVector, "Oktra::ValueVectorStoreSized::make",
                                                 type.typeCode());
    }
}

std::shared_ptr<Value> read(const std::shared_ptr<const Type>& type, StreamReading& reading) {
    switch (type->typeCode()) {
        case TypeCode::Bool:
            return ValueBool::make(reading.readBool());
        case TypeCode::UInt8:
            return ValueUInt8::make(reading.readUInt8());
        case TypeCode::UInt16:
            return ValueUInt16::make(reading.readUInt16());
        case TypeCode::UInt32:
            return ValueUInt32::make(reading.readUInt32());
        case TypeCode::UInt64:
            return ValueUInt64::make(reading.readUInt64());
        case TypeCode::Int8:
            return ValueInt8::make(reading.readInt8());
        case TypeCode::Int16:
            return ValueInt16::make(reading.readInt16());
        case TypeCode::Int32:
            return ValueInt32::make(reading.readInt32());
        case TypeCode::Int64:
            return ValueInt64::make(reading.readInt64());
        case TypeCode::Float:
            return ValueFloat::make(reading.readFloat());
        case TypeCode::Double:
            return ValueDouble::make(reading.readDouble());
        case TypeCode::BlobId:
            return ValueBlobId::make(reading.readBlobId());
        case TypeCode::CommitId:
            return ValueCommitId::make(reading.readCommitId());
        case TypeCode::UUId:
            return ValueUUId::make(reading.readUUId());
        case TypeCode::Enumeration: {
            const uint8_t index = reading.readUInt8();
            return ValueEnumeration::make(TypeEnumeration::cast(type), index);
        }
        case TypeCode::Tuple: {
            auto typeTuple = TypeTuple::cast(type);
            std::vector<std::shared_ptr<Value>> values;
            values.reserve(typeTuple->types().size());
            for (const auto& member : typeTuple->types()) values.push_back(read(member, reading));
            return ValueTuple::make(std::move(typeTuple), std::move(values));
        }
        case TypeCode::Structure: {
            auto typeStructure = TypeStructure::cast(type);
            auto structure = ValueStructure::make(typeStructure);
            for (const auto& field : typeStructure->fields()) structure->set(field->name(), read(field->type(), reading));
            return structure;
        }
        default:
            throw PanicErrors::unhandledType(Components::ValueVector, "Oktra::ValueVectorStoreSized::at", type);
    }
}

}  // namespace ElementCodec

}  // namespace

ValueVectorStoreSized::ValueVectorStoreSized(Private, std::shared_ptr<const TypeVector> typeVector,
                                             std::shared_ptr<StreamCodecInstancing> codec, uint64_t elementSize)
    : typeVector_(std::move(typeVector)), codec_(std::move(codec)), elementSize_(elementSize) {}

bool ValueVectorStoreSized::admits(const Type& elementType) {
    return ElementCodec::isSized(elementType);
}

std::shared_ptr<ValueVectorStoreSized> ValueVectorStoreSized::make(std::shared_ptr<const TypeVector> typeVector,
                                                                   std::shared_ptr<StreamCodecInstancing> codec) {
    const uint64_t elementSize = ElementCodec::sizeOf(*typeVector->elementType(), *codec->createSizer());
    return std::make_shared<ValueVectorStoreSized>(Private{}, std::move(typeVector), std::move(codec), elementSize);
}

Blob ValueVectorStoreSized::encode(const std::shared_ptr<Value>& value) const {
    const auto encoder = codec_->createEncoder();
    ValueWriter::write(value, encoder);
    Blob encoded = encoder->endEncoding();
    // Every offset of the store rests on this; a codec whose sizer and encoder disagreed would
    // shift every later element.
    if (encoded.size() != elementSize_)
        throw PanicErrors::panic(Components::ValueVector, encodeLocation, encodedSizeMismatch);
    return encoded;
}

uint8_t* ValueVectorStoreSized::appendRaw(uint64_t count) {
    const uint64_t oldSize = size();
    checkCount(count, maxCount() - oldSize);
    bytes_.resize((oldSize + count) * elementSize_);
    return bytes_.data() + oldSize * elementSize_;
}

std::shared_ptr<ValueVectorStoring> ValueVectorStoreSized::copy() const {
    auto copied = make(typeVector_, codec_);
    copied->bytes_ = bytes_;
    return copied;
}

void ValueVectorStoreSized::set(uint64_t index, std::shared_ptr<Value> value) {
    const Blob encoded = encode(value);
    std::memcpy(bytes_.data() + index * elementSize_, encoded.data(), elementSize_);
}

std::shared_ptr<Value> ValueVectorStoreSized::at(uint64_t index) const {
    const auto decoder = codec_->createDecoder(bytes_);
    decoder->setOffset(index * elementSize_);
    return ElementCodec::read(typeVector_->elementType(), *decoder);
}

void ValueVectorStoreSized::append(std::shared_ptr<Value> value) {
    const Blob encoded = encode(value);
    checkCount(size() + 1, maxCount());
    bytes_.insert(bytes_.end(), encoded.begin(), encoded.end());
}

void ValueVectorStoreSized::insert(uint64_t index, std::shared_ptr<Value> value) {
    const Blob encoded = encode(value);
    checkCount(size() + 1, maxCount());
    bytes_.insert(bytes_.begin() + static_cast<std::ptrdiff_t>(index * elementSize_), encoded.begin(), encoded.end());
}

void ValueVectorStoreSized::extend(const ValueVectorStoring& other) {
    const auto& otherStore = static_cast<const ValueVectorStoreSized&>(other);
    if (otherStore.codec_->name() != codec_->name()) {
        // Another codec encodes (and may size) the elements otherwise: go through values, and
        // keep this store unchanged when a decoding fails.
        const uint64_t count = otherStore.size();
        checkCount(count, maxCount() - size());
        Blob added;
        added.reserve(count * elementSize_);
        for (uint64_t i = 0; i < count; ++i) {
            const Blob encoded = encode(otherStore.at(i));
            added.insert(added.end(), encoded.begin(), encoded.end());
        }
        bytes_.insert(bytes_.end(), added.begin(), added.end());
        return;
    }
    checkCount(otherStore.size(), maxCount() - size());
    if (&otherStore == this) {
        // Inserting a range of the buffer into itself would read moved storage.
        const Blob snapshot = bytes_;
        bytes_.insert(bytes_.end(), snapshot.begin(), snapshot.end());
        return;
    }
    bytes_.insert(bytes_.end(), otherStore.bytes_.begin(), otherStore.bytes_.end());
}

std::shared_ptr<Value> ValueVectorStoreSized::remove(uint64_t index) {
    auto removed = at(index);
    const auto first = bytes_.begin() + static_cast<std::ptrdiff_t>(index * elementSize_);
    bytes_.erase(first, first + static_cast<std::ptrdiff_t>(elementSize_));
    return removed;
}

void ValueVectorStoreSized::clear() {
    bytes_.clear();
}

void ValueVectorStoreSized::resize(uint64_t count) {
    const uint64_t oldSize = size();
    if (count <= oldSize) {
        bytes_.resize(count * elementSize_);
        return;
    }
    checkCount(count, maxCount());
    // Encode before growing, so that a failing default leaves the store as it was.
    const Blob encoded = encode(Value::create(typeVector_->elementType()));
    bytes_.resize(count * elementSize_);
    for (uint64_t i = oldSize; i < count; ++i)
        std::memcpy(bytes_.data() + i * elementSize_, encoded.data(), elementSize_);
}

std::optional<uint64_t> ValueVectorStoreSized::index(const std::shared_ptr<Value>& value) const {
    const Blob encoded = encode(value);
    const uint64_t count = size();
    for (uint64_t i = 0; i < count; ++i)
        if (std::memcmp(bytes_.data() + i * elementSize_, encoded.data(), elementSize_) == 0) return i;
    return std::nullopt;
}

bool ValueVectorStoreSized::empty() const {
    return bytes_.empty();
}

uint64_t ValueVectorStoreSized::size() const {
    return bytes_.size() / elementSize_;
}

void ValueVectorStoreSized::reserve(uint64_t count) {
    checkCount(count, maxCount());
    bytes_.reserve(count * elementSize_);
}

uint64_t ValueVectorStoreSized::capacity() const {
    return bytes_.capacity() / elementSize_;
}

void ValueVectorStoreSized::shrinkToFit() {
    bytes_.shrink_to_fit();
}

void ValueVectorStoreSized::exchange(uint64_t a, uint64_t b) {
    if (a == b) return;
    uint8_t* first = bytes_.data() + a * elementSize_;
    uint8_t* second = bytes_.data() + b * elementSize_;
    std::swap_ranges(first, first + elementSize_, second);
}

}  // namespace Oktra
