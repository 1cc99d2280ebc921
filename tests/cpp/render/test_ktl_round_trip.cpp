/*
 * Checks that rendering definitions to text and parsing that text again gives the same
 * definitions. Each source of the corpus is built, rendered and rebuilt, and both sides are
 * compared as JSON after normalized has removed differences in list order. With documentation
 * shown, rendering the rebuilt definitions must also repeat the text exactly. With documentation
 * hidden, the first test asks only that the text parses, and the second one looks at what is kept.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "Oktra_JsonKTLDefinitionsEncoder.h"
#include "ktl_render_support.h"
#include "render_test_support.h"

using namespace Oktra;

namespace {

// The JSON form with each list of definitions in a fixed order: rendering writes definitions
// in dependency order, not in source order, and the order of a list carries no meaning.
nlohmann::json normalized(const KTLDefinitionsPtr& definitions) {
    nlohmann::json document = nlohmann::json::parse(JsonKTLDefinitionsEncoder::jsonEncode(definitions, -1));
    for (auto& [name, member] : document.items()) {
        // Only lists at the top level of the document are sorted. The order of fields in a
        // structure or of cases in an enumeration lies deeper and still counts as a difference.
        if (!member.is_array()) continue;
        // The dumped text gives the elements a fixed order without knowing their members. This
        // works because nlohmann::json keeps object keys sorted, so equal elements dump to equal
        // text.
        std::sort(member.begin(), member.end(),
                  [](const nlohmann::json& a, const nlohmann::json& b) { return a.dump() < b.dump(); });
    }
    return document;
}

// These open a namespace and leave it open, so each source that uses one has to add the closing
// "};" itself.
const char* const ns1 = "namespace Geo {0a1b2c3d-0000-4000-8000-00000000abcd} {\n";
const char* const ns2 = "namespace Map {0a1b2c3d-0000-4000-8000-00000000abce} {\n";

// Sources that together hold every construct of the language.
const std::vector<std::string> corpus = {
    std::string(ns1) + "concept A; concept B is a A; concept C is a B;\n};\n",
    std::string(ns1) +
        "\"\"\"Shapes.\"\"\" concept Shape; concept Circle is a Shape; \"\"\"Members.\"\"\" club Round;\n"
        "club Nobody; membership Round Circle; membership Round Shape;\n};\n",
    std::string(ns1) +
        "\"\"\"Colours\nover two lines.\"\"\" enum Color { \"\"\"warm\"\"\" Red, Green, \"\"\"cold\"\"\" Blue };\n};\n",
    std::string(ns1) +
        "enum E { X, Y };\n"
        "\"\"\"All literals.\"\"\" struct Literals {\n"
        "  bool b = true; bool c = false; uint8 u8 = 255; uint16 u16 = 65535; uint32 u32 = 7; uint64 u64 = "
        "18446744073709551615;\n"
        "  int8 i8 = -128; int16 i16 = -2; int32 i32 = 3; int64 i64 = -9223372036854775808;\n"
        "  float f = 0.1; double d = -1.5e-7; float g = 3; double h = 1e10;\n"
        "  \"\"\"text\"\"\" string s = \"with 'single' quotes, <angles> & \\\\ \\n escapes\"; string empty = \"\";\n"
        "  uuid u = {3f2504e0-4f89-11d3-9a0c-0305e82c3301}; E e = .Y; blob_id bid; commit_id cid; blob data;\n"
        "  vec<float, 3> v = {1, 2.5, 3}; mat<double, 2, 2> m = {{1, 2}, {3, 4}};\n"
        "  tuple<int32, string, E> t = {1, \"x\", .X}; optional<int32> o; vector<int32> vi = {1, 2, 3};\n"
        "  set<string> ss = {\"a\", \"b\"}; map<string, int32> mp; xarray<double> xa; any an;\n"
        "  variant<int32, string> va; vector<vector<int8>> nested = {{1}, {2, 3}};\n"
        "};\n};\n",
    std::string(ns1) +
        "concept Shape; club Group; membership Group Shape;\n"
        "struct Point { float x = 1; float y; };\n"
        "struct Keys { key<Shape> shape; key<Group> group; key<any_concept> any; optional<key<Shape>> maybe; };\n"
        "\"\"\"Where.\"\"\" attachment<Shape, Point> where;\n"
        "attachment<Group, Keys> keys; attachment<any_concept, string> notes;\n"
        "};\n" +
        ns2 +
        "concept Place is a Geo::Shape; struct Trip { Geo::Point start; vector<Geo::Point> stops; map<string, "
        "Geo::Keys> k; };\n"
        "attachment<Place, Trip> trips; attachment<Geo::Shape, Trip> shapeTrips;\n"
        "};\n",
    std::string(ns1) + "struct Point { float x; };\n};\n" + ns2 +
        "struct Point { double y; };\n};\n"
        "\"\"\"Tools.\"\"\" function_pool Tools {00000000-0000-4000-8000-0000000000aa} {\n"
        "  \"\"\"Adds.\"\"\" int32 add(int32 a, int32 b);\n"
        "  Geo::Point convert(Map::Point p, vector<Geo::Point> more);\n"
        "  void nothing();\n"
        "};\n"
        "function_pool Empty {00000000-0000-4000-8000-0000000000ab} {\n};\n"
        "\"\"\"Edits.\"\"\" attachment_function_pool Edits {00000000-0000-4000-8000-0000000000bb} {\n"
        "  \"\"\"Moves.\"\"\" mutable void move(Geo::Point to);\n"
        "  Map::Point where(map<string, Geo::Point> hint);\n"
        "};\n",
    RenderTest::shopModel(),
};

}  // namespace

// The corpus holds values at the edge of their types, such as 18446744073709551615 for uint64 and
// -9223372036854775808 for int64, so a number that lost digits on the way would show up in the
// comparison.
TEST(KTLRoundTrip, RenderedTextParsesIntoTheSameDefinitions) {
    for (const auto& source : corpus) {
        // Adds the source to the message of a failure below, which would otherwise not tell which
        // entry of the corpus was being tried.
        SCOPED_TRACE(source);
        const auto original = RenderTest::buildOk(source);
        ASSERT_TRUE(original.ktl);
        for (const bool showDocumentation : {true, false}) {
            for (const bool showRuntimeId : {false, true}) {
                // Runtime ids are written as comments, so switching them on must not change what
                // the parser reads back.
                const std::string text = RenderTest::toKtl(original.ktl, showDocumentation, showRuntimeId);
                const auto again = RenderTest::build(text);
                // The streamed part is evaluated only when the assertion fails, so front() is not
                // called on an empty list.
                ASSERT_TRUE(again.errors.empty()) << again.errors.front() << "\n" << text;
                ASSERT_TRUE(again.ktl);
                // Without documentation the rebuilt definitions lack texts that the original has,
                // so comparing the two would fail for documented sources.
                if (showDocumentation) {
                    EXPECT_EQ(normalized(again.ktl), normalized(original.ktl)) << text;
                    // Rendering is a fixed point.
                    EXPECT_EQ(RenderTest::toKtl(again.ktl, true, showRuntimeId), text);
                }
            }
        }
    }
}

TEST(KTLRoundTrip, WithoutDocumentationOnlyDocumentationIsLost) {
    const auto original = RenderTest::buildOk(RenderTest::shopModel());
    const auto again = RenderTest::buildOk(RenderTest::toKtl(original.ktl, false));
    ASSERT_TRUE(again.ktl);
    EXPECT_EQ(again.ktl->concepts.size(), original.ktl->concepts.size());
    EXPECT_EQ(again.ktl->structures.size(), original.ktl->structures.size());
    for (const auto& structure : again.ktl->structures) EXPECT_EQ(structure->documentation, "");
    // Case documentation survives the switch. The check relies on each enumeration of the shop
    // model having a first case documented as "warm".
    for (const auto& enumeration : again.ktl->enumerations) EXPECT_EQ(enumeration->members[0]->documentation, "warm");
}
