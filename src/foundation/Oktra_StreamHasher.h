#pragma once
// A StreamWriting that writes nowhere: each field goes, in its "StreamBinary" bytes, into a
// hasher. Whatever writes types, values or ids through StreamWriting can thus be digested
// without building the bytes; the runtime ids of types and definitions are made this way.
// Holds no state of its own; one thread at a time, as its hasher.

#include <memory>
#include <string>

#include "Oktra_Hashing.h"
#include "Oktra_StreamFields.h"
#include "Oktra_StreamWriting.h"

namespace Oktra {

class StreamHasher final : public StreamWriting {
public:
    // Throws std::invalid_argument for a null hashing.
    explicit StreamHasher(std::shared_ptr<Hashing> hashing);
    static std::shared_ptr<StreamHasher> make(std::shared_ptr<Hashing> hashing);

    // The hasher fed; the digest is read from it after (or between) writes.
    const std::shared_ptr<Hashing>& hashing() const { return hashing_; }

    // "StreamHasher".
    std::string codecName() const override;

    OKTRA_STREAM_WRITER_MEMBERS(override)

private:
    std::shared_ptr<Hashing> hashing_;
};

}  // namespace Oktra
