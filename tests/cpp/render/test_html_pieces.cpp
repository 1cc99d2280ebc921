/*
 * Pins the exact HTML text that the static functions of Html give, from whole pages down to single
 * spans. The page tests nest the pieces, passing style() and body() into document(), and look at
 * the joints between them. The append functions add to a string that the caller owns, so the later
 * tests clear it or take a fresh one between checks.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>

#include "Oktra_Html.h"

using namespace Oktra;

TEST(HtmlPieces, StyleSheetIsTheTwentyLines) {
    const std::string style = Html::style();
    // rfind with start position 0 can match only at the beginning, which makes this a starts-with
    // test.
    EXPECT_EQ(style.rfind("<style>\n.clr_docstr { color: #A7ACBD; }\n", 0), 0u);
    EXPECT_NE(style.find("\n.clr_operator { color: #41A0C0;}\n"), std::string::npos);
    EXPECT_NE(style.find("\n.ch_indented{margin-left: 2ch;}\n"), std::string::npos);
    EXPECT_NE(style.find("\n.key { text-decoration: underline;}\n</style>\n"), std::string::npos);
    EXPECT_EQ(std::count(style.begin(), style.end(), '\n'), 20);
    // An edit to a rule not searched for above still fails here if it changes the length.
    EXPECT_EQ(style.size(), 619u);
}

TEST(HtmlPieces, BodyAndDocumentFrames) {
    EXPECT_EQ(Html::body(""), "<body class='clr_background clr_text'>\n\n</body>\n");
    EXPECT_EQ(Html::body("<b>x</b>"), "<body class='clr_background clr_text'>\n<b>x</b>\n</body>\n");

    const std::string page = Html::document("Title", Html::style(), Html::body("x"));
    EXPECT_EQ(page.rfind("<!DOCTYPE html>\n<html lang='en'><head>\n<meta charset='UTF-8'>\n"
                         "<meta name='viewport' content='width=device-width, initial-scale=1'>\n<style>\n",
                         0),
              0u);
    EXPECT_NE(page.find("</style>\n\n<title>Title</title>\n</head>\n<body"), std::string::npos);
    // The size test comes first because size() is unsigned: on a very short page size() - 17 would
    // wrap and substr would throw. The 17 is the length of the expected ending.
    EXPECT_TRUE(page.size() > 20 && page.substr(page.size() - 17) == "</body>\n\n</html>\n");
}

TEST(HtmlPieces, TheTitleIsTextTheBodyIsHtml) {
    const std::string page = Html::document("a < b & \"c\"", "", "<p>kept</p>");
    EXPECT_NE(page.find("<title>a &lt; b &amp; \"c\"</title>"), std::string::npos);
    EXPECT_NE(page.find("\n<p>kept</p>\n</html>\n"), std::string::npos);
}

TEST(HtmlPieces, Escaping) {
    struct Case {
        const char* text;
        const char* escaped;
        const char* attribute;
    };
    // Only the row with quotes differs between the two functions. The row "&lt;" shows that an
    // entity in the input is not recognised: its & is escaped again.
    const Case cases[] = {
        {"", "", ""},
        {"plain text 123", "plain text 123", "plain text 123"},
        {"a<b>c", "a&lt;b&gt;c", "a&lt;b&gt;c"},
        {"&lt;", "&amp;lt;", "&amp;lt;"},
        {"'single' \"double\"", "'single' \"double\"", "&#39;single&#39; &quot;double&quot;"},
        {"<<&&>>", "&lt;&lt;&amp;&amp;&gt;&gt;", "&lt;&lt;&amp;&amp;&gt;&gt;"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Html::escape(c.text), c.escaped) << c.text;
        EXPECT_EQ(Html::escapeAttribute(c.text), c.attribute) << c.text;
    }
    // Bytes beyond ASCII and an embedded NUL pass as they are.
    const std::string bytes("\xc3\xa9\0x", 4);
    EXPECT_EQ(Html::escape(bytes), bytes);
}

TEST(HtmlPieces, KeyNames) {
    // The cases fit a match on the lower-cased ending, "key" or "keys": "monkey" is underlined,
    // "keyboard" is not. "ke" and "" are shorter than the ending.
    const std::pair<const char*, bool> cases[] = {
        {"customerKey", true}, {"Keys", true},     {"primaryKey", true}, {"monkey", true}, {"KEY", true},
        {"keyboard", false},   {"keyName", false}, {"ke", false},        {"", false},
    };
    for (const auto& [name, underlined] : cases) {
        std::string out;
        Html::appendKeyName(out, name);
        EXPECT_EQ(out, underlined ? "<span class='key'>" + std::string(name) + "</span>" : std::string(name)) << name;
    }
    std::string out;
    Html::appendKeyName(out, "<key>");
    EXPECT_EQ(out, "&lt;key&gt;");  // lower-cased "<key>" ends with ">", and the name is escaped
}

TEST(HtmlPieces, SpansLinksAndBlocks) {
    std::string out;
    Html::appendSpan(out, Html::Classes::quote, "'<i>'");
    EXPECT_EQ(out, "<span class='clr_quote'>'&lt;i&gt;'</span>");
    out.clear();
    Html::appendOperator(out, Html::lessThan);
    // The largest unsigned 64-bit value; a signed conversion on the way would print -1.
    Html::appendNumber(out, 18446744073709551615ull);
    EXPECT_EQ(out, "<span class='clr_operator'>&lt;</span><span class='clr_number'>18446744073709551615</span>");
    out.clear();
    Html::appendLink(out, "Geo::Point", "Point");
    EXPECT_EQ(out, "<a class='link_type clr_user_type' href='#Geo::Point'>Point</a>");
    out.clear();
    // One quote, two results: encoded inside the href, which is delimited by single quotes, and
    // kept in the link text.
    Html::appendLink(out, "a'b", "a'<b");
    EXPECT_EQ(out, "<a class='link_type clr_user_type' href='#a&#39;b'>a'&lt;b</a>");
    out.clear();
    Html::appendBracedUUId(out, "3f2504e0-4f89-11d3-9a0c-0305e82c3301");
    EXPECT_EQ(out,
              "<span class='clr_operator'>{</span><span class='clr_uuid'>3f2504e0-4f89-11d3-9a0c-0305e82c3301"
              "</span><span class='clr_operator'>}</span>");
    out.clear();
    // An empty extra class leaves a space after docstr in the class attribute.
    Html::appendDocumentation(out, "two\nlines", "");
    EXPECT_EQ(out, "<pre class='clr_docstr docstr '>\"\"\"two\nlines\"\"\"</pre>\n");
    out.clear();
    Html::appendDocumentation(out, "a & b", "indented");
    EXPECT_EQ(out, "<pre class='clr_docstr docstr indented'>\"\"\"a &amp; b\"\"\"</pre>\n");
    out.clear();
    // Both calls only open a div, so closing them is left to the caller.
    Html::appendClassIdDiv(out, "definition", "NS::A");
    Html::appendClassDiv(out, "indented");
    EXPECT_EQ(out, "<div class='definition' id='NS::A'><div class='indented'>");
}
