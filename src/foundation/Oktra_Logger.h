#pragma once
// A logger with a minimum level fixed at creation: messages below it are dropped before the
// concrete logger sees them.

#include <cstdint>
#include <string>

#include "Oktra_Logging.h"

namespace Oktra {

class Logger : public Logging {
public:
    void log(uint8_t level, const std::string& message) final;
    uint8_t minimumLevel() const noexcept { return minimumLevel_; }

protected:
    explicit Logger(uint8_t minimumLevel) : minimumLevel_(minimumLevel) {}
    virtual void emit(uint8_t level, const std::string& message) = 0;

private:
    const uint8_t minimumLevel_;
};

}  // namespace Oktra
