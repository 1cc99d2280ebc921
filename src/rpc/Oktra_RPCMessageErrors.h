#pragma once
// The builders of "RPCMessageErrors": frames whose announced body length the framing refuses.

#include <cstdint>
#include <string>

#include "Oktra_Error.h"

namespace Oktra {

namespace RPCMessageErrors {
// 0: "message size <size> is greater than <limit> [<location>].".
Error makeMessageSizeError(const std::string& component, const std::string& location, uint64_t size, uint64_t limit);
// 1: "message size 0 is not allowed [<location>].": no conforming sender frames an empty body.
Error makeEmptyMessageError(const std::string& component, const std::string& location);
}  // namespace RPCMessageErrors

}  // namespace Oktra
