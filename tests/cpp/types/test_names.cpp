/*
 * Checks the identity, order, hash and text of namespaces and type names. A namespace is
 * identified by its UUId, and its name serves for display only. A type name adds its own text to
 * that identity, so equality, order and hash use the UUId first and then the bytes of the name.
 */
#include <gtest/gtest.h>

#include "Oktra_NameSpace.h"
#include "Oktra_TypeName.h"

using namespace Oktra;

namespace {
const UUId U("0a0b0c0d-0000-4000-8000-000000000001");
const UUId V("0a0b0c0d-0000-4000-8000-000000000002");
}  // namespace

TEST(NameSpace, IdentityIsTheUUIdAlone) {
    const NameSpace a(U, "a"), b(U, "b"), other(V, "a");
    EXPECT_TRUE(a == b);
    EXPECT_FALSE(a != b);
    EXPECT_EQ(a.hash(), b.hash());
    // Equal namespaces must not be ordered either way, or ordered containers would hold them as
    // two keys.
    EXPECT_FALSE(a < b);
    EXPECT_FALSE(b < a);
    EXPECT_TRUE(a != other);
    EXPECT_TRUE(a < other);

    // A default UUId makes the namespace global whatever its name, so "x" never appears as a
    // prefix.
    const NameSpace named(UUId(), "x");
    EXPECT_TRUE(named.isGlobal());
    EXPECT_TRUE(named == NameSpace());
    EXPECT_EQ(named.qualifiedName("T"), "T");
    EXPECT_EQ(a.qualifiedName("T"), "a::T");
}

TEST(TypeName, TextsRelativeToANameSpace) {
    const TypeName item(NameSpace(U, "Shop"), "Item");
    EXPECT_EQ(item.representation(), "Shop::Item");
    EXPECT_EQ(item.representationInNameSpace(NameSpace(U, "another name")), "Item");
    // The display name is the same but the UUId is not, so the prefix stays.
    EXPECT_EQ(item.representationInNameSpace(NameSpace(V, "Shop")), "Shop::Item");
    EXPECT_EQ(item.representationInNameSpace(NameSpace()), "Shop::Item");

    const TypeName global("Item");
    EXPECT_EQ(global.representation(), "Item");
    EXPECT_EQ(global.representationInNameSpace(NameSpace(U, "Shop")), "Item");
}

TEST(TypeName, EqualityOrderAndHash) {
    const NameSpace ns(U, "n");
    EXPECT_TRUE(TypeName(ns, "B") < TypeName(ns, "a"));  // 0x42 before 0x61
    EXPECT_TRUE(TypeName(ns, "ab") < TypeName(ns, "abc"));
    EXPECT_FALSE(TypeName(ns, "abc") < TypeName(ns, "ab"));
    EXPECT_TRUE(TypeName(ns, "\x7f") < TypeName(ns, "\x80"));  // bytes compare unsigned
    // Different namespaces order by UUId, whatever the names.
    EXPECT_TRUE(TypeName(NameSpace(U, "z"), "z") < TypeName(NameSpace(V, "a"), "a"));

    const TypeName a(NameSpace(U, "one"), "T"), b(NameSpace(U, "two"), "T");
    EXPECT_TRUE(a == b);
    EXPECT_EQ(a.hash(), b.hash());
    EXPECT_TRUE(a != TypeName(NameSpace(U, "one"), "t"));
    // The explicit length 3 keeps the zero byte inside the name. A comparison that stopped there
    // would see "a" twice.
    EXPECT_TRUE(TypeName(ns, std::string("a\0b", 3)) != TypeName(ns, std::string("a\0c", 3)));
}

TEST(TypeName, HashFoldsTheNameIntoTheNameSpaceHash) {
    const TypeName empty(NameSpace(U, "n"), "");
    const uint64_t h = U.hash();
    const uint64_t f = 0xcbf29ce484222325ULL;
    // An empty name leaves the start value f unchanged, so only the mixing with the namespace hash
    // h shows.
    EXPECT_EQ(empty.hash(), h ^ (f + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2)));
    // Each byte is xored in and then multiplied, as in FNV-1a; for "a" that is one round.
    uint64_t fa = (0xcbf29ce484222325ULL ^ 'a') * 0x100000001b3ULL;
    EXPECT_EQ(TypeName(NameSpace(U, "n"), "a").hash(), h ^ (fa + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2)));
}
