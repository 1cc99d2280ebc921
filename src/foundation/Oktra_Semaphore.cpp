#include "Oktra_Semaphore.h"

#include <linux/futex.h>
#include <sys/syscall.h>
#include <unistd.h>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstring>

#include "Oktra_Constants.h"
#include "Oktra_Error.h"
#include "Oktra_NamedRegion.h"

namespace Oktra {

namespace {

// Shared region of a semaphore, "/dev/shm/oktra.sem.<escaped name>": two 32-bit words, a
// format mark written once by the process that brings the semaphore into being, then the
// count (0 or 1), which is also the futex word that waiters sleep on.
constexpr const char* SystemPrefix = "oktra.sem.";
constexpr uint32_t FormatMark = 0x4f4b5331;  // "OKS1"
constexpr size_t MarkWord = 0;
constexpr size_t CountWord = 1;
constexpr uint64_t RegionSize = 2 * sizeof(uint32_t);

// The platform calls and fixed texts that the errors name.
const char* const CreateFunction = "CreateSemaphore";
const char* const CreateFailure = "Failed to create the semaphore";
const char* const OpenFunction = "OpenSemaphore";
const char* const OpenFailure = "Failed to open the semaphore";

const std::string& createLocation() {
    static const std::string location = "Oktra::Semaphore::create";
    return location;
}

const std::string& openLocation() {
    static const std::string location = "Oktra::Semaphore::open";
    return location;
}

uint32_t* words(const NamedRegion& region) {
    return reinterpret_cast<uint32_t*>(region.address());
}

std::atomic_ref<uint32_t> countOf(const NamedRegion& region) {
    return std::atomic_ref<uint32_t>(words(region)[CountWord]);
}

// Shared (not process-private) futex operations: the word lives in a MAP_SHARED region.
long futexWait(uint32_t* word, uint32_t expected) {
    return syscall(SYS_futex, word, FUTEX_WAIT, expected, nullptr, nullptr, 0);
}

void futexWakeOne(uint32_t* word) {
    syscall(SYS_futex, word, FUTEX_WAKE, 1, nullptr, nullptr, 0);
}

std::unique_ptr<NamedRegion> acquire(const std::string& name, bool create) {
    const std::string& location = create ? createLocation() : openLocation();
    const char* function = create ? CreateFunction : OpenFunction;
    const char* failure = create ? CreateFailure : OpenFailure;
    const std::optional<std::string> systemName = NamedRegion::systemName(SystemPrefix, name);
    if (!systemName) throw GeneralErrors::functionFailed(Components::Semaphore, location, function, failure);

    NamedRegion::Request request;
    request.create = create;
    request.size = RegionSize;
    request.exactSize = true;
    request.initialize = [](uint8_t* address) {
        uint32_t* state = reinterpret_cast<uint32_t*>(address);
        state[MarkWord] = FormatMark;
        state[CountWord] = 0;
    };
    request.validate = [](const uint8_t* address) {
        uint32_t mark;
        std::memcpy(&mark, address + MarkWord * sizeof(uint32_t), sizeof mark);
        return mark == FormatMark;
    };
    std::unique_ptr<NamedRegion> region;
    // A semaphore has no separate view step: any failure is the failure to obtain it.
    if (NamedRegion::acquire(*systemName, request, region) != NamedRegion::Outcome::Acquired)
        throw GeneralErrors::functionFailed(Components::Semaphore, location, function, failure);
    return region;
}

}  // namespace

std::shared_ptr<Semaphore> Semaphore::create(const std::string& name) {
    return std::shared_ptr<Semaphore>(new Semaphore(name, acquire(name, true), true));
}

std::shared_ptr<Semaphore> Semaphore::open(const std::string& name) {
    return std::shared_ptr<Semaphore>(new Semaphore(name, acquire(name, false), false));
}

bool Semaphore::exists(const std::string& name) noexcept {
    try {
        const std::optional<std::string> systemName = NamedRegion::systemName(SystemPrefix, name);
        return systemName && NamedRegion::isHeld(*systemName);
    } catch (...) {
        return false;
    }
}

bool Semaphore::unlink(const std::string& name) noexcept {
    exists(name);
    return true;
}

Semaphore::Semaphore(std::string name, std::unique_ptr<NamedRegion> region, bool canPost)
    : name_(std::move(name)), region_(std::move(region)), canPost_(canPost) {}

Semaphore::~Semaphore() = default;

bool Semaphore::post() noexcept {
    if (!canPost_) return false;
    uint32_t expected = 0;
    if (!countOf(*region_).compare_exchange_strong(expected, 1)) return false;
    futexWakeOne(&words(*region_)[CountWord]);
    return true;
}

bool Semaphore::wait() noexcept {
    std::atomic_ref<uint32_t> count = countOf(*region_);
    for (;;) {
        uint32_t expected = 1;
        if (count.compare_exchange_strong(expected, 0)) return true;
        // Sleeps only while the word still reads 0, so a post between the exchange and here
        // is not missed.
        if (futexWait(&words(*region_)[CountWord], 0) != 0 && errno != EAGAIN && errno != EINTR) return false;
    }
}

bool Semaphore::tryWait() noexcept {
    uint32_t expected = 1;
    return countOf(*region_).compare_exchange_strong(expected, 0);
}

}  // namespace Oktra
