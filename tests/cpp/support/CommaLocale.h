#pragma once
// Switches the process to a locale whose decimal point is ",", building one with localedef
// into a private directory when none is installed; restores "C" at the end. Tests of texts and
// parses that must not move with the locale run under it.

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include <stdlib.h>

class CommaLocale {
public:
    CommaLocale() {
        for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "de_DE", "fr_FR"})
            if (use(name)) return;
        char pattern[] = "/tmp/oktra-locale-XXXXXX";
        if (!mkdtemp(pattern)) return;
        directory_ = pattern;
        const std::string command = "localedef -i de_DE -f UTF-8 " + directory_ + "/de_DE.UTF-8 >/dev/null 2>&1";
        if (std::system(command.c_str()) != 0) return;
        setenv("LOCPATH", directory_.c_str(), 1);
        use("de_DE.UTF-8");
    }
    ~CommaLocale() {
        std::setlocale(LC_ALL, "C");
        if (!directory_.empty()) {
            unsetenv("LOCPATH");
            std::error_code ignored;
            std::filesystem::remove_all(directory_, ignored);
        }
    }
    CommaLocale(const CommaLocale&) = delete;
    CommaLocale& operator=(const CommaLocale&) = delete;

    bool active() const { return active_; }

private:
    bool use(const char* name) {
        active_ = std::setlocale(LC_ALL, name) && std::localeconv()->decimal_point[0] == ',';
        if (!active_) std::setlocale(LC_ALL, "C");
        return active_;
    }
    std::string directory_;
    bool active_ = false;
};
