#pragma once
// The located faults of one KTL build. The lexer's and parser's error listener and every check
// add to one report; readers get the entries sorted and without duplicates.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Oktra_KTLParseError.h"

namespace Oktra {

class KTLParseReport {
public:
    using Errors = std::vector<std::shared_ptr<const KTLParseError>>;

    KTLParseReport() = default;
    KTLParseReport(const KTLParseReport&) = delete;
    KTLParseReport& operator=(const KTLParseReport&) = delete;

    static std::shared_ptr<KTLParseReport> make();

    void addError(std::string source, uint64_t line, uint64_t pos, std::string message);
    // Records an entry once more, the same object: a finding repeated k times costs one message.
    void repeatError(std::shared_ptr<const KTLParseError> error);
    // The entry recorded last, or null.
    std::shared_ptr<const KTLParseError> lastError() const { return errors_.empty() ? nullptr : errors_.back(); }

    // Sorted by message (bytewise), then pos, line and source; equal entries listed once.
    // Built afresh at each call.
    Errors errors() const;
    bool hasError() const { return !errors_.empty(); }

private:
    Errors errors_;  // in recording order, duplicates included
};

}  // namespace Oktra
