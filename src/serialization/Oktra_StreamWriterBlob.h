#pragma once
// A byte sink that appends to a blob it owns. It never fails.

#include <cstdint>
#include <memory>

#include "Oktra_Blob.h"
#include "Oktra_StreamRawWriting.h"

namespace Oktra {

class StreamWriterBlob final : public StreamRawWriting {
public:
    static std::shared_ptr<StreamWriterBlob> make();

    StreamWriterBlob(const StreamWriterBlob&) = delete;
    StreamWriterBlob& operator=(const StreamWriterBlob&) = delete;

    void write(const void* bytes, uint64_t count) override;
    // The number of bytes written.
    uint64_t offset() const override { return blob_.size(); }
    // The bytes written so far.
    const Blob& blob() const { return blob_; }

private:
    StreamWriterBlob() = default;

    Blob blob_;
};

}  // namespace Oktra
