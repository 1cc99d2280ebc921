#include "Oktra_NamedRegion.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <limits>
#include <utility>

#include "Oktra_Text.h"

namespace Oktra {

namespace {

// Lock bytes of the region's descriptor (see the header); they are independent of its contents.
constexpr off_t HolderByte = 0;
constexpr off_t GateByte = 1;

// Regions are private to the user that made them, as the platform's default kernel objects are.
constexpr mode_t RegionMode = 0600;

// 0 or the errno of the failed request. `wait` blocks until the lock is free.
int setLock(int descriptor, short type, off_t byte, bool wait) noexcept {
    struct flock lock {};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    lock.l_start = byte;
    lock.l_len = 1;
    for (;;) {
        if (fcntl(descriptor, wait ? F_OFD_SETLKW : F_OFD_SETLK, &lock) == 0) return 0;
        if (errno != EINTR) return errno;
    }
}

bool isConflict(int error) noexcept {
    return error == EAGAIN || error == EACCES;
}

// Owns a descriptor, and a mapping of it, until handed over.
class Pending {
public:
    explicit Pending(int descriptor) : descriptor_(descriptor) {}
    Pending(const Pending&) = delete;
    Pending& operator=(const Pending&) = delete;
    ~Pending() {
        if (address_ != nullptr) munmap(address_, size_);
        if (descriptor_ >= 0) close(descriptor_);
    }
    int descriptor() const { return descriptor_; }
    bool map(uint64_t size) {
        void* address = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED, descriptor_, 0);
        if (address == MAP_FAILED) return false;
        address_ = static_cast<uint8_t*>(address);
        size_ = size;
        return true;
    }
    uint8_t* address() const { return address_; }
    int releaseDescriptor() { return std::exchange(descriptor_, -1); }
    uint8_t* releaseAddress() { return std::exchange(address_, nullptr); }

private:
    int descriptor_;
    uint8_t* address_ = nullptr;
    uint64_t size_ = 0;
};

// mmap takes a size_t and ftruncate an off_t: larger sizes are refused before any call.
bool isMappableSize(uint64_t size) {
    return size > 0 && size <= static_cast<uint64_t>(std::numeric_limits<off_t>::max()) &&
           size <= std::numeric_limits<size_t>::max();
}

}  // namespace

std::optional<std::string> NamedRegion::systemName(std::string_view prefix, std::string_view name) {
    static constexpr char hexDigits[] = "0123456789ABCDEF";
    std::string result = "/";
    result += prefix;
    for (const unsigned char c : name) {
        if (isAsciiAlnum(c) || c == '-' || c == '_' || c == '.') {
            result += static_cast<char>(c);
        } else {
            result += '%';
            result += hexDigits[c >> 4];
            result += hexDigits[c & 0x0f];
        }
        if (result.size() - 1 > NAME_MAX) return std::nullopt;
    }
    if (result.size() - 1 > NAME_MAX) return std::nullopt;
    return result;
}

NamedRegion::Outcome NamedRegion::acquire(const std::string& systemName, const Request& request,
                                          std::unique_ptr<NamedRegion>& out) {
    if (request.create && !isMappableSize(request.size)) return Outcome::ObjectFailed;
    for (;;) {
        int descriptor = -1;
        if (request.create) {
            descriptor = shm_open(systemName.c_str(), O_RDWR | O_CREAT | O_EXCL, RegionMode);
            if (descriptor < 0 && errno == EEXIST) {
                descriptor = shm_open(systemName.c_str(), O_RDWR, 0);
                if (descriptor < 0 && errno == ENOENT) continue;  // its last holder just left
            }
        } else {
            descriptor = shm_open(systemName.c_str(), O_RDWR, 0);
        }
        if (descriptor < 0) return Outcome::ObjectFailed;
        Pending pending(descriptor);

        if (setLock(descriptor, F_WRLCK, GateByte, true) != 0) return Outcome::ObjectFailed;
        struct stat status {};
        if (fstat(descriptor, &status) != 0) return Outcome::ObjectFailed;
        if (status.st_nlink == 0) continue;  // unlinked before we had the gate: look again

        const int holderError = setLock(descriptor, F_WRLCK, HolderByte, false);
        if (holderError == 0) {
            // No live holder: a region just made, or a leftover. Only `create` brings it to life,
            // emptied and then zero-filled with its pages reserved: a full /dev/shm fails here
            // rather than with SIGBUS at some later first touch of a page.
            if (!request.create || ftruncate(descriptor, 0) != 0 ||
                posix_fallocate(descriptor, 0, static_cast<off_t>(request.size)) != 0) {
                shm_unlink(systemName.c_str());
                return Outcome::ObjectFailed;
            }
            if (!pending.map(request.size)) {
                shm_unlink(systemName.c_str());
                return Outcome::ViewFailed;
            }
            if (request.initialize) request.initialize(pending.address());
            if (setLock(descriptor, F_RDLCK, HolderByte, false) != 0) {
                shm_unlink(systemName.c_str());
                return Outcome::ObjectFailed;
            }
        } else {
            if (!isConflict(holderError)) return Outcome::ObjectFailed;
            // Live holders: join. Nobody else changes the holder lock while we have the gate,
            // and a region is never resized once made, so the size read above stays true.
            if (setLock(descriptor, F_RDLCK, HolderByte, false) != 0) return Outcome::ObjectFailed;
            const uint64_t regionSize = static_cast<uint64_t>(status.st_size);
            if (request.exactSize && regionSize != request.size) return Outcome::ObjectFailed;
            // Mapping past the region's end would succeed and then kill the process with
            // SIGBUS at the first touch of those pages.
            if (request.size == 0 || request.size > regionSize) return Outcome::ViewFailed;
            if (!pending.map(request.size)) return Outcome::ViewFailed;
            if (request.validate && !request.validate(pending.address())) return Outcome::ObjectFailed;
        }
        // Closing the descriptor on a failure above drops our holder lock; we were not the
        // last holder, or the name is gone already.
        setLock(descriptor, F_UNLCK, GateByte, false);
        uint8_t* address = pending.releaseAddress();
        out.reset(new NamedRegion(systemName, pending.releaseDescriptor(), address, request.size));
        return Outcome::Acquired;
    }
}

bool NamedRegion::isHeld(const std::string& systemName) noexcept {
    for (;;) {
        const int descriptor = shm_open(systemName.c_str(), O_RDWR, 0);
        if (descriptor < 0) return false;
        Pending pending(descriptor);
        if (setLock(descriptor, F_WRLCK, GateByte, true) != 0) return false;
        struct stat status {};
        if (fstat(descriptor, &status) != 0) return false;
        if (status.st_nlink == 0) continue;
        const int holderError = setLock(descriptor, F_WRLCK, HolderByte, false);
        if (holderError == 0) {
            shm_unlink(systemName.c_str());
            return false;
        }
        return isConflict(holderError);
    }
}

NamedRegion::NamedRegion(std::string systemName, int descriptor, uint8_t* address, uint64_t size)
    : systemName_(std::move(systemName)), descriptor_(descriptor), address_(address), size_(size), owner_(getpid()) {}

NamedRegion::~NamedRegion() {
    munmap(address_, size_);
    // A gate that cannot be had leaves the name behind; it then counts as a leftover.
    if (getpid() == owner_ && setLock(descriptor_, F_WRLCK, GateByte, true) == 0 &&
        setLock(descriptor_, F_WRLCK, HolderByte, false) == 0)
        shm_unlink(systemName_.c_str());
    close(descriptor_);
}

}  // namespace Oktra
