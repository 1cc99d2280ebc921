#pragma once
// Writes each message as one line, tag + ":" + message + "\n", to standard output.
// Thread-safe: lines from several threads never interleave within a line.

#include <cstdint>
#include <memory>
#include <string>

#include "Oktra_Logger.h"

namespace Oktra {

class LoggerConsole final : public Logger {
public:
    static std::shared_ptr<LoggerConsole> make(uint8_t minimumLevel);

protected:
    void emit(uint8_t level, const std::string& message) override;

private:
    explicit LoggerConsole(uint8_t minimumLevel) : Logger(minimumLevel) {}
};

}  // namespace Oktra
