#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "Oktra_EnumNames.h"

using namespace Oktra;

namespace {

using NameFunction = std::string (*)(int32_t);

// Ties a function to the names it must return. The position in the list is the value, so entries
// cannot be reordered.
struct EnumTable {
    const char* function;
    NameFunction name;
    std::vector<const char*> names;  // by value, from 0
};

const std::vector<EnumTable> enumTables = {
    {"commitTypeName", commitTypeName, {"Mutations", "Disable", "Enable", "Merge"}},
    {"literalDomainName",
     literalDomainName,
     {"None", "Boolean", "Integer", "Float", "Double", "String", "UUId", "EnumerationCase"}},
    {"typeReferenceDomainName",
     typeReferenceDomainName,
     {"Any", "Primitive", "Concept", "Club", "AnyConcept", "Enumeration", "Structure"}},
    {"transactionModeName", transactionModeName, {"Deferred", "Immediate", "Exclusive"}},
    {"synchronizerModeName", synchronizerModeName, {"Fetch", "Push", "Sync"}},
    {"pathComponentTypeName",
     pathComponentTypeName,
     {"Unwrap", "Index", "Key", "Position", "Field", "Entry", "Element"}},
    {"documentNodeTypeName",
     documentNodeTypeName,
     {"Primitive", "Vec", "Mat", "Tuple", "Optional", "Vector", "Set", "Map", "MapEntry", "XArray", "Any", "Variant",
      "Enumeration", "Structure", "Key"}},
    {"opcodeTypeName",
     opcodeTypeName,
     {"Document_Set", "Document_Update", "Set_Union", "Set_Subtract", "Map_Union", "Map_Subtract", "Map_Update",
      "XArray_Insert", "XArray_Update", "XArray_Remove"}},
};

// The index is the type code, from 0 to 32. The token test reads the same array shifted by one, so
// an entry inserted early moves the expectations of both tests.
const char* const typeCodeNames[] = {"void",   "bool",   "uint8",   "uint16", "uint32",     "uint64",  "int8",
                                     "int16",  "int32",  "int64",   "float",  "double",     "blob_id", "commit_id",
                                     "uuid",   "string", "blob",    "vec",    "mat",        "tuple",   "optional",
                                     "vector", "set",    "map",     "xarray", "any",        "variant", "enum",
                                     "struct", "key",    "concept", "club",   "any_concept"};

}  // namespace

TEST(EnumNames, EveryValueOfEveryTableAndItsBounds) {
    for (const EnumTable& table : enumTables) {
        SCOPED_TRACE(table.function);
        const int32_t count = static_cast<int32_t>(table.names.size());
        for (int32_t value = 0; value < count; ++value) EXPECT_EQ(table.name(value), table.names[value]) << value;
        // The probes are the first two values past the end, the one before 0 and both ends of the
        // range; a negative value must not be used as an index.
        for (int32_t value : {count, count + 1, -1, INT32_MIN, INT32_MAX}) EXPECT_EQ(table.name(value), "???") << value;
    }
}

TEST(EnumNames, TypeCodeNames) {
    // The counter is wider than the uint8_t argument; an 8-bit counter would wrap at 255 and the
    // loop would not end.
    for (unsigned code = 0; code < 256; ++code) {
        const std::string expected = code < std::size(typeCodeNames) ? typeCodeNames[code] : "???";
        EXPECT_EQ(typeCodeName(static_cast<uint8_t>(code)), expected) << code;
    }
    EXPECT_EQ(typeCodeName(32), "any_concept");
    EXPECT_EQ(typeCodeName(33), "???");
}

TEST(EnumNames, TokenNamesAreTheKindOfTheNextTypeCode) {
    for (unsigned token = 0; token < 256; ++token) {
        // Type code 0, void, has no token, so token 0 is bool and token 15 is blob, type code 16.
        // Type codes from vec onward have no token name.
        const std::string expected = token < 16 ? typeCodeNames[token + 1] : "???";
        EXPECT_EQ(tokenName(static_cast<uint8_t>(token)), expected) << token;
    }
    EXPECT_EQ(tokenName(0), "bool");
    EXPECT_EQ(tokenName(11), "blob_id");
    EXPECT_EQ(tokenName(12), "commit_id");
    EXPECT_EQ(tokenName(15), "blob");
    EXPECT_EQ(tokenName(16), "???");
}

TEST(EnumNames, NamesAreFreshCopies) {
    std::string name = typeCodeName(28);
    name[0] = 'X';
    EXPECT_EQ(typeCodeName(28), "struct");
}
