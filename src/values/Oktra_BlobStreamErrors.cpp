/*
 * Puts the failed state and size checks of a blob stream into words, as one error domain with
 * codes 0 to 3. The builders only return the Error; throwing it is left to the caller, who names
 * its own component.
 */
#include "Oktra_BlobStreamErrors.h"

#include "Oktra_Constants.h"

namespace Oktra::BlobStreamErrors {

Error closed(const std::string& component) {
    return Error(component, Domains::BlobStreamErrors, 0, "the blob stream is closed.");
}

Error notClosed(const std::string& component) {
    return Error(component, Domains::BlobStreamErrors, 1, "the blob stream is not closed.");
}

// `remaining` is what is still to come, not what has arrived.
Error missingBytes(const std::string& component, uint64_t remaining, uint64_t size) {
    return Error(component, Domains::BlobStreamErrors, 2,
                 "missing " + std::to_string(remaining) + " bytes to close the stream" + " for the expected size of " +
                     std::to_string(size) + " bytes.");
}

// The sizes describe the stream before the refused append: a count of 5 with 2 remaining of 10
// means that 8 bytes were already in.
Error tooManyBytes(const std::string& component, uint64_t count, uint64_t remaining, uint64_t size) {
    return Error(component, Domains::BlobStreamErrors, 3,
                 "appending " + std::to_string(count) + " bytes exceeds the " + std::to_string(remaining) +
                     " bytes remaining of the expected size of " + std::to_string(size) + " bytes.");
}

}  // namespace Oktra::BlobStreamErrors
