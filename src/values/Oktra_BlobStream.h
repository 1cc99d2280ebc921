#pragma once
// The client-side record of a blob uploaded to a store in pieces: the stream's identity, layout
// and announced size, the bytes still missing, and the blob id computed while the bytes pass
// (the digest a BlobId of the whole blob would take), so the store never reads the upload back
// and the record holds none of its bytes.
//
// Open until close() finds nothing missing, closed for good afterwards. A failed operation
// changes nothing. Belongs to the caller that created it: not shared between threads.

#include <cstdint>
#include <memory>

#include "Oktra_BlobId.h"
#include "Oktra_BlobLayout.h"
#include "Oktra_HashSHA1.h"
#include "Oktra_UUId.h"

namespace Oktra {

class BlobStream {
    struct Private {
        explicit Private() = default;
    };

public:
    // An open stream expecting `size` bytes; the digest starts with the layout.
    static std::shared_ptr<BlobStream> make(const UUId& streamId, const BlobLayout& layout, uint64_t size);

    // Feeds `count` bytes to the digest. BlobStreamErrors 0 when closed, 3 for more bytes than
    // remain (the record would no longer name what the store holds).
    void append(const void* bytes, uint64_t count);
    // BlobStreamErrors 2 while bytes are missing; closing a closed stream succeeds.
    void close();
    // Closed for good whatever is missing: the upload failed and its stored rows are gone, so
    // a later close fails (BlobStreamErrors 0) instead of naming a blob nobody stored.
    void abandon() {
        closed_ = true;
        abandoned_ = true;
    }
    // The id of everything appended; BlobStreamErrors 1 before close. Calls give equal ids.
    BlobId blobId() const;

    bool isClosed() const { return closed_; }
    const UUId& streamId() const { return streamId_; }
    const BlobLayout& layout() const { return layout_; }
    uint64_t size() const { return size_; }
    uint64_t remaining() const { return remaining_; }
    uint64_t offset() const { return offset_; }

    // Through make() only.
    BlobStream(Private, const UUId& streamId, const BlobLayout& layout, uint64_t size);
    BlobStream(const BlobStream&) = delete;
    BlobStream& operator=(const BlobStream&) = delete;

private:
    const UUId streamId_;
    const BlobLayout layout_;
    const uint64_t size_;
    uint64_t remaining_;
    uint64_t offset_ = 0;
    bool closed_ = false;
    bool abandoned_ = false;
    SHA1Core sha1_;
};

}  // namespace Oktra
