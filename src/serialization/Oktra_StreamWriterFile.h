#pragma once
// A byte sink over a file, created or truncated when the sink is made. The file is not locked.
//
// The bytes go through a buffer: a write that the file refuses (a full disk, a closed sink) throws
// from the call that hands the bytes to the file, which may be a later write or `close`. A sink
// that failed stays failed and `offset` is UINT64_MAX. Destroying the sink closes the file without
// reporting: call `close` to learn whether every byte reached it.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>

#include "Oktra_StreamRawWriting.h"

namespace Oktra {

class StreamWriterFile final : public StreamRawWriting {
public:
    // "StreamErrors" 0 when the file cannot be opened or created.
    static std::shared_ptr<StreamWriterFile> make(const std::filesystem::path& path);

    StreamWriterFile(const StreamWriterFile&) = delete;
    StreamWriterFile& operator=(const StreamWriterFile&) = delete;

    void write(const void* bytes, uint64_t count) override;
    uint64_t offset() const override;
    // Flushes and closes; throws when the file refused bytes. Closing twice does nothing.
    void close();

private:
    explicit StreamWriterFile(const std::filesystem::path& path);
    void checkWritten(const std::string& where, const char* function);

    mutable std::ofstream stream_;  // asking for the position is no change of the sink
    bool closed_ = false;
};

}  // namespace Oktra
