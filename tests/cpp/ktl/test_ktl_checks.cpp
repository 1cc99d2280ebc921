#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KTLChecking.h"

using KTLTest::buildSources;
using KTLTest::errorsOf;
using KTLTest::inNS;
using KTLTest::messagesOf;
using KTLTest::U;
using Texts = std::vector<std::string>;

namespace {

// Pads the number with zeros to the twelve digits of the last group, so 2 gives a uuid ending in
// 000000000002. Zero would give the nil uuid, which is refused for a namespace.
std::string uuidOf(int n) {
    std::string digits = std::to_string(n);
    return "{00000000-0000-0000-0000-" + std::string(12 - digits.size(), '0') + digits + "}";
}

// Two cases give "enum E { c0, c1 };". The names all differ, so a long enumeration can only fail
// on its number of cases and not on a repeated name.
std::string enumerationOf(int cases) {
    std::string text = "enum E { ";
    for (int i = 0; i < cases; ++i) text += (i ? ", c" : "c") + std::to_string(i);
    return text + " };";
}

}  // namespace

// Each case has a source name of its own, which appears in the expected places and labels the
// trace. Besides the errors, a refused text must answer false and leave both result pointers null.
TEST(KTLChecks, LocatedMessagesOfEachFamily) {
    struct Case {
        std::string source;
        std::string text;
        Texts errors;
    };
    // U is a plain character pointer, and two of those cannot be joined with +, so the tests that
    // build texts first copy it into a string.
    const std::string u = U;
    const std::vector<Case> cases = {
        {"n.ktl",
         "namespace N " + u + " {\nconcept class;\n};",
         {"n.ktl:2:9: class is an identifier reserved by oktra."}},
        {"ns.ktl",
         "namespace N " + uuidOf(1) + " { };\nnamespace N " + uuidOf(2) + " { };",
         {"ns.ktl:2:1: The namespace uuid {00000000-0000-0000-0000-000000000002} for N is different from the "
          "previous definition {00000000-0000-0000-0000-000000000001} at ns.ktl:1:1."}},
        {"zoo.ktl",
         "namespace Zoo " + u +
             " {\nconcept Animal;\nstruct Cage {\n  Animal a;\n  key<int8> k;\n  vec<string, 3> v;\n  Colour "
             "c;\n};\n};",
         {"zoo.ktl:5:7: The type T=int8 in Key<T> must be a concept, a club or any_concept.",
          "zoo.ktl:6:7: The type T=string in vec<T, size> must be a numeric type.",
          "zoo.ktl:4:3: The type Zoo::Animal must redefined as key<Zoo::Animal>",
          "zoo.ktl:7:3: The type Zoo::Colour is unknown."}},
        {"shapes.ktl",
         "namespace Shapes " + u + " {\nstruct Point {\n  int32 x;\n  int32 x;\n};\n};",
         {"shapes.ktl:4:9: The field x of struct Point is already defined at shapes.ktl:3:9."}},
        {"d.ktl",
         "namespace D " + u +
             " {\nenum Color { Red, Green };\nstruct S {\n  uint8 u = 256;\n  Color c = .Purple;\n"
             "  vec<float, 3> v = {1, 2};\n  float f = 1e39;\n};\n};",
         {"d.ktl:5:13: .Purple is in not a case of the enum Color.", "d.ktl:6:21: the length of the list must be 3.",
          "d.ktl:7:13: the literal 1e39 is in not the range of float.",
          "d.ktl:4:13: the literal 256 is in not the range of uint8."}},
        {"p.ktl",
         "function_pool Math " + u + " { int32 add(int32 x, int32 x); };\nfunction_pool Math " + u +
             " { void class(); };",
         {"p.ktl:2:66: The function class uses a reserved identifier by oktra.",
          "p.ktl:1:86: The function parameter x is already defined at p.ktl:1:77.",
          "p.ktl:2:15: The identifier Math is already used by the pool function_pool Math at p.ktl:1:15."}},
        {"r.ktl", inNS("struct A { optional<A> next; };"), {"r.ktl:2:8: The struct NS::A is recursive with NS::A."}},
        {"v.ktl",
         inNS("struct S {\n  variant<int8, string, int8> v;\n};"),
         {"v.ktl:3:3: The type int8 is duplicated in variant<int8, string, int8> at v.ktl:3:11."}},
        {"e.ktl", inNS(enumerationOf(257)), {"e.ktl:2:6: too many case for an enum E (cases are limited to 256)."}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.source);
        const auto built = buildSources({{c.source, c.text}});
        EXPECT_EQ(built.errors(), c.errors);
        EXPECT_FALSE(built.ok);
        EXPECT_FALSE(built.ktlDefinitions);
        EXPECT_FALSE(built.definitions);
    }
}

