#pragma once
// A byte source over a file, read from its start. The file is not locked.
//
// A short read leaves the bytes that were there in the destination and the source failed: every
// later read of a byte or more fails too, and `offset` is UINT64_MAX.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>

#include "Oktra_StreamRawReading.h"

namespace Oktra {

class StreamReaderFile final : public StreamRawReading {
public:
    // Opens an existing file; "StreamErrors" 0 when it cannot be opened.
    static std::shared_ptr<StreamReaderFile> make(const std::filesystem::path& path);

    StreamReaderFile(const StreamReaderFile&) = delete;
    StreamReaderFile& operator=(const StreamReaderFile&) = delete;

    void read(void* bytes, uint64_t count) override;
    uint64_t offset() const override;
    // Reads after the close fail.
    void close();

private:
    explicit StreamReaderFile(const std::filesystem::path& path);

    mutable std::ifstream stream_;  // asking for the position is no change of the source
};

}  // namespace Oktra
