/*
 * Messages that pass the base class's level test end in an empty emit.
 */
#include "Oktra_LoggerNull.h"

namespace Oktra {

std::shared_ptr<LoggerNull> LoggerNull::make(uint8_t minimumLevel) {
    return std::shared_ptr<LoggerNull>(new LoggerNull(minimumLevel));
}

void LoggerNull::emit(uint8_t, const std::string&) {}

}  // namespace Oktra
