/*
 * Serves byte reads from a binary file stream. The constructor opens the file or throws, so `make`
 * hands out only sources whose file was opened. `read` and `offset` work on that one stream and no
 * separate counter is kept, so a failure recorded in the stream shows in both.
 */
#include "Oktra_StreamReaderFile.h"

#include <algorithm>
#include <limits>

#include "Oktra_Constants.h"
#include "Oktra_StreamErrors.h"

namespace Oktra {

namespace {

const std::string& readLocation() {
    static const std::string location = "Oktra::StreamReaderFile::read";
    return location;
}

}  // namespace

StreamReaderFile::StreamReaderFile(const std::filesystem::path& path) : stream_(path, std::ios::in | std::ios::binary) {
    if (!stream_.is_open()) throw StreamErrors::failToOpen(Components::StreamReaderFile, path.string());
}

std::shared_ptr<StreamReaderFile> StreamReaderFile::make(const std::filesystem::path& path) {
    return std::shared_ptr<StreamReaderFile>(new StreamReaderFile(path));
}

void StreamReaderFile::read(void* bytes, uint64_t count) {
    // Returning here leaves the stream untouched: a zero count succeeds even after a failed read
    // or a close, and with a null destination.
    if (count == 0) return;
    // A count beyond what one stream call takes is read in pieces; the destination holds them all.
    constexpr uint64_t largestCall = static_cast<uint64_t>(std::numeric_limits<std::streamsize>::max());
    auto* destination = static_cast<char*>(bytes);
    while (count > 0) {
        const auto step = static_cast<std::streamsize>(std::min(count, largestCall));
        stream_.read(destination, step);
        // `gcount` tells what this one call delivered. Pieces read by earlier rounds stay in the
        // destination when a later one falls short.
        if (stream_.gcount() != step) throw StreamErrors::prematureEnd(Components::StreamReaderFile, readLocation());
        destination += step;
        count -= static_cast<uint64_t>(step);
    }
}

uint64_t StreamReaderFile::offset() const {
    // A failed stream answers -1: all ones.
    return static_cast<uint64_t>(static_cast<std::streamoff>(stream_.tellg()));
}

void StreamReaderFile::close() {
    stream_.close();
}

}  // namespace Oktra
