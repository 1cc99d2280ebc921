/*
 * Keeps fixed-size elements as encoded bytes in one array and does the vector's operations on byte
 * ranges, with index × element size giving each place. Values come in through encodeInto() or
 * encode() and go out through at(); a native store copies the number's memory on most of these
 * paths, and any other runs the codec. Counts are checked against maxCount() before the array
 * grows, so a length that cannot be held is refused before its byte product could wrap. Indexes
 * are used as given, so callers must have bounded them.
 */
#include "Oktra_ValueVectorStoreSized.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <vector>

#include "Oktra_Constants.h"
#include "Oktra_PanicErrors.h"
#include "Oktra_StreamCodecInstancing.h"
#include "Oktra_StreamDecoding.h"
#include "Oktra_StreamEncoding.h"
#include "Oktra_StreamSizing.h"
#include "Oktra_TypeSizer.h"
#include "Oktra_TypeVector.h"
#include "Oktra_Value.h"
#include "Oktra_ValueAllocation.h"
#include "Oktra_ValueNumberKinds.h"
#include "Oktra_ValueReader.h"
#include "Oktra_ValueWriter.h"

namespace Oktra {

namespace {

constexpr const char* encodeLocation = "Oktra::ValueVectorStoreSized::encode";
constexpr const char* encodedSizeMismatch = "an element's encoding differs from the element size";

}  // namespace

// The last initializers read codec_ and typeVector_, not the parameters, which have been moved
// from by then; the members must stay declared in this order. An element size of 8 gives a shift
// of 3, while 12 is no power of two and gives -1, so size() divides. The lambda passed to
// withNumberKind does nothing: only the answer whether the type code is a number kind is used.
ValueVectorStoreSized::ValueVectorStoreSized(Private, std::shared_ptr<const TypeVector> typeVector,
                                             std::shared_ptr<StreamCodecInstancing> codec, uint64_t elementSize)
    : ValueVectorStoring(true),
      typeVector_(std::move(typeVector)),
      codec_(std::move(codec)),
      elementSize_(elementSize),
      sizeShift_(std::has_single_bit(elementSize) ? std::countr_zero(elementSize) : -1),
      native_(numbersAreNative(codec_->name()) && withNumberKind(typeVector_->elementType()->typeCode(), [](auto) {})) {
}

bool ValueVectorStoreSized::admits(const Type& elementType) {
    return TypeSizer::isSized(elementType);
}

std::shared_ptr<ValueVectorStoreSized> ValueVectorStoreSized::make(std::shared_ptr<const TypeVector> typeVector,
                                                                   std::shared_ptr<StreamCodecInstancing> codec) {
    // Measured in its own statement because both pointers are moved from in the next one, where
    // the order of evaluating arguments is not fixed.
    const uint64_t elementSize = TypeSizer::sizeOf(typeVector->elementType(), *codec->createSizer());
    return makeValue<ValueVectorStoreSized>(Private{}, std::move(typeVector), std::move(codec), elementSize);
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

// The native path picks the number class by the value's own type code and casts without a check.
// It therefore needs a value of exactly the element type: a wider number would write past the
// element's bytes.
void ValueVectorStoreSized::encodeInto(const std::shared_ptr<Value>& value, uint8_t* out) const {
    if (native_) {
        withNumberKind(value->typeCode(), [&]<class Kind>(std::type_identity<Kind>) {
            const auto number = static_cast<const Kind&>(*value).value();
            std::memcpy(out, &number, sizeof number);
        });
        return;
    }
    const Blob encoded = encode(value);
    std::memcpy(out, encoded.data(), elementSize_);
}

// The limit is compared with what is left, maxCount() - oldSize, because oldSize + count could
// itself wrap. With 3 elements of 8 bytes and count 2, the array grows from 24 to 40 bytes and the
// answer points at byte 24. That pointer holds only until the array next reallocates.
uint8_t* ValueVectorStoreSized::appendRaw(uint64_t count) {
    const uint64_t oldSize = size();
    checkCount(count, maxCount() - oldSize);
    bytes_.resize((oldSize + count) * elementSize_);
    return bytes_.data() + oldSize * elementSize_;
}

void ValueVectorStoreSized::appendEncoded(const uint8_t* encoded, uint64_t count) {
    checkCount(count, maxCount() - size());
    // The source must lie outside this store's own array, which may move while it grows.
    bytes_.insert(bytes_.end(), encoded, encoded + count * elementSize_);
}

// Encoded elements hold no shared objects, so copying the bytes is already a deep copy; the type
// and the codec are shared.
std::shared_ptr<ValueVectorStoring> ValueVectorStoreSized::copy() const {
    auto copied = make(typeVector_, codec_);
    copied->bytes_ = bytes_;
    return copied;
}

void ValueVectorStoreSized::set(uint64_t index, std::shared_ptr<Value> value) {
    encodeInto(value, bytes_.data() + index * elementSize_);
}

std::shared_ptr<Value> ValueVectorStoreSized::at(uint64_t index) const {
    if (native_) {
        std::shared_ptr<Value> number;
        withNumberKind(typeVector_->elementType()->typeCode(), [&]<class Kind>(std::type_identity<Kind>) {
            typename Kind::NumberType read;
            // Copied out rather than read through a cast pointer, since a byte array promises
            // neither the number's type nor its alignment. Element 2 of a 4-byte kind comes from
            // bytes 8 to 11.
            std::memcpy(&read, bytes_.data() + index * elementSize_, sizeof read);
            number = Kind::make(read);
        });
        return number;
    }
    const auto decoder = codec_->createDecoder(bytes_);
    decoder->setOffset(index * elementSize_);
    // Sized kinds never consult definitions (only keys and types inside any do), so none is given.
    return ValueReader::read(typeVector_->elementType(), decoder, nullptr, false);
}

void ValueVectorStoreSized::append(std::shared_ptr<Value> value) {
    if (native_) {
        checkCount(size() + 1, maxCount());
        encodeInto(value, appendRaw(1));
        return;
    }
    // Encoded before the array is touched, so a value that fails to encode leaves the store as it
    // was.
    const Blob encoded = encode(value);
    checkCount(size() + 1, maxCount());
    bytes_.insert(bytes_.end(), encoded.begin(), encoded.end());
}

// Uses the encoder for native stores too. The bytes from index × element size onward move up by
// one element; at index == size nothing moves and this appends.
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
        // Gathered aside and appended in one step, since each at() or encode() can throw midway.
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
    // Decoded before the erase, as the element's bytes are overwritten by those that follow it.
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
    // Growing from 2 to 5 elements of 8 bytes encodes the default once and copies it to bytes 16,
    // 24 and 32.
    checkCount(count, maxCount());
    // Encode before growing, so that a failing default leaves the store as it was.
    const Blob encoded = encode(Value::create(typeVector_->elementType()));
    bytes_.resize(count * elementSize_);
    for (uint64_t i = oldSize; i < count; ++i)
        std::memcpy(bytes_.data() + i * elementSize_, encoded.data(), elementSize_);
}

// The value is encoded once and compared with each element's bytes, so no element is decoded.
std::optional<uint64_t> ValueVectorStoreSized::index(const std::shared_ptr<Value>& value) const {
    Blob encoded(elementSize_);
    encodeInto(value, encoded.data());
    const uint64_t count = size();
    for (uint64_t i = 0; i < count; ++i)
        if (std::memcmp(bytes_.data() + i * elementSize_, encoded.data(), elementSize_) == 0) return i;
    return std::nullopt;
}

bool ValueVectorStoreSized::empty() const {
    return bytes_.empty();
}

void ValueVectorStoreSized::reserve(uint64_t count) {
    checkCount(count, maxCount());
    bytes_.reserve(count * elementSize_);
}

uint64_t ValueVectorStoreSized::capacity() const {
    // Rounds down: room for 20 bytes counts as 2 elements of 8.
    return bytes_.capacity() / elementSize_;
}

void ValueVectorStoreSized::shrinkToFit() {
    bytes_.shrink_to_fit();
}

void ValueVectorStoreSized::exchange(uint64_t a, uint64_t b) {
    // swap_ranges needs ranges that do not overlap, and equal indexes would give it the same range
    // twice.
    if (a == b) return;
    uint8_t* first = bytes_.data() + a * elementSize_;
    uint8_t* second = bytes_.data() + b * elementSize_;
    std::swap_ranges(first, first + elementSize_, second);
}

}  // namespace Oktra
