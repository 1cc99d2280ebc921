// Every field kind through every codec and every reader and writer pair, and what a truncated or
// corrupted input may do: fail with an Error, or read something; nothing else.

#include <gtest/gtest.h>

#include <cstring>
#include <exception>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "Oktra_BlobId.h"
#include "Oktra_Codec.h"
#include "Oktra_CommitId.h"
#include "Oktra_Serialization.h"
#include "Oktra_UUId.h"
#include "serialization/StreamTestSupport.h"

using namespace Oktra;

namespace {

// One value of every field kind, arrays of three elements (extremes included).
struct Sample {
    // The defaults are the test data itself. Only the two ids are set later, in filled(), so a
    // Sample meant for writing or comparing should come from there.
    bool flag = true;
    uint8_t u8 = 0xfe;
    uint16_t u16 = 0xbeef;
    uint32_t u32 = 0xdeadbeef;
    uint64_t u64 = std::numeric_limits<uint64_t>::max() - 1;
    int8_t i8 = std::numeric_limits<int8_t>::min();
    int16_t i16 = -12345;
    int32_t i32 = std::numeric_limits<int32_t>::min() + 1;
    int64_t i64 = std::numeric_limits<int64_t>::min();
    // Negative zero equals 0.0f under ==, so only a comparison of bits can see a lost sign.
    float f = -0.0f;
    // The smallest positive subnormal double; any conversion or flush to zero on the way would
    // turn it into 0.
    double d = std::numeric_limits<double>::denorm_min();
    BlobId blobId;
    CommitId commitId;
    UUId uuid = UUId("00112233-4455-6677-8899-aabbccddeeff");
    // Three bytes, given by an explicit length because of the NUL in the middle. The 0xff is not
    // valid UTF-8, so a codec must not treat strings as checked text.
    std::string text = std::string("t\0\xff", 3);
    Blob blob = {0, 1, 2, 255};
    uint8_t u8s[3] = {0, 128, 255};
    uint16_t u16s[3] = {0, 1, 65535};
    uint32_t u32s[3] = {1, 2, 0xffffffffu};
    uint64_t u64s[3] = {0, 1ull << 63, 7};
    int8_t i8s[3] = {-128, 0, 127};
    int16_t i16s[3] = {-32768, -1, 32767};
    int32_t i32s[3] = {-5, 5, 0};
    int64_t i64s[3] = {std::numeric_limits<int64_t>::max(), -1, 0};
    float floats[3] = {1.5f, std::numeric_limits<float>::infinity(), -3.25f};
    double doubles[3] = {std::numeric_limits<double>::max(), -0.5, 1e-300};
    // The empty string and blob are written near the end, where in the binary and raw forms they
    // are nothing but two lengths of zero.
    std::string emptyText;
    Blob emptyBlob;

    static Sample filled() {
        Sample s;
        BlobId::Bytes bytes;
        // Gives 1, 14, 27 and so on up to 248 for the last of the 20 bytes, so no value repeats or
        // overflows a byte.
        for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(i * 13 + 1);
        s.blobId = BlobId(bytes);
        // Turns the first byte from 01 into fe. The commit id then differs from the blob id, and a
        // codec that mixed up the two fields would be noticed.
        bytes[0] ^= 0xff;
        s.commitId = CommitId(bytes);
        return s;
    }

