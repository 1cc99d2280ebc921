#pragma once
// A runtime Logger that prints level + ":" + message through Python's built-in print, so the
// lines go wherever sys.stdout goes. The level is written as its number ("20:x"), not a tag.
// Callable from any thread: each emit takes the interpreter lock; print's errors stay in Python.
// A line logged while this logger prints on the same thread (a sys.stdout that logs) is dropped.

#include <memory>

#include "Oktra_Logger.h"

namespace Oktra::Python {

class P_OktraLoggerPrint final : public Logger {
public:
    static std::shared_ptr<P_OktraLoggerPrint> make(uint8_t minimumLevel);

protected:
    void emit(uint8_t level, const std::string& message) override;

private:
    explicit P_OktraLoggerPrint(uint8_t minimumLevel) : Logger(minimumLevel) {}
};

}  // namespace Oktra::Python
