#pragma once
// The pieces every HTML text of the runtime is made of (colour spans, links, documentation
// blocks, divisions), the one style sheet that defines their classes, and the page functions
// that wrap a rendered fragment. Stateless free functions.
//
// Escaping: text that comes from data (names, documentation, string values, a page title) is
// escaped by the piece that writes it: "&", "<" and ">" everywhere, quotes as well inside
// attribute values. Fixed fragments and operator texts ("&lt;", "&nbsp;") are HTML already and
// pass unchanged, and so does a fragment given to `body` or `document`. Text without those
// characters comes out byte for byte.
//
// Renderers append to one growing string (`out`) so that a page is built in linear time.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Oktra {

class DocumentNode;

namespace Html {

// The classes of the style sheet (and "details_indent", which has no rule in it).
namespace Classes {
inline constexpr std::string_view docstr = "clr_docstr";
inline constexpr std::string_view text = "clr_text";
inline constexpr std::string_view background = "clr_background";
inline constexpr std::string_view keyword = "clr_keyword";
inline constexpr std::string_view userType = "clr_user_type";
inline constexpr std::string_view oktraType = "clr_oktra_type";
inline constexpr std::string_view number = "clr_number";
inline constexpr std::string_view string = "clr_string";
inline constexpr std::string_view quote = "clr_quote";
inline constexpr std::string_view uuid = "clr_uuid";
inline constexpr std::string_view comment = "clr_comment";
inline constexpr std::string_view operator_ = "clr_operator";
inline constexpr std::string_view docstrLayout = "docstr";
inline constexpr std::string_view definition = "definition";
inline constexpr std::string_view indented = "indented";
inline constexpr std::string_view chIndented = "ch_indented";
inline constexpr std::string_view linkType = "link_type";
inline constexpr std::string_view key = "key";
inline constexpr std::string_view detailsIndent = "details_indent";
}  // namespace Classes

// Fixed fragments.
inline constexpr std::string_view divStart = "<div>";
inline constexpr std::string_view divEnd = "</div>";
inline constexpr std::string_view nbsp = "&nbsp;";
inline constexpr std::string_view commaNbsp = ", &nbsp;";
inline constexpr std::string_view emptySpan = "<span></span>";
inline constexpr std::string_view emptyLine = "<div>&nbsp;</div>";
inline constexpr std::string_view lessThan = "&lt;";
inline constexpr std::string_view greaterThan = "&gt;";

// The page functions.
std::string style();
// "<body class='clr_background clr_text'>", LF, the content unchanged, LF, "</body>", LF.
std::string body(const std::string& content);
// A complete page around a style sheet and a body made by `body`; the title is escaped.
std::string document(const std::string& title, const std::string& style, const std::string& body);

// The text with "&", "<" and ">" as entities.
std::string escape(std::string_view text);
// The same and both quote characters: for attribute values.
std::string escapeAttribute(std::string_view text);

void appendEscaped(std::string& out, std::string_view text);
void appendEscapedAttribute(std::string& out, std::string_view text);

// "<span class='" class "'>" text "</span>", the text escaped.
void appendSpan(std::string& out, std::string_view className, std::string_view text);
// The same with a text that is HTML already (an entity, a fixed fragment).
void appendSpanHtml(std::string& out, std::string_view className, std::string_view html);
// Number span of an unsigned number in decimal.
void appendNumber(std::string& out, uint64_t number);
// Operator span; the operators are fixed texts ("{", "=", "&lt;", ...), written as given.
void appendOperator(std::string& out, std::string_view html);
// The name in a "key" span when, lower-cased, it ends with "keys" or "key"; else the name.
void appendKeyName(std::string& out, std::string_view name);
// "<a class='link_type clr_user_type' href='#" target "'>" text "</a>".
void appendLink(std::string& out, std::string_view target, std::string_view text);
// Operator "{", uuid span of the text, operator "}".
void appendBracedUUId(std::string& out, std::string_view uuidText);
// "<pre class='clr_docstr docstr " extra "'>", three double quotes, the documentation, three
// double quotes, "</pre>", LF.
void appendDocumentation(std::string& out, std::string_view documentation, std::string_view extraClass);
// "<div class='" class "'>" and "<div class='" class "' id='" id "'>".
void appendClassDiv(std::string& out, std::string_view className);
void appendClassIdDiv(std::string& out, std::string_view className, std::string_view id);

// Whether `appendKeyName` underlines the name.
bool isKeyName(std::string_view name);

// Each tree of document nodes as nested details sections (the first level open), each leaf as
// a line "name = value"; with `showType` each node followed by its type.
std::string documentsDetails(const std::vector<std::shared_ptr<DocumentNode>>& documents, bool showType);

}  // namespace Html
}  // namespace Oktra
