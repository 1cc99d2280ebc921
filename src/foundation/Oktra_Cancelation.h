#pragma once
// A flag that one side raises to ask a long-running operation to stop, and that the operation
// polls. It goes from not requested to requested once and never back.
//
// Thread-safety: cancel and requested may be called from any thread at once; both are
// sequentially consistent.

#include <atomic>
#include <memory>

namespace Oktra {

class Cancelation {
public:
    static std::shared_ptr<Cancelation> make();

    Cancelation(const Cancelation&) = delete;
    Cancelation& operator=(const Cancelation&) = delete;

    void cancel() noexcept { requested_.exchange(true); }
    bool requested() const noexcept { return requested_.load(); }

private:
    Cancelation() = default;

    std::atomic<bool> requested_{false};
};

}  // namespace Oktra
