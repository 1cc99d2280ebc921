#pragma once
// The body shared by the "StreamBinary" and "StreamRaw" encoders: both append the same bytes (the
// little-endian host's memory order is the binary order) to a blob they own, through the one
// "StreamBinary" field encoding. They differ in the where-texts of a write after the end and in
// whether an array of no elements is refused after the end; the codec classes supply that as a
// `Format`.

#include <array>
#include <cstdint>
#include <string>

#include "Oktra_StreamEncoding.h"
#include "Oktra_StreamFields.h"
#include "Oktra_StreamTokens.h"

namespace Oktra {

template <class Sink>
class StreamBinaryFieldWriter;
struct BlobAppender;

class StreamBlobEncoder : public StreamEncoding {
public:
    // What tells the two codecs apart.
    struct Format {
        std::string codecName;
        std::string component;
        // Where-texts of a write after the end: by field kind (Bool to Blob), by array element
        // kind (UInt8 to Double), and of a second `endEncoding`.
        std::array<std::string, streamFieldKindCount> write;
        std::array<std::string, streamFieldKindCount> arrayWrite;
        std::string endEncoding;
        // False: an array of no elements writes nothing and so cannot fail, even after the end.
        bool refuseEmptyArraysWhenEnded = true;
    };

    StreamBlobEncoder(const StreamBlobEncoder&) = delete;
    StreamBlobEncoder& operator=(const StreamBlobEncoder&) = delete;

    std::string codecName() const final;

    OKTRA_STREAM_WRITER_MEMBERS(final)
    void expectBytes(uint64_t count) final;

    Blob endEncoding() final;
    bool isEnded() const final { return ended_; }
    Blob* binaryBlob() final { return ended_ ? nullptr : &blob_; }

protected:
    // `format` outlives the encoder (each codec keeps one for the process).
    explicit StreamBlobEncoder(const Format& format) : format_(format) { blob_.reserve(initialBytes); }

private:
    // Room made at once: a small value is written without growing the blob step by step.
    static constexpr size_t initialBytes = 128;

    // The field writer over the blob, once the encoder is known to be open.
    StreamBinaryFieldWriter<BlobAppender> fields(const std::string& where);
    template <class T>
    void writeArray(const T* values, uint64_t count);

    const Format& format_;
    Blob blob_;
    bool ended_ = false;
};

}  // namespace Oktra
