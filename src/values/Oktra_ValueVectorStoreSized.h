#pragma once
// The sized (packed) vector store: the elements of a fixed-size type kept encoded back to back
// in one byte array by the vector's codec, element i at bytes [i × S, (i + 1) × S) where S is
// the element size measured once at construction. Reads decode a new value each time, in place
// over the store's bytes; writes keep only the encoding. Numbers in a codec that keeps them as
// their memory bytes ("StreamBinary", "StreamRaw") are copied in and out directly, with no
// encoder or decoder per access. Searching compares encodings, so
// +0.0 does not match -0.0 and a NaN matches a NaN of the same bits.
//
// A value reader fills a packed vector without decoding: appendRaw() opens count × S zeroed
// bytes at the end, and the stream's encoding of the elements is read straight into them.

#include <cstdint>
#include <cstring>
#include <memory>

#include "Oktra_Blob.h"
#include "Oktra_ValueVectorStoring.h"

namespace Oktra {

class StreamCodecInstancing;
class Type;
class TypeVector;

class ValueVectorStoreSized final : public ValueVectorStoring {
    struct Private {
        explicit Private() = default;
    };

public:
    // Whether every value of the type encodes to the same number of bytes in any codec, so that
    // its values can be kept packed (the size itself may still be zero).
    static bool admits(const Type& elementType);
    // An empty store; the element type must be admitted. The element size is measured with the
    // codec's sizer.
    static std::shared_ptr<ValueVectorStoreSized> make(std::shared_ptr<const TypeVector> typeVector,
                                                       std::shared_ptr<StreamCodecInstancing> codec);

    const std::shared_ptr<StreamCodecInstancing>& codec() const { return codec_; }
    uint64_t elementSize() const { return elementSize_; }
    // The encoded elements, back to back.
    const Blob& bytes() const { return bytes_; }
    // Whether the elements are numbers kept as their memory bytes: bytes() is then an array of
    // the element kind's numbers.
    bool isNative() const { return native_; }
    // Element `index` (below size()) of a native store as ValueScalarBits lays it out: the
    // number's own bytes, the rest zero.
    uint64_t nativeBitsAt(uint64_t index) const;
    // Adds `count` zeroed elements at the end and returns their first byte, for a raw read of
    // count × elementSize() bytes in the codec's encoding. "vector too long" when the byte
    // length would not fit.
    uint8_t* appendRaw(uint64_t count);
    // Appends `count` elements already in the codec's encoding, count × elementSize() bytes
    // from `encoded`, copied once (appendRaw would zero them first). The same refusal.
    void appendEncoded(const uint8_t* encoded, uint64_t count);

    // at: a newly decoded value. extend: the other's bytes as they are when it uses the same
    // codec, element by element otherwise. resize: new positions hold the encoding of the
    // element type's default value. index: the first element whose encoding is the value's,
    // byte for byte.
    OKTRA_VALUE_VECTOR_STORING_OPERATIONS(OKTRA_VALUE_VECTOR_STORING_OVERRIDE)

    // Through make() only.
    ValueVectorStoreSized(Private, std::shared_ptr<const TypeVector> typeVector,
                          std::shared_ptr<StreamCodecInstancing> codec, uint64_t elementSize);

private:
    // The codec's encoding of a value of the element type: exactly elementSize_ bytes.
    Blob encode(const std::shared_ptr<Value>& value) const;
    // The element's bytes written at `out` (elementSize_ of them); throws before writing any.
    void encodeInto(const std::shared_ptr<Value>& value, uint8_t* out) const;
    uint64_t maxCount() const { return bytes_.max_size() / elementSize_; }

    const std::shared_ptr<const TypeVector> typeVector_;
    const std::shared_ptr<StreamCodecInstancing> codec_;
    const uint64_t elementSize_;
    // log2 of a power-of-two element size (every number kind), else -1: size() is asked on
    // every element read, and a shift costs a cycle where a division costs tens.
    const int sizeShift_;
    const bool native_;
    Blob bytes_;
};

// Here, for the callers that know the store's class: no virtual call.
inline uint64_t ValueVectorStoreSized::size() const {
    return sizeShift_ >= 0 ? bytes_.size() >> sizeShift_ : bytes_.size() / elementSize_;
}

inline uint64_t ValueVectorStoreSized::nativeBitsAt(uint64_t index) const {
    const uint8_t* element = bytes_.data() + (index << sizeShift_);  // native sizes are powers of two
    uint64_t bits = 0;
    switch (elementSize_) {  // copies of a known size, with no call
        case 8:
            std::memcpy(&bits, element, 8);
            break;
        case 4:
            std::memcpy(&bits, element, 4);
            break;
        case 2:
            std::memcpy(&bits, element, 2);
            break;
        default:
            std::memcpy(&bits, element, 1);
            break;
    }
    return bits;
}

}  // namespace Oktra
