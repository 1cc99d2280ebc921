#pragma once
// A byte source over a caller's blob, read in place: the caller keeps the blob alive and
// unchanged while the source is used.

#include <cstdint>
#include <memory>

#include "Oktra_Blob.h"
#include "Oktra_StreamRawReading.h"

namespace Oktra {

class StreamReaderBlob final : public StreamRawReading {
public:
    static std::shared_ptr<StreamReaderBlob> make(const Blob& blob);
    static std::shared_ptr<StreamReaderBlob> make(Blob&&) = delete;

    StreamReaderBlob(const StreamReaderBlob&) = delete;
    StreamReaderBlob& operator=(const StreamReaderBlob&) = delete;

    // A short read copies nothing and leaves the offset, so a caller may retry with less.
    void read(void* bytes, uint64_t count) override;
    uint64_t offset() const override { return offset_; }

private:
    explicit StreamReaderBlob(const Blob& blob) : blob_(blob) {}

    const Blob& blob_;
    uint64_t offset_ = 0;
};

}  // namespace Oktra
