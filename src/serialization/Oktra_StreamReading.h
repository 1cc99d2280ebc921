#pragma once
// The typed field reader every binary form is read through, the mirror of `StreamWriting`: a
// reader asks for exactly the kinds, in exactly the order, that the writer wrote. Only
// "StreamTokenBinary" can tell that it was asked for the wrong kind; the other forms carry no
// kinds and would misread.
//
// Array reads fill `count` elements of the caller's buffer; "StreamBinary" and "StreamRaw" store
// no count, so both sides must know it. `read` takes raw bytes with no framing at all.

#include <cstdint>
#include <string>

#include "Oktra_Blob.h"
#include "Oktra_StreamFields.h"

namespace Oktra {

class BlobId;
class CommitId;
class UUId;

class StreamReading {
public:
    virtual ~StreamReading() = default;
    virtual std::string codecName() const = 0;

    OKTRA_STREAM_READER_MEMBERS(= 0)

    // Exactly `count` bytes as they lie, without length or token.
    virtual void read(uint8_t* bytes, uint64_t count) = 0;
};

}  // namespace Oktra
