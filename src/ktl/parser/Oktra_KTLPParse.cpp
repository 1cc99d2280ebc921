#include "Oktra_KTLPParse.h"

#include <cstdint>
#include <string_view>

#include "KTLAntlrRuntime.h"
#include "KTLLexer.h"
#include "KTLParser.h"

#include "Oktra_KTLBuilder.h"
#include "Oktra_KTLPErrorListener.h"
#include "Oktra_KTLPListener.h"
#include "Oktra_KTLPLocations.h"
#include "Oktra_KTLPMessages.h"
#include "Oktra_KTLParseReport.h"

namespace Oktra::KTLP {

namespace {

constexpr size_t valid = std::string_view::npos;

// The offset of the first byte that does not belong to a well-formed UTF-8 sequence (overlong
// forms, surrogates and code points past U+10FFFF included), `valid` when there is none. The
// runtime's own conversion would throw std::range_error, without a place.
size_t firstInvalidUtf8(std::string_view text) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    const size_t size = text.size();
    size_t i = 0;
    while (i < size) {
        const unsigned char lead = bytes[i];
        if (lead < 0x80) {
            ++i;
            continue;
        }
        size_t length;
        unsigned char low = 0x80, high = 0xBF;  // bounds of the second byte
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            if (lead == 0xE0) low = 0xA0;
            if (lead == 0xED) high = 0x9F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            if (lead == 0xF0) low = 0x90;
            if (lead == 0xF4) high = 0x8F;
        } else {
            return i;
        }
        if (size - i < length) return i;  // truncated at the end of the text
        if (bytes[i + 1] < low || bytes[i + 1] > high) return i;
        for (size_t k = 2; k < length; ++k) {
            if ((bytes[i + k] & 0xC0) != 0x80) return i;
        }
        i += length;
    }
    return valid;
}

// Line (from 1) and column in characters (from 0) of a byte offset, as the lexer would count
// them; the text before the offset is valid UTF-8.
std::pair<uint64_t, uint64_t> placeOf(std::string_view text, size_t offset) {
    uint64_t line = 1;
    size_t lineStart = 0;
    for (size_t i = 0; i < offset; ++i) {
        if (text[i] == '\n') {
            ++line;
            lineStart = i + 1;
        }
    }
    uint64_t column = 0;
    for (size_t i = lineStart; i < offset; ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) ++column;
    }
    return {line, column};
}

// The first token past the nesting bound, or null. Type keywords carry their "<", so each opens
// one level that ">" closes; braces open and close namespace, structure, enumeration and pool
// bodies and literal lists.
antlr4::Token* firstTooDeep(const std::vector<antlr4::Token*>& tokens) {
    uint64_t depth = 0;
    for (antlr4::Token* token : tokens) {
        const size_t type = token->getType();
        const bool opens = type == KTLParser::T__1 || type == KTLParser::T__11 ||
                           (type >= KTLParser::T__18 && type <= KTLParser::T__27);
        const bool closes = type == KTLParser::T__2 || type == KTLParser::T__12;
        if (opens) {
            if (++depth > maxNestingDepth) return token;
        } else if (closes && depth > 0) {
            --depth;
        }
    }
    return nullptr;
}

}  // namespace

// Declaration order is construction order; members are destroyed in reverse, the parser (and
// the tree it owns) before the tokens its contexts point into.
struct Parse::Machinery {
    Machinery(const std::string& content, std::shared_ptr<KTLBuilder> builder, std::shared_ptr<KTLParseReport> report)
        : input(content),
          lexer(&input),
          tokens(&lexer),
          parser(&tokens),
          errorListener(std::move(builder), std::move(report)) {
        lexer.removeErrorListeners();
        parser.removeErrorListeners();
        parser.removeParseListeners();
        lexer.addErrorListener(&errorListener);
        parser.addErrorListener(&errorListener);
    }

    antlr4::ANTLRInputStream input;
    KTLLexer lexer;
    antlr4::CommonTokenStream tokens;
    KTLParser parser;
    ErrorListener errorListener;
};

Parse::Parse() = default;
Parse::~Parse() = default;

void Parse::prepareThread() {
    // The library's own conversions (input and token text), and the inline copies built here.
    static const char text[] = "x";
    antlr4::ANTLRInputStream input(text, 1);
    (void)input.toString();
    (void)antlrcpp::utf32_to_utf8(antlrcpp::utf8_to_utf32(text, text + 1));
}

std::unique_ptr<Parse> Parse::run(const std::shared_ptr<KTLBuilder>& builder,
                                  const std::shared_ptr<KTLParseReport>& report) {
    std::unique_ptr<Parse> parse(new Parse());
    const std::string& content = builder->contentView();

    if (size_t bad = firstInvalidUtf8(content); bad != valid) {
        auto [line, column] = placeOf(content, bad);
        addErrorAtLine(*report, builder->part(line), line, column, Messages::invalidUtf8());
        return parse;
    }

    parse->machinery_ = std::make_unique<Machinery>(content, builder, report);
    Machinery& m = *parse->machinery_;

    KTLParser::DefinitionsContext* tree = nullptr;
    try {
        // Lexing first lets the nesting be bounded before the parser recurses into it.
        m.tokens.fill();
        if (antlr4::Token* deep = firstTooDeep(m.tokens.getTokens())) {
            addErrorAtToken(*report, *builder, deep, Messages::nestingTooDeep());
            return parse;
        }
        tree = m.parser.definitions();
    } catch (const ErrorListener::TooManyErrors&) {
        // Recorded where it stopped; the parser's count may still be 0 if only the lexer erred.
        parse->syntaxErrors_ = m.parser.getNumberOfSyntaxErrors();
        return parse;
    }
    parse->syntaxErrors_ = m.parser.getNumberOfSyntaxErrors();
    if (parse->syntaxErrors_ != 0) return parse;

    Listener listener(builder, report);
    antlr4::tree::ParseTreeWalker::DEFAULT.walk(&listener, tree);
    parse->definitions_ = listener.definitions();
    return parse;
}

}  // namespace Oktra::KTLP
