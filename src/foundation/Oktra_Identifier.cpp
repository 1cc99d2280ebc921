/*
 * Answers yes-or-no questions about names: whether the spelling is a valid identifier, whether the
 * word is taken, and whether it names a built-in type. Taken words sit in three constant arrays
 * checked at compile time and searched by one shared helper. Built-in type names are compared with
 * the strings in Keywords, and the wider type tests build on the narrower ones: primitive includes
 * numeric, which includes integer. The tests are independent, so a valid spelling may still be
 * reserved, as "class" is.
 */
#include "Oktra_Identifier.h"

#include <algorithm>
#include <array>

#include "Oktra_Text.h"
#include "Oktra_TypeKeywords.h"

namespace Oktra {

namespace {

// Sorted word lists, searched by bisection; constant data, so there is nothing to build and
// nothing to guard between threads.

constexpr std::array<std::string_view, 93> cppKeywords = {
    "alignas",      "alignof",      "and",           "and_eq",
    "asm",          "auto",         "bitand",        "bitor",
    "bool",         "break",        "case",          "catch",
    "char",         "char16_t",     "char32_t",      "char8_t",
    "class",        "co_await",     "co_return",     "co_yield",
    "compl",        "concept",      "const",         "const_cast",
    "consteval",    "constexpr",    "constinit",     "continue",
    "decltype",     "default",      "delete",        "do",
    "double",       "dynamic_cast", "else",          "enum",
    "explicit",     "export",       "extern",        "false",
    "float",        "for",          "friend",        "goto",
    "if",           "inline",       "int",           "long",
    "mutable",      "namespace",    "new",           "noexcept",
    "not",          "not_eq",       "nullptr",       "operator",
    "or",           "or_eq",        "private",       "protected",
    "public",       "reflexpr",     "register",      "reinterpret_cast",
    "requires",     "return",       "short",         "signed",
    "sizeof",       "static",       "static_assert", "static_cast",
    "struct",       "switch",       "template",      "this",
    "thread_local", "throw",        "true",          "try",
    "typedef",      "typeid",       "typename",      "union",
    "unsigned",     "using",        "virtual",       "void",
    "volatile",     "wchar_t",      "while",         "xor",
    "xor_eq"};

// Python 3 keywords; the soft keywords "async" and "await" are usable names.
constexpr std::array<std::string_view, 33> pythonKeywords = {
    "False",  "None",     "True",   "and",     "as",   "assert", "break",  "class", "continue", "def",  "del",
    "elif",   "else",     "except", "finally", "for",  "from",   "global", "if",    "import",   "in",   "is",
    "lambda", "nonlocal", "not",    "or",      "pass", "raise",  "return", "try",   "while",    "with", "yield"};

// These are matched by exact spelling like the keywords, so "type" is reserved and "Type" is not.
constexpr std::array<std::string_view, 8> reservedMemberNames = {
    "at", "copy", "description", "hash", "representation", "set", "type", "type_structure"};

// Bisection misses words in an unsorted list, so a word added out of place stops the build. The
// order is by byte value, which puts capitals first: "True" comes before "and". An array size
// larger than its list fails too, since the empty views left at the end sort before every word.
static_assert(std::is_sorted(cppKeywords.begin(), cppKeywords.end()));
// In a sorted list equal words are neighbours, so comparing adjacent entries finds any duplicate.
static_assert(std::adjacent_find(cppKeywords.begin(), cppKeywords.end()) == cppKeywords.end());
static_assert(std::is_sorted(pythonKeywords.begin(), pythonKeywords.end()));
static_assert(std::adjacent_find(pythonKeywords.begin(), pythonKeywords.end()) == pythonKeywords.end());
static_assert(std::is_sorted(reservedMemberNames.begin(), reservedMemberNames.end()));

// The size is a template parameter so that one helper serves arrays of different lengths; 93 words
// take about seven steps.
template <size_t N>
bool contains(const std::array<std::string_view, N>& words, std::string_view text) {
    return std::binary_search(words.begin(), words.end(), text);
}

}  // namespace

bool isValidIdentifier(std::string_view text) {
    // The empty test must come first, because front() on an empty view is undefined. A leading "_"
    // is refused here though allowed later: "a_1" passes, "_a" does not. A single letter passes,
    // as all_of is true for an empty range.
    if (text.empty() || !isAsciiAlpha(static_cast<unsigned char>(text.front()))) return false;
    return std::all_of(text.begin() + 1, text.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return isAsciiAlnum(byte) || byte == '_';
    });
}

bool containsScopeSeparator(std::string_view text) {
    // A single colon does not count: "a::b" is qualified, "a:b" is not. Neither is a valid
    // identifier.
    return text.find("::") != std::string_view::npos;
}

bool isCppKeyword(std::string_view text) {
    return contains(cppKeywords, text);
}
bool isPythonKeyword(std::string_view text) {
    return contains(pythonKeywords, text);
}
bool isReservedMemberName(std::string_view text) {
    return contains(reservedMemberNames, text);
}

bool isReservedIdentifier(std::string_view text) {
    return isCppKeyword(text) || isPythonKeyword(text) || isReservedMemberName(text);
}

bool isAnyTypeName(std::string_view text) {
    return text == Keywords::any;
}
bool isAnyConceptTypeName(std::string_view text) {
    return text == Keywords::anyConcept;
}

bool isIntegerTypeName(std::string_view text) {
    // The list holds pointers, so no string is copied for a lookup.
    for (const std::string* name : {&Keywords::uint8, &Keywords::uint16, &Keywords::uint32, &Keywords::uint64,
                                    &Keywords::int8, &Keywords::int16, &Keywords::int32, &Keywords::int64})
        if (text == *name) return true;
    return false;
}

bool isNumericTypeName(std::string_view text) {
    return isIntegerTypeName(text) || text == Keywords::float_ || text == Keywords::double_;
}

bool isPrimitiveTypeName(std::string_view text) {
    // The ten numeric names are settled here and the seven below complete the 17 primitives; the
    // names for any and any concept are not among them.
    if (isNumericTypeName(text)) return true;
    for (const std::string* name : {&Keywords::void_, &Keywords::bool_, &Keywords::blobId, &Keywords::commitId,
                                    &Keywords::uuid, &Keywords::string, &Keywords::blob})
        if (text == *name) return true;
    return false;
}

}  // namespace Oktra
