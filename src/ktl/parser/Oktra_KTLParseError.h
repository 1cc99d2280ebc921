#pragma once
// One located fault of a KTL build: the source, the line inside it (from 1), the column (from
// 1) and the message. Faults beyond the last source carry an empty source, the raw line of the
// assembled text and a column from 0 (see KTLP::addErrorAtLine).

#include <cstdint>
#include <memory>
#include <string>

namespace Oktra {

class KTLParseError {
public:
    KTLParseError(std::string source, uint64_t line, uint64_t pos, std::string message)
        : source_(std::move(source)), line_(line), pos_(pos), message_(std::move(message)) {}
    KTLParseError(const KTLParseError&) = delete;
    KTLParseError& operator=(const KTLParseError&) = delete;

    static std::shared_ptr<const KTLParseError> make(std::string source, uint64_t line, uint64_t pos,
                                                     std::string message);

    const std::string& source() const { return source_; }
    uint64_t line() const { return line_; }
    uint64_t pos() const { return pos_; }
    const std::string& message() const { return message_; }

    // source:line:pos: message (the Python repr).
    std::string representation() const;

private:
    const std::string source_;
    const uint64_t line_;
    const uint64_t pos_;
    const std::string message_;
};

}  // namespace Oktra
