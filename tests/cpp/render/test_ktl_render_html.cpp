/*
 * Renders KTL definitions to HTML and looks for exact fragments of the result. Three tests build a
 * model with buildOk and pass its ktl member to toKtl; the other two put a KTLDefinitions object
 * together by hand, which allows texts and literal classes that KTL source would not supply. The
 * first two flags of toKtl switch the documentation of definitions and the runtime ids, and the
 * last is true throughout for HTML. Helpers at the top rebuild the expected spans and links.
 */
#include <gtest/gtest.h>

#include <string>

#include "Oktra_Error.h"
#include "Oktra_KTLErrors.h"
#include "Oktra_KTLTypeReference.h"
#include "ktl_render_support.h"
#include "render_test_support.h"

using namespace Oktra;
using RenderTest::buildOk;
using RenderTest::toKtl;

namespace {

const std::string U = "0a1b2c3d-0000-4000-8000-00000000abcd";

std::string ns(const std::string& body) {
    return "namespace N {" + U + "} {\n" + body + "\n};\n";
}
std::string span(const std::string& cls, const std::string& text) {
    return "<span class='" + cls + "'>" + text + "</span>";
}
std::string kw(const std::string& text) {
    return span("clr_keyword", text);
}
std::string op(const std::string& text) {
    return span("clr_operator", text);
}
std::string rt(const std::string& text) {
    return span("clr_oktra_type", text);
}
std::string user(const std::string& text) {
    return span("clr_user_type", text);
}
// The target is the full name, as in N::Base, and the text the short one. Both go in as given, so
// a name with special characters would have to be passed already escaped.
std::string linkTo(const std::string& target, const std::string& text) {
    return "<a class='link_type clr_user_type' href='#" + target + "'>" + text + "</a>";
}
std::string braced(const std::string& uuid) {
    return op("{") + span("clr_uuid", uuid) + op("}");
}
const std::string nb = "&nbsp;";

}  // namespace

TEST(KTLRenderHtml, TheHtmlStaticEqualsToKtlWithoutDocumentation) {
    const auto built = buildOk(RenderTest::shopModel());
    EXPECT_EQ(RenderTest::htmlKtlDefinitions(built.ktl), toKtl(built.ktl, false, false, true));
    EXPECT_EQ(RenderTest::htmlKtlDefinitions(built.ktl, true, true), toKtl(built.ktl, true, true, true));
    // Shows that the default really leaves documentation out: if the model had none, switching it
    // on would change nothing and this check would fail.
    EXPECT_NE(RenderTest::htmlKtlDefinitions(built.ktl), toKtl(built.ktl, true, false, true));
}

