#pragma once
// The typed field writer every binary form is written through. The stream decides the bytes;
// the code that writes a type or a value never sees them.

#include <cstdint>
#include <string>

#include "Oktra_Blob.h"
#include "Oktra_StreamFields.h"

namespace Oktra {

class BlobId;
class CommitId;
class UUId;

class StreamWriting {
public:
    virtual ~StreamWriting() = default;
    virtual std::string codecName() const = 0;

    OKTRA_STREAM_WRITER_MEMBERS(= 0)

    // Told before a bulk write of about `count` bytes of this stream's own form, so that a stream
    // building one buffer can make room once instead of growing through every size on the way.
    // Only a hint: it writes nothing, and a stream may ignore it.
    virtual void expectBytes(uint64_t count) { (void)count; }
};

}  // namespace Oktra
