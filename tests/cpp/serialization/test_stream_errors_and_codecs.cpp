/*
 * Checks the fixed texts and codes of the stream and codec errors, and then the way from a codec's
 * name to the objects it makes. A name is looked up with Codec::query, which gives null when it is
 * unknown, or with Codec::check, which fails with an Error instead. The codec found is a shared
 * instance, while the encoders, decoders and sizers it creates are new on each call. The sizers
 * are compared with a table of byte counts for the three codecs, up to sizes that no longer fit in
 * 64 bits.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Oktra_Codec.h"
#include "Oktra_CodecErrors.h"
#include "Oktra_Constants.h"
#include "Oktra_StreamBinaryCodec.h"
#include "Oktra_StreamDecoding.h"
#include "Oktra_StreamEncoding.h"
#include "Oktra_StreamErrors.h"
#include "Oktra_StreamRawCodec.h"
#include "Oktra_StreamSizing.h"
#include "Oktra_StreamTokenBinaryCodec.h"
#include "serialization/StreamTestSupport.h"

using namespace Oktra;
using OktraTest::expectError;

namespace {

TEST(StreamErrors, MessagesAndCodes) {
    struct Case {
        Error error;
        int64_t code;
        const char* message;
    };
    // One component is passed to all the factories, even where the text names an encoder: the
    // component comes from the argument and is not worked out from the message.
    const std::string& c = Components::StreamBinaryDecoder;
    // expectedToken takes the token it got before the one it expected, the reverse of their order
    // in the message: "uint8", "bool" gives "Expected token bool, got uint8". Token numbers must
    // appear in decimal, as 200 and 255, not as characters.
    const std::vector<Case> cases = {
        {StreamErrors::failToOpen(c, "/no/such/file"), 0, "fail to open a stream for /no/such/file."},
        {StreamErrors::streamIsEnded(c, "Oktra::StreamBinaryEncoder::writeBool"), 1,
         "Stream is ended [Oktra::StreamBinaryEncoder::writeBool]."},
        {StreamErrors::prematureEnd(c, "Oktra::StreamBinaryDecoder::readString"), 2,
         "Prematurely reached the end of the stream [Oktra::StreamBinaryDecoder::readString]."},
        {StreamErrors::unknownToken(c, 200, "L"), 10, "Unknown token 200 [L]."},
        {StreamErrors::unknownToken(c, 255, "L"), 10, "Unknown token 255 [L]."},
        {StreamErrors::expectedToken(c, "uint8", "bool", "L"), 11, "Expected token bool, got uint8 [L]."},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.message);
        EXPECT_EQ(each.error.domain(), "StreamErrors");
        EXPECT_EQ(each.error.component(), "Oktra.StreamBinaryDecoder");
        EXPECT_EQ(each.error.code(), each.code);
        EXPECT_EQ(each.error.message(), each.message);
    }
    // Code 0 is also used by failToOpen. Codes are unique only within a domain, so a caller has to
    // look at both.
    const Error unknown = CodecErrors::unknownCodec(Components::Codec, "Foo");
    EXPECT_EQ(unknown.domain(), "CodecErrors");
    EXPECT_EQ(unknown.code(), 0);
    EXPECT_EQ(unknown.message(), "unknown codec named Foo.");
}

// Equality of the shared pointers means the same object, so each lookup must give the one instance
// and not an equal copy.
TEST(Codec, QueryFindsEachProcessWideCodecByItsExactName) {
    const std::vector<std::pair<std::string, std::shared_ptr<StreamCodecInstancing>>> codecs = {
        {"StreamBinary", StreamBinaryCodec::instance()},
        {"StreamRaw", StreamRawCodec::instance()},
        {"StreamTokenBinary", StreamTokenBinaryCodec::instance()},
    };
    for (const auto& [name, instance] : codecs) {
        SCOPED_TRACE(name);
        // An ASSERT, because the lines below dereference the instance.
        ASSERT_NE(instance, nullptr);
        EXPECT_EQ(Codec::query(name), instance);
        EXPECT_EQ(Codec::query(name), Codec::query(name));
        EXPECT_EQ(Codec::check(name), instance);
        EXPECT_EQ(instance->name(), name);
    }
    // Names are matched whole and with their case. Other case, a space at either end, the empty
    // name and a mere prefix all give null, not an error.
    for (const std::string name :
         {"streambinary", "STREAMRAW", "", "StreamBinary ", " StreamBinary", "StreamHasher", "Stream"}) {
        EXPECT_EQ(Codec::query(name), nullptr) << "'" << name << "'";
    }
    // Ten bytes: the nine of the name and a NUL. A comparison that stopped at the NUL would
    // wrongly find the codec.
    EXPECT_EQ(Codec::query(std::string("StreamRaw\0", 10)), nullptr);
}

// Where query gives null, check throws. The name goes into the message unchanged, so the empty one
// gives "unknown codec named .".
TEST(Codec, CheckRefusesAnUnknownNameWithItsText) {
    for (const std::string name : {"Foo", "", "streamraw", "a b."}) {
        expectError([&] { Codec::check(name); },
                    {"Oktra.Codec", "CodecErrors", 0, "unknown codec named " + name + "."});
    }
}

TEST(Codec, EachCallCreatesANewObjectNamedAfterTheCodec) {
    const Blob blob;
    for (const std::string name : {"StreamBinary", "StreamRaw", "StreamTokenBinary"}) {
        SCOPED_TRACE(name);
        const auto codec = Codec::check(name);
        const auto encoder = codec->createEncoder();
        // Both objects are alive during the comparison, so different addresses prove that they are
        // different objects; a freed one could have had its address reused.
        EXPECT_NE(encoder, codec->createEncoder());
        EXPECT_EQ(encoder->codecName(), name);
        EXPECT_FALSE(encoder->isEnded());
        const auto decoder = codec->createDecoder(blob);
        EXPECT_NE(decoder, codec->createDecoder(blob));
        EXPECT_EQ(decoder->codecName(), name);
        // Compares addresses: the decoder works on the caller's blob itself, so that blob must
        // live longer than the decoder.
        EXPECT_EQ(&decoder->blob(), &blob);
        EXPECT_NE(codec->createSizer(), codec->createSizer());
    }
}

// In the token codec each scalar takes one byte more than in the other two, and an array takes 11
// bytes more, whatever its length. Seven doubles thus need 56 bytes in the binary and raw codecs
// and 67 in the token codec.
TEST(Codec, SizersGiveTheEncodedSizes) {
    struct Sizes {
        const char* codec;
        uint64_t scalars[14];  // bool, uint8 ... double, blob id, commit id, UUId
        uint64_t arrayOverhead;
    };
    const Sizes table[] = {
        {"StreamBinary", {1, 1, 2, 4, 8, 1, 2, 4, 8, 4, 8, 20, 20, 16}, 0},
        {"StreamRaw", {1, 1, 2, 4, 8, 1, 2, 4, 8, 4, 8, 20, 20, 16}, 0},
        {"StreamTokenBinary", {2, 2, 3, 5, 9, 2, 3, 5, 9, 5, 9, 21, 21, 17}, 11},
    };
    for (const Sizes& sizes : table) {
        SCOPED_TRACE(sizes.codec);
        const auto sizer = Codec::check(sizes.codec)->createSizer();
        // The order must match the columns of the table, since the two arrays are compared by
        // index. A new scalar kind needs an entry in both, and the count 14 changed in the table
        // and the loop.
        const uint64_t scalars[] = {
            sizer->sizeOfBool(),     sizer->sizeOfUInt8(), sizer->sizeOfUInt16(), sizer->sizeOfUInt32(),
            sizer->sizeOfUInt64(),   sizer->sizeOfInt8(),  sizer->sizeOfInt16(),  sizer->sizeOfInt32(),
            sizer->sizeOfInt64(),    sizer->sizeOfFloat(), sizer->sizeOfDouble(), sizer->sizeOfBlobId(),
            sizer->sizeOfCommitId(), sizer->sizeOfUUId(),
        };
        for (int i = 0; i < 14; ++i) EXPECT_EQ(scalars[i], sizes.scalars[i]) << "field " << i;
        // Zero is included because an empty array still has the overhead: 11 bytes in the token
        // codec and none in the others.
        for (uint64_t n : {uint64_t{0}, uint64_t{1}, uint64_t{7}, uint64_t{1000}}) {
            const uint64_t k = sizes.arrayOverhead;
            EXPECT_EQ(sizer->sizeOfUInt8s(n), n + k);
            EXPECT_EQ(sizer->sizeOfInt8s(n), n + k);
            EXPECT_EQ(sizer->sizeOfUInt16s(n), 2 * n + k);
            EXPECT_EQ(sizer->sizeOfInt16s(n), 2 * n + k);
            EXPECT_EQ(sizer->sizeOfUInt32s(n), 4 * n + k);
            EXPECT_EQ(sizer->sizeOfInt32s(n), 4 * n + k);
            EXPECT_EQ(sizer->sizeOfFloats(n), 4 * n + k);
            EXPECT_EQ(sizer->sizeOfUInt64s(n), 8 * n + k);
            EXPECT_EQ(sizer->sizeOfInt64s(n), 8 * n + k);
            EXPECT_EQ(sizer->sizeOfDoubles(n), 8 * n + k);
        }
        // A size that does not fit in 64 bits is no wrapped small number.
        EXPECT_EQ(sizer->sizeOfDoubles(uint64_t{1} << 61), UINT64_MAX);
        // In the token codec UINT64_MAX + 11 would wrap to 10, so the sum has to stop at the
        // maximum just as the product does. Eight times 2^61 is exactly 2^64 and would wrap to 0.
        EXPECT_EQ(sizer->sizeOfUInt8s(UINT64_MAX), UINT64_MAX);
    }
}

}  // namespace
