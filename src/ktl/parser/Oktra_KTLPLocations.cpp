#include "Oktra_KTLPLocations.h"

#include "Token.h"

#include "Oktra_KTLBuilder.h"
#include "Oktra_KTLParseReport.h"

namespace Oktra::KTLP {

void addErrorAtLine(KTLParseReport& report, const std::shared_ptr<const KTLBuilderPart>& part, uint64_t line,
                    uint64_t column, std::string message) {
    // A part that does not hold the line would turn localLine into a wrapped-around number.
    if (part && part->contains(line)) {
        report.addError(part->source(), part->localLine(line), column + 1, std::move(message));
    } else {
        report.addError(std::string(), line, column, std::move(message));
    }
}

void addErrorAt(KTLParseReport& report, const std::shared_ptr<const KTLBuilderPart>& part,
                const antlr4::Token* token, std::string message) {
    addErrorAtLine(report, part, token->getLine(), token->getCharPositionInLine(), std::move(message));
}

void addErrorAtToken(KTLParseReport& report, const KTLBuilder& builder, const antlr4::Token* token,
                     std::string message) {
    addErrorAt(report, builder.part(token->getLine()), token, std::move(message));
}

}  // namespace Oktra::KTLP
