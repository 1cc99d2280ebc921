/*
 * Hands out named shared memory regions as handles that own their mapping. Both factories go
 * through one helper, which turns the user's name into a system name, asks NamedRegion for the
 * object and turns a failure into an error naming the step that failed. The probe for existence
 * derives the system name in the same way, so all of them agree on which region a name means.
 */
#include "Oktra_SharedMemory.h"

#include "Oktra_Constants.h"
#include "Oktra_Error.h"
#include "Oktra_NamedRegion.h"

namespace Oktra {

namespace {

// A region is "/dev/shm/oktra.shm.<escaped name>", its bytes exactly the user's.
constexpr const char* SystemPrefix = "oktra.shm.";

// The platform calls and fixed texts that the errors name.
const char* const CreateFunction = "CreateFileMapping";
const char* const CreateFailure = "Could not create file mapping object";
const char* const OpenFunction = "OpenFileMapping";
const char* const OpenFailure = "Could not open file mapping object";
const char* const ViewFunction = "MapViewOfFile";
const char* const ViewFailure = "Could not map view of file";

const std::string& createLocation() {
    static const std::string location = "Oktra::SharedMemory::create";
    return location;
}

const std::string& openLocation() {
    static const std::string location = "Oktra::SharedMemory::open";
    return location;
}

std::unique_ptr<NamedRegion> acquire(const std::string& name, uint64_t size, bool create) {
    const std::string& location = create ? createLocation() : openLocation();
    const char* function = create ? CreateFunction : OpenFunction;
    const char* failure = create ? CreateFailure : OpenFailure;
    const std::optional<std::string> systemName = NamedRegion::systemName(SystemPrefix, name);
    if (!systemName) throw GeneralErrors::functionFailed(Components::SharedMemory, location, function, failure);

    // Sets no initializer or validator, unlike the semaphore: the region carries no mark of its
    // own, so there is nothing to write or check.
    NamedRegion::Request request;
    request.create = create;
    request.size = size;
    std::unique_ptr<NamedRegion> region;
    switch (NamedRegion::acquire(*systemName, request, region)) {
        case NamedRegion::Outcome::Acquired:
            return region;
        case NamedRegion::Outcome::ViewFailed:
            throw GeneralErrors::functionFailed(Components::SharedMemory, location, ViewFunction, ViewFailure);
        case NamedRegion::Outcome::ObjectFailed:
            break;
    }
    throw GeneralErrors::functionFailed(Components::SharedMemory, location, function, failure);
}

}  // namespace

std::shared_ptr<SharedMemory> SharedMemory::create(const std::string& name, uint64_t size) {
    // The constructor is private, so make_shared could not reach it.
    return std::shared_ptr<SharedMemory>(new SharedMemory(name, acquire(name, size, true)));
}

std::shared_ptr<SharedMemory> SharedMemory::open(const std::string& name, uint64_t size) {
    return std::shared_ptr<SharedMemory>(new SharedMemory(name, acquire(name, size, false)));
}

bool SharedMemory::exists(const std::string& name) noexcept {
    try {
        const std::optional<std::string> systemName = NamedRegion::systemName(SystemPrefix, name);
        return systemName && NamedRegion::isHeld(*systemName);
    } catch (...) {
        return false;
    }
}

bool SharedMemory::unlink(const std::string& name) noexcept {
    // The answer is dropped, so a held, an absent and an unusable name all give true.
    exists(name);
    return true;
}

// Members initialize in declaration order, so the size and address are read before the region is
// moved from. Declaring region_ ahead of them would make both read through a null pointer.
SharedMemory::SharedMemory(std::string name, std::unique_ptr<NamedRegion> region)
    : name_(std::move(name)), size_(region->size()), address_(region->address()), region_(std::move(region)) {}

// Defined here because destroying the unique_ptr needs the complete NamedRegion, which the header
// only declares.
SharedMemory::~SharedMemory() = default;

}  // namespace Oktra
