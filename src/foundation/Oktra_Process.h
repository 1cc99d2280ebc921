#pragma once
// Facts about the running process and host, for error texts and the process utilities.

#include <cstdint>
#include <string>

namespace Oktra {

// The local host's name; "noname" when the system cannot tell. Never throws.
std::string hostName() noexcept;

uint32_t processId() noexcept;

}  // namespace Oktra