// The first three texts each hold faults of two stages and expect only the messages of the earlier
// one. In the first, class is at column 62: 12 characters up to the uuid, 38 for the uuid with its
// braces and 11 for the brace, the blanks and the word concept. The fourth text shows that
// checkers of one stage do not stop each other.
TEST(KTLChecks, EarlyStagesStopTheRun) {
    const std::string u = U;
    // Stage 1 (a keyword as a name) with stage 2 (one uuid, two names): only stage 1.
    EXPECT_EQ(errorsOf("namespace A " + u + " { concept class; };\nnamespace B " + u + " { };"),
              (Texts{"t.ktl:1:62: class is an identifier reserved by oktra."}));
    // Stage 3 (a name twice) with a stage-5 fault (a struct without fields): only stage 3.
    EXPECT_EQ(messagesOf(inNS("concept C;\nconcept C;\nstruct Empty { };")),
              (Texts{"The identifier C is already used by concept C at t.ktl:2:1."}));
    // Stage 4 (an unknown name) with a recursive concept: only stage 4.
    EXPECT_EQ(messagesOf(inNS("concept A is a A;\nstruct S { Nowhere n; };")),
              (Texts{"The type NS::Nowhere is unknown."}));
    // Two stage-5 checkers both record.
    EXPECT_EQ(messagesOf(inNS("struct Empty { };\nenum E { a, a };")),
              (Texts{"The case a for enum E is already defined at t.ktl:3:10.", "The struct Empty is empty."}));
    // An empty model passes every stage.
    EXPECT_EQ(errorsOf(""), Texts{});
}

TEST(KTLChecks, NamesOfDefinitions) {
    const std::string u = U;
    // A qualified definition name points at itself.
    EXPECT_EQ(errorsOf("namespace M " + u + " {\nstruct a::b { int8 x; };\n};", "m.ktl"),
              (Texts{"m.ktl:2:8: a type reference a::b is used as an identifier at m.ktl:2:8."}));
    // Pools and namespaces follow the same rule as definitions. The place inside the message is
    // that of the name itself: column 15 follows the 14 characters of "function_pool ", column 11
    // the 10 of "namespace ".
    EXPECT_EQ(messagesOf("function_pool a::b " + u + " { };"),
              (Texts{"a type reference a::b is used as an identifier at t.ktl:1:15."}));
    EXPECT_EQ(messagesOf("namespace x::y " + u + " { };"),
              (Texts{"a type reference x::y is used as an identifier at t.ktl:1:11."}));
    // Only C++ keywords are refused here; case matters.
    EXPECT_EQ(messagesOf(inNS("concept Class;\nconcept lambda;\nclub def;")), Texts{});
    // Definitions use a narrower list than members do: lambda and def pass as definition names
    // above, yet lambda is refused as a field name and def as a function name in the tests below.
    EXPECT_EQ(messagesOf(inNS("enum int { a };\nclub union;")),
              (Texts{"int is an identifier reserved by oktra.", "union is an identifier reserved by oktra."}));
    // Memberships name nothing new; an attachment is registered under its name, so a qualified
    // one is refused with the others (a keyword is not: attachments become no C++ name).
    EXPECT_EQ(messagesOf(inNS("concept C;\nattachment<C, int8> x::y;\nattachment<C, int8> class;")),
              (Texts{"a type reference x::y is used as an identifier at t.ktl:3:21."}));
}

TEST(KTLChecks, NamespacesKeepOneNamePerUUIdAndOneUUIdPerName) {
    const std::string a = uuidOf(1), b = uuidOf(2);
    // Later blocks are compared with the first block of their uuid and not with the one before, so
    // both M and K name N at 1:1. K is listed before M because the report sorts by message.
    EXPECT_EQ(errorsOf("namespace N " + a + " { };\nnamespace M " + a + " { };\nnamespace K " + a + " { };"),
              (Texts{"t.ktl:3:1: The namespace name K for uuid {00000000-0000-0000-0000-000000000001} is different "
                     "from the previous definition N at t.ktl:1:1.",
                     "t.ktl:2:1: The namespace name M for uuid {00000000-0000-0000-0000-000000000001} is different "
                     "from the previous definition N at t.ktl:1:1."}));
    // Blocks of one namespace repeat freely, in one source or several; their names are shared.
    const auto built = buildSources({{"one.ktl", "namespace N " + a + " {\nconcept Shape;\n};"},
                                     {"two.ktl", "// second\nnamespace N " + a + " {\nstruct Shape { int8 x; };\n};"}});
    EXPECT_EQ(built.errors(),
              (Texts{"two.ktl:3:8: The identifier Shape is already used by concept Shape at one.ktl:2:1."}));
    // The same name in two namespaces is no clash.
    EXPECT_EQ(
        messagesOf("namespace A " + a + " { concept Shape; };\nnamespace B " + b + " { struct Shape { int8 x; }; };"),
        Texts{});
}

TEST(KTLChecks, NameUsedTwiceIsReportedAtTheLaterKind) {
    // Concepts are indexed first, then clubs, enumerations and structures: the struct is the
    // repeat whatever the source order, and an enum before a club is the first.
    EXPECT_EQ(messagesOf(inNS("struct Shape { int8 x; };\nconcept Shape;")),
              (Texts{"The identifier Shape is already used by concept Shape at t.ktl:3:1."}));
    EXPECT_EQ(messagesOf(inNS("club Color;\nenum Color { red };")),
              (Texts{"The identifier Color is already used by club Color at t.ktl:2:1."}));
    // Documentation starts a definition: the location points at it.
    EXPECT_EQ(messagesOf(inNS("\"\"\"doc\"\"\" enum Color { red };\nstruct Color { int8 x; };")),
              (Texts{"The identifier Color is already used by enum Color at t.ktl:2:1."}));
}