TEST(KTLRenderHtml, ADefinitionOfEachKind) {
    // One namespace with a sample of each kind and its edges: a concept with a parent, a club with
    // and without members, an enumeration whose first case has documentation, and fields with and
    // without defaults. S uses S2 before its declaration.
    const auto built =
        buildOk(ns("\"\"\"Base.\"\"\" concept Base; concept Derived is a Base;\n"
                   "club Empty; club Pair; membership Pair Base; membership Pair Derived;\n"
                   "enum E { \"\"\"first\"\"\" A, B };\n"
                   "struct S { int32 customerKey = 1; string keyboard = \"x\"; E e = .B;\n"
                   "  map<string, vector<S2>> m; optional<int8> o; vector<int8> l = {1, 2}; };\n"
                   "struct S2 { uuid u = {3f2504e0-4f89-11d3-9a0c-0305e82c3301}; bool b = true; };\n"
                   "attachment<Base, S> docs;"));
    const std::string html = toKtl(built.ktl, false, false, true);
    // The namespace div has a class but no id, unlike the definitions inside it, which links must
    // reach.
    const std::string head =
        "<div class='definition'>" + kw("namespace") + nb + user("N") + nb + braced(U) + nb + op("{") + "\n";
    // Each entry is searched for on its own, so order and adjacency are checked only inside an
    // entry. customerKey gets the key span and keyboard does not, a string default is in double
    // quotes, an enumeration default is plain text, and the uuid default loses the braces it had
    // in the source. The attachment section opens the namespace again, there with its name outside
    // a span.
    const std::string expected[] = {
        "<div class='clr_comment'>// Types for N::Base.docs</div>\n" + head,
        "<div class='definition' id='N::Base'>" + kw("concept") + nb + user("Base") + ";</div>\n",
        "<div class='definition' id='N::Derived'>" + kw("concept") + nb + user("Derived") + nb + kw("is a") + nb +
            linkTo("N::Base", "Base") + ";</div>\n",
        "<div class='definition' id='N::Empty'>" + kw("club") + nb + user("Empty") + nb + ";</div>\n",
        "<div class='definition' id='N::Pair'>" + kw("club") + nb + user("Pair") + nb + ";</div>\n<div>" +
            kw("membership") + nb + user("Pair") + nb + linkTo("N::Base", "Base") + ";</div>\n<div>" +
            kw("membership") + nb + user("Pair") + nb + linkTo("N::Derived", "Derived") + ";</div>\n<div>&nbsp;</div>",
        "<div class='definition' id='N::E'>" + kw("enum") + nb + user("E") + op("{") +
            "\n<pre class='clr_docstr docstr indented'>\"\"\"first\"\"\"</pre>\n<div class='indented'><span></span>A,"
            "</div>\n<div class='indented'><span></span>B</div>\n" +
            op("}") + ";\n</div>\n",
        "<div class='definition' id='N::S'>" + kw("struct") + nb + user("S") + op("{") + "\n" +
            "<div class='indented'>" + rt("int32") + nb + span("key", "customerKey") + nb + op("=") + nb +
            span("clr_number", "1") + ";</div>\n" + "<div class='indented'>" + rt("string") + nb + "keyboard" + nb +
            op("=") + nb + span("clr_string", "\"x\"") + ";</div>\n" + "<div class='indented'>" + linkTo("N::E", "E") +
            nb + "e" + nb + op("=") + nb + ".B;</div>\n" + "<div class='indented'>" + rt("map") + op("&lt;") +
            rt("string") + ", &nbsp;" + rt("vector") + op("&lt;") + linkTo("N::S2", "S2") + op("&gt;") + op("&gt;") +
            nb + "m;</div>\n" + "<div class='indented'>" + rt("optional") + op("&lt;") + rt("int8") + op("&gt;") + nb +
            "o;</div>\n" + "<div class='indented'>" + rt("vector") + op("&lt;") + rt("int8") + op("&gt;") + nb + "l" +
            nb + op("=") + nb + op("{") + span("clr_number", "1") + ", " + span("clr_number", "2") + op("}") +
            ";</div>\n" + op("}") + ";\n</div>\n",
        "<div class='indented'>" + rt("uuid") + nb + "u" + nb + op("=") + nb +
            span("clr_uuid", "3f2504e0-4f89-11d3-9a0c-0305e82c3301") + ";</div>\n<div class='indented'>" + rt("bool") +
            nb + "b" + nb + op("=") + nb + kw("true") + ";</div>\n",
        "\n" + op("}") + ";" + span("clr_comment", "&nbsp;// ns N") + "</div><div>&nbsp;</div>",
        "<div class='clr_comment'>// Definition </div>\n<div class='definition'>" + kw("namespace") + nb + "N" + nb +
            braced(U) + nb + op("{") + "<div class='definition' id='N::Base.docs'>" + kw("attachment") + op("&lt;") +
            linkTo("N::Base", "Base") + ", &nbsp;" + linkTo("N::S", "S") + op("&gt;") + nb + "docs" + nb +
            ";</div>\n\n" + op("}") + ";</div>\n<div>&nbsp;</div>",
    };
    for (const auto& piece : expected) EXPECT_NE(html.find(piece), std::string::npos) << piece << "\n---\n" << html;
    // The first pre block is the one on enumeration case A: the text on Base is absent, while the
    // case's own documentation stays even with the flag off. The enum entry above already requires
    // that block, so two failed searches cannot go unnoticed as equal.
    EXPECT_EQ(html.find("<pre"), html.find("<pre class='clr_docstr docstr indented'>\"\"\"first"));
    EXPECT_EQ(html.find("Runtime ID"), std::string::npos);
    // Angle brackets in types are written as entities, so the raw ones left belong to tags and
    // must pair up.
    EXPECT_EQ(std::count(html.begin(), html.end(), '<') - std::count(html.begin(), html.end(), '>'), 0);

    const std::string shown = toKtl(built.ktl, true, true, true);
    EXPECT_NE(
        shown.find("<pre class='clr_docstr docstr '>\"\"\"Base.\"\"\"</pre>\n<div class='definition' id='N::Base'>"),
        std::string::npos);
    // The check below expects concepts[0] to be Base, the first one declared. The reference stays
    // valid because built lives to the end of the test.
    const UUId& baseId = built.ktl->concepts[0]->runtimeId;
    EXPECT_NE(shown.find(user("Base") + ";" + nb +
                         span("clr_comment", "// Runtime ID " + baseId.bracedRepresentation()) + "</div>"),
              std::string::npos);
    // For an enumeration the id comes right after the opening brace, not after the semicolon as
    // for a concept. The search stops before the id itself, so its value is not checked here.
    EXPECT_NE(shown.find(user("E") + op("{") + nb + "<span class='clr_comment'>// Runtime ID "), std::string::npos);
}

