// Replays a fuzz target without libFuzzer, so that every compiler runs it: each file of the
// corpus folders given (the seeds, and every input that once failed), then, with
// --mutations=N, N deterministic mutations of each (bit flips, bytes set to edge values, cuts,
// repeats and insertions), always the same for the same corpus. A failure is a crash, a
// sanitizer report or an exception other than Oktra::Error escaping the target, as under
// libFuzzer; the failing input is printed in hex, so that it can be added to the corpus.
//
// As under libFuzzer's -rss_limit_mb and -timeout, the replay runs with its address space
// capped (--memory-cap-mb, 2048 by default; not under AddressSanitizer, whose shadow takes
// terabytes of it) and each input with a time cap (--timeout, seconds, 10 by default), so an
// input that amplifies fails the test instead of passing slowly. AllocationBudget.cpp holds each
// input to a peak proportional to its size as well.

#include <sys/resource.h>
#include <unistd.h>
#include <algorithm>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#define OKTRA_REPLAY_UNDER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define OKTRA_REPLAY_UNDER_ASAN 1
#endif
#endif

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size);
// A sanitizer report ends the process without a signal; the sanitizer runtimes call this hook
// first. Weak: a build without sanitizers has none.
extern "C" void __sanitizer_set_death_callback(void (*callback)(void)) __attribute__((weak));

