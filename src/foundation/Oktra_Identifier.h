#pragma once
// Rules for the names a data model defines. The functions of function pools are C++ and the
// users are Python programs, so a defined name must be an identifier in both languages and must
// not hide an operation that structure values offer in Python. Every test is an exact, byte-wise,
// case-sensitive comparison; none throws: callers choose the error to raise.

#include <string_view>

namespace Oktra {

// A letter, then letters, digits or "_". ASCII only: bytes 0x80-0xFF are not letters, whatever
// the process locale, so a name means the same on every machine that reads it.
bool isValidIdentifier(std::string_view text);
// True when the text holds "::" anywhere: a qualified name.
bool containsScopeSeparator(std::string_view text);

bool isCppKeyword(std::string_view text);
bool isPythonKeyword(std::string_view text);
// Names of the structure values' own members in Python ("type", "hash", "set", ...).
bool isReservedMemberName(std::string_view text);
// A C++ keyword, a Python keyword or a reserved member name.
bool isReservedIdentifier(std::string_view text);

// Built-in type names, spelled as the type-name keywords.
bool isAnyTypeName(std::string_view text);
bool isAnyConceptTypeName(std::string_view text);
bool isIntegerTypeName(std::string_view text);
// An integer type name, "float" or "double".
bool isNumericTypeName(std::string_view text);
// The names of the kinds of type code 0 to 16 ("void" to "blob").
bool isPrimitiveTypeName(std::string_view text);

}  // namespace Oktra
