#pragma once
// What the tests of the storage layers share: a temporary folder that removes itself, whole-file
// reads and writes, and the Error a statement raises.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <stdexcept>
#include <string>
#include <system_error>

#include "Oktra_Error.h"

namespace OktraTest {

// A fresh folder under the system's temporary folder, removed with everything in it.
class TempDir {
public:
    explicit TempDir(const std::string& prefix = "oktra-test") {
        std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
        if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
        path_ = pattern;
    }
    ~TempDir() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

inline void writeFile(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream stream(path, std::ios::binary | std::ios::trunc);
    stream.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline std::string readFile(const std::filesystem::path& path) {
    std::ifstream stream(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
}

// Runs `raise` and returns the Error it throws; fails the test when it throws none.
inline Oktra::Error raised(const std::function<void()>& raise) {
    try {
        raise();
    } catch (const Oktra::Error& error) {
        return error;
    }
    ADD_FAILURE() << "no Error raised";
    return Oktra::Error("none", "none", -1, "none");
}

}  // namespace OktraTest

// The domain, code and message of the Error that `statement` raises.
#define EXPECT_OKTRA_ERROR(statement, expectedDomain, expectedCode, expectedMessage) \
    do {                                                                             \
        const ::Oktra::Error oktraError_ = ::OktraTest::raised([&] { statement; });  \
        EXPECT_EQ(oktraError_.domain(), expectedDomain);                             \
        EXPECT_EQ(oktraError_.code(), expectedCode);                                 \
        EXPECT_EQ(oktraError_.message(), expectedMessage);                           \
    } while (0)
