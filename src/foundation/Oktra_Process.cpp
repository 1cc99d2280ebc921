/*
 * Answers two system queries, giving a fixed text when the host name cannot be had.
 */
#include "Oktra_Process.h"

#include <unistd.h>

namespace Oktra {

std::string hostName() noexcept {
    try {
        char buffer[1024];
        if (gethostname(buffer, sizeof buffer) != 0) return "noname";
        // A truncated name may arrive without its terminator.
        buffer[sizeof buffer - 1] = '\0';
        return buffer;
    } catch (...) {
        return "noname";
    }
}

uint32_t processId() noexcept {
    return static_cast<uint32_t>(getpid());
}

}  // namespace Oktra
