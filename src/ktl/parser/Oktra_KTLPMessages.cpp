/*
 * Builds the texts of the parse's own report entries, taking the limits from the header's
 * constants so that a changed limit changes its message too.
 */
#include "Oktra_KTLPMessages.h"

namespace Oktra::KTLP::Messages {

namespace {

// With "size", "0" and "vec<T, size>" this gives: The size 0 in vec<T, size> must be an integer
// from 1 to 2147483647.
std::string extent(std::string_view what, std::string_view text, std::string_view form) {
    std::string message = "The ";
    message.append(what);
    message += ' ';
    message.append(text);
    message += " in ";
    message.append(form);
    message += " must be an integer from 1 to " + std::to_string(maxExtent) + ".";
    return message;
}

}  // namespace

std::string invalidUtf8() {
    return "The text is not valid UTF-8.";
}

std::string nestingTooDeep() {
    return "The nesting is deeper than " + std::to_string(maxNestingDepth) + " levels.";
}

std::string tooManyErrors() {
    return "The text has more than " + std::to_string(maxSyntaxErrors) + " errors; the parse stopped here.";
}

std::string vecSize(std::string_view text) {
    return extent("size", text, "vec<T, size>");
}

std::string matColumns(std::string_view text) {
    return extent("columns", text, "mat<T, columns, rows>");
}

std::string matRows(std::string_view text) {
    return extent("rows", text, "mat<T, columns, rows>");
}

}  // namespace Oktra::KTLP::Messages
