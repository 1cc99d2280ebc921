#pragma once
// A named region of POSIX shared memory whose name lives exactly as long as some process holds
// a handle to it: the one lifetime rule behind `Semaphore` and `SharedMemory`.
//
// POSIX names outlive their users: a name stays in /dev/shm until someone unlinks it, also
// after a crash. Handles are therefore counted with open-file-description locks on the
// region's own descriptor, which the kernel drops when the descriptor closes, crash or not:
//
//   byte 0 (holder) - every live handle holds a read lock on it. Whoever can take it for
//                     writing knows that no live handle exists.
//   byte 1 (gate)   - taken for writing, blocking, around every step that looks at or changes
//                     the holder count: bringing a region into being, joining it, the last
//                     close. It is held only for those few system calls.
//
// Under the gate:
//   - joining: a holder lock that cannot be taken for writing means live holders; take it
//     for reading and map the region as it is;
//   - no live holders: the region is new, or a leftover of processes that ended without
//     closing. `create` (re)initializes it in place; `open`, `exists` and `unlink` remove it,
//     since a leftover does not count as existing;
//   - the last close (its read lock converts to a write lock) unlinks the name.
// Since every change of a holder lock happens under the gate, a holder count read under the
// gate stays true until the gate is let go. A descriptor opened just before the name was
// unlinked sees a link count of 0 once it has the gate, and starts again from the name.
//
// The locks belong to the open file description, not to the process: two handles of one
// name in one process count twice, and closing one leaves the other's locks alone.

#include <sys/types.h>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Oktra {

class NamedRegion {
public:
    enum class Outcome { Acquired, ObjectFailed, ViewFailed };

    struct Request {
        bool create = false;
        // Bytes to map; a new region gets exactly this size, zero-filled.
        uint64_t size = 0;
        // Joining needs a region of exactly `size` bytes (else at least `size` bytes).
        bool exactSize = false;
        // Writes the first contents of a new region, before any other process can join it.
        std::function<void(uint8_t*)> initialize;
        // Checks a joined region's contents; false refuses it.
        std::function<bool(const uint8_t*)> validate;
    };

    // The POSIX name ("/" + prefix + escaped name) of `name`, or nothing when it is too long
    // for the system. Bytes other than ASCII letters, digits, '-', '_' and '.' are written
    // "%XX", so that distinct names stay distinct and none holds a '/'.
    static std::optional<std::string> systemName(std::string_view prefix, std::string_view name);

    // Creates or joins (Request::create) or only joins the region of `systemName` and maps
    // `size` bytes of it. ObjectFailed: the region could not be obtained (for `open`, it does
    // not exist); ViewFailed: obtained but not mappable at that size. Nothing is left behind
    // on failure.
    static Outcome acquire(const std::string& systemName, const Request& request, std::unique_ptr<NamedRegion>& out);

    // True when a live handle holds the region; a leftover found on the way is removed.
    static bool isHeld(const std::string& systemName) noexcept;

    NamedRegion(const NamedRegion&) = delete;
    NamedRegion& operator=(const NamedRegion&) = delete;
    // Unmaps the view, then closes the handle, unlinking the name when it was the last one.
    ~NamedRegion();

    uint8_t* address() const noexcept { return address_; }
    uint64_t size() const noexcept { return size_; }

private:
    NamedRegion(std::string systemName, int descriptor, uint8_t* address, uint64_t size);

    std::string systemName_;
    int descriptor_;
    uint8_t* address_;
    uint64_t size_;
    // A child made by fork shares the descriptor's locks; only the process that acquired the
    // region runs the last-close protocol, a child merely drops its copies.
    pid_t owner_;
};

}  // namespace Oktra
