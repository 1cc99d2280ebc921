/*
 * Places a fault or a back reference in the source it came from, by mapping a line of the
 * assembled text to a part and a line inside it. The token forms look up or receive the part and
 * pass the token's position on to addErrorAtLine; appendLocation applies the same rule to text
 * inside a message.
 */
#include "Oktra_KTLPLocations.h"

#include "Token.h"

#include "Oktra_KTLBuilder.h"
#include "Oktra_KTLParseReport.h"

namespace Oktra::KTLP {

void addErrorAtLine(KTLParseReport& report, const std::shared_ptr<const KTLBuilderPart>& part, uint64_t line,
                    uint64_t column, std::string message) {
    // A part that does not hold the line would turn localLine into a wrapped-around number.
    if (part && part->contains(line)) {
        // Token columns count from 0, so column 4 is reported as 5.
        report.addError(part->source(), part->localLine(line), column + 1, std::move(message));
    } else {
        report.addError(std::string(), line, column, std::move(message));
    }
}

void addErrorAt(KTLParseReport& report, const std::shared_ptr<const KTLBuilderPart>& part, const antlr4::Token* token,
                std::string message) {
    addErrorAtLine(report, part, token->getLine(), token->getCharPositionInLine(), std::move(message));
}

void addErrorAtToken(KTLParseReport& report, const KTLBuilder& builder, const antlr4::Token* token,
                     std::string message) {
    // The part found may be null, which addErrorAtLine accepts.
    addErrorAt(report, builder.part(token->getLine()), token, std::move(message));
}

std::string& appendLocation(std::string& message, const std::shared_ptr<const KTLBuilderPart>& part,
                            const antlr4::Token* token) {
    const uint64_t line = token->getLine();
    const uint64_t column = token->getCharPositionInLine();
    message += " at ";
    // Must stay in step with addErrorAtLine, so that a message and its entry name a place alike.
    if (part && part->contains(line)) {
        message += part->source();
        message += ':';
        message += std::to_string(part->localLine(line));
        message += ':';
        message += std::to_string(column + 1);
    } else {
        // The form of an entry that no part holds: raw line, column from 0.
        message += ':';
        message += std::to_string(line);
        message += ':';
        message += std::to_string(column);
    }
    message += '.';
    return message;
}

std::string locationText(const KTLBuilder& builder, const antlr4::Token* token) {
    std::string text;
    appendLocation(text, builder.part(token->getLine()), token);
    return text;
}

}  // namespace Oktra::KTLP
