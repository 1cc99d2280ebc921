// The "StreamTokenBinary" codec: the token in front of each field, and every way a reader that
// asks for the wrong thing is told so.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Oktra_BlobId.h"
#include "Oktra_CommitId.h"
#include "Oktra_StreamTokenBinaryDecoder.h"
#include "Oktra_StreamTokenBinaryEncoder.h"
#include "Oktra_UUId.h"
#include "serialization/StreamTestSupport.h"

using namespace Oktra;
using OktraTest::bytesOf;
using OktraTest::errorOf;
using OktraTest::expectError;
using OktraTest::hexOf;

namespace {

// Runs the given writes on a fresh encoder and ends it, so each call yields a complete,
// independent form. Decoders made from the result refer to it, so callers keep it in a variable
// while they read.
Blob encoded(const std::function<void(StreamWriting&)>& write) {
    const auto encoder = StreamTokenBinaryEncoder::make();
    write(*encoder);
    return encoder->endEncoding();
}

// Builds an error raised by the token decoder itself. Errors from the binary decoder inside it
// carry another component and are spelled out where they are expected.
OktraTest::ExpectedError tokenError(int64_t code, const std::string& text, const std::string& operation) {
    return {"Oktra.StreamTokenBinaryDecoder", "StreamErrors", code,
            text + " [Oktra::StreamTokenBinaryDecoder::" + operation + "]."};
}

OktraTest::ExpectedError expected(const std::string& need, const std::string& got, const std::string& operation) {
    return tokenError(11, "Expected token " + need + ", got " + got, operation);
}

// The bytes split into 00 01 for the bool, 02 34 12 for the uint16, and then the array: 10 marks
// an array, 02 gives the element kind, 04 is the token of the uint64 count, eight bytes hold the
// count 2, and the elements 01 00 and 02 00 follow without tokens of their own.
TEST(StreamTokenBinary, WritesTheDocumentedBytes) {
    const uint16_t values[] = {1, 2};
    const Blob blob = encoded([&](StreamWriting& s) {
        s.writeBool(true);
        s.writeUInt16(0x1234);
        s.writeUInt16s(values, 2);
    });
    EXPECT_EQ(hexOf(blob), "00 01 02 34 12 10 02 04 02 00 00 00 00 00 00 00 01 00 02 00");
}

// Strings and blobs carry a bare 8-byte length after their token, while an array count has its own
// token 04. An array of no floats still names its element kind, 09.
TEST(StreamTokenBinary, FieldBytesTable) {
    struct Case {
        const char* what;
        std::function<void(StreamWriting&)> write;
        const char* bytes;
    };
    const std::vector<Case> cases = {
        {"string", [](StreamWriting& s) { s.writeString("abc"); }, "0e 03 00 00 00 00 00 00 00 61 62 63"},
        {"blob", [](StreamWriting& s) { s.writeBlob(bytesOf({9})); }, "0f 01 00 00 00 00 00 00 00 09"},
        {"int8", [](StreamWriting& s) { s.writeInt8(-1); }, "05 ff"},
        {"double", [](StreamWriting& s) { s.writeDouble(1.0); }, "0a 00 00 00 00 00 00 f0 3f"},
        {"uuid", [](StreamWriting& s) { s.writeUUId(UUId("00112233-4455-6677-8899-aabbccddeeff")); },
         "0d 00 11 22 33 44 55 66 77 88 99 aa bb cc dd ee ff"},
        {"commit id", [](StreamWriting& s) { s.writeCommitId(CommitId()); },
         "0c 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00"},
        {"no floats", [](StreamWriting& s) { s.writeFloats(nullptr, 0); }, "10 09 04 00 00 00 00 00 00 00 00"},
        {"int8s",
         [](StreamWriting& s) {
             // The value -1 is stored as ff, the same byte as in the single int8 case, only
             // without a token in front.
             const int8_t v[] = {-1, 1};
             s.writeInt8s(v, 2);
         },
         "10 05 04 02 00 00 00 00 00 00 00 ff 01"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(hexOf(encoded(c.write)), c.bytes);
    }
}

TEST(StreamTokenBinary, ReadsBackWhatItWroteAndCountsTokenBytes) {
    const Blob blob = encoded([](StreamWriting& s) { s.writeBool(true); });
    const auto decoder = StreamTokenBinaryDecoder::make(blob);
    EXPECT_TRUE(decoder->readBool());
    // One token byte and one value byte: offsets count both, so they are positions in the blob and
    // not sums of value sizes.
    EXPECT_EQ(decoder->offset(), 2u);
    EXPECT_FALSE(decoder->hasMore());
    // The addresses are compared: the decoder works on the caller's blob and not on a copy, so the
    // blob must outlive it.
    EXPECT_EQ(&decoder->blob(), &blob);
    decoder->rewind();
    EXPECT_EQ(decoder->offset(), 0u);
}

// The cases cover a mismatch between single fields and the three ways an array read can go wrong:
// no array token, the wrong element token, and an array met by a single-field read.
TEST(StreamTokenBinary, AReadOfTheWrongKindNamesBothKinds) {
    struct Case {
        std::function<void(StreamWriting&)> write;
        std::function<void(StreamReading&)> read;
        OktraTest::ExpectedError error;
    };
    // Swallows the result of a read whose value is of no interest, since these reads are expected
    // to raise before they return one.
    const auto ignore = [](auto) {};
    const std::vector<Case> cases = {
        {[](StreamWriting& s) { s.writeUInt8(1); }, [&](StreamReading& r) { ignore(r.readBool()); },
         expected("bool", "uint8", "readBool")},
        {[](StreamWriting& s) { s.writeUInt64(1); }, [&](StreamReading& r) { ignore(r.readUInt32()); },
         expected("uint32", "uint64", "readUInt32")},
        {[](StreamWriting& s) { s.writeBlobId(BlobId()); }, [&](StreamReading& r) { ignore(r.readCommitId()); },
         expected("commit_id", "blob_id", "readCommitId")},
        {[](StreamWriting& s) { s.writeString("a"); }, [&](StreamReading& r) { ignore(r.readBlob()); },
         expected("blob", "string", "readBlob")},
        {[](StreamWriting& s) { s.writeDouble(1); },
         [&](StreamReading& r) {
             double d;
             r.readDoubles(&d, 1);
         },
         expected("???", "double", "readDoubles")},
        {[](StreamWriting& s) {
             const uint16_t v[] = {1};
             s.writeUInt16s(v, 1);
         },
         [&](StreamReading& r) {
             // The array token matches here, so the check moves on to the second byte, where the
             // element kind uint16 differs from uint32.
             uint32_t v;
             r.readUInt32s(&v, 1);
         },
         expected("uint32", "uint16", "readUInt32s")},
        {[](StreamWriting& s) {
             const uint16_t v[] = {1};
             s.writeUInt16s(v, 1);
         },
         [&](StreamReading& r) { ignore(r.readUInt16()); }, expected("uint16", "???", "readUInt16")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error.message);
        // The blob is a named variable because the decoder refers to it. Passing encoded(c.write)
        // straight to make would leave the decoder with a destroyed blob.
        const Blob blob = encoded(c.write);
        const auto decoder = StreamTokenBinaryDecoder::make(blob);
        expectError([&] { c.read(*decoder); }, c.error);
    }
}

TEST(StreamTokenBinary, TokenBytesOutsideTheTable) {
    const Blob unknown = bytesOf({200, 1});
    const auto decoder = StreamTokenBinaryDecoder::make(unknown);
    expectError([&] { decoder->readUInt8(); }, tokenError(10, "Unknown token 200", "readUInt8"));
    EXPECT_EQ(decoder->offset(), 1u);  // the token byte stays consumed

    // 18 is the lowest byte rejected as unknown. Together with 17 below, it fixes where the check
    // of the token range ends.
    const Blob eighteen = bytesOf({18});
    expectError([&] { StreamTokenBinaryDecoder::make(eighteen)->readBool(); },
                tokenError(10, "Unknown token 18", "readBool"));
    // 17 passes the check but is the token of no field.
    const Blob seventeen = bytesOf({17});
    expectError([&] { StreamTokenBinaryDecoder::make(seventeen)->readString(); },
                expected("string", "???", "readString"));
}

// Which decoder reports the end depends on the byte that is missing: the token decoder when there
// is no token, the inner binary decoder when the value after a good token is cut short.
TEST(StreamTokenBinary, NoByteForTheTokenIsTheEndOfTheStream) {
    const Blob empty;
    expectError([&] { StreamTokenBinaryDecoder::make(empty)->readBool(); },
                tokenError(2, "Prematurely reached the end of the stream", "readBool"));
    float f;
    expectError([&] { StreamTokenBinaryDecoder::make(empty)->readFloats(&f, 1); },
                tokenError(2, "Prematurely reached the end of the stream", "readFloats"));
    // A good token and too few bytes after it: the inner decoder's error.
    const Blob shortValue = bytesOf({2, 0x34});
    expectError([&] { StreamTokenBinaryDecoder::make(shortValue)->readUInt16(); },
                {"Oktra.StreamBinaryDecoder", "StreamErrors", 2,
                 "Prematurely reached the end of the stream [Oktra::StreamBinaryDecoder::readUInt16]."});
}

TEST(StreamTokenBinary, AnArrayCountMustMatch) {
    const uint16_t values[] = {1, 2};
    const Blob blob = encoded([&](StreamWriting& s) { s.writeUInt16s(values, 2); });
    const auto decoder = StreamTokenBinaryDecoder::make(blob);
    uint16_t back[3] = {};
    // Two elements are stored and three are asked for. The count is compared before any element is
    // read, so the buffer keeps its zeros.
    const auto error = errorOf([&] { decoder->readUInt16s(back, 3); });
    ASSERT_TRUE(error);
    EXPECT_EQ(error->component(), "Oktra.StreamTokenBinaryDecoder");
    EXPECT_EQ(error->domain(), "GeneralErrors");
    EXPECT_EQ(error->code(), 2);
    EXPECT_NE(error->message().find("Oktra_StreamTokenBinaryDecoder.cpp:"), std::string::npos) << error->message();
    EXPECT_TRUE(endsWith(error->message(), ": failed assertion count == size")) << error->message();
    // The sum is 1 for the array token, 1 for the element token, 1 for the count's token and 8 for
    // the count. The decoder is left behind the header, so a caller who wants to retry has to move
    // it back.
    EXPECT_EQ(decoder->offset(), 11u);  // the two tokens and the tokened count
    EXPECT_EQ(back[0], 0);

    // Each array read has a check of its own line.
    const double d[] = {1.0};
    const Blob doubles = encoded([&](StreamWriting& s) { s.writeDoubles(d, 1); });
    double two[2];
    const auto other = errorOf([&] { StreamTokenBinaryDecoder::make(doubles)->readDoubles(two, 2); });
    ASSERT_TRUE(other);
    // The messages contain the position of the failed check, so two array reads sharing one check
    // could give equal texts.
    EXPECT_NE(other->message(), error->message());

    // A count field without its uint64 token.
    const Blob badCount = bytesOf({16, 2, 3, 0, 0, 0, 0});
    expectError([&] { StreamTokenBinaryDecoder::make(badCount)->readUInt16s(back, 0); },
                expected("uint64", "uint32", "readUInt64"));
}

TEST(StreamTokenBinary, AnEmptyArrayIsItsHeaderOnly) {
    const Blob blob = encoded([](StreamWriting& s) { s.writeUInt32s(nullptr, 0); });
    EXPECT_EQ(blob.size(), 11u);
    const auto decoder = StreamTokenBinaryDecoder::make(blob);
    // With a count of zero, neither writing nor reading needs an array, so null is accepted on
    // both sides. The header is still consumed and leaves nothing more to read.
    decoder->readUInt32s(nullptr, 0);
    EXPECT_FALSE(decoder->hasMore());
}

TEST(StreamTokenBinary, SetOffsetAndRawReadsAreTheInnerDecoders) {
    const Blob blob = bytesOf({0, 1, 0xaa, 0xbb});
    const auto decoder = StreamTokenBinaryDecoder::make(blob);
    // Jumps over the bool field, its token and its value, to the two raw bytes.
    decoder->setOffset(2);
    uint8_t raw[2];
    decoder->read(raw, 2);  // no token
    EXPECT_EQ(raw[1], 0xbb);
    // An offset equal to the size of 4 is refused, although reading up to the end leaves the
    // decoder at that same position. Code that saves an offset at the end cannot restore it with
    // setOffset.
    expectError([&] { decoder->setOffset(4); },
                {"Oktra.StreamBinaryDecoder", "StreamErrors", 2,
                 "Prematurely reached the end of the stream [Oktra::StreamBinaryDecoder::setOffset]."});
}

// Ending the encoder hands out the blob and closes it to further fields. The refusal comes even
// for an empty string or an array of no elements.
TEST(StreamTokenBinary, WritesAfterTheEndAreRefused) {
    const auto encoder = StreamTokenBinaryEncoder::make();
    encoder->writeBool(false);
    const Blob blob = encoder->endEncoding();
    EXPECT_TRUE(encoder->isEnded());
    const auto ended = [](const std::string& operation) {
        return OktraTest::ExpectedError{"Oktra.StreamTokenBinaryEncoder", "StreamErrors", 1,
                                        "Stream is ended [Oktra::StreamTokenBinaryEncoder::" + operation + "]."};
    };
    expectError([&] { encoder->writeBool(true); }, ended("writeBool"));
    expectError([&] { encoder->writeString(""); }, ended("writeString"));
    expectError([&] { encoder->writeDoubles(nullptr, 0); }, ended("writeDoubles"));
    // A second endEncoding is refused by the inner binary encoder, so its name appears here, while
    // the field writes above are refused by the token encoder.
    expectError([&] { encoder->endEncoding(); }, {"Oktra.StreamBinaryEncoder", "StreamErrors", 1,
                                                  "Stream is ended [Oktra::StreamBinaryEncoder::endEncoding]."});
    // Token 00 and value 00 of the one bool: the refused writes left no trace in the blob already
    // returned.
    EXPECT_EQ(hexOf(blob), "00 00");
}

}  // namespace