TEST(KTLRenderHtml, PoolsUseTheInspectorForm) {
    // Only the structure is inside N; the pools stand at the top level, so their signatures name
    // it N::Point.
    const auto built = buildOk(ns("struct Point { float x; };") +
                               "\"\"\"Tools.\"\"\" function_pool Tools {00000000-0000-4000-8000-000000000001} {\n"
                               "  map<string, N::Point> f(N::Point a, int8 b); void none();\n};\n"
                               "attachment_function_pool Edits {00000000-0000-4000-8000-000000000002} {\n"
                               "  mutable void move(N::Point to);\n};\n"
                               "function_pool Empty {00000000-0000-4000-8000-000000000003} {\n};\n");
    const std::string html = toKtl(built.ktl, true, false, true);
    // One string covers the whole pool, so order and adjacency count here. The div's id is the
    // pool's uuid, not its name. Inside the map type a bare comma separates the arguments, unlike
    // in structure fields, while parameters also get a space and a non-breaking space.
    EXPECT_NE(html.find("<pre class='clr_docstr docstr '>\"\"\"Tools.\"\"\"</pre>\n"
                        "<div class='definition' id='00000000-0000-4000-8000-000000000001'>" +
                        kw("function_pool") + nb + "Tools" + nb + braced("00000000-0000-4000-8000-000000000001") + nb +
                        op("{") + "<div>" + rt("map") + op("&lt;") + rt("string") + "," + linkTo("N::Point", "Point") +
                        op("&gt;") + nb + "f" + op("(") + linkTo("N::Point", "Point") + nb + "a, &nbsp;" + rt("int8") +
                        nb + "b" + op(")") + ";</div><div>" + rt("void") + nb + "none" + op("(") + op(")") + ";</div>" +
                        op("}") + ";</div>\n"),
              std::string::npos)
        << html;
    EXPECT_NE(html.find("<div>" + kw("mutable") + nb + rt("void") + nb + "move" + op("(") +
                        linkTo("N::Point", "Point") + nb + "to" + op(")") + ";</div>"),
              std::string::npos);
    // A pool without functions closes right after its opening brace, with no line or div between.
    EXPECT_NE(html.find(kw("function_pool") + nb + "Empty" + nb + braced("00000000-0000-4000-8000-000000000003") + nb +
                        op("{") + op("}") + ";</div>\n"),
              std::string::npos);
}

