/*
 * Writes bytes to a file through a standard output stream whose failure flag records trouble.
 * `write` and `close` each reset errno, run the stream call and leave the outcome to
 * `checkWritten`, which turns a set flag into an exception. Nothing here clears the flag, so after
 * one failure later non-empty writes throw too.
 */
#include "Oktra_StreamWriterFile.h"

#include <cerrno>
#include <limits>

#include "Oktra_Constants.h"
#include "Oktra_Error.h"
#include "Oktra_StreamErrors.h"

namespace Oktra {

namespace {

const std::string& writeLocation() {
    static const std::string location = "Oktra::StreamWriterFile::write";
    return location;
}

const std::string& closeLocation() {
    static const std::string location = "Oktra::StreamWriterFile::close";
    return location;
}

}  // namespace

StreamWriterFile::StreamWriterFile(const std::filesystem::path& path)
    : stream_(path, std::ios::out | std::ios::binary | std::ios::trunc) {
    if (!stream_.is_open()) throw StreamErrors::failToOpen(Components::StreamWriterFile, path.string());
}

std::shared_ptr<StreamWriterFile> StreamWriterFile::make(const std::filesystem::path& path) {
    return std::shared_ptr<StreamWriterFile>(new StreamWriterFile(path));
}

void StreamWriterFile::checkWritten(const std::string& where, const char* function) {
    if (!stream_.fail()) return;
    // Copied before the message is built, since the calls that build it may change errno.
    const int error = errno;
    throw GeneralErrors::functionFailed(Components::StreamWriterFile, where, function,
                                        error != 0 ? systemErrorMessage(error) : "the file refused the bytes");
}

void StreamWriterFile::write(const void* bytes, uint64_t count) {
    if (count == 0) return;
    // The stream takes a signed count, so a larger one would turn negative in the cast.
    constexpr uint64_t largestCall = static_cast<uint64_t>(std::numeric_limits<std::streamsize>::max());
    const auto* source = static_cast<const char*>(bytes);
    errno = 0;
    // A closed sink is failed by hand: the loop is skipped and `checkWritten` throws.
    if (closed_) stream_.setstate(std::ios::failbit);
    while (count > 0 && !stream_.fail()) {
        const uint64_t step = count < largestCall ? count : largestCall;
        stream_.write(source, static_cast<std::streamsize>(step));
        source += step;
        count -= step;
    }
    checkWritten(writeLocation(), "std::ofstream::write");
}

uint64_t StreamWriterFile::offset() const {
    // A failed stream answers -1: all ones.
    return static_cast<uint64_t>(static_cast<std::streamoff>(stream_.tellp()));
}

void StreamWriterFile::close() {
    if (closed_) return;
    // Set before anything can throw, so a second call returns quietly even after a failed close.
    closed_ = true;
    errno = 0;
    stream_.close();
    checkWritten(closeLocation(), "std::ofstream::close");
}

}  // namespace Oktra
