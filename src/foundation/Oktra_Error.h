#pragma once
// The one exception type of the runtime, and the builders of "GeneralErrors".
//
// Errors are never built at the raise site: each case has a builder, grouped under its
// domain's namespace, that composes the message and returns the Error; the caller throws it.

#include <cstdint>
#include <exception>
#include <optional>
#include <string>

namespace Oktra {

class Error : public std::exception {
public:
    // Rebuilds an error raised elsewhere (parse, RPC, the Python layer): nothing is looked up.
    Error(std::string hostName, std::string processName, std::string component, std::string domain, int64_t code,
          std::string message);
    // Every builder goes through this one: the process and host names are fetched anew.
    Error(std::string component, std::string domain, int64_t code, std::string message);

    const char* what() const noexcept override { return text_.c_str(); }

    const std::string& hostName() const noexcept { return hostName_; }
    const std::string& processName() const noexcept { return processName_; }
    const std::string& component() const noexcept { return component_; }
    const std::string& domain() const noexcept { return domain_; }
    int64_t code() const noexcept { return code_; }
    const std::string& message() const noexcept { return message_; }
    const std::string& text() const noexcept { return text_; }

    std::string explained() const;

    // The error whose composed text `text` is, or nothing when the text has the wrong shape.
    // A code piece that is no 32-bit number lets std::invalid_argument / std::out_of_range out.
    static std::optional<Error> parse(const std::string& text);

    // Process-wide; guarded so that server threads raising errors never race a rename.
    static void setProcessName(const std::string& name);
    static std::string defaultProcessName();
    static std::string currentProcessName();

private:
    std::string hostName_;
    std::string processName_;
    std::string component_;
    std::string domain_;
    int64_t code_;
    std::string message_;
    std::string text_;
};

// The C library's text of an error number, "no error message" when it has none.
std::string systemErrorMessage(int errorNumber);

namespace GeneralErrors {
Error make(const std::string& component, const std::string& message);
Error functionFailed(const std::string& component, const std::string& location, const std::string& functionName,
                     const std::string& errorText);
Error assertionFailed(const std::string& component, const std::string& expression, const std::string& sourceFile,
                      int64_t line);
}  // namespace GeneralErrors

// Throws GeneralErrors::assertionFailed with this file's component when `condition` is false.
#define OKTRA_ASSERT(component, condition)                                                                          \
    do {                                                                                                            \
        if (!(condition)) throw ::Oktra::GeneralErrors::assertionFailed(component, #condition, __FILE__, __LINE__); \
    } while (0)

}  // namespace Oktra
