/*
 * Checks the HTML that HtmlTypeRenderer::render gives for types taken from a built shop model and
 * for types made by hand. Small helpers rebuild the expected spans. The fixture builds the model
 * once for the suite and shares it through a static pointer, so tests should only read it.
 */
#include <gtest/gtest.h>

#include <string>

#include "Oktra_Error.h"
#include "Oktra_HtmlTypeRenderer.h"
#include "render_test_support.h"

using namespace Oktra;
using RenderTest::TypePtr;

namespace {

std::string rt(const std::string& word) {
    return "<span class='clr_oktra_type'>" + word + "</span>";
}
// The text goes in unescaped, so callers pass entities, as lt and gt below do.
std::string op(const std::string& text) {
    return "<span class='clr_operator'>" + text + "</span>";
}
std::string num(const std::string& text) {
    return "<span class='clr_number'>" + text + "</span>";
}
std::string user(const std::string& name) {
    return "<span class='clr_user_type'>" + name + "</span>";
}
const std::string lt = op("&lt;");
const std::string gt = op("&gt;");

class HtmlTypes : public ::testing::Test {
protected:
    static void SetUpTestSuite() { built_ = new RenderTest::Built(RenderTest::buildOk(RenderTest::shopModel())); }
    static void TearDownTestSuite() {
        delete built_;
        built_ = nullptr;
    }
    // Reads built_, so it may be called only from a test body, after SetUpTestSuite has run.
    static TypePtr field(const std::string& name) {
        return RenderTest::inspect(*built_)
            ->checkStructure(TypeName(RenderTest::shop(), "Everything"))
            ->check(name)
            ->type();
    }
    static RenderTest::Built* built_;
};
RenderTest::Built* HtmlTypes::built_ = nullptr;

}  // namespace

TEST_F(HtmlTypes, EveryKind) {
    // Separators are plain text outside the spans and differ by kind: vec, mat and map use a comma
    // without a space, tuple a comma and a space, a variant a bar. Field m, for example, reads
    // mat<double,2,3>. A key shows its target in angle brackets, whether that is a named type or
    // any_concept.
    const std::pair<const char*, std::string> cases[] = {
        {"flag", rt("bool")},
        {"u64", rt("uint64")},
        {"i8", rt("int8")},
        {"d", rt("double")},
        {"blobId", rt("blob_id")},
        {"commitId", rt("commit_id")},
        {"id", rt("uuid")},
        {"title", rt("string")},
        {"data", rt("blob")},
        {"v", rt("vec") + lt + rt("float") + "," + num("3") + gt},
        {"m", rt("mat") + lt + rt("double") + "," + num("2") + "," + num("3") + gt},
        {"pair", rt("tuple") + lt + rt("string") + ", " + rt("int32") + gt},
        {"maybe", rt("optional") + lt + rt("int32") + gt},
        {"points", rt("vector") + lt + user("Point") + gt},
        {"colors", rt("set") + lt + user("Color") + gt},
        {"counts", rt("map") + lt + rt("string") + "," + rt("int32") + gt},
        {"items", rt("xarray") + lt + rt("string") + gt},
        {"anything", rt("any")},
        {"choice", rt("int32") + "|" + rt("string")},
        {"color", user("Color")},
        {"origin", user("Point")},
        {"product", "<span class='clr_keyword'>key</span>" + lt + user("Product") + gt},
        {"seller", "<span class='clr_keyword'>key</span>" + lt + user("Sellable") + gt},
        {"whatever", "<span class='clr_keyword'>key</span>" + lt + rt("any_concept") + gt},
        {"mixed", rt("vector") + lt + rt("any") + gt},
    };
    for (const auto& [name, html] : cases) EXPECT_EQ(HtmlTypeRenderer::render(field(name)), html) << name;
    EXPECT_EQ(HtmlTypeRenderer::render(TypeVoid::instance()), rt("void"));
    const auto inspector = RenderTest::inspect(*built_);
    // A concept or club on its own shows only its name, with neither the namespace nor the key
    // wrapper.
    EXPECT_EQ(HtmlTypeRenderer::render(inspector->checkConcept(TypeName(RenderTest::shop(), "Thing"))), user("Thing"));
    EXPECT_EQ(HtmlTypeRenderer::render(inspector->checkClub(TypeName(RenderTest::shop(), "Sellable"))),
              user("Sellable"));
}

TEST_F(HtmlTypes, TheSpecimenOfAVec) {
    // Spelled out in full, without the helpers, so a mistake in rt, op or num cannot hide here.
    EXPECT_EQ(HtmlTypeRenderer::render(TypeVec::make(TypeFloat::instance(), 3)),
              "<span class='clr_oktra_type'>vec</span><span class='clr_operator'>&lt;</span><span "
              "class='clr_oktra_type'>float</span>,<span class='clr_number'>3</span><span "
              "class='clr_operator'>&gt;</span>");
}

TEST_F(HtmlTypes, NestedContainers) {
    const auto type = TypeMap::make(TypeString::instance(), TypeVector::make(TypeInt32::instance()));
    // The inner and outer closing brackets are two separate spans, one directly after the other.
    EXPECT_EQ(HtmlTypeRenderer::render(type),
              rt("map") + lt + rt("string") + "," + rt("vector") + lt + rt("int32") + gt + gt);
}

TEST_F(HtmlTypes, NamesFromDataAreEscaped) {
    // Names built through the API are not held to KTL's identifier rules.
    auto descriptor = TypeEnumerationDescriptor::make("A<b>&c", "");
    descriptor->addCase("x", "");
    const auto type = TypeEnumeration::make(TypeName(RenderTest::shop(), "A<b>&c"), UUId::create(), *descriptor);
    // Each of the three special characters becomes an entity, so the b in the name cannot open a
    // tag.
    EXPECT_EQ(HtmlTypeRenderer::render(type), user("A&lt;b&gt;&amp;c"));
}
