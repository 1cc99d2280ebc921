#include "Oktra_LoggerConsole.h"

#include <iostream>
#include <mutex>

namespace Oktra {

namespace {

// One lock for every console logger: they all share the one standard output.
std::mutex& consoleMutex() {
    static std::mutex* mutex = new std::mutex;  // never destroyed: a server thread may log during exit
    return *mutex;
}

}  // namespace

std::shared_ptr<LoggerConsole> LoggerConsole::make(uint8_t minimumLevel) {
    return std::shared_ptr<LoggerConsole>(new LoggerConsole(minimumLevel));
}

void LoggerConsole::emit(uint8_t level, const std::string& message) {
    std::string line = loggingLine(level, message);
    line += '\n';
    std::lock_guard lock(consoleMutex());
    // Flushed per line so that a server's progress shows while it runs, also into a pipe.
    std::cout.write(line.data(), static_cast<std::streamsize>(line.size()));
    std::cout.flush();
}

}  // namespace Oktra
