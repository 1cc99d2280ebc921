// The "StreamBinary" and "StreamRaw" codecs: their bytes (one and the same on this host) and how
// each of them fails.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "Oktra_BlobId.h"
#include "Oktra_CommitId.h"
#include "Oktra_StreamBinaryDecoder.h"
#include "Oktra_StreamBinaryEncoder.h"
#include "Oktra_StreamRawDecoder.h"
#include "Oktra_StreamRawEncoder.h"
#include "Oktra_UUId.h"
#include "serialization/StreamTestSupport.h"

using namespace Oktra;
using OktraTest::bytesOf;
using OktraTest::errorOf;
using OktraTest::expectError;
using OktraTest::hexOf;

namespace {

// The flag is passed in rather than read from the fixture, because EachDecoderReadsTheOthersBytes
// asks for the encoder of the opposite codec with newEncoder(!raw()). The result is held by the
// common interface, so one test body serves both codecs.
std::shared_ptr<StreamEncoding> newEncoder(bool raw) {
    if (raw) return StreamRawEncoder::make();
    return StreamBinaryEncoder::make();
}

// The decoder refers to the caller's blob instead of holding a copy, so the blob must outlive it.
// That is why the tests keep each blob in a named local and never pass a temporary.
std::shared_ptr<StreamDecoding> newDecoder(bool raw, const Blob& blob) {
    if (raw) return StreamRawDecoder::make(blob);
    return StreamBinaryDecoder::make(blob);
}

// Each TEST_P on this fixture runs twice, with false for the binary codec and true for the raw
// one. The helpers turn that flag into the error text that the codec under test is expected to
// give, so a test body names only the operation that fails.
class BlobCodecs : public ::testing::TestWithParam<bool> {
protected:
    bool raw() const { return GetParam(); }
    std::string decoderComponent() const { return raw() ? "Oktra.StreamRawDecoder" : "Oktra.StreamBinaryDecoder"; }
    // The where-text of a short read: the raw decoder has one bounds check for all reads.
    std::string shortRead(const std::string& operation) const {
        // For the raw decoder the operation is ignored. For the binary one it is appended, so
        // "readBool" gives "Oktra::StreamBinaryDecoder::readBool".
        return raw() ? "Oktra::StreamRawDecoder::_checkEOS" : "Oktra::StreamBinaryDecoder::" + operation;
    }
    // Code 2 of the "StreamErrors" domain is the premature end. The message is compared as a
    // whole, including the brackets and the final full stop, so a changed wording in the decoders
    // has to be changed here too.
    OktraTest::ExpectedError prematureEnd(const std::string& operation) const {
        return {decoderComponent(), "StreamErrors", 2,
                "Prematurely reached the end of the stream [" + shortRead(operation) + "]."};
    }
};

// The lambda supplies the suffix of each test's name in place of an index. GoogleTest accepts only
// letters, digits and underscores there, and the two suffixes must differ.
INSTANTIATE_TEST_SUITE_P(Codecs, BlobCodecs, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "StreamRaw" : "StreamBinary"; });

// The fields follow each other without padding or tags: 01 for the bool, 34 12 for 0x1234 with its
// low byte first, then the string's length 3 as eight bytes, then its three characters. The 16-bit
// value therefore starts at the odd offset 1.
TEST_P(BlobCodecs, WritesTheDocumentedBytes) {
    const auto encoder = newEncoder(raw());
    encoder->writeBool(true);
    encoder->writeUInt16(0x1234);
    encoder->writeString("abc");
    EXPECT_EQ(hexOf(encoder->endEncoding()), "01 34 12 03 00 00 00 00 00 00 00 61 62 63");
}

