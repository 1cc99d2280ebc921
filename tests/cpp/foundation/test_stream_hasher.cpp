/*
 * Checks which bytes StreamHasher feeds to its Hashing object for each kind of write, and that the
 * digest is the hash of exactly those bytes. A recording Hashing keeps the input so that it can be
 * compared byte by byte; real MD5 and SHA-1 objects then tie the same writes to digests. Numbers
 * go in little-endian, strings and blobs follow a 64-bit length, and ids and arrays have no length
 * before them. The last test runs the underlying field writer over a sink that takes array
 * elements one at a time.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "Oktra_BlobId.h"
#include "Oktra_CommitId.h"
#include "Oktra_HashMD5.h"
#include "Oktra_HashSHA1.h"
#include "Oktra_StreamBinaryFields.h"
#include "Oktra_StreamHasher.h"
#include "Oktra_UUId.h"

using namespace Oktra;
using Bytes = std::vector<uint8_t>;

namespace {

// Keeps every byte it is fed, and the number of update calls.
class RecordingHasher final : public Hashing {
public:
    // Counts one call whatever the size, so that calls can tell an array fed in one piece from one
    // fed element by element.
    void update(const void* data, uint64_t size) override {
        const auto* bytes = static_cast<const uint8_t*>(data);
        fed.insert(fed.end(), bytes, bytes + size);
        ++calls;
    }
    void reset() override {
        fed.clear();
        calls = 0;
    }
    std::string name() const override { return "recording"; }
    uint64_t digestSize() const override { return 0; }
    uint64_t blockSize() const override { return 1; }
    // Hands back the raw input instead of a hash; the digest methods are here because the
    // interface asks for them, and the tests read fed directly.
    std::vector<uint8_t> digest() override { return fed; }
    std::string hexdigest() override { return {}; }

    Bytes fed;
    int calls = 0;
};

// Runs the writes against a fresh recorder and returns what arrived. The bytes are copied while
// the hasher still exists, so a write that was held back until destruction would be missing from
// the result.
Bytes fedBy(const std::function<void(StreamHasher&)>& write) {
    const auto recorder = std::make_shared<RecordingHasher>();
    StreamHasher hasher(recorder);
    write(hasher);
    return recorder->fed;
}

// A sink that wants one call per array element.
struct ElementSink {
    // Read by the field writer at compile time: false makes it call write once for each element
    // instead of once for the whole array.
    static constexpr bool wholeArrays = false;
    // Pointers to the test's own variables, because the sink is passed by value and its results
    // must be readable afterwards. Both variables must outlive the sink.
    Bytes* out;
    int* calls;
    void write(const void* data, uint64_t size) {
        const auto* bytes = static_cast<const uint8_t*>(data);
        out->insert(out->end(), bytes, bytes + size);
        ++*calls;
    }
};

// Fills the digest with rising values, such as 1, 2, 3 from a start of 1, so that a swapped or
// shifted byte shows.
BlobId::Bytes countingDigest(uint8_t first) {
    BlobId::Bytes digest;
    for (size_t i = 0; i < digest.size(); ++i) digest[i] = static_cast<uint8_t>(first + i);
    return digest;
}

}  // namespace

TEST(StreamHasher, BytesFedPerWrite) {
    struct Case {
        const char* label;
        std::function<void(StreamHasher&)> write;
        Bytes bytes;
    };
    const BlobId blobId(countingDigest(1));
    const CommitId commitId(countingDigest(0xe0));
    // Expected bytes are written out by hand: 0x1234 becomes 34 12, and -2 as 16 bits becomes fe
    // ff. Floating-point values go in by bit pattern, which keeps the sign of -0 and a NaN's
    // payload. A UUID keeps the byte order of its text.
    const std::vector<Case> cases = {
        {"bool true", [](StreamHasher& s) { s.writeBool(true); }, {1}},
        {"bool false", [](StreamHasher& s) { s.writeBool(false); }, {0}},
        {"uint8", [](StreamHasher& s) { s.writeUInt8(0xab); }, {0xab}},
        {"uint16", [](StreamHasher& s) { s.writeUInt16(0x1234); }, {0x34, 0x12}},
        {"uint32", [](StreamHasher& s) { s.writeUInt32(1); }, {1, 0, 0, 0}},
        {"uint64", [](StreamHasher& s) { s.writeUInt64(0x0102030405060708); }, {8, 7, 6, 5, 4, 3, 2, 1}},
        {"int8", [](StreamHasher& s) { s.writeInt8(-1); }, {0xff}},
        {"int16", [](StreamHasher& s) { s.writeInt16(-2); }, {0xfe, 0xff}},
        {"int32", [](StreamHasher& s) { s.writeInt32(-2); }, {0xfe, 0xff, 0xff, 0xff}},
        {"int64 min",
         [](StreamHasher& s) { s.writeInt64(std::numeric_limits<int64_t>::min()); },
         {0, 0, 0, 0, 0, 0, 0, 0x80}},
        {"float 1", [](StreamHasher& s) { s.writeFloat(1.0f); }, {0, 0, 0x80, 0x3f}},
        {"float -0", [](StreamHasher& s) { s.writeFloat(-0.0f); }, {0, 0, 0, 0x80}},
        {"float NaN payload",
         [](StreamHasher& s) { s.writeFloat(std::bit_cast<float>(0x7fc00001u)); },
         {0x01, 0, 0xc0, 0x7f}},
        {"double 1", [](StreamHasher& s) { s.writeDouble(1.0); }, {0, 0, 0, 0, 0, 0, 0xf0, 0x3f}},
        {"uuid",
         [](StreamHasher& s) { s.writeUUId(UUId("00112233-4455-6677-8899-aabbccddeeff")); },
         {0x00, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88, 0x99, 0xaa, 0xbb, 0xcc, 0xdd, 0xee, 0xff}},
        {"blob id", [&](StreamHasher& s) { s.writeBlobId(blobId); },
         Bytes(blobId.bytes().begin(), blobId.bytes().end())},
        {"commit id", [&](StreamHasher& s) { s.writeCommitId(commitId); },
         Bytes(commitId.bytes().begin(), commitId.bytes().end())},
        {"string", [](StreamHasher& s) { s.writeString("ab"); }, {2, 0, 0, 0, 0, 0, 0, 0, 0x61, 0x62}},
        {"empty string", [](StreamHasher& s) { s.writeString(""); }, {0, 0, 0, 0, 0, 0, 0, 0}},
        // An embedded NUL is data: the whole string is counted and fed.
        {"string with NUL",
         [](StreamHasher& s) { s.writeString(std::string("a\0b", 3)); },
         {3, 0, 0, 0, 0, 0, 0, 0, 0x61, 0x00, 0x62}},
        {"blob", [](StreamHasher& s) { s.writeBlob(Blob{9, 0, 7}); }, {3, 0, 0, 0, 0, 0, 0, 0, 9, 0, 7}},
        {"empty blob", [](StreamHasher& s) { s.writeBlob(Blob{}); }, {0, 0, 0, 0, 0, 0, 0, 0}},
        {"uint16s",
         [](StreamHasher& s) {
             // No element count goes before an array: the two values give four bytes, 01 00 and
             // then 03 02.
             const uint16_t v[] = {1, 0x0203};
             s.writeUInt16s(v, 2);
         },
         {1, 0, 3, 2}},
        {"int32s",
         [](StreamHasher& s) {
             const int32_t v[] = {-1, 2};
             s.writeInt32s(v, 2);
         },
         {0xff, 0xff, 0xff, 0xff, 2, 0, 0, 0}},
        {"int8s",
         [](StreamHasher& s) {
             const int8_t v[] = {-2, 3};
             s.writeInt8s(v, 2);
         },
         {0xfe, 3}},
        {"floats",
         [](StreamHasher& s) {
             const float v[] = {1.0f, -2.0f};
             s.writeFloats(v, 2);
         },
         {0, 0, 0x80, 0x3f, 0, 0, 0, 0xc0}},
        {"empty arrays",
         [](StreamHasher& s) {
             // A null pointer is accepted with a count of 0 and feeds nothing, unlike an empty
             // string or blob, which still feeds eight bytes of length.
             s.writeDoubles(nullptr, 0);
             s.writeUInt8s(nullptr, 0);
         },
         {}},
        {"StreamBinary example",
         [](StreamHasher& s) {
             // Fields follow each other without padding or tags: 1 byte, 2 bytes, 8 bytes of
             // length and 3 letters make 14.
             s.writeBool(true);
             s.writeUInt16(0x1234);
             s.writeString("abc");
         },
         {1, 0x34, 0x12, 3, 0, 0, 0, 0, 0, 0, 0, 0x61, 0x62, 0x63}},
    };
    for (const Case& c : cases) EXPECT_EQ(fedBy(c.write), c.bytes) << c.label;
}

TEST(StreamHasher, ArraysDigestAsTheirElements) {
    // -0.0 and infinity are included because they must go through by bit pattern, and the long
    // value has eight different bytes so that a wrong byte order cannot go unnoticed.
    const double doubles[] = {1.5, -0.0, std::numeric_limits<double>::infinity()};
    const uint64_t longs[] = {1, 0xfedcba9876543210, 3};
    const int16_t shorts[] = {-1, 0x1234, 7};

    const auto whole = HashSHA1::make();
    StreamHasher arrays(whole);
    arrays.writeDoubles(doubles, 3);
    arrays.writeUInt64s(longs, 3);
    arrays.writeInt16s(shorts, 3);

    const auto single = HashSHA1::make();
    StreamHasher elements(single);
    // Same values in the same order, one call each. The digests can agree because arrays add no
    // length of their own and a hash does not depend on how its input is cut into pieces.
    for (const double d : doubles) elements.writeDouble(d);
    for (const uint64_t l : longs) elements.writeUInt64(l);
    for (const int16_t s : shorts) elements.writeInt16(s);

    EXPECT_EQ(whole->hexdigest(), single->hexdigest());
}

TEST(StreamHasher, DigestIsTheHashOfTheEncodedBytes) {
    // Takes the StreamWriting interface, so one and the same sequence can go to the recorder and
    // to the MD5 hasher.
    auto writeSome = [](StreamWriting& s) {
        s.writeUUId(UUId("6f9619ff-8b86-d011-b42d-00c04fc964ff"));
        s.writeString("name");
        s.writeUInt8(28);
        const float floats[] = {0.5f, 2.0f};
        s.writeFloats(floats, 2);
    };
    const auto recorder = std::make_shared<RecordingHasher>();
    StreamHasher recording(recorder);
    writeSome(recording);

    // The test keeps its own pointer to the hash object, as the digest is read from there and not
    // from the stream.
    const auto md5 = HashMD5::make();
    const auto hasher = StreamHasher::make(md5);
    writeSome(*hasher);
    // Compares the streamed digest with a one-shot hash of the recorded bytes.
    EXPECT_EQ(md5->hexdigest(), HashMD5::hash(recorder->fed.data(), recorder->fed.size()));

    // Writing on after a digest extends the same message.
    hasher->writeBool(false);
    recorder->fed.push_back(0);
    EXPECT_EQ(md5->hexdigest(), HashMD5::hash(recorder->fed.data(), recorder->fed.size()));
}

TEST(StreamHasher, MakeAndNames) {
    const auto md5 = HashMD5::make();
    const auto hasher = StreamHasher::make(md5);
    EXPECT_EQ(hasher->codecName(), "StreamHasher");
    EXPECT_EQ(hasher->hashing(), md5);
    const std::shared_ptr<StreamWriting> writing = hasher;
    EXPECT_EQ(writing->codecName(), "StreamHasher");
    // A missing hash object is refused when the stream is made, before anything can be written to
    // it.
    EXPECT_THROW(StreamHasher::make(nullptr), std::invalid_argument);
}

// The same field code over a sink that wants one call per array element (a writer whose sink
// can fail part way) gives the same bytes.
TEST(StreamBinaryFields, ElementwiseSinkGivesTheSameBytes) {
    Bytes out;
    int calls = 0;
    StreamBinaryFieldWriter<ElementSink> fields(ElementSink{&out, &calls});
    const double doubles[] = {1.0, 2.0, 3.0};
    fields.writeArray(doubles, 3);
    // Three elements give three calls here, while StreamHasher below passes the same 24 bytes in a
    // single call.
    EXPECT_EQ(calls, 3);

    const auto recorder = std::make_shared<RecordingHasher>();
    // The temporary hasher is gone after this statement; the recorder lives on through the test's
    // own pointer.
    StreamHasher(recorder).writeDoubles(doubles, 3);
    EXPECT_EQ(recorder->calls, 1);
    EXPECT_EQ(out, recorder->fed);
}
