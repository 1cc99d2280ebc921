#include "Oktra_KTLPErrorListener.h"

#include "Token.h"

#include "Oktra_KTLBuilder.h"
#include "Oktra_KTLPLocations.h"
#include "Oktra_KTLPMessages.h"
#include "Oktra_KTLParseReport.h"

namespace Oktra::KTLP {

void ErrorListener::syntaxError(antlr4::Recognizer*, antlr4::Token* offendingSymbol, size_t line,
                                size_t charPositionInLine, const std::string& msg, std::exception_ptr) {
    // The parser passes its offending token, the lexer the place where the failed token began.
    const uint64_t at = offendingSymbol ? offendingSymbol->getLine() : line;
    const uint64_t column = offendingSymbol ? offendingSymbol->getCharPositionInLine() : charPositionInLine;
    auto part = builder_->part(at);
    if (recorded_ >= maxSyntaxErrors) {
        if (recorded_++ == maxSyntaxErrors) addErrorAtLine(*report_, part, at, column, Messages::tooManyErrors());
        throw TooManyErrors();
    }
    ++recorded_;
    if (part) {
        addErrorAtLine(*report_, part, at, column, " " + msg + ".");
    } else {
        addErrorAtLine(*report_, nullptr, at, column, msg);
    }
}

}  // namespace Oktra::KTLP
