/*
 * Filters messages by level; one equal to the minimum still reaches emit.
 */
#include "Oktra_Logger.h"

namespace Oktra {

void Logger::log(uint8_t level, const std::string& message) {
    if (level < minimumLevel_) return;
    emit(level, message);
}

}  // namespace Oktra
