#pragma once
// Helpers of the stream tests: byte literals, hex texts, and catching the one Error a call raises.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>

#include "Oktra_Blob.h"
#include "Oktra_Error.h"
#include "Oktra_Text.h"

namespace OktraTest {

inline Oktra::Blob bytesOf(std::initializer_list<unsigned> values) {
    Oktra::Blob blob;
    for (unsigned value : values) blob.push_back(static_cast<uint8_t>(value));
    return blob;
}

// "01 34 12", the form the byte tables are written in.
inline std::string hexOf(const Oktra::Blob& blob) {
    std::string text;
    for (uint8_t byte : blob) {
        if (!text.empty()) text += ' ';
        text += Oktra::hexText(&byte, 1);
    }
    return text;
}

// The Error `action` throws; a test failure (and an empty result) when it throws none.
inline std::optional<Oktra::Error> errorOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const Oktra::Error& error) {
        return error;
    }
    ADD_FAILURE() << "no Error was thrown";
    return std::nullopt;
}

struct ExpectedError {
    std::string component;
    std::string domain;
    int64_t code;
    std::string message;
};

inline void expectError(const std::function<void()>& action, const ExpectedError& expected) {
    const std::optional<Oktra::Error> error = errorOf(action);
    if (!error) return;
    EXPECT_EQ(error->component(), expected.component);
    EXPECT_EQ(error->domain(), expected.domain);
    EXPECT_EQ(error->code(), expected.code);
    EXPECT_EQ(error->message(), expected.message);
}

}  // namespace OktraTest
