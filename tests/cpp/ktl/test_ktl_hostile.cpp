#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KTLParsing.h"
#include "Oktra_Error.h"

using namespace Oktra;
using KTLTest::parseSources;
using KTLTest::parseText;
using Texts = std::vector<std::string>;

namespace {

const std::string utf8Error = "The text is not valid UTF-8.";
const std::string nestingError = "The nesting is deeper than 256 levels.";

std::string repeat(const std::string& piece, size_t times) {
    std::string text;
    text.reserve(piece.size() * times);
    for (size_t i = 0; i < times; ++i) text += piece;
    return text;
}

}  // namespace

TEST(KTLHostile, InvalidUtf8IsALocatedEntry) {
    struct Case {
        std::string text;
        Texts errors;
    };
    const std::vector<Case> cases = {
        // A Latin-1 comment: the byte after "caf".
        {"// caf\xE9\n", {"t.ktl:1:7: " + utf8Error}},
        // Columns count characters, not bytes.
        {"concept;\n\xC3\xA9\xC3\xA9\xFF", {"t.ktl:2:3: " + utf8Error}},
        // A sequence cut by the end of the text is reported, not dropped.
        {"concept A;\xE2\x82", {"t.ktl:1:11: " + utf8Error}},
        {"\xC0\xAF", {"t.ktl:1:1: " + utf8Error}},          // overlong
        {"a\xED\xA0\x80", {"t.ktl:1:2: " + utf8Error}},     // surrogate
        {"\xF4\x90\x80\x80", {"t.ktl:1:1: " + utf8Error}},  // past U+10FFFF
    };
    for (const auto& c : cases) {
        auto parsed = parseText(c.text);
        EXPECT_EQ(parsed->errors(), c.errors);
        EXPECT_EQ(parsed->parse->definitions(), nullptr);
    }

    // The second source holds the bad byte.
    auto second = parseSources({{"a.ktl", "// fine\n"}, {"b.ktl", "\n\x80"}});
    EXPECT_EQ(second->errors(), (Texts{"b.ktl:2:1: " + utf8Error}));

    // Valid multi-byte text outside strings is a lexical error, not an encoding one.
    auto letters = parseText("// caf\xC3\xA9\n\xC3\xA9");
    EXPECT_EQ(letters->errors(), (Texts{"t.ktl:2:1:  token recognition error at: '\xC3\xA9'."}));
}

TEST(KTLHostile, NestingIsBoundedBeforeTheParserRecurses) {
    const std::string field = repeat("optional<", 100000) + "int32" + repeat(">", 100000) + " f;";
    auto deep = parseText(KTLTest::inNameSpace("struct S { " + field + " };"));
    // Namespace and structure braces count too: the 255th optional< is level 257.
    EXPECT_EQ(deep->errors(), (Texts{"t.ktl:2:" + std::to_string(12 + 254 * 9) + ": " + nestingError}));
    EXPECT_EQ(deep->parse->definitions(), nullptr);

    auto braces = parseText(KTLTest::inNameSpace("struct S { vector<int32> f = " + repeat("{", 100000) + " }; };"));
    ASSERT_EQ(braces->report->errors().size(), 1u);
    EXPECT_EQ(braces->report->errors()[0]->message(), nestingError);

    // Unbalanced closers never go below zero, and 256 levels still parse.
    const std::string fine = repeat("vector<", 250) + "int32" + repeat(">", 250) + " f;";
    auto limit = parseText(repeat(">}", 1000) + "\n" + KTLTest::inNameSpace("struct S { " + fine + " };"));
    EXPECT_EQ(limit->report->errors().size() > 0, true);  // the stray closers are syntax errors
    for (const auto& error : limit->report->errors()) EXPECT_NE(error->message(), nestingError);
    auto clean = parseText(KTLTest::inNameSpace("struct S { " + fine + " };"));
    ASSERT_TRUE(clean->parse->definitions());
    EXPECT_FALSE(clean->report->hasError());
}

TEST(KTLHostile, NulBytesAndLargeSourcesEndInAReport) {
    auto nul = parseText(KTLTest::inNameSpace(std::string("concept A;\0concept B;", 21)));
    EXPECT_EQ(nul->errors(), (Texts{"t.ktl:2:11:  token recognition error at: '" + std::string(1, '\0') + "'."}));
    ASSERT_TRUE(nul->parse->definitions());
    EXPECT_EQ(nul->model().concepts.size(), 2u);

    // About 10 MB of definitions, then one broken line at the end.
    std::string big;
    for (size_t i = 0; big.size() < 10 * 1000 * 1000; ++i) {
        big += "struct S" + std::to_string(i) + " { int32 a; map<string, vector<float>> b = {{1, 2}}; };\n";
    }
    auto large = parseText(KTLTest::inNameSpace(big + "struct ;"));
    ASSERT_EQ(large->report->errors().size(), 1u);
    EXPECT_NE(large->report->errors()[0]->message().find("mismatched input ';'"), std::string::npos);

    // 10 MB of characters that start no token: the parse gives up after 1000 errors instead of
    // recording ten million.
    auto garbage = parseText(std::string(10 * 1000 * 1000, '#'));
    const auto errors = garbage->report->errors();
    ASSERT_EQ(errors.size(), 1001u);
    EXPECT_EQ(errors.front()->representation(), "t.ktl:1:1:  token recognition error at: '#'.");
    EXPECT_EQ(errors.back()->representation(),
              "t.ktl:1:1001: The text has more than 1000 errors; the parse stopped here.");
    EXPECT_EQ(garbage->parse->definitions(), nullptr);

    // Syntax errors count towards the same bound.
    auto stray = parseText(repeat("namespace ; ", 5000));
    EXPECT_EQ(stray->report->errors().size(), 1001u);
    EXPECT_EQ(stray->parse->definitions(), nullptr);

    // 10 MB of one unterminated string: one lexical error per quote, no quadratic rescans
    // of the body beyond the first.
    auto quote = parseText("\"" + std::string(10 * 1000 * 1000, 'x'));
    EXPECT_TRUE(quote->report->hasError());
}
