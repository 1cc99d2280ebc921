#pragma once
// Collects each message as one entry, tag + ":" + message, in order of arrival; nothing clears it.
//
// Thread-safety: emits from several threads (the commit server's client threads) are
// serialized by an internal lock; `messages` returns a snapshot taken under the same lock.

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "Oktra_Logger.h"

namespace Oktra {

class LoggerReport final : public Logger {
public:
    static std::shared_ptr<LoggerReport> make(uint8_t minimumLevel);

    // The collected lines, oldest first.
    std::vector<std::string> messages() const;

protected:
    void emit(uint8_t level, const std::string& message) override;

private:
    explicit LoggerReport(uint8_t minimumLevel) : Logger(minimumLevel) {}

    mutable std::mutex mutex_;
    std::vector<std::string> messages_;
};

}  // namespace Oktra
