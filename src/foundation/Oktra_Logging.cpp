/*
 * Turns a level into a three-letter tag and puts it before the message.
 */
#include "Oktra_Logging.h"

namespace Oktra {

const char* loggingLevelTag(uint8_t level) noexcept {
    // The tests must stay in ascending order: 25 fails the first two and gives "INF".
    if (level < Logging::LevelDebug) return "MSG";
    if (level < Logging::LevelInfo) return "DBG";
    if (level < Logging::LevelWarning) return "INF";
    if (level < Logging::LevelError) return "WNG";
    if (level < Logging::LevelCritical) return "ERR";
    return "CRI";
}

std::string loggingLine(uint8_t level, const std::string& message) {
    std::string line;
    // Three tag letters and the colon make the 4.
    line.reserve(4 + message.size());
    line += loggingLevelTag(level);
    line += ':';
    line += message;
    return line;
}

}  // namespace Oktra
