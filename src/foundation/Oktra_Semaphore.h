#pragma once
// A named binary semaphore shared between processes, for one process to signal another.
//
// The count is 0 or 1. The semaphore exists while a handle to it is open in any process; a
// process that ends without closing its handles leaves nothing that counts. A handle from
// `open` may wait but not post, one from `create` may do both.
//
// Thread-safety: post, wait and tryWait may be called from any thread; the count is an atomic
// word in shared memory.

#include <memory>
#include <string>

namespace Oktra {

class NamedRegion;

class Semaphore {
public:
    // Creates the semaphore with count 0, or joins the existing one with its count unchanged.
    static std::shared_ptr<Semaphore> create(const std::string& name);
    // Joins an existing semaphore; fails when none has the name.
    static std::shared_ptr<Semaphore> open(const std::string& name);
    static bool exists(const std::string& name) noexcept;
    // The semaphore disappears with its last handle; this removes only what a process that
    // ended without closing left behind, and answers true for any name.
    static bool unlink(const std::string& name) noexcept;

    Semaphore(const Semaphore&) = delete;
    Semaphore& operator=(const Semaphore&) = delete;
    ~Semaphore();

    // Raises the count to 1; false when it is 1 already or the handle came from `open`.
    bool post() noexcept;
    // Blocks until it takes the count; false only when waiting fails.
    bool wait() noexcept;
    // Takes the count when it is 1; false when it is 0.
    bool tryWait() noexcept;

    const std::string& name() const noexcept { return name_; }

private:
    Semaphore(std::string name, std::unique_ptr<NamedRegion> region, bool canPost);

    std::string name_;
    std::unique_ptr<NamedRegion> region_;
    bool canPost_;
};

}  // namespace Oktra
