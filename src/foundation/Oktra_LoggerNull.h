#pragma once
// Drops every message: for callers that must pass a logger and want no output.

#include <cstdint>
#include <memory>
#include <string>

#include "Oktra_Logger.h"

namespace Oktra {

class LoggerNull final : public Logger {
public:
    static std::shared_ptr<LoggerNull> make(uint8_t minimumLevel);

protected:
    void emit(uint8_t level, const std::string& message) override;

private:
    explicit LoggerNull(uint8_t minimumLevel) : Logger(minimumLevel) {}
};

}  // namespace Oktra
