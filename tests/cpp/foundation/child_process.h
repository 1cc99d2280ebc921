#pragma once
// Helpers for tests that need a second process: a forked child that runs a short body and
// ends with _exit (no destructors of the parent's objects, no gtest output), names unique to
// this test process, and a look into /dev/shm for what a test left behind.

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>
#include <atomic>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace OktraTest {

// A child process that is killed and reaped when the test lets go of it unfinished, so a
// failing test never leaves a process (or the handles it holds) behind.
class ChildProcess {
public:
    // The body's result is the exit status (0 for success); an exception gives 99. A body
    // that wants to end as a crash does calls _exit itself.
    explicit ChildProcess(const std::function<int()>& body) {
        pid_ = fork();
        if (pid_ == 0) {
            int status = 99;
            try {
                status = body();
            } catch (...) {
            }
            _exit(status);
        }
    }
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;
    ~ChildProcess() {
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }

    bool started() const { return pid_ > 0; }

    // The exit status, or -1 when the child did not exit normally within the time limit (it is
    // killed then).
    int finish(std::chrono::milliseconds limit = std::chrono::seconds(20)) {
        if (pid_ <= 0) return -1;
        const auto deadline = std::chrono::steady_clock::now() + limit;
        for (;;) {
            int status = 0;
            const pid_t done = waitpid(pid_, &status, WNOHANG);
            if (done == pid_) {
                pid_ = -1;
                return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            }
            if (done < 0 || std::chrono::steady_clock::now() > deadline) {
                kill(pid_, SIGKILL);
                waitpid(pid_, nullptr, 0);
                pid_ = -1;
                return -1;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }

private:
    pid_t pid_ = -1;
};

// Marks every name this test process makes; CTest runs tests in parallel processes.
inline std::string processToken() {
    return "gt" + std::to_string(getpid()) + "_";
}

inline std::string uniqueName(const std::string& label) {
    static std::atomic<int> counter{0};
    return processToken() + std::to_string(counter++) + "-" + label;
}

// The /dev/shm entries whose names hold this process's token.
inline std::vector<std::string> leftoverEntries() {
    std::vector<std::string> found;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/shm", error)) {
        const std::string name = entry.path().filename().string();
        if (name.find(processToken()) != std::string::npos) found.push_back(name);
    }
    return found;
}

// Polls `condition` until it holds or the limit passes; the parent never blocks for good.
inline bool eventually(const std::function<bool()>& condition,
                       std::chrono::milliseconds limit = std::chrono::seconds(20)) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// Checks after each test that it left no shared-memory names behind.
class NamedObjectTest : public ::testing::Test {
protected:
    void TearDown() override { EXPECT_EQ(leftoverEntries(), std::vector<std::string>{}); }
};

}  // namespace OktraTest
