/*
 * Pins the exact KTL text that toKtl writes for a set of definitions. Most tests parse KTL source
 * with buildOk, while a few assemble definitions through the make functions. The output is
 * compared whole or searched for fragments that include their line feeds, so spacing and order
 * count as much as the words. Sources often declare things in another order than the expected one,
 * because the text follows references and sort order and not the source. The later arguments of
 * toKtl switch documentation and runtime ids, and the last one names the attachments to write.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "Oktra_Error.h"
#include "Oktra_KTLTypeReference.h"
#include "ktl_render_support.h"
#include "render_test_support.h"

using namespace Oktra;
using RenderTest::buildOk;
using RenderTest::toKtl;

namespace {

constexpr const char* U = "{0a1b2c3d-0000-4000-8000-00000000abcd}";

// The uuid must come with its braces, and the body must end its own declarations with semicolons.
// The result ends in a line feed, so several namespaces and pools can be joined with + into one
// source.
std::string ns(const std::string& name, const std::string& uuid, const std::string& body) {
    return "namespace " + name + " " + uuid + " {\n" + body + "\n};\n";
}

}  // namespace

TEST(KTLRenderText, TwoUnrelatedStructuresComeOutInDescendingOrder) {
    const auto built =
        buildOk("namespace N {0a1b2c3d-0000-4000-8000-00000000abcd} { struct A { int8 x; }; struct B { int8 y; }; };");
    // Neither structure refers to the other, so dependencies leave the order open, and B comes out
    // ahead of A although the source declares it second.
    EXPECT_EQ(toKtl(built.ktl),
              "namespace N {0a1b2c3d-0000-4000-8000-00000000abcd} {\n\nstruct B {\n  int8 y;\n};\n\nstruct A {\n  int8 "
              "x;\n};\n\n}; // ns N\n\n");
}

TEST(KTLRenderText, TheGeoExample) {
    // One attachment gives two blocks: first the types it needs, under a comment with the key type
    // and the attachment name, then the attachment itself. The first block closes with the
    // namespace name in a comment, the second with a bare brace and two blank lines. The default
    // 1.0 comes back with six decimals.
    const auto built = buildOk(ns("Geo", U,
                                  "concept Shape;\n"
                                  "struct Point { float x; float y = 1.0; };\n"
                                  "attachment<Shape, Point> points;"));
    const std::string geo = std::string("namespace Geo ") + U + " {\n";
    EXPECT_EQ(toKtl(built.ktl), "// Types for Geo::Shape.points\n" + geo +
                                    "\n"
                                    "concept Shape;\n"
                                    "\n"
                                    "struct Point {\n"
                                    "  float x;\n"
                                    "  float y = 1.000000;\n"
                                    "};\n"
                                    "\n"
                                    "}; // ns Geo\n"
                                    "\n"
                                    "// Definition \n" +
                                    geo +
                                    "\n"
                                    "attachment<Shape, Point> points;\n"
                                    "\n"
                                    "};\n"
                                    "\n"
                                    "\n");
}

TEST(KTLRenderText, DocumentationSwitchKeepsCaseDocs) {
    const auto built = buildOk(ns("N", U,
                                  "\"\"\"c doc\"\"\" concept C;\n"
                                  "\"\"\"e doc\"\"\" enum E { \"\"\"red doc\"\"\" Red, Green };\n"
                                  "\"\"\"s doc\"\"\" struct S { \"\"\"f doc\"\"\" E e = .Red; };\n"
                                  "\"\"\"a doc\"\"\" attachment<C, S> a;") +
                               "\"\"\"p doc\"\"\" function_pool P {00000000-0000-4000-8000-000000000001} {\n"
                               "\"\"\"fn doc\"\"\" void f();\n};\n");
    // The second argument turns documentation off. The documentation of an enumeration case has to
    // stay, while that of the enumeration around it goes.
    const std::string hidden = toKtl(built.ktl, false);
    EXPECT_NE(hidden.find("enum E {\n  \"\"\"red doc\"\"\"\n  Red,\n  Green\n};\n"), std::string::npos) << hidden;
    EXPECT_EQ(hidden.find("\"\"\"c doc"), std::string::npos);
    EXPECT_EQ(hidden.find("\"\"\"e doc"), std::string::npos);
    EXPECT_EQ(hidden.find("\"\"\"s doc"), std::string::npos);
    EXPECT_EQ(hidden.find("\"\"\"f doc"), std::string::npos);
    EXPECT_EQ(hidden.find("\"\"\"a doc"), std::string::npos);
    EXPECT_EQ(hidden.find("\"\"\"p doc"), std::string::npos);
    EXPECT_EQ(hidden.find("\"\"\"fn doc"), std::string::npos);
    // The six quotes are the three before and the three after "red doc". Documentation left over
    // anywhere else would raise the count, even if its text were not among those searched for
    // above.
    EXPECT_EQ(std::count(hidden.begin(), hidden.end(), '"'), 6);

    const std::string shown = toKtl(built.ktl, true);
    // Each fragment ties a documentation text to the line right after it, so a text written above
    // the wrong declaration fails. The two that begin with a brace also fix the blank line between
    // the opening of a block and its first documentation.
    for (const char* line : {"\"\"\"c doc\"\"\"\nconcept C;\n", "\"\"\"e doc\"\"\"\nenum E {\n",
                             "\"\"\"s doc\"\"\"\nstruct S {\n  \"\"\"f doc\"\"\"\n  E e = .Red;\n",
                             "{\n\n\"\"\"a doc\"\"\"\nattachment<C, S> a;\n", "\"\"\"p doc\"\"\"\nfunction_pool P ",
                             "{\n\n\"\"\"fn doc\"\"\"\nvoid f();\n\n};\n"})
        EXPECT_NE(shown.find(line), std::string::npos) << line << "\n---\n" << shown;
}

TEST(KTLRenderText, ClubsAndMemberships) {
    const auto built =
        buildOk(ns("N", U, "concept A; concept B; club Empty; club Both; membership Both A; membership Both B;"));
    const std::string text = toKtl(built.ktl);
    // The blank line straight after Empty shows a club without members, whereas the memberships of
    // Both follow their club with no blank line between them, as one paragraph.
    EXPECT_NE(text.find("\nclub Empty;\n\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\nclub Both;\nmembership Both A;\nmembership Both B;\n\n"), std::string::npos) << text;
}

TEST(KTLRenderText, PoolsWriteReturnTypesInFullAndParametersShort) {
    const auto built = buildOk(ns("Geo", U, "struct Point { float x; };") +
                               "function_pool Tools {00000000-0000-4000-8000-000000000001} {\n"
                               "  Geo::Point centre(Geo::Point a, vector<Geo::Point> more); void none();\n};\n"
                               "attachment_function_pool Edits {00000000-0000-4000-8000-000000000002} {\n"
                               "  mutable void move(Geo::Point to); Geo::Point where();\n};\n");
    // A parameter type loses its namespace, also inside vector<...>, while a return type keeps it:
    // centre returns Geo::Point but takes Point. Functions that share a source line are written
    // apart, each followed by a blank line.
    EXPECT_EQ(toKtl(built.ktl), std::string("namespace Geo ") + U +
                                    " {\n\nstruct Point {\n  float x;\n};\n\n}; // ns Geo\n\n"
                                    "function_pool Tools {00000000-0000-4000-8000-000000000001} {\n\n"
                                    "Geo::Point centre(Point a, vector<Point> more);\n\n"
                                    "void none();\n\n"
                                    "};\n\n"
                                    "attachment_function_pool Edits {00000000-0000-4000-8000-000000000002} {\n\n"
                                    "mutable void move(Point to);\n\n"
                                    "Geo::Point where();\n\n"
                                    "};\n\n");
    // A second namespace with a Point makes the parameter names ambiguous.
    const auto twice = buildOk(ns("Geo", U, "struct Point { float x; };") +
                               ns("Map", "{0a1b2c3d-0000-4000-8000-00000000abce}", "struct Point { float y; };") +
                               "function_pool Tools {00000000-0000-4000-8000-000000000001} {\n"
                               "  void f(Geo::Point a);\n};\n");
    // Map::Point is not used by the function; that it exists is enough to bring the qualifier
    // back.
    EXPECT_NE(toKtl(twice.ktl).find("void f(Geo::Point a);"), std::string::npos);
}

TEST(KTLRenderText, AttachmentsSortedByIdentifierAndSharedTypesWrittenOnce) {
    // The attachments are declared as a, c, b and Kb stands before K, so neither source order nor
    // its reverse gives the expected b, c, a.
    const auto built = buildOk(ns("N", U,
                                  "concept Kb; concept K; struct S { int8 x; }; struct T { S s; };\n"
                                  "attachment<Kb, S> a; attachment<K, T> c; attachment<K, S> b;"));
    const std::string text = toKtl(built.ktl);
    const size_t b = text.find("// Types for N::K.b\n");
    const size_t c = text.find("// Types for N::K.c\n");
    const size_t a = text.find("// Types for N::Kb.a\n");
    ASSERT_NE(b, std::string::npos);
    EXPECT_LT(b, c);
    EXPECT_LT(c, a);
    // K.b writes K and S; K.c only T; Kb.a only Kb.
    EXPECT_NE(text.find("// Types for N::K.c\nnamespace N " + std::string(U) +
                        " {\n\nstruct T {\n  S s;\n};\n\n}; // ns N\n\n"
                        "// Definition \n"),
              std::string::npos)
        << text;
    // Equal first and last positions mean that S cannot appear twice, although all three
    // attachments reach it: a and b directly, c through the field of T.
    EXPECT_EQ(text.find("struct S {"), text.rfind("struct S {"));
    // The "." after a key type's name sorts before its letters; bytes compare unsigned.
    const auto& attachments = built.ktl->attachments;  // a (Kb), c (K), b (K)
    EXPECT_TRUE(attachmentIdentifierLess(*attachments[2], *attachments[1]));
    EXPECT_TRUE(attachmentIdentifierLess(*attachments[1], *attachments[0]));
    // A comparison used for sorting must be strict, so an identifier is not less than itself.
    EXPECT_FALSE(attachmentIdentifierLess(*attachments[0], *attachments[0]));
    const NameSpace n(UUId("0a1b2c3d-0000-4000-8000-00000000abcd"), "N");
    // Key, value type and ids are the same for each result, which leaves the name as the deciding
    // part.
    const auto named = [&](const std::string& name) {
        return KTLAttachment::make(TypeName(n, name),
                                   KTLTypeReference::make(TypeName(n, "K"), KTLTypeReferenceDomain::Concept),
                                   KTLTypeReference::byName("int8"), "", UUId());
    };
    // The second name is one accented letter in UTF-8, with first byte 0xc3. Unsigned that is 195,
    // above the 122 of "z"; as a signed char it would be -61 and sort first, turning the result
    // round.
    EXPECT_TRUE(attachmentIdentifierLess(*named("z"), *named("\xc3\xa9")));
    // The attachment's own block follows its comment directly when it needs nothing new.
    const auto again = buildOk(ns("N", U, "concept K; struct S { int8 x; }; attachment<K, S> a; attachment<K, S> b;"));
    // The block for a has already written K and S, so b has no types left to write and gets no
    // empty namespace block either.
    EXPECT_NE(toKtl(again.ktl).find("// Types for N::K.b\n// Definition \n"), std::string::npos);
}

TEST(KTLRenderText, ExplicitAttachmentsOnly) {
    const auto built = buildOk(ns("N", U,
                                  "concept K; struct S { int8 x; }; struct Unused { int8 y; };\n"
                                  "attachment<K, S> a; attachment<K, Unused> b;") +
                               "function_pool P {00000000-0000-4000-8000-000000000001} { void f(); };\n");
    const auto& attachments = built.ktl->attachments;
    ASSERT_EQ(attachments.size(), 2u);
    // With an explicit list, the other attachment, its structure S and the pool P stay out of the
    // text. The list is taken as given: naming b twice writes its definition twice, but its types
    // are written the first time only. Unused comes before K here, while the concept comes first
    // in the Geo example, so types are not grouped by kind.
    const std::string text = toKtl(built.ktl, true, false, false, {attachments[1], attachments[1]});
    EXPECT_EQ(text, "// Types for N::K.b\nnamespace N " + std::string(U) +
                        " {\n\nstruct Unused {\n  int8 y;\n};\n\nconcept K;\n\n}; // ns N\n\n"
                        "// Definition \nnamespace N " +
                        U +
                        " {\n\nattachment<K, Unused> b;\n\n};\n\n\n"
                        "// Types for N::K.b\n// Definition \nnamespace N " +
                        U + " {\n\nattachment<K, Unused> b;\n\n};\n\n\n");
}

TEST(KTLRenderText, AReferredNamespaceComesFirstWhateverItsUUId) {
    // Low is declared first and uses a type of a namespace that follows later in the source. The
    // parser accepts that, but the text has to put High in front of it.
    const auto built = buildOk(ns("Low", "{00000000-0000-4000-8000-000000000001}", "struct A { High::B b; };") +
                               ns("High", "{ffffffff-0000-4000-8000-000000000001}", "struct B { int8 x; };") +
                               ns("Alone", "{80000000-0000-4000-8000-000000000001}", "struct C { int8 x; };"));
    const std::string text = toKtl(built.ktl);
    const size_t high = text.find("namespace High");
    const size_t low = text.find("namespace Low");
    const size_t alone = text.find("namespace Alone");
    EXPECT_LT(high, low) << text;
    // Unrelated namespaces come out in descending order of their UUIds.
    EXPECT_LT(high, alone) << text;
    EXPECT_LT(alone, low) << text;
    // A type of another namespace keeps its qualifier inside a structure, unlike the plain "S s"
    // for a type of the same namespace.
    EXPECT_NE(text.find("struct A {\n  High::B b;\n};"), std::string::npos);
}

TEST(KTLRenderText, RuntimeIds) {
    const auto built =
        buildOk(ns("N", U, "concept K; club C; enum E { X }; struct S { int8 x; }; attachment<K, S> a;"));
    const std::string text = toKtl(built.ktl, true, true);
    // The expected comment is built from the ids held by the definitions, so no computed id has to
    // be spelled out here.
    const auto braced = [](const UUId& id) { return " // Runtime ID " + id.bracedRepresentation(); };
    EXPECT_NE(text.find("concept K;" + braced(built.ktl->concepts[0]->runtimeId) + "\n\n"), std::string::npos);
    EXPECT_NE(text.find("club C;" + braced(built.ktl->clubs[0]->runtimeId) + "\n\n"), std::string::npos);
    // Where a body follows, the comment stands after the opening brace, and the first member must
    // start on a new line or it would become part of the comment. Declarations of one line carry
    // the comment after their semicolon.
    EXPECT_NE(text.find("enum E {" + braced(built.ktl->enumerations[0]->runtimeId) + "\n  X\n};"), std::string::npos);
    EXPECT_NE(text.find("struct S {" + braced(built.ktl->structures[0]->runtimeId) + "\n  int8 x;\n};"),
              std::string::npos);
    EXPECT_NE(text.find("attachment<K, S> a;" + braced(built.ktl->attachments[0]->runtimeId) + "\n\n};"),
              std::string::npos);
    EXPECT_EQ(toKtl(built.ktl, true, false).find("Runtime ID"), std::string::npos);
    // The comments end at their line feeds: the text reads back.
    EXPECT_TRUE(RenderTest::build(text).errors.empty()) << text;
}

TEST(KTLRenderText, EmptyStructureAndEnumerationFromTheApi) {
    const NameSpace n(UUId("0a1b2c3d-0000-4000-8000-00000000abcd"), "N");
    auto definitions = KTLDefinitions::make();
    const UUId id("00000000-0000-4000-8000-000000000009");
    // Both definitions get an empty member list and the same fixed id, so the expected comments
    // below can be written out in full.
    definitions->structures.push_back(KTLStructure::make(TypeName(n, "S"), {}, "", id));
    definitions->enumerations.push_back(KTLEnumeration::make(TypeName(n, "E"), {}, "", id));
    const std::string plain = toKtl(definitions);
    EXPECT_NE(plain.find("\nstruct S {};\n\n"), std::string::npos) << plain;
    EXPECT_NE(plain.find("\nenum E {};\n\n"), std::string::npos) << plain;
    // With runtime ids the closing brace gets a line of its own instead of ending in the comment.
    const std::string ids = toKtl(definitions, true, true);
    EXPECT_NE(ids.find("\nstruct S { // Runtime ID {00000000-0000-4000-8000-000000000009}\n};\n\n"), std::string::npos)
        << ids;
    EXPECT_NE(ids.find("\nenum E { // Runtime ID {00000000-0000-4000-8000-000000000009}\n};\n\n"), std::string::npos);
    EXPECT_NE(ids.find("\n}; // ns N\n"), std::string::npos);
}

// Float and double defaults carry the text the checks normalized them to.
TEST(KTLRenderText, LiteralsOfEveryKind) {
    // Literals are written in one normal form and not as typed: 1.5 gains decimals up to six, and
    // 2.5e3 loses its exponent and becomes 2500 with a longer row of zeros. A field without a
    // default, such as none, must not gain one.
    const auto built =
        buildOk(ns("N", U,
                   "enum E { A, B };\n"
                   "struct S { bool b = false; int32 i = -3; float f = 1.5; double d = 2.5e3;\n"
                   "  string s = \"a b\"; uuid u = {3f2504e0-4f89-11d3-9a0c-0305e82c3301}; E e = .B;\n"
                   "  vector<tuple<int32, string>> l = {{1, \"x\"}, {2, \"y\"}}; optional<int8> none; };"));
    const std::string text = toKtl(built.ktl);
    for (const char* line :
         {"  bool b = false;\n", "  int32 i = -3;\n", "  float f = 1.500000;\n", "  double d = 2500.000000000000000;\n",
          "  string s = \"a b\";\n", "  uuid u = {3f2504e0-4f89-11d3-9a0c-0305e82c3301};\n", "  E e = .B;\n",
          "  vector<tuple<int32, string>> l = {{1, \"x\"}, {2, \"y\"}};\n", "  optional<int8> none;\n"})
        EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;
}

TEST(KTLRenderText, ForeignAttachmentsFailWithTheCheckError) {
    const auto built = buildOk(ns("N", U, "concept K; struct S { int8 x; }; attachment<K, S> a;"));
    const auto other = buildOk(
        ns("M", "{0a1b2c3d-0000-4000-8000-00000000abce}", "concept K2; struct S2 { int8 x; }; attachment<K2, S2> z;"));
    // The attachment is valid within its own definitions, but those being rendered hold neither it
    // nor its types K2 and S2, so the call must throw instead of writing text.
    EXPECT_THROW(toKtl(built.ktl, true, false, false, {other.ktl->attachments[0]}), Error);
}

TEST(KTLRenderText, CyclesAndDiamondsFromTheApi) {
    const NameSpace n(UUId("0a1b2c3d-0000-4000-8000-00000000abcd"), "N");
    // A reference is made from a name and a domain alone. It can therefore point to a type that is
    // added later, that leads back to the start, or that is never added.
    const auto ref = [&](const std::string& name, KTLTypeReferenceDomain domain) {
        return KTLTypeReference::make(TypeName(n, name), domain);
    };
    // A concept cycle (A is a B is a A): every type still written once.
    auto cyclic = KTLDefinitions::make();
    cyclic->concepts.push_back(
        KTLConcept::make(TypeName(n, "A"), ref("B", KTLTypeReferenceDomain::Concept), "", UUId()));
    cyclic->concepts.push_back(
        KTLConcept::make(TypeName(n, "B"), ref("A", KTLTypeReferenceDomain::Concept), "", UUId()));
    // A walk along the parents that kept no record of the types already visited would go from A to
    // B and back without end.
    const std::string text = toKtl(cyclic);
    EXPECT_EQ(text.find("concept A is a B;"), text.rfind("concept A is a B;"));
    EXPECT_NE(text.find("concept B is a A;"), std::string::npos);

    // A diamond of structures: D once, before B and C, and A last.
    auto diamond = KTLDefinitions::make();
    // The field is named after its type, so field("B") gives fB. The null pointer stands where a
    // default value would go.
    const auto field = [&](const std::string& type) {
        return KTLStructureField::make("f" + type, ref(type, KTLTypeReferenceDomain::Structure), nullptr, "");
    };
    // The structures are added in the order A, B, C, D, with users ahead of what they use, so D
    // has to move from last place to first.
    diamond->structures.push_back(KTLStructure::make(TypeName(n, "A"), {field("B"), field("C")}, "", UUId()));
    diamond->structures.push_back(KTLStructure::make(TypeName(n, "B"), {field("D")}, "", UUId()));
    diamond->structures.push_back(KTLStructure::make(TypeName(n, "C"), {field("D")}, "", UUId()));
    diamond->structures.push_back(KTLStructure::make(
        TypeName(n, "D"), {KTLStructureField::make("x", KTLTypeReference::byName("int8"), nullptr, "")}, "", UUId()));
    const std::string diamondText = toKtl(diamond);
    const size_t d = diamondText.find("struct D");
    // D is reached through both B and C, and equal positions show that the second path does not
    // write it again.
    EXPECT_EQ(d, diamondText.rfind("struct D"));
    EXPECT_LT(d, diamondText.find("struct B"));
    EXPECT_LT(d, diamondText.find("struct C"));
    EXPECT_GT(diamondText.find("struct A"), diamondText.find("struct B"));
    EXPECT_GT(diamondText.find("struct A"), diamondText.find("struct C"));

    // A field naming a structure the definitions do not hold fails with the inspector's error.
    auto dangling = KTLDefinitions::make();
    dangling->structures.push_back(KTLStructure::make(TypeName(n, "A"), {field("Missing")}, "", UUId()));
    EXPECT_THROW(toKtl(dangling), Error);
}
