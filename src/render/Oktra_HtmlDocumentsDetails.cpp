// Html::documentsDetails: trees of DocumentNode as nested details sections.
#include "Oktra_Constants.h"
#include "Oktra_DocumentNode.h"
#include "Oktra_Html.h"
#include "Oktra_HtmlTypeRenderer.h"
#include "Oktra_Value.h"
#include "Oktra_ValueAny.h"
#include "Oktra_ValueNesting.h"

namespace Oktra::Html {

namespace {

// Handed to ValueNesting::enterAny as the place the nesting is entered from. It is a plain
// literal, so renaming renderDocumentNode leaves it unchanged.
constexpr const char* renderDocumentNodeLocation = "Oktra::Html::`anonymous-namespace'::renderDocumentNode";

// The colon is an operator span followed by a non-breaking space, unlike the value renderers,
// which write a bare colon with no space.
void typeSuffix(std::string& out, const DocumentNode& node) {
    appendOperator(out, ":");
    out += nbsp;
    HtmlTypeRenderer::append(out, node.value()->type());
}

// The type of the value picks the colour, but the text has two sources: strings and enumerations
// use the value's own representation, the other cases the node's stringValue.
void documentValueHtml(std::string& out, const DocumentNode& node) {
    const Value& value = *node.value();
    switch (value.typeCode()) {
        case TypeCode::Bool:
            appendSpan(out, Classes::keyword, node.stringValue());
            return;
        case TypeCode::String:
            appendSpan(out, Classes::string, value.representation());
            return;
        case TypeCode::UUId:
        case TypeCode::Key:
            appendSpan(out, Classes::uuid, node.stringValue());
            return;
        case TypeCode::Enumeration:
            appendSpan(out, Classes::userType, value.representation());
            return;
        default:
            // Kinds without a case above end here: a Primitive node counts as a number, anything
            // else is escaped text without a span.
            if (node.kind() == DocumentNodeKind::Primitive)
                appendSpan(out, Classes::number, node.stringValue());
            else
                appendEscaped(out, node.stringValue());
            return;
    }
}

void renderDocumentNode(std::string& out, const DocumentNode& node, bool showType, unsigned depth) {
    const auto& children = node.children();
    // The test is on children, not on the kind, so a container without children is also written as
    // one line.
    if (children.empty()) {
        out += divStart;
        appendEscaped(out, node.stringComponent());
        out += nbsp;
        appendOperator(out, "=");
        out += nbsp;
        documentValueHtml(out, node);
        if (showType) typeSuffix(out, node);
        out += divEnd;
        return;
    }
    // A tree follows its value: only an any lets it nest without bound. An any's node has
    // children only when it holds a value.
    if (node.kind() == DocumentNodeKind::Any)
        ValueNesting::enterAny(Components::Html, renderDocumentNodeLocation,
                               *static_cast<const ValueAny&>(*node.value()).unwrap());
    // Only roots have depth 0. A root whose child has children of its own starts unfolded, with
    // that child folded.
    out += depth == 0 ? "<details open>" : "<details >";
    out += "<summary>";
    appendEscaped(out, node.stringComponent());
    if (showType) typeSuffix(out, node);
    out += "</summary>";
    appendClassDiv(out, Classes::detailsIndent);
    for (const auto& child : children) renderDocumentNode(out, *child, showType, depth + 1);
    out += divEnd;
    out += "</details>";
}

}  // namespace

std::string documentsDetails(const std::vector<std::shared_ptr<DocumentNode>>& documents, bool showType) {
    std::string out;
    // Depth restarts at 0 for each document; an empty list gives an empty string.
    for (const auto& document : documents) renderDocumentNode(out, *document, showType, 0);
    return out;
}

}  // namespace Oktra::Html
