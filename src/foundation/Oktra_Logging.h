#pragma once
// Where long operations (synchronization, the commit server, store dispatch) report progress.
// The caller passes a logger in; the runtime has no global logger and reads no configuration.
//
// Any value 0-255 is a level; the named ones are what the shorthands use. Implementations may
// be called from several threads at once (the commit server's client threads share one).

#include <cstdint>
#include <string>

namespace Oktra {

class Logging {
public:
    static constexpr uint8_t LevelAll = 0;
    static constexpr uint8_t LevelDebug = 10;
    static constexpr uint8_t LevelInfo = 20;
    static constexpr uint8_t LevelWarning = 30;
    static constexpr uint8_t LevelError = 40;
    static constexpr uint8_t LevelCritical = 50;

    Logging() = default;
    Logging(const Logging&) = delete;
    Logging& operator=(const Logging&) = delete;
    virtual ~Logging() = default;

    virtual void log(uint8_t level, const std::string& message) = 0;

    void debug(const std::string& message) { log(LevelDebug, message); }
    void info(const std::string& message) { log(LevelInfo, message); }
    void warning(const std::string& message) { log(LevelWarning, message); }
    void error(const std::string& message) { log(LevelError, message); }
    void critical(const std::string& message) { log(LevelCritical, message); }
};

// "MSG" below 10, "DBG" below 20, "INF" below 30, "WNG" below 40, "ERR" below 50, else "CRI".
const char* loggingLevelTag(uint8_t level) noexcept;

// A logged line without its line end: tag + ":" + message. The message is kept as it is,
// line feeds included.
std::string loggingLine(uint8_t level, const std::string& message);

}  // namespace Oktra