TEST(KTLRenderHtml, TextsFromDataAreEscaped) {
    // Built through the API: names, documentation and literals are not held to KTL's rules.
    const NameSpace n(UUId(U), "N<&>");
    auto definitions = KTLDefinitions::make();
    const TypeName concept_(n, "K'\"");
    definitions->concepts.push_back(KTLConcept::make(concept_, nullptr, "doc <b>bold</b> & more", UUId()));
    // Markup goes into the structure's name and into the field's name, default and documentation.
    definitions->structures.push_back(KTLStructure::make(
        TypeName(n, "S<1>"),
        {KTLStructureField::make("f<key>", KTLTypeReference::byName("string"),
                                 KTLLiteralValue::make(KTLLiteralDomain::String, "<script>alert(1)</script>"),
                                 "field <doc>")},
        "", UUId()));
    definitions->attachments.push_back(KTLAttachment::make(
        TypeName(n, "a&b"), KTLTypeReference::make(concept_, KTLTypeReferenceDomain::Concept),
        KTLTypeReference::make(TypeName(n, "S<1>"), KTLTypeReferenceDomain::Structure), "", UUId()));
    const std::string html = toKtl(definitions, true, false, true);
    EXPECT_EQ(html.find("<script"), std::string::npos) << html;
    // This fragment and the next two come from the concept's documentation, the structure's name
    // and the namespace; none may survive raw.
    EXPECT_EQ(html.find("<b>"), std::string::npos);
    EXPECT_EQ(html.find("<1>"), std::string::npos);
    EXPECT_EQ(html.find("<&>"), std::string::npos);
    // The texts must still be present, only encoded. The concept's name shows both rules: its
    // quotes are entities in the id attribute and plain quotes in the comment line.
    for (const char* piece : {"&lt;script&gt;alert(1)&lt;/script&gt;",
                              "\"\"\"doc &lt;b&gt;bold&lt;/b&gt; &amp; more\"\"\"", "id='N&lt;&amp;&gt;::K&#39;&quot;'",
                              "href='#N&lt;&amp;&gt;::S&lt;1&gt;'", "// Types for N&lt;&amp;&gt;::K'\".a&amp;b</div>",
                              "\"\"\"field &lt;doc&gt;\"\"\"", "f&lt;key&gt;", "&nbsp;// ns N&lt;&amp;&gt;</span>"})
        EXPECT_NE(html.find(piece), std::string::npos) << piece << "\n---\n" << html;
}

TEST(KTLRenderHtml, UnknownSubclassesFailWithTheirErrors) {
    // A literal class the renderer does not know. Its representation returns a fixed word, which
    // turns up in the error message below.
    struct Strange final : KTLLiteral {
        std::string representation() const override { return "strange"; }
        bool isList() const override { return false; }
    };
    const NameSpace n(UUId(U), "N");
    auto definitions = KTLDefinitions::make();
    definitions->structures.push_back(KTLStructure::make(
        TypeName(n, "S"),
        {// A literal of no known class is no default at all; inside a list it cannot be written.
         KTLStructureField::make("f", KTLTypeReference::byName("int8"), std::make_shared<Strange>(), ""),
         KTLStructureField::make("g", KTLTypeReference::byName("int8"),
                                 KTLLiteralList::make({std::make_shared<Strange>()}), "")},
        "", UUId()));
    // Reuses field f without g, so the direct unknown literal is tested apart from the list that
    // throws.
    auto lenient = KTLDefinitions::make();
    lenient->structures.push_back(
        KTLStructure::make(TypeName(n, "S"), {definitions->structures[0]->fields[0]}, "", UUId()));
    // The semicolon follows the name at once: the unknown default is left out, together with its
    // equals sign.
    EXPECT_NE(toKtl(lenient, true, false, true).find("int8</span>&nbsp;f;</div>"), std::string::npos);
    try {
        toKtl(definitions, true, false, true);
        // Reached only when nothing was thrown. By default FAIL records a failure and returns
        // without throwing, so the catch below does not see it.
        FAIL() << "no error";
    } catch (const Error& error) {
        EXPECT_EQ(error.component(), "Oktra.KTLDefinitionsRendererHtml");
        EXPECT_EQ(error.domain(), "KTLErrors");
        EXPECT_EQ(error.code(), 20);
        EXPECT_EQ(error.message(), "Unhandled literal for strange [Oktra::`anonymous-namespace'::convertLiteral].");
    }
}
