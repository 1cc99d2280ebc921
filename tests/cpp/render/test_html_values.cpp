/*
 * Compares three HTML forms of runtime values: the short representation, the description that adds
 * types, and the pretty form that puts container items in nested blocks. Values come from one
 * large structure of a shop model, built once for the suite, or are made inside a test. Expected
 * text is put together from span helpers. The last tests check that stored markup comes out as
 * text and how the renderers end on a very deep chain of any values.
 */
#include <gtest/gtest.h>

#include <string>

#include "Oktra_HtmlTypeRenderer.h"
#include "Oktra_HtmlValueRenderer.h"
#include "Oktra_HtmlValueRendererPretty.h"
#include "render_test_support.h"

using namespace Oktra;
using RenderTest::ValuePtr;

namespace {

std::string span(const std::string& cls, const std::string& text) {
    return "<span class='" + cls + "'>" + text + "</span>";
}
std::string op(const std::string& text) {
    return span("clr_operator", text);
}
std::string num(const std::string& text) {
    return span("clr_number", text);
}
std::string kw(const std::string& text) {
    return span("clr_keyword", text);
}
std::string rt(const std::string& text) {
    return span("clr_oktra_type", text);
}
// Takes the type's HTML from the real type renderer, so an expectation built with it checks where
// the type goes, not how the type is written.
std::string typeOf(const ValuePtr& value) {
    return HtmlTypeRenderer::render(value->type());
}

std::shared_ptr<ValueVector> int32Vector(std::initializer_list<int32_t> numbers) {
    auto vector = ValueVector::make(TypeVector::make(TypeInt32::instance()), false, nullptr);
    for (int32_t n : numbers) vector->append(ValueInt32::make(n));
    return vector;
}

class HtmlValues : public ::testing::Test {
protected:
    static void SetUpTestSuite() { built_ = new RenderTest::Built(RenderTest::buildOk(RenderTest::shopModel())); }
    static void TearDownTestSuite() {
        delete built_;
        built_ = nullptr;
    }
    static std::shared_ptr<ValueStructure> everything() { return RenderTest::everythingValue(*built_); }
    static ValuePtr field(const std::string& name) { return everything()->at(name); }
    static RenderTest::Built* built_;
};
RenderTest::Built* HtmlValues::built_ = nullptr;

}  // namespace

TEST_F(HtmlValues, RepresentationOfEveryKind) {
    // In this form no element or field carries a type. Wrappers look like calls, such as
    // Optional(42), Any('inside') and Variant(7), but a nil any inside mixed is only the word nil.
    // The matrix m has three rows, so its six numbers come out as two groups of three. An
    // enumeration case is its name after a dot, and a key is its uuid alone.
    const std::pair<const char*, std::string> cases[] = {
        {"flag", kw("true")},
        {"u8", num("8")},
        {"i64", num("-64")},
        {"f", num("3.0")},
        {"d", num("0.25")},
        {"blobId", span("clr_uuid", "00112233445566778899aabbccddeeff00112233")},
        {"commitId", span("clr_uuid", "ffeeddccbbaa99887766554433221100ffeeddcc")},
        {"id", span("clr_uuid", "3f2504e0-4f89-11d3-9a0c-0305e82c3301")},
        {"title", span("clr_quote", "'&lt;script&gt;alert(1)&lt;/script&gt;'")},
        {"data", rt("blob") + op("(") + num("4") + op(")")},
        {"v", op("(") + num("1.0") + ", " + num("2.0") + ", " + num("3.0") + op(")")},
        {"m", op("[") + op("(") + num("0.0") + ", " + num("0.5") + ", " + num("1.0") + op(")") + ", " + op("(") +
                  num("1.5") + ", " + num("2.0") + ", " + num("2.5") + op(")") + op("]")},
        {"pair", op("(") + span("clr_quote", "'a'") + ", " + num("1") + op(")")},
        {"maybe", rt("Optional") + op("(") + num("42") + op(")")},
        {"colors", op("[") + span("clr_string", ".Blue") + ", " + span("clr_string", ".Red") + op("]")},
        {"counts", op("{") + span("clr_quote", "'a'") + ": " + num("1") + ", " + span("clr_quote", "'b&amp;b'") + ": " +
                       num("2") + op("}")},
        {"items", op("[") + span("clr_quote", "'first'") + op("]")},
        {"anything", rt("Any") + op("(") + span("clr_quote", "'inside'") + op(")")},
        {"choice", rt("Variant") + op("(") + num("7") + op(")")},
        {"color", span("clr_string", ".Green")},
        {"origin", op("{") + "x" + op("=") + num("0.5") + ", y" + op("=") + num("1.0") + op("}")},
        {"product", span("clr_uuid", "00000000-0000-4000-8000-00000000000f")},
        {"mixed", op("[") + rt("Any") + op("(") + num("1") + op(")") + ", " + kw("nil") + op("]")},
    };
    for (const auto& [name, html] : cases) EXPECT_EQ(HtmlValueRenderer::representation(field(name)), html) << name;
}

