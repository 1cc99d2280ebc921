#pragma once
// A named region of memory shared between processes, mapped read-write into this one.
//
// The region holds only what the processes write into it: no header, no layout. A new region
// is zero-filled and its size never changes afterwards. It exists while a handle to it is open
// in any process; a process that ends without closing leaves nothing that counts.
//
// The bytes are not guarded: the processes sharing them agree on their own signalling (a
// `Semaphore`, for example). The object itself is immutable after construction.

#include <cstdint>
#include <memory>
#include <string>

namespace Oktra {

class NamedRegion;

class SharedMemory {
public:
    // Creates a region of `size` bytes and maps it, or joins and maps the existing region of
    // that name, which must hold at least `size` bytes. A size of 0 is refused.
    static std::shared_ptr<SharedMemory> create(const std::string& name, uint64_t size);
    // Joins and maps an existing region of at least `size` bytes.
    static std::shared_ptr<SharedMemory> open(const std::string& name, uint64_t size);
    static bool exists(const std::string& name) noexcept;
    // The region disappears with its last handle; this removes only what a process that
    // ended without closing left behind, and answers true for any name.
    static bool unlink(const std::string& name) noexcept;

    SharedMemory(const SharedMemory&) = delete;
    SharedMemory& operator=(const SharedMemory&) = delete;
    ~SharedMemory();

    const std::string& name() const noexcept { return name_; }
    // The size given at creation or opening: the number of bytes mapped at `address`.
    uint64_t size() const noexcept { return size_; }
    uint8_t* address() const noexcept { return address_; }

private:
    SharedMemory(std::string name, std::unique_ptr<NamedRegion> region);

    std::string name_;
    uint64_t size_;
    uint8_t* address_;
    std::unique_ptr<NamedRegion> region_;
};

}  // namespace Oktra
