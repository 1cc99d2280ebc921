/*
 * Checks the predicates that sort a text into valid identifier, scoped name, reserved word or
 * built-in type name. Most tests walk a table that pairs a text with the answers it must give, so
 * a new rule is covered by adding a row. The tests share no data, but one of them switches the
 * process-wide locale and has to put "C" back before it ends.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <string>
#include <vector>

#include "Oktra_Identifier.h"

using namespace Oktra;

namespace {

// The text is a std::string because one row holds a NUL byte: as a C string, "a\0b" would shrink
// to "a", which is valid, and the row would expect the wrong answer.
struct NameCase {
    std::string text;
    bool expected;
};

}  // namespace

TEST(Identifier, Syntax) {
    const std::vector<NameCase> cases = {
        {"a1_b", true},
        {"a", true},
        {"Z", true},
        {"aB9__", true},
        {"a_", true},
        {"", false},
        {"1a", false},
        {"_a", false},
        {"_", false},
        {"a-b", false},
        {"a b", false},
        {"a::b", false},
        {"a.b", false},
        {" a", false},
        {"a ", false},
        {"9", false},
        {std::string("a\0b", 3), false},
        {std::string(10000, 'x'), true},
    };
    for (const NameCase& c : cases) EXPECT_EQ(isValidIdentifier(c.text), c.expected) << '"' << c.text << '"';
}

TEST(Identifier, BytesOutsideAsciiAreNeverLetters) {
    // Signed chars of 0x80-0xFF are negative: a naive classification would index out of range.
    for (const char* locale : {"C", "C.UTF-8"}) {
        // setlocale leaves the locale as it was when the name is unknown, so on a system without
        // "C.UTF-8" the second pass simply repeats the first.
        std::setlocale(LC_ALL, locale);
        for (int byte = 0x80; byte <= 0xFF; ++byte) {
            const char c = static_cast<char>(byte);
            // Both positions are tried, since first and later characters follow different rules:
            // "a" is a valid start, so only the added byte can cause the second refusal.
            EXPECT_FALSE(isValidIdentifier(std::string(1, c))) << byte;
            EXPECT_FALSE(isValidIdentifier(std::string("a") + c)) << byte;
        }
        EXPECT_FALSE(isValidIdentifier("caf\xC3\xA9"));
        EXPECT_FALSE(isValidIdentifier("\xC3\xA9t\xC3\xA9"));
    }
    std::setlocale(LC_ALL, "C");
    // The ASCII letters, digits and "_" are the only bytes a name may continue with.
    for (int byte = 0; byte < 0x80; ++byte) {
        const bool letter = (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z');
        const bool digit = byte >= '0' && byte <= '9';
        // Byte 0 gives a string of length one here, not an empty one, so NUL is tested as a
        // character.
        EXPECT_EQ(isValidIdentifier(std::string(1, static_cast<char>(byte))), letter) << byte;
        EXPECT_EQ(isValidIdentifier("a" + std::string(1, static_cast<char>(byte))), letter || digit || byte == '_')
            << byte;
    }
}

TEST(Identifier, ScopeSeparator) {
    // Two adjacent colons are enough, with nothing required around them: ":::" matches at its
    // start, while the colons of "a: :b" don't touch.
    const std::vector<NameCase> cases = {{"a::b", true}, {"::", true},   {"a::", true}, {":::", true},
                                         {":", false},   {"a:b", false}, {"", false},   {"a: :b", false}};
    for (const NameCase& c : cases) EXPECT_EQ(containsScopeSeparator(c.text), c.expected) << c.text;
}

TEST(Identifier, ReservedWords) {
    // The three flags are separate because the word lists overlap: "class" is reserved in both C++
    // and Python but is no reserved member name.
    struct Case {
        const char* text;
        bool cpp, python, member;
    };
    const std::vector<Case> cases = {
        {"class", true, true, false},
        {"concept", true, false, false},
        {"requires", true, false, false},
        {"alignas", true, false, false},
        {"xor_eq", true, false, false},
        {"char8_t", true, false, false},
        {"reflexpr", true, false, false},
        {"None", false, true, false},
        {"lambda", false, true, false},
        {"False", false, true, false},
        {"yield", false, true, false},
        {"hash", false, false, true},
        {"type_structure", false, false, true},
        {"at", false, false, true},
        {"type", false, false, true},
        {"representation", false, false, true},
        {"set", false, false, true},
        {"copy", false, false, true},
        {"description", false, false, true},
        // Near misses: case, contextual and soft keywords, prefixes and extensions.
        {"Class", false, false, false},
        {"none", false, false, false},
        {"async", false, false, false},
        {"await", false, false, false},
        {"size", false, false, false},
        {"types", false, false, false},
        {"final", false, false, false},
        {"override", false, false, false},
        {"", false, false, false},
        {"clas", false, false, false},
        {"classes", false, false, false},
        {"class ", false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(isCppKeyword(c.text), c.cpp);
        EXPECT_EQ(isPythonKeyword(c.text), c.python);
        EXPECT_EQ(isReservedMemberName(c.text), c.member);
        // The combined check has to be the union of the three lists, so a word added to one list
        // must show up here too.
        EXPECT_EQ(isReservedIdentifier(c.text), c.cpp || c.python || c.member);
    }
}

TEST(Identifier, TypeNames) {
    // In these rows the groups nest: integer names are numeric, and numeric names are primitive.
    // "int8" is in all three, "float" in the last two, "void" only in the last.
    struct Case {
        const char* text;
        bool integer, numeric, primitive;
    };
    const std::vector<Case> cases = {
        {"uint8", true, true, true},          {"uint16", true, true, true},      {"uint32", true, true, true},
        {"uint64", true, true, true},         {"int8", true, true, true},        {"int16", true, true, true},
        {"int32", true, true, true},          {"int64", true, true, true},       {"float", false, true, true},
        {"double", false, true, true},        {"void", false, false, true},      {"bool", false, false, true},
        {"blob_id", false, false, true},      {"commit_id", false, false, true}, {"uuid", false, false, true},
        {"string", false, false, true},       {"blob", false, false, true},      {"any", false, false, false},
        {"any_concept", false, false, false}, {"vector", false, false, false},   {"UInt8", false, false, false},
        {"int", false, false, false},         {"", false, false, false},         {"struct", false, false, false},
        {"int8 ", false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(isIntegerTypeName(c.text), c.integer);
        EXPECT_EQ(isNumericTypeName(c.text), c.numeric);
        EXPECT_EQ(isPrimitiveTypeName(c.text), c.primitive);
    }
    // "any" and "any_concept" belong to none of the groups above; each has its own predicate,
    // which must not accept the other's name.
    EXPECT_TRUE(isAnyTypeName("any"));
    EXPECT_FALSE(isAnyTypeName("any_concept"));
    EXPECT_FALSE(isAnyTypeName("Any"));
    EXPECT_TRUE(isAnyConceptTypeName("any_concept"));
    EXPECT_FALSE(isAnyConceptTypeName("any"));
    EXPECT_FALSE(isAnyConceptTypeName("any concept"));
}