TEST_F(HtmlValues, TheSpecimenOfAVector) {
    const auto vector = int32Vector({1, 2});
    const std::string repr =
        "<span class='clr_operator'>[</span><span class='clr_number'>1</span>, <span "
        "class='clr_number'>2</span><span class='clr_operator'>]</span>";
    EXPECT_EQ(HtmlValueRenderer::representation(vector), repr);
    // The int32 elements get no type of their own, because the vector's type at the end already
    // gives it.
    EXPECT_EQ(HtmlValueRenderer::description(vector), repr + ":" + typeOf(vector));
    const auto empty = int32Vector({});
    EXPECT_EQ(HtmlValueRenderer::representation(empty), op("[") + op("]"));
}

TEST_F(HtmlValues, DescriptionTypesWhatTheContainerDoesNotFix) {
    const auto value = everything();
    // Scalars and fixed-size containers: their representation and their type.
    for (const char* name : {"u8", "title", "v", "m", "pair", "color", "product"}) {
        const ValuePtr v = value->at(name);
        EXPECT_EQ(HtmlValueRenderer::description(v), HtmlValueRenderer::representation(v) + ":" + typeOf(v)) << name;
    }
    // Set: braces when described, brackets when represented; the set's own order.
    const ValuePtr colors = value->at("colors");
    EXPECT_EQ(HtmlValueRenderer::description(colors), op("{") + span("clr_string", ".Blue") + ", " +
                                                          span("clr_string", ".Red") + op("}") + ":" + typeOf(colors));
    // vector<any>: each element described, a nil any as plain "nil" with its type.
    const ValuePtr mixed = value->at("mixed");
    const std::string anyType = rt("any");
    // Reads [{1:int32}:any, nil:any]:vector<any>. The braces hold the value inside the any
    // together with its own type, and the any type follows outside them.
    EXPECT_EQ(HtmlValueRenderer::description(mixed), op("[") + op("{") + num("1") + ":" + rt("int32") + op("}") + ":" +
                                                         anyType + ", nil:" + anyType + op("]") + ":" + typeOf(mixed));
    // A nil optional: plain nil and the optional's type; a held one in braces.
    const auto optionalType = TypeOptional::make(TypeInt32::instance());
    EXPECT_EQ(HtmlValueRenderer::description(ValueOptional::make(optionalType)),
              "nil:" + typeOf(ValueOptional::make(optionalType)));
    // The representation marks nil as a keyword, unlike the plain word in the description.
    EXPECT_EQ(HtmlValueRenderer::representation(ValueOptional::make(optionalType)), kw("nil"));
    // Reads {42:int32}:optional<int32>, so both the held value's type and the wrapper's type
    // appear.
    EXPECT_EQ(HtmlValueRenderer::description(value->at("maybe")),
              op("{") + num("42") + ":" + rt("int32") + op("}") + ":" + typeOf(value->at("maybe")));
    // Struct: every field with its type.
    const ValuePtr origin = value->at("origin");
    EXPECT_EQ(HtmlValueRenderer::description(origin), op("{") + "x" + op("=") + num("0.5") + ":" + rt("float") + ", y" +
                                                          op("=") + num("1.0") + ":" + rt("double") + op("}") + ":" +
                                                          typeOf(origin));
    // Void: no type.
    EXPECT_EQ(HtmlValueRenderer::description(ValueVoid::instance()), kw("void"));
    EXPECT_EQ(HtmlValueRenderer::representation(ValueVoid::instance()), kw("void"));
}

