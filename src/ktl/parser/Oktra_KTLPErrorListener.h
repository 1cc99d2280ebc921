#pragma once
// Receives the lexer's and the parser's errors of one parse and records each in the build's
// report, located in the source that holds it. Throws nothing: the runtime recovers after each
// report and goes on. Includes the ANTLR runtime: for .cpp files of the parser only.

#include <memory>

#include "BaseErrorListener.h"

namespace Oktra {
class KTLBuilder;
class KTLParseReport;
}  // namespace Oktra

namespace Oktra::KTLP {

class ErrorListener : public antlr4::BaseErrorListener {
public:
    ErrorListener(std::shared_ptr<KTLBuilder> builder, std::shared_ptr<KTLParseReport> report)
        : builder_(std::move(builder)), report_(std::move(report)) {}

    void syntaxError(antlr4::Recognizer* recognizer, antlr4::Token* offendingSymbol, size_t line,
                     size_t charPositionInLine, const std::string& msg, std::exception_ptr e) override;

private:
    std::shared_ptr<KTLBuilder> builder_;
    std::shared_ptr<KTLParseReport> report_;
};

}  // namespace Oktra::KTLP