namespace {

using Bytes = std::vector<uint8_t>;

Bytes readFile(const std::filesystem::path& path) {
    std::ifstream stream(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
}

// The input being run, for the crash handlers: its corpus file, its mutation (-1: the file as it
// is) and its bytes. The label and the hex are composed only when a failure is printed, with a
// fixed buffer and write(2) alone, so that a signal handler may do it and the hundreds of
// thousands of inputs that pass pay nothing for them.
struct CurrentInput {
    const char* file = "";
    long mutation = -1;
    const uint8_t* bytes = nullptr;
    size_t size = 0;
};
CurrentInput currentInput;

class ErrorWriter {
public:
    ~ErrorWriter() { flush(); }
    ErrorWriter& text(const char* text) {
        while (*text != 0) put(*text++);
        return *this;
    }
    ErrorWriter& number(unsigned long value) {
        char digits[24];
        size_t count = 0;
        do {
            digits[count++] = static_cast<char>('0' + value % 10);
            value /= 10;
        } while (value != 0);
        while (count > 0) put(digits[--count]);
        return *this;
    }
    ErrorWriter& hex(const uint8_t* bytes, size_t size) {
        static const char digits[] = "0123456789abcdef";
        for (size_t i = 0; i < size; ++i) {
            put(digits[bytes[i] >> 4]);
            put(digits[bytes[i] & 15]);
        }
        return *this;
    }

private:
    void put(char c) {
        if (used_ == sizeof buffer_) flush();
        buffer_[used_++] = c;
    }
    void flush() {
        size_t done = 0;
        while (done < used_) {
            const ssize_t written = write(STDERR_FILENO, buffer_ + done, used_ - done);
            if (written <= 0) break;
            done += static_cast<size_t>(written);
        }
        used_ = 0;
    }
    char buffer_[4096];
    size_t used_ = 0;
};

// "<file>[ mutation N]: <hex>", the form a failing input is printed in.
void writeCurrentInput(ErrorWriter& writer) {
    writer.text(currentInput.file);
    if (currentInput.mutation >= 0) writer.text(" mutation ").number(static_cast<unsigned long>(currentInput.mutation));
    writer.text(": ").hex(currentInput.bytes, currentInput.size);
}

void printCurrentInput() {
    ErrorWriter writer;
    writer.text("failing input ");
    writeCurrentInput(writer);
    writer.text("\n");
}

void onTimeout(int) {
    static const char line[] = "input ran beyond its time cap\n";
    [[maybe_unused]] const ssize_t written = write(STDERR_FILENO, line, sizeof line - 1);
    printCurrentInput();
    std::signal(SIGABRT, SIG_DFL);
    std::abort();
}

void capAddressSpace(unsigned long megabytes) {
#ifndef OKTRA_REPLAY_UNDER_ASAN
    const rlim_t bytes = static_cast<rlim_t>(megabytes) << 20;
    const rlimit limit{bytes, bytes};
    if (setrlimit(RLIMIT_AS, &limit) != 0) std::perror("setrlimit");
#else
    (void)megabytes;
#endif
}

void onSignal(int signal) {
    printCurrentInput();
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

void onTerminate() {
    printCurrentInput();
    if (const std::exception_ptr escaped = std::current_exception()) {
        try {
            std::rethrow_exception(escaped);
        } catch (const std::exception& error) {
            std::fprintf(stderr, "escaped: %s\n", error.what());
        } catch (...) {
            std::fprintf(stderr, "escaped: an exception of unknown type\n");
        }
    }
    std::signal(SIGABRT, SIG_DFL);  // printed already
    std::abort();
}

unsigned timeoutSeconds = 10;

void run(const Bytes& input, const char* file, long mutation, bool verbose) {
    currentInput = {file, mutation, input.data(), input.size()};
    if (verbose) {
        ErrorWriter writer;
        writeCurrentInput(writer);
        writer.text("\n");
    }
    alarm(timeoutSeconds);
    LLVMFuzzerTestOneInput(input.data(), input.size());
    alarm(0);
}

Bytes mutate(const Bytes& seed, std::mt19937_64& random) {
    static const uint8_t edges[] = {0x00, 0x01, 0x02, 0x03, 0x04, 0x07, 0x08, 0x0e, 0x0f,
                                    0x10, 0x11, 0x12, 0x7f, 0x80, 0xc8, 0xfe, 0xff};
    Bytes bytes = seed;
    const int steps = 1 + static_cast<int>(random() % 4);
    for (int step = 0; step < steps; ++step) {
        const size_t size = bytes.size();
        const size_t at = size == 0 ? 0 : random() % size;
        switch (random() % 6) {
            case 0:
                if (size > 0) bytes[at] ^= static_cast<uint8_t>(1u << (random() % 8));
                break;
            case 1:
                if (size > 0) bytes[at] = edges[random() % sizeof edges];
                break;
            case 2:
                bytes.resize(at);
                break;
            case 3: {
                const size_t length = std::min<size_t>(size - at, 1 + random() % 16);
                bytes.insert(bytes.begin() + static_cast<ptrdiff_t>(at), seed.begin(),
                             seed.begin() + static_cast<ptrdiff_t>(std::min(length, seed.size())));
                break;
            }
            case 4:
                bytes.insert(bytes.begin() + static_cast<ptrdiff_t>(at), static_cast<uint8_t>(random()));
                break;
            default:
                if (size >= 8) {
                    // A stored length or count made huge.
                    for (size_t i = 0; i < 8 && at + i < size; ++i) bytes[at + i] = 0xff;
                }
                break;
        }
    }
    return bytes;
}

}  // namespace

int main(int argc, char** argv) {
    unsigned long mutations = 0;
    unsigned long memoryCapMegabytes = 2048;
    bool verbose = false;
    std::vector<std::filesystem::path> files;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument.rfind("--mutations=", 0) == 0) {
            mutations = std::strtoul(argument.c_str() + 12, nullptr, 10);
        } else if (argument.rfind("--memory-cap-mb=", 0) == 0) {
            memoryCapMegabytes = std::strtoul(argument.c_str() + 16, nullptr, 10);
        } else if (argument.rfind("--timeout=", 0) == 0) {
            timeoutSeconds = static_cast<unsigned>(std::strtoul(argument.c_str() + 10, nullptr, 10));
        } else if (argument == "--verbose") {
            verbose = true;
        } else if (std::filesystem::is_directory(argument)) {
            for (const auto& entry : std::filesystem::directory_iterator(argument)) {
                if (entry.is_regular_file()) files.push_back(entry.path());
            }
        } else {
            files.emplace_back(argument);
        }
    }
    if (files.empty()) {
        std::fprintf(stderr,
                     "usage: %s [--mutations=N] [--memory-cap-mb=N] [--timeout=S] [--verbose] "
                     "corpus-folder-or-file...\n",
                     argv[0]);
        return 2;
    }
    std::sort(files.begin(), files.end());
    std::set_terminate(onTerminate);
    for (const int signal : {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL}) std::signal(signal, onSignal);
    std::signal(SIGALRM, onTimeout);
    if (__sanitizer_set_death_callback != nullptr) __sanitizer_set_death_callback(printCurrentInput);
    if (memoryCapMegabytes != 0) capAddressSpace(memoryCapMegabytes);
    std::mt19937_64 random(0x6f6b747261);  // fixed: a failure replays
    unsigned long runs = 0;
    for (const auto& file : files) {
        const Bytes seed = readFile(file);
        const std::string name = file.string();
        run(seed, name.c_str(), -1, verbose);
        ++runs;
        for (unsigned long i = 0; i < mutations; ++i, ++runs) {
            const Bytes input = mutate(seed, random);
            run(input, name.c_str(), static_cast<long>(i), verbose);
        }
    }
    std::printf("%lu inputs from %zu corpus files ran\n", runs, files.size());
    return 0;
}
