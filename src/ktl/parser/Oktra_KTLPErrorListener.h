#pragma once
// Receives the lexer's and the parser's errors of one parse and records each in the build's
// report, located in the source that holds it. The runtime recovers after each report and goes
// on; past maxSyntaxErrors the next error is recorded as the place where the parse stopped and
// ends it by throwing TooManyErrors, which KTLP::Parse catches. Includes the ANTLR runtime: for
// .cpp files of the parser only.

#include <cstdint>
#include <memory>

#include "BaseErrorListener.h"
#include "Oktra_KTLPForward.h"

namespace Oktra::KTLP {

class ErrorListener : public antlr4::BaseErrorListener {
public:
    // Thrown through the lexer or the parser, which catch only their own recognition errors.
    struct TooManyErrors {};

    ErrorListener(std::shared_ptr<KTLBuilder> builder, std::shared_ptr<KTLParseReport> report)
        : builder_(std::move(builder)), report_(std::move(report)) {}

    void syntaxError(antlr4::Recognizer* recognizer, antlr4::Token* offendingSymbol, size_t line,
                     size_t charPositionInLine, const std::string& msg, std::exception_ptr e) override;

private:
    std::shared_ptr<KTLBuilder> builder_;
    std::shared_ptr<KTLParseReport> report_;
    uint64_t recorded_ = 0;
};

}  // namespace Oktra::KTLP