    // The order of the calls is the format. It must stay the same as in read(), because the binary
    // and raw codecs store nothing that tells one field from the next. In those two codecs the
    // whole sample takes 264 bytes: 99 for the scalars and ids, 23 for the text and blob, 126 for
    // the arrays and 16 for the two empty values.
    void write(StreamWriting& w) const {
        w.writeBool(flag);
        w.writeUInt8(u8);
        w.writeUInt16(u16);
        w.writeUInt32(u32);
        w.writeUInt64(u64);
        w.writeInt8(i8);
        w.writeInt16(i16);
        w.writeInt32(i32);
        w.writeInt64(i64);
        w.writeFloat(f);
        w.writeDouble(d);
        w.writeBlobId(blobId);
        w.writeCommitId(commitId);
        w.writeUUId(uuid);
        w.writeString(text);
        w.writeBlob(blob);
        w.writeUInt8s(u8s, 3);
        w.writeUInt16s(u16s, 3);
        w.writeUInt32s(u32s, 3);
        w.writeUInt64s(u64s, 3);
        w.writeInt8s(i8s, 3);
        w.writeInt16s(i16s, 3);
        w.writeInt32s(i32s, 3);
        w.writeInt64s(i64s, 3);
        w.writeFloats(floats, 3);
        w.writeDoubles(doubles, 3);
        w.writeString(emptyText);
        w.writeBlob(emptyBlob);
        w.writeDoubles(nullptr, 0);
    }

    // Mirrors write() call by call. The array counts are not taken from a return value but given
    // here, so each 3 must match the one used for writing. An Error from any read leaves through
    // this function, and no partial Sample is returned.
    static Sample read(StreamReading& r) {
        Sample s;
        s.flag = r.readBool();
        s.u8 = r.readUInt8();
        s.u16 = r.readUInt16();
        s.u32 = r.readUInt32();
        s.u64 = r.readUInt64();
        s.i8 = r.readInt8();
        s.i16 = r.readInt16();
        s.i32 = r.readInt32();
        s.i64 = r.readInt64();
        s.f = r.readFloat();
        s.d = r.readDouble();
        s.blobId = r.readBlobId();
        s.commitId = r.readCommitId();
        s.uuid = r.readUUId();
        s.text = r.readString();
        s.blob = r.readBlob();
        r.readUInt8s(s.u8s, 3);
        r.readUInt16s(s.u16s, 3);
        r.readUInt32s(s.u32s, 3);
        r.readUInt64s(s.u64s, 3);
        r.readInt8s(s.i8s, 3);
        r.readInt16s(s.i16s, 3);
        r.readInt32s(s.i32s, 3);
        r.readInt64s(s.i64s, 3);
        r.readFloats(s.floats, 3);
        r.readDoubles(s.doubles, 3);
        s.emptyText = r.readString();
        s.emptyBlob = r.readBlob();
        // Takes back the empty array written last, so that nothing of the encoding is left over in
        // a codec that stores something for it.
        r.readDoubles(nullptr, 0);
        return s;
    }

