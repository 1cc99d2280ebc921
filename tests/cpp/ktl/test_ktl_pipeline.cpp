/*
 * Builds KTL source texts held in memory and compares the outcome with what the text says: either
 * a list of positioned errors and no definitions, or KTLDefinitions plus the Definitions queried
 * by runtime id. One fixed model feeds the tests of ids, of converted content and of the
 * missing-id check, and these address its records by position. The last test replaces the fixed
 * model with texts drawn by a seeded generator, and asks only that each one is either refused with
 * errors or converted with its ids complete, without an exception escaping.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <exception>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "KTLChecking.h"
#include "Oktra_Attachment.h"
#include "Oktra_Definitions.h"
#include "Oktra_Error.h"
#include "Oktra_KTLDefinitions.h"
#include "Oktra_KTLRuntimeIds.h"
#include "Oktra_TypeClub.h"
#include "Oktra_TypeConcept.h"
#include "Oktra_TypeEnumeration.h"
#include "Oktra_TypeStructure.h"

using namespace Oktra;
using KTLTest::buildSources;
using KTLTest::inNS;
using KTLTest::U;
using Texts = std::vector<std::string>;

namespace {

// The name t.ktl matters, since the expected error texts begin with it, followed by line and
// column.
KTLTest::Built build(const std::string& text) {
    return buildSources({{"t.ktl", text}});
}

// Has to be defined before model, which copies it: both are initialised at start-up in order of
// definition. The brace it opens is closed by the text appended to it.
const std::string geo = "namespace Geo {00000000-0000-0000-0000-000000000001} {\n";

// The order of declarations is part of the tests, which index the converted vectors by it: Circle
// is concepts[2], Drawing is structures[1], the docs attachment of Geo is attachments[1] and that
// of Other is attachments[3]. A declaration inserted in the middle shifts those indexes, and one
// added anywhere changes the expected sizes, so new material means revising the tests below.
const std::string model = geo +
                          "  \"\"\" A thing. \"\"\" concept Thing;\n"
                          "  concept Shape is a Thing;\n"
                          "  concept Circle is a Shape;\n"
                          "  \"\"\"Groups.\"\"\" club Group;\n"
                          "  club Empty;\n"
                          "  membership Group Circle;\n"
                          "  membership Group Thing;\n"
                          "  enum Color { \"\"\"warm\"\"\" Red, Green };\n"
                          "  struct Point { float x = 0.1; double y = 1; int32 z = 7; };\n"
                          "  struct Drawing {\n"
                          "    \"\"\"where\"\"\" Point origin = {1, 2.5, 3};\n"
                          "    Color color = .Green;\n"
                          "    vec<float, 3> v = {1, 2, 3};\n"
                          "    mat<double, 2, 3> m;\n"
                          "    map<string, vector<optional<key<Shape>>>> index;\n"
                          "    tuple<string, uuid> named = {\"x\", {3f2504e0-4f89-11d3-9a0c-0305e82c3301}};\n"
                          "    set<Color> colors = {.Red};\n"
                          "    xarray<variant<int8, string>> items;\n"
                          "    any anything;\n"
                          "    key<Group> group;\n"
                          "  };\n"
                          "  attachment<Shape, Drawing> drawing;\n"
                          "  attachment<any_concept, string> docs;\n"
                          "  attachment<Group, Point> where;\n"
                          "};\n"
                          "namespace Other {00000000-0000-0000-0000-000000000002} {\n"
                          "  attachment<any_concept, int32> docs;\n"
                          "  attachment<Geo::Shape, Geo::Point> drawing;\n"
                          "};\n"
                          "\"\"\"Tools.\"\"\" function_pool Tools {00000000-0000-0000-0000-0000000000aa} {\n"
                          "  \"\"\"Adds.\"\"\" int32 add(int32 a, int32 b);\n"
                          "  void draw(key<Shape> shape, Point p);\n"
                          "};\n"
                          "attachment_function_pool Edits {00000000-0000-0000-0000-0000000000bb} {\n"
                          "  mutable void move(Point to);\n"
                          "  Point where();\n"
                          "};\n";

}  // namespace

TEST(KTLPipeline, AnEmptyBuildGivesEmptyDefinitions) {
    // Two kinds of nothing: no sources at all, and two sources that hold only a comment, blank
    // lines or no text. Both must count as a successful build.
    for (const auto& sources : std::vector<std::vector<std::pair<std::string, std::string>>>{
             {}, {{"a.ktl", "  // nothing\n\n"}, {"b.ktl", ""}}}) {
        const auto built = buildSources(sources);
        EXPECT_TRUE(built.ok);
        EXPECT_EQ(built.errors(), Texts{});
        // Definitions must exist even when they hold nothing, because their absence is how a
        // failed build shows. The assertion also guards the dereference on the next line.
        ASSERT_TRUE(built.ktlDefinitions);
        const KTLDefinitions& ktl = *built.ktlDefinitions;
        EXPECT_TRUE(ktl.concepts.empty() && ktl.clubs.empty() && ktl.enumerations.empty() && ktl.structures.empty() &&
                    ktl.attachments.empty() && ktl.functionPools.empty() && ktl.attachmentFunctionPools.empty());
        ASSERT_TRUE(built.definitions);
        EXPECT_TRUE(built.definitions->types().empty());
    }
}

TEST(KTLPipeline, FaultsGiveTheReportAlone) {
    // A syntax error: the checks do not run (the struct without fields is not reported).
    auto built = build(inNS("struct Empty { }\nconcept A"));
    EXPECT_FALSE(built.ok);
    EXPECT_FALSE(built.ktlDefinitions);
    EXPECT_FALSE(built.definitions);
    ASSERT_FALSE(built.errors().empty());
    // "is empty" is the wording of the check on structs without fields, as the last case of this
    // test shows, so its absence tells that the check did not run on Empty.
    for (const auto& error : built.errors()) EXPECT_EQ(error.find("is empty"), std::string::npos) << error;

    // A character that starts no token between two definitions: the parser goes on, the checks
    // run (their first stage, since the report already holds an error), and the build stops with
    // the lexer's error and theirs.
    built = build(inNS("concept A;\n#\nconcept class;\nstruct Empty { };"));
    EXPECT_FALSE(built.ok);
    EXPECT_FALSE(built.ktlDefinitions);
    // Positions count from 1, and inNS puts one line ahead of the text: '#' on the second line is
    // reported as 3:1, and class, after the eight characters of "concept " on the third line, as
    // 4:9. Empty has no fields either, but its message is not expected, as it belongs to a later
    // stage than the reserved name.
    EXPECT_EQ(built.errors(), (Texts{"t.ktl:3:1:  token recognition error at: '#'.",
                                     "t.ktl:4:9: class is an identifier reserved by oktra."}));

    // Checker errors only.
    built = build(inNS("struct Empty { };"));
    EXPECT_EQ(built.errors(), (Texts{"t.ktl:2:8: The struct Empty is empty."}));
    EXPECT_FALSE(built.ktlDefinitions);
    EXPECT_FALSE(built.definitions);
}

TEST(KTLPipeline, EveryTypeAndAttachmentCarriesItsRuntimeId) {
    const auto built = build(model);
    // Compared before ok is asserted, so that a model that no longer builds prints its messages
    // and not just a false flag.
    ASSERT_EQ(built.errors(), Texts{});
    ASSERT_TRUE(built.ok);
    const KTLDefinitions& ktl = *built.ktlDefinitions;
    const Definitions& definitions = *built.definitions;

    ASSERT_EQ(ktl.concepts.size(), 3u);
    for (const auto& record : ktl.concepts) {
        // The id is taken from the KTL record and looked up in the runtime definitions, so the two
        // results of one build must agree on both the id and the name behind it.
        auto type = definitions.queryConcept(record->runtimeId);
        ASSERT_TRUE(type) << record->typeName.representation();
        EXPECT_EQ(type->typeName(), record->typeName);
    }
    ASSERT_EQ(ktl.clubs.size(), 2u);
    for (const auto& record : ktl.clubs) {
        auto type = definitions.queryClub(record->runtimeId);
        ASSERT_TRUE(type);
        EXPECT_EQ(type->typeName(), record->typeName);
    }
    ASSERT_EQ(ktl.enumerations.size(), 1u);
    EXPECT_EQ(definitions.queryEnumeration(ktl.enumerations[0]->runtimeId)->typeName(), ktl.enumerations[0]->typeName);
    ASSERT_EQ(ktl.structures.size(), 2u);
    for (const auto& record : ktl.structures) {
        auto type = definitions.queryStructure(record->runtimeId);
        ASSERT_TRUE(type);
        EXPECT_EQ(type->typeName(), record->typeName);
    }
    // Five attachments, two pairs of which share an identifier across namespaces.
    ASSERT_EQ(ktl.attachments.size(), 5u);
    // A set drops duplicates, so two attachments with the same id would leave four entries where
    // five are expected.
    std::set<UUId> ids;
    for (const auto& record : ktl.attachments) {
        auto attachment = definitions.queryAttachment(record->runtimeId);
        ASSERT_TRUE(attachment) << record->representation();
        EXPECT_EQ(attachment->typeName(), record->typeName);
        EXPECT_EQ(attachment->keyTypeName(), record->keyType->typeName);
        ids.insert(record->runtimeId);
    }
    EXPECT_EQ(ids.size(), 5u);
    // Geo and Other both declare docs on any_concept. This confirms that the identifiers really
    // coincide, without which the count of distinct ids above would prove less.
    EXPECT_EQ(ktl.attachments[1]->identifier(), ktl.attachments[3]->identifier());
    EXPECT_NO_THROW(checkKTLRuntimeIds(ktl, "encode"));
}

TEST(KTLPipeline, TheConverterKeepsWhatTheSourceSays) {
    const auto built = build(model);
    ASSERT_TRUE(built.ok);
    const KTLDefinitions& ktl = *built.ktlDefinitions;
    using D = KTLTypeReferenceDomain;

    // The spaces inside the triple quotes survive: documentation is not trimmed.
    EXPECT_EQ(ktl.concepts[0]->documentation, " A thing. ");
    EXPECT_FALSE(ktl.concepts[0]->parent);
    ASSERT_TRUE(ktl.concepts[2]->parent);
    // The source says only "Shape"; the converted parent carries the namespace it was resolved in.
    EXPECT_EQ(ktl.concepts[2]->parent->typeName.representation(), "Geo::Shape");
    EXPECT_EQ(ktl.concepts[2]->parent->domain, D::Concept);

    EXPECT_EQ(ktl.clubs[0]->documentation, "Groups.");
    ASSERT_EQ(ktl.clubs[0]->members.size(), 2u);
    // Members follow the order of the membership statements, not that of the concepts: Thing is
    // declared first but joins the group second.
    EXPECT_EQ(ktl.clubs[0]->members[0]->typeName.name(), "Circle");
    EXPECT_EQ(ktl.clubs[0]->members[1]->typeName.name(), "Thing");
    EXPECT_TRUE(ktl.clubs[1]->members.empty());
    EXPECT_EQ(ktl.enumerations[0]->members[0]->documentation, "warm");

    const auto& point = ktl.structures[0]->fields;
    EXPECT_EQ(point[0]->defaultValue->representation(), "0.100000");
    EXPECT_EQ(static_cast<const KTLLiteralValue&>(*point[0]->defaultValue).domain, KTLLiteralDomain::Float);
    // The domain comes from the field's type and not from how the number is written: y is a
    // double, so its default 1 becomes a Double and prints with fifteen decimals, while the float
    // x prints 0.1 with six. The static_cast checks nothing at run time, so it is used here only
    // on defaults that are single literals.
    EXPECT_EQ(static_cast<const KTLLiteralValue&>(*point[1]->defaultValue).domain, KTLLiteralDomain::Double);
    EXPECT_EQ(point[1]->defaultValue->representation(), "1.000000000000000");
    EXPECT_EQ(static_cast<const KTLLiteralValue&>(*point[2]->defaultValue).domain, KTLLiteralDomain::Integer);
    EXPECT_EQ(point[2]->defaultValue->representation(), "7");

    const auto& drawing = ktl.structures[1]->fields;
    // One entry per field of Drawing, in declaration order. Names written bare in the source come
    // out qualified however deep they sit, as with key<Shape> inside the optional, the vector and
    // the map.
    const Texts types = {"Geo::Point",
                         "Geo::Color",
                         "vec<float, 3>",
                         "mat<double, 2, 3>",
                         "map<string, vector<optional<key<Geo::Shape>>>>",
                         "tuple<string, uuid>",
                         "set<Geo::Color>",
                         "xarray<variant<int8, string>>",
                         "any",
                         "key<Geo::Group>"};
    ASSERT_EQ(drawing.size(), types.size());
    for (size_t i = 0; i < types.size(); ++i) EXPECT_EQ(drawing[i]->type->representation(), types[i]);
    EXPECT_EQ(drawing[0]->documentation, "where");
    // Each element takes the type of the matching field of Point: in {1, 2.5, 3} the float 1 gets
    // six decimals, the double 2.5 gets fifteen, and the int32 3 gets none.
    EXPECT_EQ(drawing[0]->defaultValue->representation(), "{1.000000, 2.500000000000000, 3}");
    EXPECT_EQ(drawing[1]->defaultValue->representation(), ".Green");
    EXPECT_EQ(drawing[3]->defaultValue->representation(), "");  // none: the literal is never missing
    EXPECT_EQ(static_cast<const KTLLiteralValue&>(*drawing[3]->defaultValue).domain, KTLLiteralDomain::None);
    EXPECT_EQ(drawing[5]->defaultValue->representation(), "{\"x\", {3f2504e0-4f89-11d3-9a0c-0305e82c3301}}");
    EXPECT_EQ(static_cast<const KTLTypeReference&>(*drawing[0]->type).domain, D::Structure);
    EXPECT_EQ(static_cast<const KTLTypeReference&>(*drawing[1]->type).domain, D::Enumeration);
    // Compares the reference itself with what typeAny() returns, not its printed text; the
    // any_concept and void checks below do the same.
    EXPECT_EQ(drawing[8]->type, KTLTypeReference::typeAny());

    EXPECT_EQ(ktl.attachments[1]->keyType, KTLTypeReference::typeAnyConcept());
    // The syntax of an attachment does not say whether its key is a concept or a club. The domain
    // records what the name resolved to: Shape gives Concept, Group gives Club.
    EXPECT_EQ(ktl.attachments[0]->keyType->domain, D::Concept);
    EXPECT_EQ(ktl.attachments[2]->keyType->domain, D::Club);

    ASSERT_EQ(ktl.functionPools.size(), 1u);
    const auto& tools = *ktl.functionPools[0];
    EXPECT_EQ(tools.name, "Tools");
    EXPECT_EQ(tools.uuid, UUId(std::string_view("00000000-0000-0000-0000-0000000000aa")));
    EXPECT_EQ(tools.documentation, "Tools.");
    ASSERT_EQ(tools.functions.size(), 2u);
    EXPECT_EQ(tools.functions[0]->documentation, "Adds.");
    EXPECT_EQ(tools.functions[0]->prototype->name, "add");
    EXPECT_EQ(tools.functions[0]->prototype->parameters.size(), 2u);
    // Pools stand outside the namespaces, yet the bare name Shape is still resolved to Geo::Shape.
    // The type is the second half of each parameter pair.
    EXPECT_EQ(tools.functions[1]->prototype->parameters[0].second->representation(), "key<Geo::Shape>");
    EXPECT_EQ(tools.functions[1]->prototype->returnType, KTLTypeReference::typeVoid());
    ASSERT_EQ(ktl.attachmentFunctionPools.size(), 1u);
    // Mutability belongs to the single function, not to the pool: move is declared mutable and
    // where is not.
    EXPECT_TRUE(ktl.attachmentFunctionPools[0]->functions[0]->isMutable);
    EXPECT_FALSE(ktl.attachmentFunctionPools[0]->functions[1]->isMutable);
}

TEST(KTLPipeline, CheckRuntimeIdsStopsAtTheFirstNilId) {
    auto built = build(model);
    ASSERT_TRUE(built.ok);
    KTLDefinitions& ktl = *built.ktlDefinitions;
    // Kept so that the struct can be put back later in the test, leaving the attachment as the one
    // record without an id.
    const auto second = ktl.structures[1];
    ktl.structures[1] = KTLStructure::make(second->typeName, second->fields, second->documentation, UUId());
    const auto attachment = ktl.attachments[0];
    // Now a struct and an attachment both lack an id. Only the struct is named in the first error,
    // which fixes the order of the check: structures come before attachments.
    ktl.attachments[0] = KTLAttachment::make(attachment->typeName, attachment->keyType, attachment->documentType,
                                             attachment->documentation, UUId());
    try {
        checkKTLRuntimeIds(ktl, "encode");
        // Reached only if the check lets the nil id pass; without it a check that throws nothing
        // would go unnoticed.
        FAIL() << "no error";
    } catch (const Error& error) {
        EXPECT_EQ(error.component(), "Oktra.KTLHelper");
        EXPECT_EQ(error.domain(), "KTLErrors");
        EXPECT_EQ(error.code(), 10);
        // The word in brackets is the second argument of the call, which tells the reader of the
        // message what was being attempted.
        EXPECT_EQ(error.message(), "missing runtimeId for struct Geo::Drawing [encode].");
    }
    // With the struct whole again, the same call gets past the structures and stops at the
    // attachment.
    ktl.structures[1] = second;
    try {
        checkKTLRuntimeIds(ktl, "encode");
        FAIL() << "no error";
    } catch (const Error& error) {
        EXPECT_EQ(error.message(),
                  "missing runtimeId for attachment attachment<Shape, Drawing> Geo::drawing [encode].");
    }
}

namespace {

// Random KTL texts from the grammar's shapes: namespaces with concepts, clubs, memberships,
// enumerations, structures and attachments, and both kinds of pool, with names that mostly
// resolve and types, defaults and repeats drawn at random, so that many texts pass the checks
// and reach the conversions while others fail somewhere.
class RandomModel {
public:
    // The seed decides every later draw, so a failing text can be rebuilt from its number. Adding,
    // removing or reordering draws changes the texts of existing seeds, and since the standard
    // leaves the algorithm of uniform_int_distribution open, another standard library may give
    // other texts for the same seed.
    explicit RandomModel(uint32_t seed) : random_(seed) {}

    std::string text() {
        std::string out;
        const int spaces = pick(1, 3);
        for (int n = 0; n < spaces; ++n) {
            // Set before the definitions are drawn, because nameOf and typeText use it to qualify
            // names. The lists of defined names are not cleared between namespaces, so a later one
            // can refer to names of an earlier one.
            space_ = "N" + std::to_string(pick(0, 3));
            // Now and then the nil uuid of the global namespace, or another namespace's uuid.
            const int uuid = chance(40) ? 0 : chance(30) ? pick(1, 4) : space_[1] - '0' + 1;
            out += "namespace " + space_ + " {00000000-0000-0000-0000-00000000000" + std::to_string(uuid) + "} {\n";
            const int count = pick(0, 7);
            for (int i = 0; i < count; ++i) out += definition() + "\n";
            out += "};\n";
        }
        if (chance(2)) out += pool("function_pool") + pool("attachment_function_pool");
        if (chance(40)) out += deepChains();
        return out;
    }

private:
    // Both ends are included, and low must not exceed high.
    int pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
    // True once in oneIn draws on average; chance(1) would hold every time.
    bool chance(int oneIn) { return pick(1, oneIn) == 1; }
    // The list must not be empty, or the range passed to pick would run from 0 to -1; callers with
    // lists that may be empty test for that first. The result refers into the list and lives no
    // longer than it does.
    template <class T>
    const T& any(const std::vector<T>& items) {
        return items[static_cast<size_t>(pick(0, static_cast<int>(items.size()) - 1))];
    }

    // Just six names per prefix, so repeated definitions turn up often within one text.
    std::string freshName(const std::string& prefix) { return prefix + std::to_string(pick(0, 5)); }

    // A defined name of a kind, or a new one; sometimes qualified.
    std::string nameOf(std::vector<std::string>& names, const std::string& prefix) {
        // The empty test comes first and keeps any() away from an empty list. The fresh name drawn
        // one time in four may or may not be defined somewhere.
        std::string name = names.empty() || chance(4) ? freshName(prefix) : any(names);
        // Qualifies with the current namespace, even if the name was defined in another one, so
        // the qualified form may name nothing.
        if (chance(5)) name = space_ + "::" + name;
        return name;
    }

    std::string definition() {
        // Seven values for six cases: 5 and 6 both fall to the default, which makes attachments
        // twice as likely as each other kind.
        switch (pick(0, 6)) {
            case 0: {
                std::string name = freshName("C");
                std::string text = "concept " + name;
                if (chance(2) && !concepts_.empty()) text += " is a " + nameOf(concepts_, "C");
                // Added after the parent is chosen, so the list offers only earlier concepts. A
                // fresh name for the parent can still equal the concept's own name.
                concepts_.push_back(name);
                return text + ";";
            }
            case 1: {
                std::string name = freshName("K");
                clubs_.push_back(name);
                return "club " + name + ";";
            }
            case 2:
                return "membership " + nameOf(clubs_, "K") + " " + nameOf(concepts_, "C") + ";";
            case 3: {
                std::string name = freshName("E");
                enumerations_.push_back(name);
                std::string text = "enum " + name + " { a";
                // The member a is always there, so the scalar .a fits every enumeration, while .b
                // fits only some. The extra members run from a to e and may repeat a or each
                // other.
                for (int i = pick(0, 3); i > 0; --i) text += ", " + std::string(1, static_cast<char>('a' + pick(0, 4)));
                return text + " };";
            }
            case 4: {
                std::string name = freshName("S");
                std::string text = "struct " + name + " { ";
                // Zero fields is a possible draw and gives the empty struct that the checks
                // refuse. Field names come from six, so two fields can collide.
                for (int i = pick(0, 4); i > 0; --i) {
                    std::string type = typeText(2);
                    text += doc() + type + (chance(15) ? " type" : " f" + std::to_string(pick(0, 5)));
                    if (chance(3)) text += " = " + literalFor(type);
                    text += "; ";
                }
                structures_.push_back(name);
                return text + "};";
            }
            default: {
                // The list and the prefix are drawn separately. The prefix counts only when nameOf
                // makes a fresh name, so a concept list can then yield a name of the club form.
                std::string key =
                    chance(3) ? "any_concept" : nameOf(chance(2) ? concepts_ : clubs_, chance(2) ? "C" : "K");
                // Now and then a qualified name or the reserved word class stands where a plain
                // identifier is expected.
                std::string name = chance(20) ? "x::a" : chance(20) ? "class" : "a" + std::to_string(pick(0, 3));
                return doc() + "attachment<" + key + ", " + typeText(2) + "> " + name + ";";
            }
        }
    }

    // Chains of parents and of structures around the registry's nesting bound, in a namespace
    // of their own, with an attachment keyed and documented by their deepest links.
    std::string deepChains() {
        // A link between structures passes through an optional, two type levels per step, so 124
        // to 130 structures reach about as deep as 250 to 260 concepts.
        const int concepts = pick(250, 260), structures = pick(124, 130);
        std::string text =
            "namespace Deep {00000000-0000-0000-0000-0000000000de} {\nconcept D0;\nstruct T0 { int8 x; };\n";
        for (int i = 1; i < concepts; ++i) {
            text += "concept D" + std::to_string(i) + " is a D" + std::to_string(i - 1) + ";\n";
        }
        for (int i = 1; i < structures; ++i) {
            text += "struct T" + std::to_string(i) + " { optional<T" + std::to_string(i - 1) + "> t; };\n";
        }
        // Both indexes are drawn over the whole chain, from the first link to the last, so the
        // attachment may also rest on a shallow one.
        text += "attachment<D" + std::to_string(pick(0, concepts - 1)) + ", T" +
                std::to_string(pick(0, structures - 1)) + "> deep;\n";
        return text + "};\n";
    }

    // The trailing space parts the documentation from the word that follows.
    std::string doc() { return chance(6) ? "\"\"\" d \"\"\" " : ""; }

    std::string typeText(int depth) {
        static const std::vector<std::string> primitives = {"bool",  "int8",   "uint16",  "int32",     "uint64",
                                                            "float", "double", "string",  "uuid",      "blob",
                                                            "any",   "void",   "blob_id", "commit_id", "any_concept"};
        // At depth 0 only the choices that do not recurse remain, which ends the recursion.
        // Starting from 2, a type has at most two containers around its innermost part, as in
        // vector<set<int8>>.
        const int choice = depth <= 0 ? pick(0, 2) : pick(0, 12);
        switch (choice) {
            case 0:
            case 1:
                return any(primitives);
            case 2:
                return chance(2) ? nameOf(structures_, "S") : nameOf(enumerations_, "E");
            case 3:
                return "key<" + (chance(4) ? std::string("any_concept") : nameOf(concepts_, "C")) + ">";
            case 4:
                // The vector is a temporary and any() returns a reference into it. That holds
                // because the temporary lives until the end of the full expression, by which time
                // the text has been copied into the result.
                return "vec<" + any(std::vector<std::string>{"float", "int8", "double", "string"}) + ", " +
                       std::to_string(pick(1, 3)) + ">";
            case 5:
                return "mat<float, " + std::to_string(pick(1, 2)) + ", " + std::to_string(pick(1, 2)) + ">";
            case 6:
                return "optional<" + typeText(depth - 1) + ">";
            case 7:
                return "vector<" + typeText(depth - 1) + ">";
            case 8:
                return "set<" + typeText(depth - 1) + ">";
            case 9:
                return "map<" + typeText(depth - 1) + ", " + typeText(depth - 1) + ">";
            case 10:
                return "tuple<" + typeText(depth - 1) + ", " + typeText(depth - 1) + ">";
            case 11: {
                std::string first = typeText(depth - 1);
                // Sometimes one alternative twice, or one structure written plainly and qualified.
                std::string second = chance(6) ? first : typeText(depth - 1);
                // Replaces both alternatives drawn above. With S1 in N2 the result is variant<S1,
                // N2::S1>, two spellings that can mean one type.
                if (chance(6) && !structures_.empty()) {
                    const std::string& name = any(structures_);
                    first = name;
                    second = space_ + "::" + name;
                }
                return "variant<" + first + ", " + second + ">";
            }
            default:
                return "xarray<" + typeText(depth - 1) + ">";
        }
    }

    // A literal that often fits the type's outer shape.
    std::string literalFor(const std::string& type) {
        // rfind with position 0 is a prefix test, so only the outermost type counts:
        // optional<vec<float, 3>> gets a bare scalar.
        if (type.rfind("vec<", 0) == 0 || type.rfind("tuple<", 0) == 0 || type.rfind("vector<", 0) == 0 ||
            type.rfind("set<", 0) == 0) {
            // One to four elements, whatever size the type asks for: vec<float, 3> is matched in
            // length only when three are drawn.
            std::string text = "{" + scalar();
            for (int i = pick(0, 3); i > 0; --i) text += ", " + scalar();
            return text + "}";
        }
        if (type.rfind("map<", 0) == 0) return "{{" + scalar() + ", " + scalar() + "}}";
        return scalar();
    }

    std::string scalar() {
        // Chosen around the limits of the types: 300 is too large for int8, 1e39 for float, and
        // 18446744073709551615 is the largest uint64. In the last entry the doubled backslashes
        // leave the escapes in the KTL text, for the KTL side to read.
        static const std::vector<std::string> scalars = {"0",
                                                         "1",
                                                         "-1",
                                                         "300",
                                                         "2.5",
                                                         "1e39",
                                                         "1e-20",
                                                         "true",
                                                         "false",
                                                         "\"s\"",
                                                         ".a",
                                                         ".b",
                                                         "{3f2504e0-4f89-11d3-9a0c-0305e82c3301}",
                                                         "18446744073709551615",
                                                         "0.1",
                                                         "-0",
                                                         "5e-324",
                                                         "1e308",
                                                         "\"\\u0041\\n\""};
        return any(scalars);
    }

    std::string pool(const std::string& keyword) {
        std::string text = keyword + " P" + std::to_string(pick(0, 1)) + " {00000000-0000-0000-0000-0000000000f" +
                           std::to_string(pick(0, 9)) + "} {\n";
        for (int i = pick(0, 3); i > 0; --i) {
            // A pool has no namespace of its own, so each function draws the one that its
            // qualified names will use.
            space_ = "N" + std::to_string(pick(0, 3));
            std::string prefix = keyword == "attachment_function_pool" && chance(2) ? "mutable " : "";
            text += prefix + typeText(1) + " fn" + std::to_string(pick(0, 2)) + "(";
            // Counts down, so p > 1 means that another parameter follows: two draws give "int8 p0,
            // bool p2", with no comma after the last.
            for (int p = pick(0, 2); p > 0; --p)
                text += typeText(1) + " p" + std::to_string(pick(0, 2)) + (p > 1 ? ", " : "");
            text += ");\n";
        }
        return text + "};\n";
    }

    std::mt19937 random_;
    std::string space_;
    // Bare names, without their namespace. A name defined twice is stored twice and so is picked
    // more often.
    std::vector<std::string> concepts_, clubs_, enumerations_, structures_;
};

}  // namespace

TEST(KTLPipeline, RandomModelsReportOrConvert) {
    int converted = 0, refused = 0;
    const char* wide = std::getenv("OKTRA_KTL_RANDOM_MODELS");  // more seeds for a long run
    // Text that is not a number becomes 0, and then no seed runs. The totals at the end need at
    // least 101 texts on each side, so a count below 202 cannot pass.
    const uint32_t seeds = wide ? static_cast<uint32_t>(std::strtoul(wide, nullptr, 10)) : 3000;
    for (uint32_t seed = 1; seed <= seeds; ++seed) {
        const std::string text = RandomModel(seed).text();
        try {
            const auto built = build(text);
            if (built.ok) {
                ++converted;
                // A failed ASSERT leaves the test, so a run reports the first bad seed and stops
                // there.
                ASSERT_TRUE(built.ktlDefinitions && built.definitions);
                ASSERT_NO_THROW(checkKTLRuntimeIds(*built.ktlDefinitions, "encode")) << text;
            } else {
                ++refused;
                // A refusal must give a reason: at least one error, and no definitions beside it.
                ASSERT_FALSE(built.errors().empty()) << text;
                ASSERT_FALSE(built.ktlDefinitions) << text;
            }
        } catch (const std::exception& error) {
            // Bad input has to end up in the report, so an exception that escapes the build is a
            // failure. Seed and text are printed to let the case be repeated alone.
            FAIL() << "seed " << seed << ": " << error.what() << "\n" << text;
        }
    }
    // Both roads are taken often enough to mean something.
    EXPECT_GT(converted, 100);
    EXPECT_GT(refused, 100);
}
