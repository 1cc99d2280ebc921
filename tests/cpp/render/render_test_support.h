/*
 * Compiles KTL text into runtime definitions and supplies one model text with a value filled in to
 * match it. The text from shopModel() goes through build() or buildOk(), and the resulting Built
 * is what inspect() and everythingValue() take. Types are then looked up by name in
 * built.definitions, under the namespace that shop() returns. everythingValue() therefore needs a
 * Built made from shopModel(), since it asks for Everything, Point and Color.
 */
#pragma once
// A sample model with a type of every kind and a value of every kind for the rendering tests,
// built through the KTL pipeline so that the runtime types are those users get.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Oktra_Definitions.h"
#include "Oktra_DefinitionsInspector.h"
#include "Oktra_KTLBuilder.h"
#include "Oktra_KTLDefinitions.h"
#include "Oktra_KTLParseReport.h"
#include "Oktra_Types.h"
#include "Oktra_Values.h"

namespace RenderTest {

using ValuePtr = std::shared_ptr<Oktra::Value>;
using TypePtr = std::shared_ptr<const Oktra::Type>;

// Written into the model text and also parsed by shop(). Both must use this one constant, or
// lookups would name a different namespace from the one the model declares.
constexpr const char* shopUUId = "0a1b2c3d-0000-4000-8000-00000000abcd";

// Outcome of one parse. The two pointers start null and are handed to KTLBuilder::parse as output
// arguments, so they hold something only if the parse sets them; errors keeps the report's
// messages as plain strings, in report order.
struct Built {
    std::shared_ptr<Oktra::KTLDefinitions> ktl;
    std::shared_ptr<Oktra::Definitions> definitions;
    std::vector<std::string> errors;
};

// Records parse errors without failing the test, so broken text can be passed on purpose and its
// messages checked.
inline Built build(const std::string& text) {
    auto builder = Oktra::KTLBuilder::make();
    builder->append("t.ktl", text);
    auto report = Oktra::KTLParseReport::make();
    Built built;
    Oktra::KTLBuilder::parse(builder, report, built.ktl, built.definitions);
    for (const auto& error : report->errors()) built.errors.push_back(error->representation());
    return built;
}

// Fails the test on any parse error.
inline Built buildOk(const std::string& text) {
    // A failure is recorded but doesn't stop the test: EXPECT is needed because ASSERT returns
    // without a value, which a function returning Built can't do. After a failed parse the caller
    // still gets the Built, perhaps with a null ktl.
    Built built = build(text);
    EXPECT_TRUE(built.errors.empty()) << (built.errors.empty() ? "" : built.errors.front()) << "\n" << text;
    EXPECT_TRUE(built.ktl);
    return built;
}

// Every kind of type: concepts with a parent, a club with members, an enumeration with case
// documentation, structures with defaults of every literal kind and a field of each kind, two
// attachments and both kinds of pool.
inline std::string shopModel() {
    // Field and type names here are repeated as strings in everythingValue(), so renaming one
    // means changing both places. The two pools stand outside the Shop block, which is why they
    // write Shop::Point in full. The leading std::string makes the + operators work, as two
    // character pointers can't be added.
    return std::string("namespace Shop {") + shopUUId +
           "} {\n"
           "  \"\"\"Anything sold.\"\"\" concept Thing;\n"
           "  concept Product is a Thing;\n"
           "  concept Service is a Thing;\n"
           "  club Sellable;\n"
           "  membership Sellable Product;\n"
           "  membership Sellable Service;\n"
           "  enum Color { \"\"\"warm\"\"\" Red, Green, Blue };\n"
           "  struct Point { float x = 1.5; double y = -2; };\n"
           "  \"\"\"One field of each kind.\"\"\"\n"
           "  struct Everything {\n"
           "    bool flag = true; uint8 u8 = 8; uint16 u16; uint32 u32; uint64 u64 = 64;\n"
           "    int8 i8 = -8; int16 i16; int32 i32; int64 i64; float f; double d = 0.25;\n"
           "    blob_id blobId; commit_id commitId;\n"
           "    uuid id = {3f2504e0-4f89-11d3-9a0c-0305e82c3301};\n"
           "    \"\"\"A title.\"\"\" string title = \"hello\"; blob data;\n"
           "    vec<float, 3> v = {1, 2, 3}; mat<double, 2, 3> m;\n"
           "    tuple<string, int32> pair = {\"a\", 1}; optional<int32> maybe;\n"
           "    vector<Point> points; set<Color> colors; map<string, int32> counts;\n"
           "    xarray<string> items; any anything; variant<int32, string> choice;\n"
           "    Color color = .Green; Point origin = {0.5, 1}; key<Product> product;\n"
           "    key<Sellable> seller; key<any_concept> whatever; vector<any> mixed;\n"
           "  };\n"
           "  attachment<Product, Everything> everything;\n"
           "  \"\"\"Where things are.\"\"\" attachment<Thing, Point> where;\n"
           "};\n"
           "\"\"\"Tools.\"\"\" function_pool Tools {00000000-0000-4000-8000-0000000000aa} {\n"
           "  \"\"\"Adds.\"\"\" int32 add(int32 a, int32 b);\n"
           "  Shop::Point centre(vector<Shop::Point> points, map<string, Shop::Color> colors);\n"
           "  void nothing();\n"
           "};\n"
           "attachment_function_pool Edits {00000000-0000-4000-8000-0000000000bb} {\n"
           "  mutable void move(Shop::Point to);\n"
           "  Shop::Point where();\n"
           "};\n";
}

// The name "Shop" must match the one spelt out in shopModel(), just as the id does.
inline Oktra::NameSpace shop() {
    return Oktra::NameSpace(Oktra::UUId(shopUUId), "Shop");
}

inline std::shared_ptr<const Oktra::DefinitionsInspector> inspect(const Built& built) {
    return Oktra::DefinitionsInspector::make(built.definitions);
}

// The Everything structure with every field set to a telling value.
inline std::shared_ptr<Oktra::ValueStructure> everythingValue(const Built& built) {
    using namespace Oktra;
    const auto inspector = inspect(built);
    const auto type = inspector->checkStructure(TypeName(shop(), "Everything"));
    // Fields not set below keep what make() gives them. These are the ones with a default in the
    // model, such as flag, u8 and color, apart from title, and also seller and whatever, which
    // have none.
    auto value = ValueStructure::make(type);
    // Reads a field's type from the model instead of rebuilding it, so the containers below are
    // created with exactly the type the structure declares.
    const auto fieldType = [&](const std::string& name) { return type->check(name)->type(); };
    value->set("u16", ValueUInt16::make(16));
    value->set("u32", ValueUInt32::make(32));
    value->set("i16", ValueInt16::make(-16));
    value->set("i32", ValueInt32::make(-32));
    value->set("i64", ValueInt64::make(-64));
    value->set("f", ValueFloat::make(3.0f));
    value->set("blobId", ValueBlobId::make(BlobId::parse("00112233445566778899aabbccddeeff00112233")));
    value->set("commitId", ValueCommitId::make(CommitId::parse("ffeeddccbbaa99887766554433221100ffeeddcc")));
    // Replaces the model's "hello" with markup, so that HTML output shows whether string values
    // are escaped.
    value->set("title", ValueString::make("<script>alert(1)</script>"));
    value->set("data", ValueBlob::make(Blob{1, 2, 3, 4}));
    auto matrix = ValueMat::cast(Value::create(fieldType("m")));
    // The field is mat<double, 2, 3>, so a flat index runs over 2 x 3 = 6 elements, which become
    // 0, 0.5, 1, 1.5, 2 and 2.5. The cast comes before the division; integer division would give
    // 0, 0, 1, 1, 2, 2.
    for (uint64_t i = 0; i < 6; ++i) matrix->set(i, ValueDouble::make(static_cast<double>(i) / 2));
    value->set("m", matrix);
    value->set("maybe", ValueOptional::make(TypeOptional::cast(fieldType("maybe")), ValueInt32::make(42)));
    auto points = ValueVector::cast(Value::create(fieldType("points")));
    points->append(ValueStructure::make(inspector->checkStructure(TypeName(shop(), "Point"))));
    value->set("points", points);
    const auto color = inspector->checkEnumeration(TypeName(shop(), "Color"));
    auto colors = ValueSet::cast(Value::create(fieldType("colors")));
    // Case 2 goes in before case 0, so the order of insertion differs from the order of
    // declaration in Color.
    colors->add(ValueEnumeration::make(color, 2));
    colors->add(ValueEnumeration::make(color, 0));
    value->set("colors", colors);
    auto counts = ValueMap::cast(Value::create(fieldType("counts")));
    // This key holds an ampersand, which HTML must escape, and it goes in before "a", out of
    // alphabetical order.
    counts->set(ValueString::make("b&b"), ValueInt32::make(2));
    counts->set(ValueString::make("a"), ValueInt32::make(1));
    value->set("counts", counts);
    auto items = ValueXArray::cast(Value::create(fieldType("items")));
    // The end marker as position puts the item last, and the fixed id keeps the value the same on
    // each run.
    items->insert(ValueXArray::endMarker(), ValueString::make("first"), UUId("00000000-0000-4000-8000-000000000001"));
    value->set("items", items);
    value->set("anything", ValueAny::make(ValueString::make("inside")));
    // The field is variant<int32, string>, so an int32 of 7 selects its first alternative.
    value->set("choice", ValueVariant::make(TypeVariant::cast(fieldType("choice")), ValueInt32::make(7)));
    value->set("product",
               ValueKey::make(TypeKey::cast(fieldType("product")), UUId("00000000-0000-4000-8000-00000000000f")));
    auto mixed = ValueVector::cast(Value::create(fieldType("mixed")));
    mixed->append(ValueAny::make(ValueInt32::make(1)));
    // An any with no content, next to one holding an int32, so the vector covers both cases.
    mixed->append(ValueAny::make());
    value->set("mixed", mixed);
    return value;
}

}  // namespace RenderTest