// Multi-byte numbers are stored low byte first, while ids and UUIDs keep their bytes in the
// written order. Strings and blobs carry an eight-byte length. Arrays carry none, so the reader
// must already know the count.
TEST_P(BlobCodecs, FieldBytesTable) {
    struct Case {
        const char* what;
        std::function<void(StreamWriting&)> write;
        const char* bytes;
    };
    BlobId::Bytes digest;
    // Twenty distinct bytes, a0 up to b3 (0xa0 + 19), so a reversed or shifted id would show up in
    // the hex text.
    for (size_t i = 0; i < digest.size(); ++i) digest[i] = static_cast<uint8_t>(0xa0 + i);
    const uint16_t uint16s[] = {1, 0xff00};
    const int32_t int32s[] = {-1, 2};
    const double doubles[] = {1.0};
    // Some of the lambdas capture the digest and the arrays by reference, so those locals must be
    // declared before the table and live as long as it does.
    const std::vector<Case> cases = {
        {"false", [](StreamWriting& s) { s.writeBool(false); }, "00"},
        {"uint8", [](StreamWriting& s) { s.writeUInt8(0xfe); }, "fe"},
        {"int8", [](StreamWriting& s) { s.writeInt8(-2); }, "fe"},
        {"int16", [](StreamWriting& s) { s.writeInt16(-2); }, "fe ff"},
        {"uint32", [](StreamWriting& s) { s.writeUInt32(0x01020304); }, "04 03 02 01"},
        {"int32", [](StreamWriting& s) { s.writeInt32(std::numeric_limits<int32_t>::min()); }, "00 00 00 80"},
        {"uint64", [](StreamWriting& s) { s.writeUInt64(0x0102030405060708); }, "08 07 06 05 04 03 02 01"},
        {"int64", [](StreamWriting& s) { s.writeInt64(-1); }, "ff ff ff ff ff ff ff ff"},
        {"float", [](StreamWriting& s) { s.writeFloat(1.0f); }, "00 00 80 3f"},
        {"double", [](StreamWriting& s) { s.writeDouble(-2.0); }, "00 00 00 00 00 00 00 c0"},
        {"uuid", [](StreamWriting& s) { s.writeUUId(UUId("00112233-4455-6677-8899-aabbccddeeff")); },
         "00 11 22 33 44 55 66 77 88 99 aa bb cc dd ee ff"},
        {"blob id", [&](StreamWriting& s) { s.writeBlobId(BlobId(digest)); },
         "a0 a1 a2 a3 a4 a5 a6 a7 a8 a9 aa ab ac ad ae af b0 b1 b2 b3"},
        {"commit id", [&](StreamWriting& s) { s.writeCommitId(CommitId(digest)); },
         "a0 a1 a2 a3 a4 a5 a6 a7 a8 a9 aa ab ac ad ae af b0 b1 b2 b3"},
        {"empty string", [](StreamWriting& s) { s.writeString(""); }, "00 00 00 00 00 00 00 00"},
        // Every byte of a string is data, an embedded NUL too.
        {"string with NUL", [](StreamWriting& s) { s.writeString(std::string("a\0b", 3)); },
         "03 00 00 00 00 00 00 00 61 00 62"},
        {"empty blob", [](StreamWriting& s) { s.writeBlob({}); }, "00 00 00 00 00 00 00 00"},
        {"blob", [](StreamWriting& s) { s.writeBlob(bytesOf({0, 0xff})); }, "02 00 00 00 00 00 00 00 00 ff"},
        {"uint16s", [&](StreamWriting& s) { s.writeUInt16s(uint16s, 2); }, "01 00 00 ff"},
        {"int32s", [&](StreamWriting& s) { s.writeInt32s(int32s, 2); }, "ff ff ff ff 02 00 00 00"},
        {"doubles", [&](StreamWriting& s) { s.writeDoubles(doubles, 1); }, "00 00 00 00 00 00 f0 3f"},
        {"no doubles", [&](StreamWriting& s) { s.writeDoubles(nullptr, 0); }, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh encoder for each case is required: endEncoding ends the stream, and any later
        // write would fail.
        const auto encoder = newEncoder(raw());
        c.write(*encoder);
        EXPECT_EQ(hexOf(encoder->endEncoding()), c.bytes);
    }
}

// The bytes come from one codec and are read by the other, in both directions over the two
// parameter values. This works only while both codecs agree on byte order, on the length prefix
// and on the absence of padding.
TEST_P(BlobCodecs, EachDecoderReadsTheOthersBytes) {
    const auto encoder = newEncoder(!raw());
    encoder->writeBool(true);
    encoder->writeInt16(-300);
    encoder->writeDouble(3.5);
    // The explicit length 3 keeps the part after the NUL; building the string from the literal
    // alone would stop at "x".
    encoder->writeString(std::string("x\0y", 3));
    const float floats[] = {1.5f, -0.0f, std::numeric_limits<float>::infinity()};
    encoder->writeFloats(floats, 3);
    const Blob blob = encoder->endEncoding();

    const auto decoder = newDecoder(raw(), blob);
    EXPECT_TRUE(decoder->readBool());
    EXPECT_EQ(decoder->readInt16(), -300);
    EXPECT_EQ(decoder->readDouble(), 3.5);
    EXPECT_EQ(decoder->readString(), std::string("x\0y", 3));
    float back[3] = {};
    decoder->readFloats(back, 3);
    // Compared by bytes because == treats -0.0f and 0.0f as equal and would miss a lost sign.
    EXPECT_EQ(std::memcmp(back, floats, sizeof floats), 0);
    EXPECT_FALSE(decoder->hasMore());
    // The offset counts bytes from the start of the blob: 1 + 2 + 8 for the scalars, 8 + 3 for the
    // string and 12 for the floats, 34 in all.
    EXPECT_EQ(decoder->offset(), blob.size());
}

TEST_P(BlobCodecs, NaNKeepsItsBits) {
    const auto encoder = newEncoder(raw());
    // A quiet NaN with extra low bits set. A NaN never equals itself, so the value can only be
    // checked through its bits, and a codec that replaced it by a standard NaN would lose the
    // 0x123.
    const uint64_t payload = 0x7ff8000000000123;
    double nan;
    // memcpy moves the bits between the two types without arithmetic or an aliasing violation.
    std::memcpy(&nan, &payload, 8);
    encoder->writeDouble(nan);
    const Blob blob = encoder->endEncoding();
    const double back = newDecoder(raw(), blob)->readDouble();
    uint64_t bits;
    std::memcpy(&bits, &back, 8);
    EXPECT_EQ(bits, payload);
}

// Reading is more lenient than writing: writeBool gives 00 or 01, but 02 and ff are read as true
// as well. A bool read and written again may therefore not give back the same byte.
TEST_P(BlobCodecs, AnyNonZeroByteIsTrue) {
    const Blob blob = bytesOf({0x02, 0x00, 0xff});
    const auto decoder = newDecoder(raw(), blob);
    EXPECT_TRUE(decoder->readBool());
    EXPECT_FALSE(decoder->readBool());
    EXPECT_TRUE(decoder->readBool());
}

TEST_P(BlobCodecs, AnEmptyBlobHasNothingToRead) {
    const Blob blob;
    const auto decoder = newDecoder(raw(), blob);
    EXPECT_FALSE(decoder->hasMore());
    EXPECT_EQ(decoder->offset(), 0u);
    // The same decoder is used for several failing reads in a row, so a failure must not leave it
    // unusable.
    expectError([&] { decoder->readBool(); }, prematureEnd("readBool"));
    expectError([&] { decoder->readUUId(); }, prematureEnd("readUUId"));
    uint8_t byte;
    expectError([&] { decoder->read(&byte, 1); }, prematureEnd("read"));
    // A read of zero bytes succeeds even at the end of the blob and with a null destination, and
    // it leaves the offset alone.
    decoder->read(nullptr, 0);
    EXPECT_EQ(decoder->offset(), 0u);
}

// The bounds check comes before the offset is advanced. After the first two bytes one byte is
// left, so the second readUInt16 and the 20-byte commit id both fail at offset 2, and the last
// byte can still be read as 3.
TEST_P(BlobCodecs, AShortScalarReadMovesNothing) {
    const Blob blob = bytesOf({1, 2, 3});
    const auto decoder = newDecoder(raw(), blob);
    decoder->readUInt16();
    expectError([&] { decoder->readUInt16(); }, prematureEnd("readUInt16"));
    EXPECT_EQ(decoder->offset(), 2u);
    expectError([&] { decoder->readCommitId(); }, prematureEnd("readCommitId"));
    EXPECT_EQ(decoder->readUInt8(), 3);
}

TEST_P(BlobCodecs, AShortStringKeepsItsLengthConsumed) {
    // Length 10, then 4 bytes.
    const Blob blob = bytesOf({10, 0, 0, 0, 0, 0, 0, 0, 'a', 'b', 'c', 'd'});
    const auto decoder = newDecoder(raw(), blob);
    expectError([&] { decoder->readString(); }, prematureEnd("readString"));
    // A string is read in two steps, the eight-byte length and then the characters. Only the
    // second step fails, so the offset stays behind the length and is not put back to 0.
    EXPECT_EQ(decoder->offset(), 8u);
    // Without the rewind, readBlob would start at 'a' and look for a length in the four bytes
    // left, which fails as a short length and not as a short blob.
    decoder->rewind();
    expectError([&] { decoder->readBlob(); }, prematureEnd("readBlob"));
    EXPECT_EQ(decoder->offset(), 8u);
    // A length that does not fit even in 7 bytes fails as the length's own read.
    const Blob stub = bytesOf({1, 0, 0});
    // The binary decoder reads the length through its own readUInt64, so that name appears in the
    // message even though the caller asked for a string.
    expectError([&] { newDecoder(raw(), stub)->readString(); }, prematureEnd("readUInt64"));
}

TEST_P(BlobCodecs, AHugeStoredLengthFailsWithoutWrappingOrAllocating) {
    // Adding these lengths to the offset 8 shows the danger: UINT64_MAX would wrap to 7 and
    // UINT64_MAX - 7 to 0, both inside the nine-byte blob. The third, 2^62, does not wrap but is
    // far too large to allocate. All three must be refused before any memory is requested.
    for (const uint64_t length : {UINT64_MAX, UINT64_MAX - 7, uint64_t{1} << 62}) {
        Blob blob(8);
        // Copies the length in the host's byte order, which matches the stored form only because
        // this host puts the low byte first.
        std::memcpy(blob.data(), &length, 8);
        blob.push_back('x');
        const auto decoder = newDecoder(raw(), blob);
        expectError([&] { decoder->readString(); }, prematureEnd("readString"));
        decoder->rewind();
        expectError([&] { decoder->readBlob(); }, prematureEnd("readBlob"));
    }
}

// With the single byte consumed, the offset equals the size. A count of zero must still succeed
// there and must not touch the null destination.
TEST_P(BlobCodecs, AnEmptyArrayReadsNothingAnywhere) {
    const Blob blob = bytesOf({1});
    const auto decoder = newDecoder(raw(), blob);
    decoder->readBool();
    decoder->readDoubles(nullptr, 0);
    decoder->readUInt8s(nullptr, 0);
    EXPECT_EQ(decoder->offset(), 1u);
}

// The binary decoder reads an array element by element through readDouble. Twenty bytes hold two
// doubles, so these are stored and consumed, and the third read fails at offset 16. A caller that
// catches the error therefore finds a partly filled array.
TEST(StreamBinaryDecoder, AShortArrayStoresTheElementsThatFit) {
    const Blob blob(20, 0x11);
    const auto decoder = StreamBinaryDecoder::make(blob);
    double values[3] = {0, 0, 7.0};
    expectError([&] { decoder->readDoubles(values, 3); },
                {"Oktra.StreamBinaryDecoder", "StreamErrors", 2,
                 "Prematurely reached the end of the stream [Oktra::StreamBinaryDecoder::readDouble]."});
    EXPECT_EQ(decoder->offset(), 16u);
    uint64_t bits;
    std::memcpy(&bits, &values[1], 8);
    EXPECT_EQ(bits, 0x1111111111111111u);
    // The third element keeps the value it had before the call.
    EXPECT_EQ(values[2], 7.0);
}

// The raw decoder checks the whole array at once: 24 bytes are wanted and 20 are there, so it
// fails before copying anything. The offset and the destination stay as they were, unlike with the
// binary decoder.
TEST(StreamRawDecoder, AShortArrayStoresNothing) {
    const Blob blob(20, 0x11);
    const auto decoder = StreamRawDecoder::make(blob);
    double values[3] = {1.0, 2.0, 3.0};
    expectError([&] { decoder->readDoubles(values, 3); },
                {"Oktra.StreamRawDecoder", "StreamErrors", 2,
                 "Prematurely reached the end of the stream [Oktra::StreamRawDecoder::_checkEOS]."});
    EXPECT_EQ(decoder->offset(), 0u);
    EXPECT_EQ(values[0], 1.0);
    // A count whose byte size overflows is refused, not wrapped.
    expectError([&] { decoder->readDoubles(values, UINT64_MAX / 4); },
                {"Oktra.StreamRawDecoder", "StreamErrors", 2,
                 "Prematurely reached the end of the stream [Oktra::StreamRawDecoder::_checkEOS]."});
}

// The binary decoder accepts only offsets that name an existing byte. Reading may bring it to
// offset 3, the end of this blob, but setOffset(3) is refused.
TEST(StreamBinaryDecoder, SetOffsetStaysBelowTheSize) {
    const Blob blob = bytesOf({1, 2, 3});
    const auto decoder = StreamBinaryDecoder::make(blob);
    decoder->setOffset(2);
    EXPECT_TRUE(decoder->hasMore());
    EXPECT_EQ(decoder->readUInt8(), 3);
    for (const uint64_t offset : {uint64_t{3}, uint64_t{4}, UINT64_MAX}) {
        expectError([&] { decoder->setOffset(offset); },
                    {"Oktra.StreamBinaryDecoder", "StreamErrors", 2,
                     "Prematurely reached the end of the stream [Oktra::StreamBinaryDecoder::setOffset]."});
        // A refused offset changes nothing; the decoder stays at 3, where the last readUInt8 left
        // it.
        EXPECT_EQ(decoder->offset(), 3u);
    }
    // With size 0 no offset is below the size, so even setOffset(0) fails.
    const Blob empty;
    expectError([&] { StreamBinaryDecoder::make(empty)->setOffset(0); },
                {"Oktra.StreamBinaryDecoder", "StreamErrors", 2,
                 "Prematurely reached the end of the stream [Oktra::StreamBinaryDecoder::setOffset]."});
}

// The raw decoder stores whatever offset it is given and leaves the check to the next read. With
// UINT64_MAX a check that computed offset + 1 would wrap to 0 and let the read through, so this
// offset has to fail like the others.
TEST(StreamRawDecoder, SetOffsetTakesAnyOffset) {
    const Blob blob = bytesOf({1, 2, 3});
    const auto decoder = StreamRawDecoder::make(blob);
    for (const uint64_t offset : {uint64_t{3}, uint64_t{4}, UINT64_MAX}) {
        decoder->setOffset(offset);
        EXPECT_EQ(decoder->offset(), offset);
        EXPECT_FALSE(decoder->hasMore());
        // errorOf is used because only the fact of an error matters here, not its text.
        EXPECT_TRUE(errorOf([&] { decoder->readBool(); }).has_value());
        EXPECT_TRUE(errorOf([&] { decoder->readString(); }).has_value());
        decoder->read(nullptr, 0);
    }
    // rewind brings the decoder back from any offset, and the earlier failures have left no trace.
    decoder->rewind();
    EXPECT_EQ(decoder->readUInt8(), 1);

    // Reads of nothing beyond an empty blob, which may have no address to count from.
    const Blob empty;
    const auto beyond = StreamRawDecoder::make(empty);
    // Any offset other than 0 would do; what matters is that it lies beyond a blob of size 0.
    beyond->setOffset(49);
    beyond->read(nullptr, 0);
    beyond->readDoubles(nullptr, 0);
    EXPECT_EQ(beyond->offset(), 49u);
}

TEST_P(BlobCodecs, EndEncodingHandsTheBlobOutOnce) {
    const auto encoder = newEncoder(raw());
    const std::string component = raw() ? "Oktra.StreamRawEncoder" : "Oktra.StreamBinaryEncoder";
    const std::string prefix = raw() ? "Oktra::StreamRawEncoder::" : "Oktra::StreamBinaryEncoder::";
    encoder->writeUInt8(7);
    const Blob blob = encoder->endEncoding();
    EXPECT_TRUE(encoder->isEnded());
    // Builds the expected error for a write after the end: code 1, with the encoder's class and
    // the operation in brackets. For the raw codec, "writeBool" gives "Stream is ended
    // [Oktra::StreamRawEncoder::writeBool].".
    const auto ended = [&](const std::string& operation) {
        return OktraTest::ExpectedError{component, "StreamErrors", 1, "Stream is ended [" + prefix + operation + "]."};
    };
    expectError([&] { encoder->writeBool(true); }, ended("writeBool"));
    expectError([&] { encoder->writeString("a"); }, ended("writeString"));
    expectError([&] { encoder->writeBlob({}); }, ended("writeBlob"));
    expectError([&] { encoder->writeUUId(UUId()); }, ended("writeUUId"));
    // A second endEncoding fails like a write, so a caller cannot mistake an already emptied
    // encoder for one that encoded nothing.
    expectError([&] { encoder->endEncoding(); }, ended("endEncoding"));
    const double one = 1.0;
    // An array write checks as its element (binary) or as itself (raw).
    expectError([&] { encoder->writeDoubles(&one, 1); }, ended(raw() ? "writeDoubles" : "writeDouble"));
    // The raw encoder checks for the end before it looks at the count, so even an empty array is
    // refused. The binary one checks once per element, and with no elements no check takes place.
    if (raw()) {
        expectError([&] { encoder->writeUInt32s(nullptr, 0); }, ended("writeUInt32s"));
    } else {
        encoder->writeUInt32s(nullptr, 0);  // writes nothing, so cannot fail
    }
    // The blob handed out earlier is unaffected by the refused writes.
    EXPECT_EQ(hexOf(blob), "07");
}

// Neither codec writes a header or a trailer, so an encoder without writes ends in zero bytes.
TEST_P(BlobCodecs, EncodingNothingGivesAnEmptyBlob) {
    EXPECT_TRUE(newEncoder(raw())->endEncoding().empty());
}

}  // namespace
