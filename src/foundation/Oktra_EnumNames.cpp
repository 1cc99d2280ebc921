/*
 * Turns enumeration values into display names by bounds-checked look-ups in constant tables. Each
 * plain enumeration has an array in which a name's position is its numeric value, and one template
 * serves them all. Type codes and stream tokens share a table of pointers to the keyword strings,
 * a token standing one place before its code.
 */
#include "Oktra_EnumNames.h"

#include <array>
#include <string_view>

#include "Oktra_TypeCodes.h"
#include "Oktra_TypeKeywords.h"

namespace Oktra {

namespace {

template <size_t N>
std::string lookUp(const std::array<std::string_view, N>& names, int64_t value) {
    if (value < 0 || static_cast<uint64_t>(value) >= N) return unknownEnumName;
    return std::string(names[static_cast<size_t>(value)]);
}

// Here and in the tables below, inserting or reordering a name renames the values after it. A name
// too few compiles and leaves an empty string at the end; one too many does not compile.
constexpr std::array<std::string_view, 4> commitTypeNames = {"Mutations", "Disable", "Enable", "Merge"};

constexpr std::array<std::string_view, 8> literalDomainNames = {"None",   "Boolean", "Integer", "Float",
                                                                "Double", "String",  "UUId",    "EnumerationCase"};

constexpr std::array<std::string_view, 7> typeReferenceDomainNames = {"Any",        "Primitive",   "Concept",  "Club",
                                                                      "AnyConcept", "Enumeration", "Structure"};

constexpr std::array<std::string_view, 3> transactionModeNames = {"Deferred", "Immediate", "Exclusive"};

constexpr std::array<std::string_view, 3> synchronizerModeNames = {"Fetch", "Push", "Sync"};

constexpr std::array<std::string_view, 7> pathComponentTypeNames = {"Unwrap", "Index", "Key",    "Position",
                                                                    "Field",  "Entry", "Element"};

constexpr std::array<std::string_view, 15> documentNodeTypeNames = {
    "Primitive", "Vec",    "Mat", "Tuple",   "Optional",    "Vector",    "Set", "Map",
    "MapEntry",  "XArray", "Any", "Variant", "Enumeration", "Structure", "Key"};

constexpr std::array<std::string_view, 10> opcodeTypeNames = {
    "Document_Set", "Document_Update", "Set_Union",     "Set_Subtract",  "Map_Union",
    "Map_Subtract", "Map_Update",      "XArray_Insert", "XArray_Update", "XArray_Remove"};

// Addresses of the keyword constants, by type code: a constant table, so it is usable at any
// time; the strings themselves are read only when a name is asked for.
#define OKTRA_TYPE_CODE_KEYWORD(Name, keyword) &Keywords::keyword,
// The order of OKTRA_TYPE_CODES must be that of the codes, because the look-ups index with the
// code itself.
constexpr std::array<const std::string*, typeCodeCount> typeCodeKeywords = {OKTRA_TYPE_CODES(OKTRA_TYPE_CODE_KEYWORD)};
#undef OKTRA_TYPE_CODE_KEYWORD

// Tokens 0 to 15 announce the primitive fields bool to blob.
constexpr unsigned fieldTokenCount = TypeCode::Blob;

}  // namespace

std::string commitTypeName(int32_t commitType) {
    return lookUp(commitTypeNames, commitType);
}
std::string literalDomainName(int32_t literalDomain) {
    return lookUp(literalDomainNames, literalDomain);
}
std::string typeReferenceDomainName(int32_t typeReferenceDomain) {
    return lookUp(typeReferenceDomainNames, typeReferenceDomain);
}
std::string transactionModeName(int32_t transactionMode) {
    return lookUp(transactionModeNames, transactionMode);
}
std::string synchronizerModeName(int32_t synchronizerMode) {
    return lookUp(synchronizerModeNames, synchronizerMode);
}
std::string pathComponentTypeName(int32_t pathComponentType) {
    return lookUp(pathComponentTypeNames, pathComponentType);
}
std::string documentNodeTypeName(int32_t documentNodeType) {
    return lookUp(documentNodeTypeNames, documentNodeType);
}
std::string opcodeTypeName(int32_t opcodeType) {
    return lookUp(opcodeTypeNames, opcodeType);
}

std::string typeCodeName(uint8_t typeCode) {
    // This is the only bound on the index below, so it must refuse any code past the table's end.
    if (!isTypeCode(typeCode)) return unknownEnumName;
    return *typeCodeKeywords[typeCode];
}

std::string tokenName(uint8_t token) {
    // Token 0 reads entry 1 and token 15 entry 16, the blob keyword; entry 0 is not reachable from
    // a token.
    if (token >= fieldTokenCount) return unknownEnumName;
    return *typeCodeKeywords[token + 1u];
}

}  // namespace Oktra
