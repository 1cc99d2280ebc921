#pragma once
// One source of a KTLBuilder: its name, its text as given and the lines it occupies in the
// assembled text (both inclusive, from 1). Immutable once made.

#include <cstdint>
#include <memory>
#include <string>

namespace Oktra {

class KTLBuilderPart {
public:
    KTLBuilderPart(std::string source, std::string content, uint64_t lineStart, uint64_t lineEnd)
        : source_(std::move(source)), content_(std::move(content)), lineStart_(lineStart), lineEnd_(lineEnd) {}
    KTLBuilderPart(const KTLBuilderPart&) = delete;
    KTLBuilderPart& operator=(const KTLBuilderPart&) = delete;

    static std::shared_ptr<const KTLBuilderPart> make(std::string source, std::string content, uint64_t lineStart,
                                                      uint64_t lineEnd);

    const std::string& source() const { return source_; }
    const std::string& content() const { return content_; }
    uint64_t lineStart() const { return lineStart_; }
    uint64_t lineEnd() const { return lineEnd_; }

    bool contains(uint64_t line) const { return lineStart_ <= line && line <= lineEnd_; }
    // The line inside the source of an assembled-text line that this part contains.
    uint64_t localLine(uint64_t line) const { return line - lineStart_ + 1; }

    // "[lineStart-lineEnd]:source"
    std::string representation() const;

private:
    const std::string source_;
    const std::string content_;
    const uint64_t lineStart_;
    const uint64_t lineEnd_;
};

}  // namespace Oktra
