/*
 * Checks blobs on their way in and the records kept about them. A stream is made with an id, a
 * layout and the byte size it must reach; append feeds it pieces in order, close succeeds once
 * that size is met, and blobId answers after close. The finished id is compared with fixed texts
 * and with a BlobId computed over the whole bytes at once, so both routes must agree. The last
 * test needs no stream: it reads back the fields of the statistics, info and data records.
 */
#include <gtest/gtest.h>

#include <string>

#include "Oktra_BlobData.h"
#include "Oktra_BlobId.h"
#include "Oktra_BlobInfo.h"
#include "Oktra_BlobLayout.h"
#include "Oktra_BlobStatistics.h"
#include "Oktra_BlobStream.h"
#include "values/composite_test_support.h"

using namespace Oktra;
using CompositeTest::expectError;
using TypeTest::raised;

namespace {

const UUId streamId("00112233-4455-6677-8899-aabbccddeeff");

}  // namespace

TEST(BlobStream, IdOfTheBytesAppendedEqualsTheBlobId) {
    const BlobLayout uchar1 = BlobLayout::parse("uchar-1");
    auto empty = BlobStream::make(streamId, uchar1, 0);
    empty->close();
    EXPECT_EQ(empty->blobId().representation(), "031ee8071545c35ffdc0aa20da07ce2e36ce543f");

    auto abc = BlobStream::make(streamId, uchar1, 3);
    abc->append("abc", 3);
    abc->close();
    EXPECT_EQ(abc->blobId().representation(), "2651856eea04db7d4823d1914b1ad78618d13417");
    EXPECT_EQ(abc->blobId(), abc->blobId());

    // Pieces of any size, across SHA-1 block boundaries, under another layout.
    const BlobLayout float3 = BlobLayout::parse("float-3");
    Blob bytes(12 * 100);
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(i * 7);
    auto pieces = BlobStream::make(streamId, float3, bytes.size());
    // The step stays between 1 and 97, as the remainder is at most 96 and 1 is added, so the loop
    // always advances: 1, 4, 13, 40, 24, 73 and so on, pieces shorter and longer than a 64-byte
    // block. The min trims the last piece to what is left; without it append would refuse that
    // piece for exceeding the expected size.
    for (size_t at = 0, step = 1; at < bytes.size(); at += step, step = step * 3 % 97 + 1)
        pieces->append(bytes.data() + at, std::min(step, bytes.size() - at));
    pieces->close();
    EXPECT_EQ(pieces->blobId(), BlobId(float3, bytes));
    // The layout goes into the id: equal bytes under another layout have another id.
    EXPECT_NE(pieces->blobId(), BlobId(uchar1, bytes));
    EXPECT_EQ(pieces->streamId(), streamId);
    EXPECT_EQ(pieces->layout(), float3);
}

TEST(BlobStream, CountsWhatIsMissingAndRefusesOutOfState) {
    auto stream = BlobStream::make(streamId, BlobLayout::parse("uchar-1"), 10);
    EXPECT_FALSE(stream->isClosed());
    stream->append("0123", 4);
    EXPECT_EQ(stream->offset(), 4u);
    EXPECT_EQ(stream->remaining(), 6u);
    // A refused close changes nothing: the stream stays open at offset 4, so the missing 6 bytes
    // can still be appended below.
    expectError(raised([&] { stream->close(); }), "Oktra.BlobStream", "BlobStreamErrors", 2,
                "missing 6 bytes to close the stream for the expected size of 10 bytes.");
    expectError(raised([&] { stream->blobId(); }), "Oktra.BlobStream", "BlobStreamErrors", 1,
                "the blob stream is not closed.");
    // More than remains is refused whole, so the record keeps naming what the store holds.
    expectError(raised([&] { stream->append("0123456", 7); }), "Oktra.BlobStream", "BlobStreamErrors", 3,
                "appending 7 bytes exceeds the 6 bytes remaining of the expected size of 10 bytes.");
    EXPECT_EQ(stream->remaining(), 6u);
    EXPECT_FALSE(stream->isClosed());

    stream->append("456789", 6);
    stream->close();
    stream->close();  // again: still fine
    EXPECT_TRUE(stream->isClosed());
    expectError(raised([&] { stream->append("x", 1); }), "Oktra.BlobStream", "BlobStreamErrors", 0,
                "the blob stream is closed.");
    EXPECT_EQ(stream->offset(), 10u);
    EXPECT_EQ(stream->remaining(), 0u);
    const Blob digits{'0', '1', '2', '3', '4', '5', '6', '7', '8', '9'};
    EXPECT_EQ(stream->blobId(), BlobId(BlobLayout::parse("uchar-1"), digits));
}

TEST(BlobRecords, KeepWhatTheyWereMadeWith) {
    const BlobLayout layout = BlobLayout::parse("short-2");
    const BlobId id(layout, Blob{1, 2, 3, 4});
    const auto statistics = BlobStatistics::make(3, 100, 4, 80);
    EXPECT_EQ(statistics->count(), 3u);
    EXPECT_EQ(statistics->totalSize(), 100u);
    EXPECT_EQ(statistics->minSize(), 4u);
    EXPECT_EQ(statistics->maxSize(), 80u);

    const auto info = BlobInfo::make(id, layout, 4, true, -7);
    EXPECT_EQ(info->blobId(), id);
    EXPECT_EQ(info->blobLayout(), layout);
    EXPECT_EQ(info->size(), 4u);
    EXPECT_TRUE(info->chunked());
    EXPECT_EQ(info->rowId(), -7);

    Blob bytes{1, 2, 3, 4};
    // The address is taken before the move, since bytes gives up its buffer there.
    const uint8_t* storage = bytes.data();
    const auto data = BlobData::make(id, layout, std::move(bytes));
    EXPECT_EQ(data->blob().data(), storage);  // taken over, not copied
    EXPECT_EQ(data->size(), 4u);
    EXPECT_EQ(data->blobId(), id);
    EXPECT_EQ(data->blobLayout(), layout);
}