    // Field by field, floats by their bits (-0.0 must stay negative).
    void expectEqual(const Sample& o) const {
        EXPECT_EQ(flag, o.flag);
        EXPECT_EQ(u8, o.u8);
        EXPECT_EQ(u16, o.u16);
        EXPECT_EQ(u32, o.u32);
        EXPECT_EQ(u64, o.u64);
        EXPECT_EQ(i8, o.i8);
        EXPECT_EQ(i16, o.i16);
        EXPECT_EQ(i32, o.i32);
        EXPECT_EQ(i64, o.i64);
        // Compares the bits, so that -0.0f and 0.0f count as different.
        EXPECT_EQ(std::memcmp(&f, &o.f, sizeof f), 0);
        EXPECT_EQ(std::memcmp(&d, &o.d, sizeof d), 0);
        EXPECT_EQ(blobId, o.blobId);
        EXPECT_EQ(commitId, o.commitId);
        EXPECT_EQ(uuid, o.uuid);
        EXPECT_EQ(text, o.text);
        EXPECT_EQ(blob, o.blob);
        // The members are real arrays, not pointers, so sizeof covers all three elements.
        EXPECT_EQ(std::memcmp(u8s, o.u8s, sizeof u8s), 0);
        EXPECT_EQ(std::memcmp(u16s, o.u16s, sizeof u16s), 0);
        EXPECT_EQ(std::memcmp(u32s, o.u32s, sizeof u32s), 0);
        EXPECT_EQ(std::memcmp(u64s, o.u64s, sizeof u64s), 0);
        EXPECT_EQ(std::memcmp(i8s, o.i8s, sizeof i8s), 0);
        EXPECT_EQ(std::memcmp(i16s, o.i16s, sizeof i16s), 0);
        EXPECT_EQ(std::memcmp(i32s, o.i32s, sizeof i32s), 0);
        EXPECT_EQ(std::memcmp(i64s, o.i64s, sizeof i64s), 0);
        EXPECT_EQ(std::memcmp(floats, o.floats, sizeof floats), 0);
        EXPECT_EQ(std::memcmp(doubles, o.doubles, sizeof doubles), 0);
        EXPECT_EQ(emptyText, o.emptyText);
        EXPECT_EQ(emptyBlob, o.emptyBlob);
    }
};

// A name added here also needs a branch in writerOver and readerOver, which treat every name they
// do not test for as the token codec.
const char* const codecNames[] = {"StreamBinary", "StreamRaw", "StreamTokenBinary"};

// Uses a new encoder and the same fixed values each time, so two calls for one codec can be
// compared byte by byte.
Blob encodeSample(const std::string& codec) {
    const auto encoder = Codec::check(codec)->createEncoder();
    Sample::filled().write(*encoder);
    return encoder->endEncoding();
}

// The sink is taken by value and moved on. A caller that keeps its own shared pointer can still
// look at the bytes after the writer has written them.
std::shared_ptr<StreamWriting> writerOver(const std::string& codec, std::shared_ptr<StreamRawWriting> sink) {
    if (codec == "StreamBinary") return StreamBinaryWriter::make(std::move(sink));
    if (codec == "StreamRaw") return StreamRawWriter::make(std::move(sink));
    return StreamTokenBinaryWriter::make(std::move(sink));
}

// The counterpart of writerOver, with the same fallback to the token codec for any other name.
std::shared_ptr<StreamReading> readerOver(const std::string& codec, std::shared_ptr<StreamRawReading> source) {
    if (codec == "StreamBinary") return StreamBinaryReader::make(std::move(source));
    if (codec == "StreamRaw") return StreamRawReader::make(std::move(source));
    return StreamTokenBinaryReader::make(std::move(source));
}

// Runs `read` and reports whether it ended in an Error; any other exception fails the test.
bool endsInError(const std::function<void()>& read) {
    // Only the way the call ends matters; whatever it read is dropped. This lets the truncation
    // test demand an error and the corruption test accept either ending.
    try {
        read();
        return false;
    } catch (const Error&) {
        return true;
    } catch (const std::exception& other) {
        // Records the failure without stopping the test, so the remaining inputs are still tried.
        // The true returned below keeps a caller that expects an error from reporting the same
        // case twice.
        ADD_FAILURE() << "not an Error: " << other.what();
        return true;
    }
}

TEST(StreamRoundTrips, EveryFieldKindThroughEveryCodec) {
    for (const std::string codec : codecNames) {
        SCOPED_TRACE(codec);
        const Blob blob = encodeSample(codec);
        const auto decoder = Codec::check(codec)->createDecoder(blob);
        Sample::filled().expectEqual(Sample::read(*decoder));
        // Equal fields alone would not reveal extra bytes at the end; this proves that the decoder
        // consumed the whole blob.
        EXPECT_FALSE(decoder->hasMore());
    }
}

TEST(StreamRoundTrips, ReadersAndWritersGiveAndTakeTheCodecsBytes) {
    for (const std::string codec : codecNames) {
        SCOPED_TRACE(codec);
        // Kept here as well as in the writer, because the bytes are read from the sink and not
        // from the writer.
        const auto sink = StreamWriterBlob::make();
        const auto writer = writerOver(codec, sink);
        EXPECT_EQ(writer->codecName(), codec);
        Sample::filled().write(*writer);
        const Blob encoded = encodeSample(codec);
        // The writer is still alive and nothing was flushed or closed, so each write must have
        // reached the sink by the time it returned.
        EXPECT_EQ(sink->blob(), encoded);
        EXPECT_EQ(sink->offset(), encoded.size());

        const auto source = StreamReaderBlob::make(encoded);
        const auto reader = readerOver(codec, source);
        EXPECT_EQ(reader->codecName(), codec);
        Sample::filled().expectEqual(Sample::read(*reader));
        // The reader takes exactly the bytes of the fields from its source. One that read ahead or
        // left a tail would end at another offset.
        EXPECT_EQ(source->offset(), encoded.size());
    }
}

// Holds only where the host stores numbers low byte first, as the binary form does. Besides
// comparing the bytes, each decoder reads the other codec's blob.
TEST(StreamRoundTrips, TheBinaryAndRawFormsAreOneOnThisHost) {
    EXPECT_EQ(encodeSample("StreamBinary"), encodeSample("StreamRaw"));
    const Blob raw = encodeSample("StreamRaw");
    Sample::filled().expectEqual(Sample::read(*StreamBinaryDecoder::make(raw)));
    const Blob binary = encodeSample("StreamBinary");
    Sample::filled().expectEqual(Sample::read(*StreamRawDecoder::make(binary)));
}

TEST(StreamRoundTrips, EveryTruncationFailsWithAnError) {
    for (const std::string codec : codecNames) {
        SCOPED_TRACE(codec);
        const Blob full = encodeSample(codec);
        // Runs from the empty input to one byte short of the full one. Even the longest cut must
        // fail: in the binary and raw forms the last eight bytes are the length of the empty blob,
        // and seven of them are not enough.
        for (size_t size = 0; size < full.size(); ++size) {
            const Blob cut(full.begin(), full.begin() + static_cast<ptrdiff_t>(size));
            EXPECT_TRUE(endsInError([&] { Sample::read(*Codec::check(codec)->createDecoder(cut)); }))
                << "decoder, " << size << " bytes";
            // The same cut goes through the reader, which gets its bytes from a source object
            // instead of the blob, so its checks for the end are tested separately.
            EXPECT_TRUE(endsInError([&] { Sample::read(*readerOver(codec, StreamReaderBlob::make(cut))); }))
                << "reader, " << size << " bytes";
        }
    }
}

// Every byte replaced by a few values that make lengths, counts and tokens absurd: the read
// either succeeds with other values or fails with an Error.
TEST(StreamRoundTrips, CorruptBytesOnlyEverRaiseErrors) {
    // Each value is put at each position in turn, one changed byte at a time. In the binary form,
    // ff in the top byte of the text's length turns 3 into 0xff00000000000003, which must be
    // refused without trying to allocate it.
    const uint8_t replacements[] = {0x00, 0x01, 0x10, 0x11, 0x12, 0x7f, 0x80, 0xff};
    for (const std::string codec : codecNames) {
        SCOPED_TRACE(codec);
        const Blob full = encodeSample(codec);
        int failures = 0;
        for (size_t at = 0; at < full.size(); ++at) {
            for (const uint8_t value : replacements) {
                // The byte already has this value, so the input would be intact and prove nothing.
                if (full[at] == value) continue;
                Blob corrupt = full;
                corrupt[at] = value;
                // The bool counts as 0 or 1. Many changes only give another valid value, such as a
                // different byte in a number, so a single success is no failure of the test.
                failures += endsInError([&] { Sample::read(*Codec::check(codec)->createDecoder(corrupt)); });
                // The result is ignored on purpose: endsInError itself fails the test if anything
                // but an Error is thrown.
                endsInError([&] { Sample::read(*readerOver(codec, StreamReaderBlob::make(corrupt))); });
            }
        }
        // Guards against a loop that never reaches an error path, in which case the test would
        // pass without having tested any refusal.
        EXPECT_GT(failures, 0);
    }
}

}  // namespace