TEST(KTLChecks, TypeReferencesResolveWhereTheyAreWritten) {
    // Both headers leave their block open, and a case adds its definitions and the closing brace.
    // The names and uuids have to differ, or the namespace check would end the run before any type
    // is resolved.
    const std::string g = "namespace Geo {00000000-0000-0000-0000-000000000001} {\n";
    const std::string d = "namespace Draw {00000000-0000-0000-0000-000000000002} {\n";
    struct Case {
        std::string text;
        Texts messages;
    };
    // A message names a type by where it was looked up: Shape written inside Draw is reported as
    // Draw::Shape, while a pool, which resolves globally, reports the bare name. Built-in types
    // have no qualified form, so Geo::bool is unknown. Concepts, clubs and any_concept cannot be
    // held as plain values and have to be wrapped in key, but they may stand as the key of an
    // attachment.
    const std::vector<Case> cases = {
        {inNS("concept A;\nstruct S { key<A> a; key<any_concept> b; any c; bool d; NS::S2 e; };\nstruct S2 { int8 x; "
              "};"),
         {}},
        {inNS("struct S { key<any> k; };"), {"The type T=any in Key<T> must be a concept, a club or any_concept."}},
        {inNS("struct P { int8 x; };\nstruct D { int8 x; };\nattachment<P, D> name;"),
         {"The type K=NS::P in attachment<K, D> must be a concept, a club or any_concept."}},
        {inNS("concept A;\nmembership A B;"),
         {"The type Cl=NS::A in membership Cl Co is not a club.", "The type Co=NS::B in membership Cl Co is unknown."}},
        {inNS("club Cat;\nconcept Dog is a Cat;"), {"The type P=NS::Cat in concept T isa P is not a concept."}},
        {inNS("struct S { mat<bool, 2, 2> m; vec<double, 2> v; };"),
         {"The type T=bool in mat<T, cols, rows> must be a numeric type."}},
        {inNS("club C;\nstruct S { map<string, vector<C>> m; any_concept a; };"),
         {"The type NS::C must redefined as key<NS::C>", "The type any_concept must redefined as key<any_concept>"}},
        // A short name in a namespace never reaches another namespace; qualified names do.
        {g + "struct Shape { int8 x; };\n};\n" + d + "struct Use { Shape a; Geo::Shape b; Geo::bool c; };\n};",
         {"The type Draw::Shape is unknown.", "The type Geo::bool is unknown."}},
        // Pools resolve in the global namespace: one definition anywhere, or ambiguous.
        {g + "struct Shape { int8 x; };\n};\nfunction_pool F " + std::string(U) + " { Shape f(Shape s); };", {}},
        {g + "struct Shape { int8 x; };\n};\n" + d + "concept Shape;\n};\nfunction_pool F " + std::string(U) +
             " { Shape f(Geo::Shape s); };",
         {"The type Shape is ambigous, candidates are Draw::Shape, Geo::Shape."}},
        {"attachment_function_pool F " + std::string(U) + " { mutable Nothing f(key<Nothing> k); };",
         {"The type Nothing is unknown.", "The type T=Nothing in Key<T> is unknown."}},
        {inNS("concept A;\nattachment<A, A> doc;\nattachment<Missing, int8> other;"),
         {"The type K=NS::Missing in attachment<K, D> is unknown.", "The type NS::A must redefined as key<NS::A>"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(messagesOf(c.text), c.messages);
    }
}

TEST(KTLChecks, StructureFields) {
    EXPECT_EQ(errorsOf(inNS("struct Empty { };")), (Texts{"t.ktl:2:8: The struct Empty is empty."}));
    // Fields are held to a wider list than definitions, with words such as set and hash that are
    // no C++ keywords. Case counts, so Set and Class pass, and Set is no repeat of set.
    EXPECT_EQ(messagesOf(inNS("struct S { int8 class; int8 lambda; int8 set; int8 hash; int8 Set; int8 Class; };")),
              (Texts{"The field class of struct S uses a reserved identifier by oktra.",
                     "The field hash of struct S uses a reserved identifier by oktra.",
                     "The field lambda of struct S uses a reserved identifier by oktra.",
                     "The field set of struct S uses a reserved identifier by oktra."}));
    // Both repeats point at the first x at 3:6, not at the nearest one. X is another name, and the
    // x of T belongs to another structure. Columns 22 and 30 follow from eight characters for each
    // field.
    EXPECT_EQ(errorsOf(inNS("struct S {\nint8 x; int8 X; int8 x; int8 x;\n};\nstruct T { int8 x; };")),
              (Texts{"t.ktl:3:22: The field x of struct S is already defined at t.ktl:3:6.",
                     "t.ktl:3:30: The field x of struct S is already defined at t.ktl:3:6."}));
    // A reserved name twice: two reserved errors (one place each) and one repeat.
    EXPECT_EQ(messagesOf(inNS("struct S { int8 type; int8 type; };")),
              (Texts{"The field type of struct S is already defined at t.ktl:2:17.",
                     "The field type of struct S uses a reserved identifier by oktra.",
                     "The field type of struct S uses a reserved identifier by oktra."}));
}

TEST(KTLChecks, DefaultValuesAgainstTheirTypes) {
    struct Case {
        // One or more field declarations with defaults, placed as they are into the body of struct
        // S.
        std::string field;
        Texts messages;
    };
    // Integers are judged by the literal as written: int8 takes -128 but not 128, an unsigned type
    // refuses even -0, and 2e3 is no int16 although its value would fit. List literals need the
    // exact length where the type fixes it: the size of a vec, two for a map entry, one value for
    // each tuple element or structure field. For mat<int8, 2, 3> that means two lists of three, so
    // {4, 5} is too short.
    const std::vector<Case> cases = {
        {"float f = 1; double d = 0.1; int8 i = -128; uint64 u = 18446744073709551615; bool b = true;", {}},
        {"uint8 u = -1;", {"the literal -1 is in not the range of uint8."}},
        {"int8 i = 128;", {"the literal 128 is in not the range of int8."}},
        {"int64 i = 9223372036854775808;", {"the literal 9223372036854775808 is in not the range of int64."}},
        {"uint8 u = -0;", {"the literal -0 is in not the range of uint8."}},
        // An integer written with a fraction or an exponent is not read as its leading digits.
        {"int16 n = 2e3;", {"the literal 2e3 is in not the range of int16."}},
        {"int32 n = 1.5;", {"the literal 1.5 is in not the range of int32."}},
        {"uint32 n = 1E2;", {"the literal 1E2 is in not the range of uint32."}},
        {"double d = 1e39; float f = 1e39; double e = 1e309;",
         {"the literal 1e309 is in not the range of double.", "the literal 1e39 is in not the range of float."}},
        {"bool b = 1; string s = 42; uuid u = \"x\";",
         {"the literal \"x\" is in not an uuid.", "the literal 1 is not a bool.", "the literal 42 is not a string."}},
        {"int8 i = \"1\";", {"the literal \"1\" is not a number."}},
        {"vec<float, 3> v = {1, 2}; vec<float, 3> w = 1; vec<int8, 2> x = {1, 300};",
         {"the length of the list must be 3.", "the literal 1 is not a list of literals.",
          "the literal 300 is in not the range of int8."}},
        {"mat<int8, 2, 3> m = {{1, 2, 3}, {4, 5}};", {"the length of the list must be 3."}},
        {"vector<string> v = {\"a\"}; set<int8> s = {1, 2}; xarray<int8> x = {1, 2};", {}},
        {"map<string, int32> m = {{\"a\", 1}, {\"b\"}};", {"the length of the list must be 2."}},
        {"optional<int8> o = 300; optional<optional<string>> p = \"x\";",
         {"the literal 300 is in not the range of int8."}},
        {"tuple<int8, string> t = {1, 2};", {"the literal 2 is not a string."}},
        {"key<C> k = 1; variant<int8, string> v = 1; any a = 1; blob b = 1; blob_id i = 1; commit_id c = 1;",
         {"The type any cannot be initialized.", "The type blob cannot be initialized.",
          "The type blob_id cannot be initialized.", "The type commit_id cannot be initialized.",
          "The type variant<int8, string> cannot be initialized.", "the type key<T> where T=C cannot be initialized."}},
        {"Color a = .Red; Color b = .Purple; Color c = \"Red\"; vector<Color> d = {.Green, .Blue};",
         {".Blue is in not a case of the enum Color.", ".Purple is in not a case of the enum Color.",
          "the literal \"Red\" is in not an enum case."}},
        {"Inner a = {1, \"x\"}; Inner b = {1}; Inner c = {300, \"x\"}; vector<Inner> d = {{1, \"y\"}, 2};",
         {"the length of the list must be 2.", "the literal 2 is not a list of literals.",
          "the literal 300 is in not the range of int8."}},
        // Names inside another namespace's structure resolve in that namespace.
        {"Other::Holder h = {{.Dark}};", {}},
        {"Other::Holder h = {{.Red}};", {".Red is in not a case of the enum Shade."}},
    };
    // Shade exists only in Other and has only the case Dark. In {{.Dark}} the outer braces fill
    // Holder, the inner ones Wrap, and the case is then looked up in Shade. Red is a case of Color
    // in NS, so accepting it here would mean that the wrong enumeration was searched.
    const std::string other =
        "namespace Other {00000000-0000-0000-0000-000000000009} {\nenum Shade { Dark };\n"
        "struct Wrap { Shade s; };\nstruct Holder { Wrap w; };\n};\n";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        // The frame supplies C, Color and Inner for the fields to use. Other comes first as a
        // block of its own, so its names can be reached only with their qualifier.
        EXPECT_EQ(
            messagesOf(other + inNS("concept C;\nenum Color { Red, Green };\nstruct Inner { int8 a; string b; };\n"
                                    "struct S { " +
                                    c.field + " };")),
            c.messages);
    }
}

TEST(KTLChecks, RecursiveStructures) {
    struct Case {
        std::string body;
        Texts messages;
    };
    // Holding a structure inside optional, vector, map or variant counts like holding it directly,
    // while key<C> only refers to a concept and closes no loop. Each structure on a loop gets its
    // own message, so a loop of two gives two entries, and a structure that holds itself is named
    // twice in one.
    const std::vector<Case> cases = {
        {"struct A { vector<B> b; };\nstruct B { map<string, A> a; };",
         {"The struct NS::A is recursive with NS::B.", "The struct NS::B is recursive with NS::A."}},
        {"concept C;\nstruct A { key<C> k; optional<tuple<int8, key<C>>> o; };", {}},
        {"struct A { B b; };\nstruct B { C c; };\nstruct C { int8 x; };", {}},
        {"struct A { variant<int8, A> v; };", {"The struct NS::A is recursive with NS::A."}},
        // A dead end tried first does not hide the way back through the next field.
        {"struct A { B b; C c; };\nstruct B { int8 x; };\nstruct C { A a; };",
         {"The struct NS::A is recursive with NS::C.", "The struct NS::C is recursive with NS::A."}},
        {"struct A { int8 v; };\nstruct X { A a; Y y; };\nstruct Y { A a; X x; };",
         {"The struct NS::X is recursive with NS::Y.", "The struct NS::Y is recursive with NS::X."}},
        // A structure whose fields run into a cycle that does not hold it is not reported.
        {"struct S { A a; };\nstruct A { B b; };\nstruct B { A a; };",
         {"The struct NS::A is recursive with NS::B.", "The struct NS::B is recursive with NS::A."}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        EXPECT_EQ(messagesOf(inNS(c.body)), c.messages);
    }
}

TEST(KTLChecks, RecursiveConcepts) {
    struct Case {
        std::string text;
        Texts messages;
    };
    // The two blocks serve the last case, where both namespaces have a concept B. The chain runs
    // from N1::A to N1::B, N2::X and N2::B and ends there; a search by short names would meet B
    // twice and report a loop.
    const std::string n1 = "namespace N1 {00000000-0000-0000-0000-000000000001} {\n";
    const std::string n2 = "namespace N2 {00000000-0000-0000-0000-000000000002} {\n";
    // C in the second case only leads into the loop of A and B and is still reported. This differs
    // from structures, where S in the test above stays unmentioned because no loop comes back to
    // it.
    const std::vector<Case> cases = {
        {inNS("concept A is a A;"), {"The concept NS::A is recursive with NS::A."}},
        {inNS("concept A is a B;\nconcept B is a A;\nconcept C is a A;"),
         {"The concept NS::A is recursive with NS::B.", "The concept NS::B is recursive with NS::A.",
          "The concept NS::C is recursive with NS::A."}},
        {inNS("concept A is a B;\nconcept B;"), {}},
        // One short name for two concepts of two namespaces: a chain that ends, not a cycle.
        {n2 + "concept B;\nconcept X is a B;\n};\n" + n1 + "concept A is a B;\nconcept B is a N2::X;\n};", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(messagesOf(c.text), c.messages);
    }
}

// A field, a parent or a membership that names a type of another namespace makes the first depend
// on the second. The message names the member that closes the loop: with A to B to C and back to
// A, A is reported with C, B with A and C with B. A namespace written in two blocks is reported
// for each block, which is why the line for A appears twice there.
TEST(KTLChecks, RecursiveNamespaces) {
    // The uuid comes from n, so a name must keep its number when a test opens it a second time; A
    // with 1 in two blocks is one namespace.
    const auto ns = [](const std::string& name, int n, const std::string& body) {
        return "namespace " + name + " " + uuidOf(n) + " {\n" + body + "\n};\n";
    };
    // Structures of A and B use each other's types.
    EXPECT_EQ(
        errorsOf(ns("A", 1, "struct SA { B::SB b; };\nstruct TA { int8 x; };") + ns("B", 2, "struct SB { A::TA a; };")),
        (Texts{"t.ktl:1:11: The namespace A is recursive with B.",
               "t.ktl:5:11: The namespace B is recursive with A."}));
    // A chain A -> B -> C -> A through a parent, a membership and a field.
    EXPECT_EQ(
        messagesOf(ns("A", 1, "concept CA is a B::CB;") + ns("B", 2, "club K;\nmembership K C::CC;\nconcept CB;") +
                   ns("C", 3, "concept CC;\nstruct S { A::X x; };") + ns("A", 1, "struct X { int8 v; };")),
        (Texts{"The namespace A is recursive with C.", "The namespace A is recursive with C.",
               "The namespace B is recursive with A.", "The namespace C is recursive with B."}));
    // S depends on a loop that does not come back to it.
    EXPECT_EQ(
        messagesOf(ns("S", 1, "struct X { A::Y y; };") + ns("A", 2, "struct Y { B::Z z; };\nstruct W { int8 w; };") +
                   ns("B", 3, "struct Z { optional<A::W> w; };")),
        (Texts{"The namespace A is recursive with B.", "The namespace B is recursive with A."}));
    // Attachments, keys and pools add no dependency.
    EXPECT_EQ(messagesOf(ns("A", 1, "concept CA;\nstruct SA { key<B::CB> k; };\nattachment<B::CB, int8> x;") +
                         ns("B", 2, "concept CB;\nstruct SB { key<A::CA> k; };")),
              Texts{});
}

namespace {

// Concepts C0 to C(n-1), each a the one before; structures S0 to S(m-1), each holding an
// optional of the one before.
std::string chains(int concepts, int structures) {
    std::string text = "concept C0;\nstruct S0 { int8 x; };\n";
    // Starts at 1 because C0 and S0 are already written. The text therefore has one line for each
    // concept and each structure, provided both counts are at least 1.
    for (int i = 1; i < concepts; ++i) {
        text += "concept C" + std::to_string(i) + " is a C" + std::to_string(i - 1) + ";\n";
    }
    for (int i = 1; i < structures; ++i) {
        text += "struct S" + std::to_string(i) + " { optional<S" + std::to_string(i - 1) + "> s; };\n";
    }
    return text;
}

}  // namespace

// The bound is 256 levels. int8 is one level and S0 two, and each further structure adds two, one
// for itself and one for its optional: S1 has 4, S126 has 254 and S127 has 256.
TEST(KTLChecks, TypesNestNoDeeperThanTheRegistryAllows) {
    // A structure counts its fields' depth plus one, an optional one more: S127 (2 + 2 * 127) is
    // 256 levels deep. A concept's parents are no level.
    EXPECT_EQ(messagesOf(inNS(chains(1000, 128))), Texts{});
    EXPECT_EQ(errorsOf(inNS(chains(1, 129))),
              (Texts{"t.ktl:131:15: The type optional<S127> is nested deeper than 256 levels."}));
    // What the registry builds for an attachment: optional<D>.
    EXPECT_EQ(messagesOf(inNS(chains(1, 128) + "attachment<C0, S127> deep;\nattachment<C0, S126> fits;")),
              (Texts{"The type optional<S127> is nested deeper than 256 levels."}));
    // A field past the bound is reported, else a structure whose deepest field is at it; a
    // map counts its entries as a level.
    const std::string more =
        "struct Top { optional<S127> s; };\nstruct Edge { optional<optional<S126>> o; };\n"
        "struct Mapped { map<S126, int8> m; };\nstruct Wide { map<S127, int8> m; };";
    // With S126 at 254 levels, two optionals reach 256 and Edge itself would be 257. Its field
    // still fits, so the structure is named. A map adds one level for the map and one for its
    // entries, which puts Mapped at 257 as well. In Top and Wide the field alone goes past the
    // bound, so the field's type is named.
    EXPECT_EQ(messagesOf(inNS(chains(1, 128) + more)),
              (Texts{"The type NS::Edge is nested deeper than 256 levels.",
                     "The type NS::Mapped is nested deeper than 256 levels.",
                     "The type map<S127, int8> is nested deeper than 256 levels.",
                     "The type optional<S127> is nested deeper than 256 levels."}));
}

TEST(KTLChecks, LongChainsDoNotExhaustTheStack) {
    // Long enough that a check which called itself once for each link would go 20000 calls deep
    // and risk overflowing the stack.
    constexpr int length = 20000;
    // Parents of any length build; only the first structure past the nesting bound is
    // reported, not what builds on it.
    EXPECT_EQ(messagesOf(inNS(chains(length, length))),
              (Texts{"The type optional<S127> is nested deeper than 256 levels."}));
    // With 100 structures the deepest, S99, has 2 + 2 * 99 = 200 levels and stays under the bound,
    // so the 20000 concepts have to build without an error.
    EXPECT_TRUE(buildSources({{"t.ktl", inNS(chains(length, 100))}}).ok);
    // Closed into one cycle, every member is reported.
    std::string concepts = "concept C0 is a C" + std::to_string(length - 1) + ";\n";
    // C0 already names the last concept as its parent, so linking each further one to the one
    // before closes a single loop of 20000.
    for (int i = 1; i < length; ++i) {
        concepts += "concept C" + std::to_string(i) + " is a C" + std::to_string(i - 1) + ";\n";
    }
    // Only the number is compared. Each message names a different concept, so the report has no
    // equal entries to drop.
    EXPECT_EQ(messagesOf(inNS(concepts)).size(), static_cast<size_t>(length));
}

TEST(KTLChecks, VariantsWhereverTypesAreWritten) {
    struct Case {
        std::string text;
        Texts errors;
    };
    const std::string u = U;
    std::string many = "variant<int8";
    // The vec sizes 1 to 256 make all the tuples different types. With int8 that is 257
    // alternatives and no duplicates, so the limit is the only fault.
    for (int i = 1; i < 257; ++i) many += ", tuple<int8, vec<int8, " + std::to_string(i) + ">>";
    // Cutting at the last ", tuple" drops the alternative with size 256 and leaves int8 and 255
    // tuples, the largest variant that is accepted.
    const std::string exactly256 = many.substr(0, many.rfind(", tuple")) + ">";
    many += ">";
    // An entry stands at the start of the whole written type, and its message adds the place of
    // the first of the equal alternatives. In the first case the type begins at 3:3 and the first
    // int8 at 3:18, after the characters of vector<variant<. Alternatives are compared after
    // resolving, so T and NS::T are equal while vector<T> is another type. A nested variant is a
    // list of its own, so int8 may occur in both the outer and the inner one.
    const std::vector<Case> cases = {
        {inNS("struct S {\n  vector<variant<int8, int8>> v;\n};"),
         {"t.ktl:3:3: The type int8 is duplicated in vector<variant<int8, int8>> at t.ktl:3:18."}},
        {inNS("struct S {\n  variant<vector<int8>, vector<int8>, vector<int8>> v;\n};"),
         // Both repeats name the first one from one place: the report lists them once.
         {"t.ktl:3:3: The type vector<int8> is duplicated in variant<vector<int8>, vector<int8>, vector<int8>> at "
          "t.ktl:3:11."}},
        {inNS("struct T { int8 x; };\nstruct S { variant<int8, variant<int8, string>> v; };"), {}},
        // Two ways of writing one structure are one alternative.
        {inNS("struct T { int8 x; };\nstruct S { map<string, tuple<variant<T, vector<T>, NS::T>>> m; };"),
         {"t.ktl:3:12: The type NS::T is duplicated in map<string, tuple<variant<T, vector<T>, NS::T>>> at "
          "t.ktl:3:38."}},
        {"function_pool F " + u + " {\nvariant<int8, int8> f(optional<variant<bool, bool>> p);\n};",
         {"t.ktl:2:23: The type bool is duplicated in optional<variant<bool, bool>> at t.ktl:2:40.",
          "t.ktl:2:1: The type int8 is duplicated in variant<int8, int8> at t.ktl:2:9."}},
        {inNS("concept C;\nattachment<C, variant<string, string>> a;"),
         {"t.ktl:3:15: The type string is duplicated in variant<string, string> at t.ktl:3:23."}},
        {inNS("struct S { " + exactly256 + " v; };"), {}},
        {inNS("struct S { " + many + " v; };"), {"t.ktl:2:12: variant element types are limited to 256."}},
    };
    for (const auto& c : cases) {
        // The label is cut to 200 characters because the two texts with hundreds of alternatives
        // would flood the output of a failure.
        SCOPED_TRACE(c.text.substr(0, 200));
        EXPECT_EQ(errorsOf(c.text), c.errors);
    }
}

TEST(KTLChecks, EnumerationCases) {
    // Both repeats point at the first A at column 10 and not at each other. With three characters
    // for each case, they stand at columns 16 and 19.
    EXPECT_EQ(errorsOf(inNS("enum E { A, B, A, A };")),
              (Texts{"t.ktl:2:16: The case A for enum E is already defined at t.ktl:2:10.",
                     "t.ktl:2:19: The case A for enum E is already defined at t.ktl:2:10."}));
    // Case names belong to their enumeration, so E and F may both have an A.
    EXPECT_EQ(errorsOf(inNS("enum E { A };\nenum F { A };")), Texts{});
    // This is the largest enumeration accepted; the located table at the top shows that 257 cases
    // are refused.
    EXPECT_EQ(errorsOf(inNS(enumerationOf(256))), Texts{});
}

TEST(KTLChecks, Attachments) {
    // The block is left open after Shape so that a case can add attachments before closing it. Its
    // uuid differs from U, as O and NS must be two namespaces.
    const std::string other = "namespace O {00000000-0000-0000-0000-000000000002} {\nconcept Shape;\n";
    struct Case {
        std::string text;
        Texts errors;
    };
    // An attachment is identified by its namespace, its resolved key and its name. The data type
    // does not count, so area for Circle and area for Square still clash. The message quotes the
    // key as the repeat writes it, hence K=NS::Shape although the first one was written as Shape.
    const std::vector<Case> cases = {
        {inNS("concept Shape;\nstruct Circle { int8 r; };\nstruct Square { int8 s; };\n"
              "attachment<Shape, Circle> area;\nattachment<Shape, Square> area;"),
         {"t.ktl:6:27: the attachment<K, D> area where K=Shape is already defined at t.ktl:5:27."}},
        // One key written plainly and qualified is one key.
        {inNS("concept Shape;\nattachment<Shape, int8> area;\nattachment<NS::Shape, string> area;"),
         {"t.ktl:4:31: the attachment<K, D> area where K=NS::Shape is already defined at t.ktl:3:25."}},
        // Another key, another namespace: other attachments.
        {inNS("concept Shape;\nclub Group;\nattachment<Shape, int8> area;\nattachment<Group, int8> area;") + other +
             "attachment<Shape, int8> area;\nattachment<any_concept, int8> docs;\n};\n" +
             inNS("attachment<any_concept, int8> docs;"),
         {}},
        // The same key in two namespaces, each attachment in its own.
        {other + "attachment<Shape, int8> area;\n};\n" + inNS("attachment<O::Shape, int8> area;"), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(errorsOf(c.text), c.errors);
    }
}

TEST(KTLChecks, FunctionsOfBothKindsOfPool) {
    const std::string u = U;
    // A function name has to be unique within its pool only, so run in Q does not clash with run
    // in P. In the same way a parameter is compared only with those of its own function.
    EXPECT_EQ(errorsOf("function_pool P " + u +
                       " {\nvoid run();\nvoid run();\nvoid f(int8 x, int8 y, int8 x);\n};\n"
                       "function_pool Q " +
                       uuidOf(3) + " { void run(); };"),
              (Texts{"t.ktl:4:29: The function parameter x is already defined at t.ktl:4:13.",
                     "t.ktl:3:6: The function run is already defined at t.ktl:2:6."}));
    // Functions are refused for every reserved identifier, parameters for C++ keywords only.
    EXPECT_EQ(
        messagesOf("function_pool P " + u + " { void def(); void copy(); void f(int8 def, int8 copy, int8 int); };"),
        (Texts{"The function copy uses a reserved identifier by oktra.",
               "The function def uses a reserved identifier by oktra.",
               "The function parameter int uses a reserved identifier by oktra."}));
    // Two functions named class: the repeat and two reserved names.
    EXPECT_EQ(messagesOf("function_pool P " + u + " { void class(); void class(); };").size(), 3u);
    // The same rules in attachment function pools.
    EXPECT_EQ(errorsOf("attachment_function_pool A " + u +
                       " {\nvoid run();\nmutable void run();\nvoid type(int8 x, int8 x, int8 int);\n};"),
              (Texts{"t.ktl:4:32: The function parameter int uses a reserved identifier by oktra.",
                     "t.ktl:4:24: The function parameter x is already defined at t.ktl:4:16.",
                     "t.ktl:3:14: The function run is already defined at t.ktl:2:6.",
                     "t.ktl:4:6: The function type uses a reserved identifier by oktra."}));
}

TEST(KTLChecks, PoolNamesPerKind) {
    const std::string u = U;
    // The two kinds of pool are kept apart, so they may share a name and even a uuid.
    EXPECT_EQ(messagesOf("function_pool Math " + u + " { };\nattachment_function_pool Math " + u + " { };"), Texts{});
    // Within one kind a repeated name is refused at the later pool. Column 26 follows the 25
    // characters of "attachment_function_pool ".
    EXPECT_EQ(errorsOf("attachment_function_pool Math " + u + " { };\nattachment_function_pool Math " + u + " { };"),
              (Texts{"t.ktl:2:26: The identifier Math is already used by the pool attachment_function_pool Math at "
                     "t.ktl:1:26."}));
}

TEST(KTLChecks, MessagesPointIntoTheSourceOfTheEarlierDefinition) {
    // Ten lines each: the first definition is on line 13 of the assembled text, line 3 of b.ktl.
    std::string a = "namespace N " + std::string(U) + " {\n";
    for (int i = 0; i < 8; ++i) a += "// " + std::to_string(i) + "\n";
    a += "};";
    std::string b = "namespace N " + std::string(U) + " {\n// x\nconcept Shape;\n";
    for (int i = 0; i < 6; ++i) b += "// " + std::to_string(i) + "\n";
    b += "};";
    const auto built =
        buildSources({{"a.ktl", a}, {"b.ktl", b}, {"c.ktl", "namespace N " + std::string(U) + " { club Shape; };"}});
    EXPECT_EQ(built.errors(),
              (Texts{"c.ktl:1:59: The identifier Shape is already used by concept Shape at b.ktl:3:1."}));
}

TEST(KTLChecks, WhatTheRegistryWouldRefuseIsReportedNotThrown) {
    // The nil uuid is the global namespace, where the registry defines nothing.
    EXPECT_EQ(errorsOf("namespace G {00000000-0000-0000-0000-000000000000} {\nconcept A;\n};"),
              (Texts{"t.ktl:1:13: The namespace uuid {00000000-0000-0000-0000-000000000000} for G is the uuid of the "
                     "global namespace."}));
    // A field of type void holds no value; inside a container void is accepted.
    EXPECT_EQ(errorsOf(inNS("struct S {\n  void v = 1;\n  optional<void> o;\n};")),
              (Texts{"t.ktl:3:3: The field v of struct S cannot be of type void."}));
    // Every one of these models is refused with entries, never with an exception.
    const std::vector<std::string> texts = {
        inNS("struct T { int8 x; };\nstruct S { variant<T, NS::T> v; };"),
        inNS("concept C;\nattachment<C, int8> a::b;"),
        inNS("concept C;\nattachment<C, int8> area;\nattachment<NS::C, string> area;"),
        inNS("struct S { void v; };"),
    };
    // The first and third texts repeat a type or a key once plainly and once with its qualifier,
    // so they are caught only if names are compared after resolving.
    for (const auto& text : texts) {
        SCOPED_TRACE(text);
        KTLTest::Built built;
        // The check is fatal because a throw would leave the default value in place, with ok false
        // and an empty report, and the next lines would judge a run that never finished.
        ASSERT_NO_THROW(built = buildSources({{"t.ktl", text}}));
        EXPECT_FALSE(built.ok);
        // Exactly one entry also shows that a single fault is not reported again by another check.
        EXPECT_EQ(built.errors().size(), 1u);
    }
}
