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
};

}  // namespace Oktra
