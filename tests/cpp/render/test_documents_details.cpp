/*
 * Checks the HTML that Html::documentsDetails makes from a list of document nodes, with and
 * without type annotations. Nodes come either from leaf(), which sets their texts by hand, or from
 * treeOf(), which has DocumentBuilder derive a tree from a value. Many checks compare the whole
 * string, so a change of spacing or class name in the markup fails them; the others search for a
 * fragment.
 */
#include <gtest/gtest.h>

#include <string>

#include "Oktra_DocumentBuilder.h"
#include "Oktra_DocumentNode.h"
#include "Oktra_Html.h"
#include "Oktra_HtmlTypeRenderer.h"
#include "Oktra_Path.h"
#include "render_test_support.h"

using namespace Oktra;
using RenderTest::ValuePtr;

namespace {

// The value and the display text are given separately and needn't agree, which lets a test show
// which of the two ends up in the HTML.
std::shared_ptr<DocumentNode> leaf(const std::string& component, const ValuePtr& value, const std::string& text,
                                   DocumentNodeKind kind = DocumentNodeKind::Primitive) {
    auto node = DocumentNode::make(kind, nullptr, nullptr, value, Path::make());
    node->setStringComponent(component);
    node->setStringValue(text);
    return node;
}

std::shared_ptr<DocumentNode> treeOf(const ValuePtr& document) {
    return DocumentBuilder::buildNode(nullptr, nullptr, document, Path::make(), false);
}

// Puts the text in unescaped; the tests pass only "=" and ":".
std::string op(const std::string& text) {
    return "<span class='clr_operator'>" + text + "</span>";
}

}  // namespace

TEST(DocumentsDetails, EmptyListAndOneLeaf) {
    // No nodes means an empty string, without a wrapper element, whether or not types are asked
    // for.
    EXPECT_EQ(Html::documentsDetails({}, false), "");
    EXPECT_EQ(Html::documentsDetails({}, true), "");
    EXPECT_EQ(Html::documentsDetails({leaf("a", ValueInt32::make(1), "1")}, false),
              "<div>a&nbsp;<span class='clr_operator'>=</span>&nbsp;<span class='clr_number'>1</span></div>");
}

TEST(DocumentsDetails, LeafValuesByKind) {
    const auto vectorType = TypeVector::make(TypeInt32::instance());
    const auto emptyVector = ValueVector::make(vectorType, false, nullptr);
    // valueHtml is only the part after the equals sign; the loop adds the component and the
    // surrounding div.
    struct Case {
        std::shared_ptr<DocumentNode> node;
        std::string valueHtml;
    };
    // A string is taken from the value itself, quoted and escaped, so the text "ignored" must not
    // appear. The other rows show the node's text: the UUID row expects the short "3f2504e0", not
    // the full id.
    const Case cases[] = {
        {leaf("b", ValueBool::make(true), "true"), "<span class='clr_keyword'>true</span>"},
        {leaf("s", ValueString::make("x<y"), "ignored"), "<span class='clr_string'>'x&lt;y'</span>"},
        {leaf("u", ValueUUId::make(UUId("3f2504e0-4f89-11d3-9a0c-0305e82c3301")), "3f2504e0"),
         "<span class='clr_uuid'>3f2504e0</span>"},
        {leaf("d", ValueDouble::make(0.5), "0.5"), "<span class='clr_number'>0.5</span>"},
        // An empty container has no children: a leaf line with its value text plain.
        {leaf("v", emptyVector, "[] & more", DocumentNodeKind::Vector), "[] &amp; more"},
    };
    for (const auto& c : cases) {
        const std::string html = Html::documentsDetails({c.node}, false);
        EXPECT_EQ(html, "<div>" + c.node->stringComponent() + "&nbsp;" + op("=") + "&nbsp;" + c.valueHtml + "</div>");
    }
    // With types on, a colon and the type name follow the value inside the same div.
    const auto stringLeaf = leaf("s", ValueString::make("t"), "t");
    EXPECT_EQ(Html::documentsDetails({stringLeaf}, true), "<div>s&nbsp;" + op("=") +
                                                              "&nbsp;<span class='clr_string'>'t'</span>" + op(":") +
                                                              "&nbsp;<span class='clr_oktra_type'>string</span></div>");
}

TEST(DocumentsDetails, SectionsOpenOnlyAtTheTop) {
    // vector<vector<int32>> holding [[7]]: root section, an inner section, one leaf.
    const auto inner = TypeVector::make(TypeInt32::instance());
    auto outer = ValueVector::make(TypeVector::make(inner), false, nullptr);
    auto element = ValueVector::make(inner, false, nullptr);
    element->append(ValueInt32::make(7));
    outer->append(element);
    const auto root = treeOf(outer);
    // ASSERT ends the test here if the count is wrong, before children()[0] could index an empty
    // list.
    ASSERT_EQ(root->children().size(), 1u);
    const auto& child = root->children()[0];
    ASSERT_EQ(child->children().size(), 1u);
    const auto& grandChild = child->children()[0];

    // Only the outer section carries the open attribute; the inner one is written "<details >",
    // with the space kept. Component names and the leaf's text are read from the nodes, so the
    // test doesn't depend on how the builder words them.
    const std::string expected =
        "<details open><summary>" + root->stringComponent() +
        "</summary><div class='details_indent'><details ><summary>" + child->stringComponent() +
        "</summary><div class='details_indent'><div>" + grandChild->stringComponent() + "&nbsp;" + op("=") +
        "&nbsp;<span class='clr_number'>" + grandChild->stringValue() + "</span></div></div></details></div></details>";
    EXPECT_EQ(Html::documentsDetails({root}, false), expected);
    // Two documents follow each other, each open.
    EXPECT_EQ(Html::documentsDetails({root, root}, false), expected + expected);

    // A section has no value on its line, so its type follows the component inside the summary,
    // while the int32 leaf has its type at the end of the div.
    const std::string typed = Html::documentsDetails({root}, true);
    EXPECT_NE(typed.find("<summary>" + root->stringComponent() + op(":") + "&nbsp;" +
                         HtmlTypeRenderer::render(outer->type()) + "</summary>"),
              std::string::npos);
    EXPECT_NE(typed.find(op(":") + "&nbsp;<span class='clr_oktra_type'>int32</span></div>"), std::string::npos);
}

TEST(DocumentsDetails, TextsFromDataAreEscaped) {
    // The display text is empty because a string leaf is rendered from its value. Markup therefore
    // sits in both places that reach the output, the component and the value.
    const auto node = leaf("<b>", ValueString::make("<script>alert(1)</script>"), "");
    const std::string html = Html::documentsDetails({node}, false);
    EXPECT_EQ(html.find("<script"), std::string::npos);
    EXPECT_EQ(html.find("<b>"), std::string::npos);
    // The searches above would also pass if the component were dropped altogether; this one proves
    // it is present in escaped form.
    EXPECT_NE(html.find("&lt;b&gt;"), std::string::npos);
}
