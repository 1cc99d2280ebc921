/*
 * Builds HTML pages and fragments as plain strings. The append functions add to the end of a
 * caller's string, so a page grows in the order of the calls, and they share one escaping loop.
 * Text and attribute values are escaped on the way in, while parameters named `html`, and the
 * content, style and body of a page, go in as they are and must already be markup.
 */
#include "Oktra_Html.h"

#include <string>

#include "Oktra_Text.h"

namespace Oktra::Html {

namespace {

// The style sheet, line by line (each followed by LF). The irregular spacing of three rules is
// part of the text that pages carry.
constexpr const char* styleLines[] = {
    "<style>",
    ".clr_docstr { color: #A7ACBD; }",
    ".clr_text { color: #C8C8C8; }",
    ".clr_background { background: #2B2F34; }",
    ".clr_keyword { color: #FF7AB2; }",
    ".clr_user_type { color: #76B3A5; }",
    ".clr_oktra_type { color: #D0A8FF; }",
    ".clr_number { color: #CFBE69; }",
    ".clr_string { color: #A3C2A3; }",
    ".clr_quote { color: #F06860; }",
    ".clr_uuid { color: #D78147; }",
    ".clr_comment { color: #909090; }",
    ".clr_operator { color: #41A0C0;}",
    ".docstr { margin-bottom: 0px; }",
    ".definition { margin-top: 4px; }",
    ".indented { margin-left: 12px; }",
    ".ch_indented{margin-left: 2ch;}",
    ".link_type { text-decoration: none; }",
    ".key { text-decoration: underline;}",
    "</style>",
};

// Copies runs of ordinary characters whole and puts an entity in place of each special one. Quotes
// are replaced only for attributes, where they could end the value; between tags they are
// harmless. It works on bytes, which is sound for UTF-8, as no byte of a multi-byte character
// equals an ASCII one. `text` must not view `out`, whose buffer may move as it grows.
template <bool attribute>
void appendEscapedText(std::string& out, std::string_view text) {
    size_t plain = 0;  // start of the run not yet written
    for (size_t i = 0; i < text.size(); ++i) {
        std::string_view entity;
        switch (text[i]) {
            case '&':
                entity = "&amp;";
                break;
            case '<':
                entity = "&lt;";
                break;
            case '>':
                entity = "&gt;";
                break;
            case '\'':
                if (attribute) entity = "&#39;";
                break;
            case '"':
                if (attribute) entity = "&quot;";
                break;
            default:
                break;
        }
        // An ordinary character, or a quote outside an attribute, stays in the pending run.
        if (entity.empty()) continue;
        // For "a<b" this writes "a" at i = 1, then the entity, and `plain` becomes 2; the append
        // after the loop writes "b".
        out.append(text.data() + plain, i - plain);
        out.append(entity);
        plain = i + 1;
    }
    // Writes the tail after the last entity, or the whole text when nothing needed escaping.
    out.append(text.data() + plain, text.size() - plain);
}

// `before`, then `attribute` escaped as an attribute value, then `after`: the opening of an
// element one of whose attributes the caller gives.
void appendWithAttribute(std::string& out, std::string_view before, std::string_view attribute,
                         std::string_view after) {
    out += before;
    appendEscapedAttribute(out, attribute);
    out += after;
}

// The class name goes in unescaped, so it must hold no single quote, which would end the
// attribute.
void openSpan(std::string& out, std::string_view className) {
    out += "<span class='";
    out += className;
    out += "'>";
}

}  // namespace

std::string style() {
    std::string text;
    for (const char* line : styleLines) {
        text += line;
        text += '\n';
    }
    return text;
}

std::string body(const std::string& content) {
    std::string text = "<body class='clr_background clr_text'>\n";
    text += content;
    text += "\n</body>\n";
    return text;
}

std::string document(const std::string& title, const std::string& style, const std::string& body) {
    std::string text;
    // A size hint only: escaping can lengthen the title, and the string then grows as usual.
    text.reserve(style.size() + body.size() + title.size() + 160);
    text += "<!DOCTYPE html>\n<html lang='en'><head>\n<meta charset='UTF-8'>\n";
    text += "<meta name='viewport' content='width=device-width, initial-scale=1'>\n";
    text += style;
    text += "\n<title>";
    // The title alone is escaped here; style and body are finished markup.
    appendEscaped(text, title);
    text += "</title>\n</head>\n";
    text += body;
    text += "\n</html>\n";
    return text;
}

std::string escape(std::string_view text) {
    std::string out;
    appendEscaped(out, text);
    return out;
}

std::string escapeAttribute(std::string_view text) {
    std::string out;
    appendEscapedAttribute(out, text);
    return out;
}

void appendEscaped(std::string& out, std::string_view text) {
    appendEscapedText<false>(out, text);
}

void appendEscapedAttribute(std::string& out, std::string_view text) {
    appendEscapedText<true>(out, text);
}

void appendSpan(std::string& out, std::string_view className, std::string_view text) {
    openSpan(out, className);
    appendEscaped(out, text);
    out += "</span>";
}

void appendSpanHtml(std::string& out, std::string_view className, std::string_view html) {
    openSpan(out, className);
    out += html;
    out += "</span>";
}

// Decimal digits need no escaping, so they can go in as markup.
void appendNumber(std::string& out, uint64_t number) {
    appendSpanHtml(out, Classes::number, std::to_string(number));
}

// An operator such as < must come already written as an entity.
void appendOperator(std::string& out, std::string_view html) {
    appendSpanHtml(out, Classes::operator_, html);
}

bool isKeyName(std::string_view name) {
    const std::string lower = toLower(name);
    // Both endings are needed, since "keys" does not end with "key". With case ignored,
    // "publicKeys" and "KEY" match, "keyboard" does not.
    return endsWith(lower, "keys") || endsWith(lower, "key");
}

void appendKeyName(std::string& out, std::string_view name) {
    if (isKeyName(name))
        appendSpan(out, Classes::key, name);
    else
        appendEscaped(out, name);
}

void appendLink(std::string& out, std::string_view target, std::string_view text) {
    // The target is the id of an element on the same page, as appendClassIdDiv writes it; both
    // escape it alike, so equal names meet.
    appendWithAttribute(out, "<a class='link_type clr_user_type' href='#", target, "'>");
    appendEscaped(out, text);
    out += "</a>";
}

void appendBracedUUId(std::string& out, std::string_view uuidText) {
    appendOperator(out, "{");
    appendSpan(out, Classes::uuid, uuidText);
    appendOperator(out, "}");
}

void appendDocumentation(std::string& out, std::string_view documentation, std::string_view extraClass) {
    // With an empty `extraClass` the attribute merely ends in a space, which HTML ignores.
    appendWithAttribute(out, "<pre class='clr_docstr docstr ", extraClass, "'>\"\"\"");
    appendEscaped(out, documentation);
    out += "\"\"\"</pre>\n";
}

// The div is left open: the caller appends its content and the closing tag.
void appendClassDiv(std::string& out, std::string_view className) {
    appendWithAttribute(out, "<div class='", className, "'>");
}

void appendClassIdDiv(std::string& out, std::string_view className, std::string_view id) {
    // The first call stops inside the tag, after the quote that opens the id; the next two lines
    // complete it. This div too is the caller's to close.
    appendWithAttribute(out, "<div class='", className, "' id='");
    appendEscapedAttribute(out, id);
    out += "'>";
}

}  // namespace Oktra::Html
