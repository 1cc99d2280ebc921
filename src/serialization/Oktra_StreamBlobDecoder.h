#pragma once
// The body shared by the "StreamBinary" and "StreamRaw" decoders: both read the same bytes (the
// little-endian host's memory order is the binary order) from a caller's blob in place, and
// differ only in how they report a short read, whether an array that does not fit is read up to
// the short element or refused whole, and whether `setOffset` is bounded. The two codec classes
// supply that as a `Format`.
//
// Every read checks that the bytes it needs remain before it takes them, comparing with
// size - offset so that no stored length can wrap around; what a failing read consumed before
// its check (the length of a string or blob, the elements of an array) stays consumed.

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "Oktra_StreamDecoding.h"
#include "Oktra_StreamFields.h"
#include "Oktra_StreamTokens.h"

namespace Oktra {

class StreamBlobDecoder : public StreamDecoding {
public:
    // What tells the two codecs apart.
    struct Format {
        std::string codecName;
        std::string component;
        // Where-text of a short read, by field kind (Bool to Blob; a string's or blob's length
        // is read as UInt64, an array's elements as their kind) and of a raw `read` (index 16).
        std::array<std::string, streamFieldKindCount + 1> shortRead;
        // When set, `setOffset` refuses an offset at or beyond the blob's size with this where-text.
        std::optional<std::string> boundedSetOffset;
        // True: an array that does not fit is refused before any element is stored. False: the
        // elements that fit are stored and consumed, then the read fails at the short one.
        bool wholeArrays = false;
    };
    static constexpr unsigned rawReadIndex = streamFieldKindCount;

    StreamBlobDecoder(const StreamBlobDecoder&) = delete;
    StreamBlobDecoder& operator=(const StreamBlobDecoder&) = delete;

    std::string codecName() const final;

    OKTRA_STREAM_READER_MEMBERS(final)

    void read(uint8_t* bytes, uint64_t count) final;

    const Blob& blob() const final { return blob_; }
    bool hasMore() const final { return offset_ < blob_.size(); }
    uint64_t offset() const final { return offset_; }
    void setOffset(uint64_t offset) final;
    void rewind() final { offset_ = 0; }

protected:
    // `format` outlives the decoder (each codec keeps one for the process).
    StreamBlobDecoder(const Blob& blob, const Format& format) : blob_(blob), format_(format) {}

private:
    uint64_t remaining() const { return offset_ < blob_.size() ? blob_.size() - offset_ : 0; }
    // The next `size` bytes, consumed; throws when fewer remain, consuming nothing.
    const uint8_t* take(uint64_t size, unsigned kind);
    template <class T>
    T readScalar(StreamToken kind);
    template <class T>
    void readArray(T* values, uint64_t count);
    template <class Id>
    Id readDigestId(StreamToken kind);

    const Blob& blob_;
    const Format& format_;
    uint64_t offset_ = 0;
};

}  // namespace Oktra
