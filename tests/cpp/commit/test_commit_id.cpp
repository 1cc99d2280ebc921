/*
 * Pins CommitId as a SHA-1 digest: a traits specialization feeds it to the shared typed suite
 * DigestIdTest, and the tests after that fix known digests, a hash equal to BlobId's for the same
 * bytes, and the errors' exact text.
 */
#include <gtest/gtest.h>

#include <string>

#include "Oktra_BlobId.h"
#include "Oktra_CommitId.h"
#include "Oktra_CommitIdErrors.h"
#include "support/DigestIdTests.h"

using namespace Oktra;

// Has to stand before the instantiation below, which would otherwise use the primary template.
template <>
struct DigestIdTraits<CommitId> {
    static inline const std::string component = "Oktra.CommitId";
    static inline const std::string domain = "CommitIdErrors";
    static std::string text(const CommitId& id) { return id.encoded(); }
};

INSTANTIATE_TYPED_TEST_SUITE_P(Commit, DigestIdTest, ::testing::Types<CommitId>);

TEST(CommitId, FromDataIsTheSHA1OfTheBytes) {
    EXPECT_EQ(CommitId::fromData("abc", 3).encoded(), "a9993e364706816aba3e25717850c26c9cd0d89d");
    // No bytes at all still give a real digest.
    EXPECT_EQ(CommitId::fromData(Blob{}).encoded(), "da39a3ee5e6b4b0d3255bfef95601890afd80709");
    EXPECT_EQ(CommitId::fromData(Blob{'a', 'b', 'c'}), CommitId::fromData("abc", 3));
}

TEST(CommitId, HashesAsABlobIdOfTheSameBytes) {
    const CommitId commit = CommitId::fromData("x", 1);
    EXPECT_EQ(commit.hash(), BlobId(commit.bytes()).hash());
}

TEST(CommitId, ErrorBuilders) {
    const Error size = CommitIdErrors::badSize("Oktra.CommitId", 40, 0, "");
    EXPECT_EQ(size.domain(), "CommitIdErrors");
    EXPECT_EQ(size.code(), 0);
    // The empty last argument leaves nothing between "for" and the period.
    EXPECT_EQ(size.message(), "expected size 40, got 0 for .");
    const Error digit = CommitIdErrors::notHexDigit("Oktra.CommitId", '-', 3);
    EXPECT_EQ(digit.domain(), "CommitIdErrors");
    EXPECT_EQ(digit.code(), 1);
    EXPECT_EQ(digit.message(), "the character - at index 3 is not an hexa digit.");
}
