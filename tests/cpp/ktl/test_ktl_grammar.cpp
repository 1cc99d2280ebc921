/*
 * Checks the KTL grammar from single characters up to accepted definitions. The lexer tests run
 * KTLLexer alone through lex(), which gathers tokens and error messages, while the syntax tests go
 * through parseText and parseSources and look at the parser's error count, the located report and
 * whether definitions came out. The first two tests hold the generated code to fixed counts, names
 * and indices, so a change to the grammar has to be matched here.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "KTLAntlrRuntime.h"
#include "KTLLexer.h"
#include "KTLParser.h"

#include "KTLParsing.h"

using namespace Oktra;
using KTLTest::parseSources;
using KTLTest::parseText;

namespace {

struct Lexed {
    std::vector<std::string> tokens;  // "NAME text", the literal name for literal tokens
    std::vector<std::string> errors;
};

// Keeps the message alone and drops line and column. It writes through a reference, so the vector
// handed in must outlive the listener.
class Recording : public antlr4::BaseErrorListener {
public:
    explicit Recording(std::vector<std::string>& errors) : errors_(errors) {}
    void syntaxError(antlr4::Recognizer*, antlr4::Token*, size_t, size_t, const std::string& msg,
                     std::exception_ptr) override {
        errors_.push_back(msg);
    }

private:
    std::vector<std::string>& errors_;
};

Lexed lex(const std::string& text) {
    Lexed lexed;
    antlr4::ANTLRInputStream input(text);
    KTLP::KTLLexer lexer(&input);
    Recording recording(lexed.errors);
    // The runtime starts with a listener that prints to the console; without this call the
    // expected errors would also land in the test output.
    lexer.removeErrorListeners();
    lexer.addErrorListener(&recording);
    // The lexer recovers inside nextToken, so one call may record several errors before it returns
    // a token. What the grammar skips does not show up here, and the closing EOF token ends the
    // loop without being listed.
    for (auto token = lexer.nextToken(); token->getType() != antlr4::Token::EOF; token = lexer.nextToken()) {
        const auto& vocabulary = lexer.getVocabulary();
        std::string name = vocabulary.getSymbolicName(token->getType());
        // Keywords and punctuation have no symbolic name. Their literal name carries its own
        // quotes, hence entries such as 'is a' is a.
        if (name.empty()) name = vocabulary.getLiteralName(token->getType());
        lexed.tokens.push_back(name + " " + token->getText());
    }
    return lexed;
}

using Texts = std::vector<std::string>;

}  // namespace

// Token types count from 1 and lexer rules from 0, so IDENTIFIER is rule 31 but type 32. COMMENT
// is rule 44 but type 39 instead of 45: six rules between them have no token type of their own,
// which is also the gap between 45 rules and 39 types.
TEST(KTLGrammar, GeneratedTablesFollowTheGrammar) {
    antlr4::ANTLRInputStream input("");
    KTLP::KTLLexer lexer(&input);
    antlr4::CommonTokenStream tokens(&lexer);
    KTLP::KTLParser parser(&tokens);
    EXPECT_EQ(lexer.getVocabulary().getMaxTokenType(), 39u);
    EXPECT_EQ(parser.getVocabulary().getMaxTokenType(), 39u);
    EXPECT_EQ(parser.getRuleNames().size(), 33u);
    EXPECT_EQ(parser.getRuleNames()[2], "namespace");
    EXPECT_EQ(parser.getRuleNames()[5], "concept");
    EXPECT_EQ(parser.getRuleNames()[32], "literalValue");
    EXPECT_EQ(parser.getATN().getNumberOfDecisions(), 29u);
    EXPECT_EQ(parser.getGrammarFileName(), "KTL.g4");
    EXPECT_EQ(lexer.getGrammarFileName(), "KTL.g4");
    EXPECT_EQ(lexer.getRuleNames().size(), 45u);
    EXPECT_EQ(lexer.getRuleNames()[31], "IDENTIFIER");
    EXPECT_EQ(lexer.getRuleNames()[44], "COMMENT");
    EXPECT_EQ(lexer.getModeNames(), (Texts{"DEFAULT_MODE"}));
    EXPECT_EQ(lexer.getChannelNames(), (Texts{"DEFAULT_TOKEN_CHANNEL", "HIDDEN"}));
    EXPECT_EQ(lexer.getVocabulary().getLiteralName(6), "'is a'");
    EXPECT_EQ(lexer.getVocabulary().getLiteralName(31), "'false'");
    EXPECT_EQ(lexer.getVocabulary().getSymbolicName(32), "IDENTIFIER");
    EXPECT_EQ(lexer.getVocabulary().getSymbolicName(39), "COMMENT");
}

TEST(KTLGrammar, ListenerInterfaceHasAnEnterAndExitPerRuleAndLabel) {
    std::ifstream header(std::string(OKTRA_KTL_GENERATED_DIR) + "/KTLListener.h");
    ASSERT_TRUE(header) << OKTRA_KTL_GENERATED_DIR;
    std::stringstream text;
    text << header.rdbuf();
    // The regex iterators point into this string, so it must be a named object; a temporary from
    // text.str() would be gone while they still run.
    const std::string source = text.str();
    std::regex operation(R"(virtual void ((enter|exit)\w+)\()");
    Texts names;
    for (std::sregex_iterator it(source.begin(), source.end(), operation), end; it != end; ++it) {
        names.push_back((*it)[1]);
    }
    // 96 names are 48 enter and exit pairs for 33 rules: a rule with labelled alternatives gets a
    // pair for each label in place of its own. Rules 0 and 1 take a pair each, so rule 2,
    // namespace, starts at index 4.
    ASSERT_EQ(names.size(), 96u);
    EXPECT_EQ(names.front(), "enterDefinitions");
    EXPECT_EQ(names[4], "enterNamespace");
    EXPECT_EQ(names.back(), "exitLiteralFalse");
}

// The longest match wins: structure is one IDENTIFIER although struct is a keyword, and six quotes
// are one DOCSTR rather than three empty strings. A number ends where its pattern does, so 1e05
// gives 1e0 and 5, and a name takes one :: at most, so A::B::C leaves two stray colons before C.
TEST(KTLGrammar, LexerCutsTokens) {
    struct Case {
        std::string text;
        Texts tokens;
        Texts errors;
    };
    const std::vector<Case> cases = {
        {"A::B::C _x 1x",
         {"IDENTIFIER A::B", "IDENTIFIER C", "IDENTIFIER x", "NUMBER 1", "IDENTIFIER x"},
         {"token recognition error at: ':'", "token recognition error at: ':'", "token recognition error at: '_'"}},
        {"007 1e05", {"NUMBER 0", "NUMBER 0", "NUMBER 7", "NUMBER 1e0", "NUMBER 5"}, {}},
        {"is aShape", {"'is a' is a", "IDENTIFIER Shape"}, {}},
        {"is\ta is\na", {"IDENTIFIER is", "IDENTIFIER a", "IDENTIFIER is", "IDENTIFIER a"}, {}},
        {"structure enums mutable_flag struct attachment key <",
         {"IDENTIFIER structure", "IDENTIFIER enums", "IDENTIFIER mutable_flag", "'struct' struct",
          "IDENTIFIER attachment", "IDENTIFIER key"},
         {"token recognition error at: '<'"}},
        {"map<string,vector<int32>>",
         {"'map<' map<", "IDENTIFIER string", "',' ,", "'vector<' vector<", "IDENTIFIER int32", "'>' >", "'>' >"},
         {}},
        {"{12345678-1234-1234-1234-1234567890AB} {1}",
         {"UUID {12345678-1234-1234-1234-1234567890AB}", "'{' {", "NUMBER 1", "'}' }"},
         {}},
        {"-0 -0.5e-3 1. +1",
         {"NUMBER -0", "NUMBER -0.5e-3", "NUMBER 1", "NUMBER 1"},
         // The failed token runs up to where no rule can go on: the point and the blank.
         {"token recognition error at: '. '", "token recognition error at: '+'"}},
        {R"("" """""" "a\u00e9\"b" .red)",
         {R"(STRING "")", R"(DOCSTR """""")", R"(STRING "a\u00e9\"b")", "CASE .red"},
         {}},
        {"\"//x\" // comment\n", {"STRING \"//x\""}, {}},
        {"# /", {}, {"token recognition error at: '#'", "token recognition error at: '/'"}},
        {"  \t\r\n// only a comment\n", {}, {}},
    };
    for (const auto& c : cases) {
        const Lexed lexed = lex(c.text);
        EXPECT_EQ(lexed.tokens, c.tokens) << c.text;
        EXPECT_EQ(lexed.errors, c.errors) << c.text;
    }
}

// Lines and columns count from 1 and restart in each source. The # cuts the keyword, so the parser
// stumbles on str at column 1 and the lexer on # at column 4.
TEST(KTLSyntaxErrors, AreLocatedInTheirSource) {
    const std::string uuid = KTLTest::uuid;
    auto parsed = parseText("namespace G " + uuid + " {\nconcept A;\nstr#ct B { int32 x; };\n};", "a.ktl");
    EXPECT_EQ(parsed->errors(), (Texts{"a.ktl:3:1:  mismatched input 'str' expecting '}'.",
                                       "a.ktl:3:4:  token recognition error at: '#'."}));
    EXPECT_EQ(parsed->parse->definitions(), nullptr);
    EXPECT_GT(parsed->parse->syntaxErrors(), 0u);

    // At the end of input no source holds the line: the raw line, the column from 0 and the
    // runtime's message as it is.
    auto truncated = parseText("namespace Geo " + uuid + " {\nconcept Shape;", "m.ktl");
    EXPECT_EQ(truncated->errors(), (Texts{":3:0: mismatched input '<EOF>' expecting '}'"}));

    // The first character of the second source.
    auto second = parseSources({{"one.ktl", "// nothing\n"}, {"two.ktl", "concept X;"}});
    ASSERT_FALSE(second->errors().empty());
    EXPECT_EQ(second->report->errors()[0]->source(), "two.ktl");
    EXPECT_EQ(second->report->errors()[0]->line(), 1u);
    EXPECT_EQ(second->report->errors()[0]->pos(), 1u);
}

// syntaxErrors() counts the parser's errors only. The lexer drops the # and goes on, so the parser
// sees two whole concepts and the model is built, while the report still holds the entry.
TEST(KTLSyntaxErrors, ALexicalErrorAloneDoesNotStopTheModel) {
    auto parsed = parseText(KTLTest::inNameSpace("concept A;\n#\nconcept B;"));
    ASSERT_NE(parsed->parse->definitions(), nullptr);
    EXPECT_EQ(parsed->parse->syntaxErrors(), 0u);
    EXPECT_EQ(parsed->model().concepts.size(), 2u);
    EXPECT_EQ(parsed->errors(), (Texts{"t.ktl:3:1:  token recognition error at: '#'."}));
}

TEST(KTLSyntaxErrors, GrammarRejectsWhatTheLanguageDoesNot) {
    const Texts invalid = {
        KTLTest::inNameSpace("enum E { };"),
        KTLTest::inNameSpace("enum E { a, };"),
        KTLTest::inNameSpace("struct S { int32 a };"),
        KTLTest::inNameSpace("struct S { int32 a = {}; };"),
        KTLTest::inNameSpace("struct S { vec<optional<float>, 3> a; };"),
        KTLTest::inNameSpace("concept Circle isa Shape;"),
        KTLTest::inNameSpace("\"\"\"doc\"\"\" membership A B;"),
        "\"\"\"doc\"\"\" " + KTLTest::inNameSpace(""),
        KTLTest::inNameSpace("struct S { int32 mutable; };"),
        KTLTest::inNameSpace("concept A;").substr(0, 40),
    };
    for (const auto& text : invalid) {
        auto parsed = parseText(text);
        EXPECT_GT(parsed->parse->syntaxErrors(), 0u) << text;
        EXPECT_TRUE(parsed->report->hasError()) << text;
    }

    const Texts valid = {
        "",
        "// only a comment",
        KTLTest::inNameSpace("struct S { };"),
        "function_pool P " + std::string(KTLTest::uuid) + " { int32 f(, int32 a); string g(); };",
        KTLTest::inNameSpace("struct S { vec<float, -1> a; vec<float, 2.5> b; };"),
    };
    for (const auto& text : valid) {
        auto parsed = parseText(text);
        // Looks at the parser's count and not at the report: sizes such as -1 and 2.5 are plain
        // numbers to the grammar and get their error only when the model is built.
        EXPECT_EQ(parsed->parse->syntaxErrors(), 0u) << text;
        EXPECT_NE(parsed->parse->definitions(), nullptr) << text;
    }
}
