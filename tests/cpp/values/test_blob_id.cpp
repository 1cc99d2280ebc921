/*
 * Checks that a blob id is the SHA-1 digest of a 16-byte layout header followed by the blob's
 * bytes, that it passes the shared digest id tests, and that its error builders fill in domain,
 * code and message.
 */
#include <gtest/gtest.h>

#include <string>

#include "Oktra_BlobId.h"
#include "Oktra_BlobIdErrors.h"
#include "Oktra_Endian.h"
#include "Oktra_HashSHA1.h"
#include "support/DigestIdTests.h"

using namespace Oktra;

// Declared ahead of the instantiation below, since a specialization has to be seen before the
// template is first used with that type.
template <>
struct DigestIdTraits<BlobId> {
    static inline const std::string component = "Oktra.BlobId";
    static inline const std::string domain = "BlobIdErrors";
    static std::string text(const BlobId& id) { return id.representation(); }
};

INSTANTIATE_TYPED_TEST_SUITE_P(Blob, DigestIdTest, ::testing::Types<BlobId>);

// The blob layer names a blob by the SHA-1 of its layout's data type and component count (8
// bytes little-endian each) and its bytes; the id holds the digest in SHA-1's order.
TEST(BlobId, HoldsTheSHA1DigestInOrder) {
    auto idOf = [](int64_t dataType, uint64_t components, const std::string& bytes) {
        uint8_t header[16];
        Endian::storeLittle(header, static_cast<uint64_t>(dataType));
        Endian::storeLittle(header + 8, components);
        SHA1Core sha1;
        sha1.update(header, sizeof header);
        sha1.update(bytes.data(), bytes.size());
        return BlobId(sha1.digest());
    };
    EXPECT_EQ(idOf(0, 1, "abc").representation(), "2651856eea04db7d4823d1914b1ad78618d13417");
    // With no bytes the digest still covers the 16 header bytes, so the id of an empty blob
    // depends on its layout.
    EXPECT_EQ(idOf(0, 1, "").representation(), "031ee8071545c35ffdc0aa20da07ce2e36ce543f");
    // Same bytes, but another component count: a change in the header alone gives another id.
    EXPECT_NE(idOf(0, 2, "abc"), idOf(0, 1, "abc"));
}

TEST(BlobId, ErrorBuilders) {
    const Error size = BlobIdErrors::badSize("Oktra.X", 40, 2, "ab");
    EXPECT_EQ(size.domain(), "BlobIdErrors");
    EXPECT_EQ(size.code(), 0);
    EXPECT_EQ(size.component(), "Oktra.X");
    EXPECT_EQ(size.message(), "expected size 40, got 2 for ab.");
    const Error digit = BlobIdErrors::notHexDigit("Oktra.X", 'z', 12);
    EXPECT_EQ(digit.domain(), "BlobIdErrors");
    EXPECT_EQ(digit.code(), 1);
    EXPECT_EQ(digit.message(), "the character z at index 12 is not an hexa digit.");
}
