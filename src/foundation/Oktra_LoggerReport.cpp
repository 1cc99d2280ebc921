/*
 * Stores formatted lines under a mutex and hands out copies of the list.
 */
#include "Oktra_LoggerReport.h"

namespace Oktra {

std::shared_ptr<LoggerReport> LoggerReport::make(uint8_t minimumLevel) {
    return std::shared_ptr<LoggerReport>(new LoggerReport(minimumLevel));
}

std::vector<std::string> LoggerReport::messages() const {
    std::lock_guard lock(mutex_);
    // The copy is made before the lock is released, so later emits cannot change it.
    return messages_;
}

void LoggerReport::emit(uint8_t level, const std::string& message) {
    std::string line = loggingLine(level, message);  // composed outside the lock
    std::lock_guard lock(mutex_);
    messages_.push_back(std::move(line));
}

}  // namespace Oktra