TEST_F(HtmlValues, MapSidesAreDescribedApart) {
    auto map = ValueMap::make(TypeMap::make(TypeAny::instance(), TypeString::instance()));
    map->set(ValueAny::make(ValueInt32::make(1)), ValueString::make("one"));
    // Reads {{1:int32}:any: 'one'}:map<any,string>. The any key is described because its content
    // type is open; the string value stays bare because the map's type fixes it.
    EXPECT_EQ(HtmlValueRenderer::description(map), op("{") + op("{") + num("1") + ":" + rt("int32") + op("}") + ":" +
                                                       rt("any") + ": " + span("clr_quote", "'one'") + op("}") + ":" +
                                                       typeOf(map));
}

TEST_F(HtmlValues, TupleElementsStayRepresented) {
    const auto tuple = ValueTuple::make({ValueInt32::make(1), ValueAny::make(ValueInt32::make(2))});
    // An any in a tuple keeps the short form Any(2), where an any in a vector is written in braces
    // with its inner type. The tuple's own type is added once, at the end.
    EXPECT_EQ(HtmlValueRenderer::description(tuple),
              op("(") + num("1") + ", " + rt("Any") + op("(") + num("2") + op(")") + op(")") + ":" + typeOf(tuple));
}

TEST_F(HtmlValues, DisabledXArrayPositionsNeverShow) {
    auto items = ValueXArray::make(TypeXArray::make(TypeString::instance()));
    // Inserting at the end marker appends, so the order is a, b. The returned id names the
    // position of a for the later call.
    const UUId a = items->insert(ValueXArray::endMarker(), ValueString::make("a"));
    items->insert(ValueXArray::endMarker(), ValueString::make("b"));
    items->disablePosition(a);
    // With the first position disabled only b is left, and no comma remains from the skipped one.
    EXPECT_EQ(HtmlValueRenderer::representation(items), op("[") + span("clr_quote", "'b'") + op("]"));
}

TEST_F(HtmlValues, PrettyTheSpecimenOfAVector) {
    const auto vector = int32Vector({1, 2});
    // The comma belongs inside the item's div and is missing on the last one.
    EXPECT_EQ(HtmlValueRendererPretty::render(vector, false),
              "<span class='clr_operator'>[</span><div class='ch_indented'><div><span "
              "class='clr_number'>1</span>,</div><div><span class='clr_number'>2</span></div></div><span "
              "class='clr_operator'>]</span>");
    // The second argument asks for types. Unlike the description, the pretty form then types the
    // int32 elements as well as the vector.
    EXPECT_EQ(HtmlValueRendererPretty::render(vector, true),
              op("[") + "<div class='ch_indented'><div>" + num("1") + ":" + rt("int32") + ",</div><div>" + num("2") +
                  ":" + rt("int32") + "</div></div>" + op("]") + ":" + typeOf(vector));
    // An empty container still gets its indented div, just without items.
    EXPECT_EQ(HtmlValueRendererPretty::render(int32Vector({}), false),
              op("[") + "<div class='ch_indented'></div>" + op("]"));
    EXPECT_EQ(HtmlValueRendererPretty::render(int32Vector({5}), false),
              op("[") + "<div class='ch_indented'><div>" + num("5") + "</div></div>" + op("]"));
}

