/*
 * Builds the runtime's errors and reads them back from their one-line form,
 * "[process@host]:component:domain:code:message". The line is composed once, at construction, so
 * what() only hands out a pointer. The builders use the short constructor, which adds the cached
 * host name and the current process name; parse uses the full one, which takes both names as
 * given. The process name is shared by all threads and guarded by a mutex.
 */
#include "Oktra_Error.h"

#include <cstring>
#include <memory>
#include <mutex>

#include "Oktra_Constants.h"
#include "Oktra_Process.h"
#include "Oktra_Text.h"

namespace Oktra {

namespace {

std::string composeText(const std::string& processName, const std::string& hostName, const std::string& component,
                        const std::string& domain, int64_t code, const std::string& message) {
    std::string text;
    // The 28 covers the seven punctuation characters and the at most 20 characters of a 64-bit
    // code, so the appends below do not reallocate.
    text.reserve(processName.size() + hostName.size() + component.size() + domain.size() + message.size() + 28);
    text += '[';
    text += processName;
    text += '@';
    text += hostName;
    text += "]:";
    text += component;
    text += ':';
    text += domain;
    text += ':';
    text += std::to_string(code);
    text += ':';
    text += message;
    return text;
}

// The process name is read by every error on every thread and set rarely.
struct ProcessName {
    std::mutex mutex;
    std::optional<std::string> name;
};

ProcessName& processNameState() {
    static ProcessName* state = new ProcessName;  // never destroyed: errors may be built during unload
    return *state;
}

// Asked once: refusing untrusted input raises errors by the thousand, and a system call for
// each would cost more than the refusal. Never destroyed, as above.
const std::string& cachedHostName() {
    static const std::string* const name = new std::string(Oktra::hostName());
    return *name;
}

}  // namespace

// The text is composed from the members, since the parameters have been moved from by then. This
// relies on text_ being declared last in the class: members are initialised in declaration order.
Error::Error(std::string hostName, std::string processName, std::string component, std::string domain, int64_t code,
             std::string message)
    : hostName_(std::move(hostName)),
      processName_(std::move(processName)),
      component_(std::move(component)),
      domain_(std::move(domain)),
      code_(code),
      message_(std::move(message)),
      text_(composeText(processName_, hostName_, component_, domain_, code_, message_)) {}

Error::Error(std::string component, std::string domain, int64_t code, std::string message)
    : Error(cachedHostName(), currentProcessName(), std::move(component), std::move(domain), code, std::move(message)) {
}

std::string Error::explained() const {
    return "The process " + processName_ + " on host " + hostName_ + " has raised an exception in the component " +
           component_ + " shouting " + message_ + " [" + domain_ + ":" + std::to_string(code_) + "].";
}

std::optional<Error> Error::parse(const std::string& text) {
    const std::vector<std::string> pieces = split(text, ':');
    if (pieces.size() < 5) return std::nullopt;
    const std::string& head = pieces[0];
    if (head.size() < 2 || head.front() != '[' || head.back() != ']') return std::nullopt;
    const std::vector<std::string> names = split(head.substr(1, head.size() - 2), '@');
    if (names.size() != 2) return std::nullopt;
    const int64_t code = stoi32(pieces[3]);
    std::string message = pieces[4];
    // A message may itself contain colons, as that of assertionFailed does: "a.cpp:17: failed
    // assertion x" arrives in three pieces and is joined again here.
    for (size_t i = 5; i < pieces.size(); ++i) {
        message += ':';
        message += pieces[i];
    }
    // The text puts the process before the host while the constructor takes the host first, hence
    // names[1] before names[0].
    return Error(names[1], names[0], pieces[1], pieces[2], code, std::move(message));
}

// An error keeps the name it was built with, so a rename shows only in errors built afterwards.
void Error::setProcessName(const std::string& name) {
    ProcessName& state = processNameState();
    std::lock_guard lock(state.mutex);
    state.name = name;
}

std::string Error::defaultProcessName() {
    return "pid(" + std::to_string(processId()) + ")";
}

std::string Error::currentProcessName() {
    ProcessName& state = processNameState();
    {
        // The name is copied while the lock is held, so a later rename cannot touch the caller's
        // string. The default is built after the lock is released.
        std::lock_guard lock(state.mutex);
        if (state.name) return *state.name;
    }
    return defaultProcessName();
}

std::string systemErrorMessage(int errorNumber) {
    char buffer[4096];
    // The GNU strerror_r may return a static string instead of filling the buffer.
    const char* text = strerror_r(errorNumber, buffer, sizeof buffer);
    if (text == nullptr || *text == '\0') return "no error message";
    // The text may lie in the local buffer; the conversion to std::string copies it before the
    // buffer goes away.
    return text;
}

namespace GeneralErrors {

// The builders here share one domain and differ by code: 0 for a free message, 1 for a failed
// function, 2 for a failed assertion.
Error make(const std::string& component, const std::string& message) {
    return Error(component, Domains::GeneralErrors, 0, message);
}

Error functionFailed(const std::string& component, const std::string& location, const std::string& functionName,
                     const std::string& errorText) {
    return Error(component, Domains::GeneralErrors, 1,
                 "the function " + functionName + " failed with error " + errorText + " [" + location + "].");
}

Error assertionFailed(const std::string& component, const std::string& expression, const std::string& sourceFile,
                      int64_t line) {
    return Error(component, Domains::GeneralErrors, 2,
                 sourceFile + ":" + std::to_string(line) + ": failed assertion " + expression);
}

}  // namespace GeneralErrors

}  // namespace Oktra
