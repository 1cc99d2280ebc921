#pragma once
// The assembled text of one or more KTL sources, with the line map that locates an error of the
// whole text in the source it came from. Sources are appended in order; each owns the lines
// of its text plus one, since the builder ends every source with a line feed.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Oktra_KTLBuilderPart.h"

namespace Oktra {

class Definitions;
class KTLDefinitions;
class KTLParseReport;

class KTLBuilder {
public:
    using Parts = std::vector<std::shared_ptr<const KTLBuilderPart>>;

    KTLBuilder() = default;
    KTLBuilder(const KTLBuilder&) = delete;
    KTLBuilder& operator=(const KTLBuilder&) = delete;

    static std::shared_ptr<KTLBuilder> make();

    // A new builder from a regular file (its name as source) or from the regular ".ktl" files
    // of one folder level (their paths as sources), in listing order. File-system failures
    // throw std::filesystem::filesystem_error; a file that is missing, not regular or
    // unreadable throws KTLBuilderErrors.
    static std::shared_ptr<KTLBuilder> assemble(const std::string& path);

    void append(std::string source, std::string content);

    // The first part whose lines hold `line`, null for none.
    std::shared_ptr<const KTLBuilderPart> part(uint64_t line) const;
    const Parts& parts() const { return parts_; }
    std::string content() const { return content_; }
    // Read access without the copy, for the parser's input.
    const std::string& contentView() const { return content_; }
    uint64_t lineOffset() const { return lineOffset_; }

    // Lexes and parses the content, builds the parse model, checks it, and converts it to
    // KTLDefinitions and to runtime Definitions whose runtime ids the KTLDefinitions then carry.
    // Every fault of the sources is an entry of `report`; on any, false with both outputs
    // untouched. Errors raised by a conversion pass through (the KTL output may then be set).
    static bool parse(const std::shared_ptr<KTLBuilder>& builder, const std::shared_ptr<KTLParseReport>& report,
                      std::shared_ptr<KTLDefinitions>& ktlDefinitions, std::shared_ptr<Definitions>& definitions);

private:
    std::string content_;
    uint64_t lineOffset_ = 1;
    Parts parts_;
};

}  // namespace Oktra