TEST_F(HtmlValues, PrettyBlocks) {
    const auto value = everything();
    // Builds the expected block: one div per item, with a comma on each but the last. Comparing i
    // + 1 with size() avoids size() - 1, which would wrap for an empty list.
    const auto block = [](const std::vector<std::string>& items) {
        std::string html = "<div class='ch_indented'>";
        for (size_t i = 0; i < items.size(); ++i)
            html += "<div>" + items[i] + (i + 1 < items.size() ? "," : "") + "</div>";
        return html + "</div>";
    };
    // The pretty joints have non-breaking spaces around the sign; the representation writes the
    // equals sign bare and a map's colon as plain text.
    const std::string eq = "&nbsp;" + op("=") + "&nbsp;";
    const std::string colon = "&nbsp;" + op(":") + "&nbsp;";
    // mat: one flat block in the order of at(k / rows, k % rows); no types on the elements.
    const ValuePtr m = value->at("m");
    // Round brackets with no inner groups, where the representation nests them in square ones.
    // With three rows, k = 4 gives at(1, 1), which is 2.0, the fifth item.
    EXPECT_EQ(HtmlValueRendererPretty::render(m, true),
              op("(") + block({num("0.0"), num("0.5"), num("1.0"), num("1.5"), num("2.0"), num("2.5")}) + op(")") +
                  ":" + typeOf(m));
    // set: braces; map: the colon joint; xarray: its positions.
    EXPECT_EQ(HtmlValueRendererPretty::render(value->at("colors"), false),
              op("{") + block({span("clr_string", ".Blue"), span("clr_string", ".Red")}) + op("}"));
    EXPECT_EQ(
        HtmlValueRendererPretty::render(value->at("counts"), false),
        op("{") +
            block({span("clr_quote", "'a'") + colon + num("1"), span("clr_quote", "'b&amp;b'") + colon + num("2")}) +
            op("}"));
    const ValuePtr items = value->at("items");
    // The position's uuid takes the place of a map key and gets no type; the string type belongs
    // to the value after it. The representation leaves these positions out.
    EXPECT_EQ(HtmlValueRendererPretty::render(items, true),
              op("{") +
                  block({span("clr_uuid", "00000000-0000-4000-8000-000000000001") + colon +
                         span("clr_quote", "'first'") + ":" + rt("string")}) +
                  op("}") + ":" + typeOf(items));
    // struct: the equals joint, types on the fields when asked.
    const ValuePtr origin = value->at("origin");
    EXPECT_EQ(HtmlValueRendererPretty::render(origin, true),
              op("{") + block({"x" + eq + num("0.5") + ":" + rt("float"), "y" + eq + num("1.0") + ":" + rt("double")}) +
                  op("}") + ":" + typeOf(origin));
    // Scalars and wrappers.
    EXPECT_EQ(HtmlValueRendererPretty::render(ValueVoid::instance(), true), kw("void"));
    const auto nil = ValueOptional::make(TypeOptional::make(TypeInt32::instance()));
    // Nil stays a keyword span with the type added, where the description writes it plain.
    EXPECT_EQ(HtmlValueRendererPretty::render(nil, true), kw("nil") + ":" + typeOf(nil));
    // An any is a wrapper and not a container, so it opens no block of its own.
    EXPECT_EQ(HtmlValueRendererPretty::render(value->at("anything"), false),
              rt("Any") + op("(") + span("clr_quote", "'inside'") + op(")"));
    // A map of vectors nests a block inside an item.
    auto map = ValueMap::make(TypeMap::make(TypeString::instance(), TypeVector::make(TypeInt32::instance())));
    map->set(ValueString::make("k"), int32Vector({1}));
    // The inner block sits whole inside the outer item's div, and neither has a comma since each
    // holds one item.
    EXPECT_EQ(HtmlValueRendererPretty::render(map, false),
              op("{") + block({span("clr_quote", "'k'") + colon + op("[") + block({num("1")}) + op("]")}) + op("}"));
}

TEST_F(HtmlValues, AStoredScriptStaysText) {
    const ValuePtr title = field("title");
    // The strings in the list are temporaries that live until the loop ends, so binding them by
    // reference is valid. The last one renders the whole structure, which reaches the title as a
    // nested field.
    for (const std::string& html :
         {HtmlValueRenderer::representation(title), HtmlValueRenderer::description(title),
          HtmlValueRendererPretty::render(title, true), HtmlValueRenderer::representation(everything())}) {
        EXPECT_EQ(html.find("<script"), std::string::npos) << html;
        // Without this, the search above would also pass on output that dropped the title.
        EXPECT_NE(html.find("&lt;script&gt;alert(1)&lt;/script&gt;"), std::string::npos) << html;
    }
}

TEST_F(HtmlValues, DeepAnyChainsFailCleanly) {
    ValuePtr value = ValueInt32::make(1);
    // Each round wraps the previous value, so the result is 200000 any values around one int32.
    for (int i = 0; i < 200000; ++i) value = ValueAny::make(value);
    for (int mode = 0; mode < 3; ++mode) {
        // Two endings are accepted: a non-empty result, or an Error with this domain and code. A
        // crash or another exception type fails the test.
        try {
            const std::string html = mode == 0   ? HtmlValueRenderer::representation(value)
                                     : mode == 1 ? HtmlValueRenderer::description(value)
                                                 : HtmlValueRendererPretty::render(value, true);
            EXPECT_FALSE(html.empty());
        } catch (const Error& error) {
            EXPECT_EQ(error.domain(), "ContainerErrors");
            EXPECT_EQ(error.code(), 42);
        }
    }
}
