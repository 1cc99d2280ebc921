// Byte sources and sinks over blobs, files and shared memory, and the readers and writers that
// run the three forms over them.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "Oktra_Serialization.h"
#include "Oktra_SharedMemory.h"
#include "foundation/child_process.h"
#include "serialization/StreamTestSupport.h"

using namespace Oktra;
using OktraTest::bytesOf;
using OktraTest::errorOf;
using OktraTest::expectError;
using OktraTest::hexOf;

namespace {

// Builds the error a source or sink raises when it runs out of room or data. The class name goes
// in twice, as "Oktra.X" for the component and as "Oktra::X::operation" in the message, so a
// caller passes the class that notices the end, which need not be the reader or writer that was
// called.
OktraTest::ExpectedError endOf(const std::string& className, const std::string& operation) {
    return {"Oktra." + className, "StreamErrors", 2,
            "Prematurely reached the end of the stream [Oktra::" + className + "::" + operation + "]."};
}

// A folder of its own for each test, removed afterwards.
class FileStreamTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = std::filesystem::temp_directory_path() / OktraTest::uniqueName("streams");
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    std::filesystem::path file(const std::string& name, const std::string& contents) const {
        const std::filesystem::path path = folder_ / name;
        // The unnamed ofstream is destroyed at the end of this statement, which flushes and closes
        // it. The contents are therefore on disk before the path is returned. Binary mode keeps
        // newlines as they are.
        std::ofstream(path, std::ios::binary) << contents;
        return path;
    }
    uint64_t fileSize(const std::filesystem::path& path) const { return std::filesystem::file_size(path); }

    std::filesystem::path folder_;
};

// Takes three bytes in two reads, 2 and then 1, so the offset reaches 3. The next one-byte request
// raises and leaves the offset at 3.
TEST(StreamReaderBlob, ReadsUpToTheEndAndNoFurther) {
    const Blob blob = bytesOf({1, 2, 3});
    const auto source = StreamReaderBlob::make(blob);
    uint8_t bytes[3] = {};
    source->read(bytes, 2);
    source->read(bytes + 2, 1);
    EXPECT_EQ(source->offset(), 3u);
    EXPECT_EQ(bytes[2], 3);
    expectError([&] { source->read(bytes, 1); }, endOf("StreamReaderBlob", "read"));
    EXPECT_EQ(source->offset(), 3u);
    // Asking for zero bytes at the end is no error. An exception here would fail the test, so the
    // bare call is the check.
    source->read(bytes, 0);

    const Blob empty;
    expectError([&] { StreamReaderBlob::make(empty)->read(bytes, 1); }, endOf("StreamReaderBlob", "read"));
    // A short read moves nothing, so a smaller one may follow.
    const auto again = StreamReaderBlob::make(blob);
    // Four bytes are asked of three. The offset stays 0, and the following read of 3 succeeds from
    // the start.
    expectError([&] { again->read(bytes, 4); }, endOf("StreamReaderBlob", "read"));
    EXPECT_EQ(again->offset(), 0u);
    again->read(bytes, 3);
}

TEST(StreamWriterBlob, OffsetIsTheBytesWritten) {
    const auto sink = StreamWriterBlob::make();
    sink->write("ab", 2);
    // A null pointer is accepted when the length is zero, and it adds nothing to the offset: 2 + 0
    // + 1 = 3.
    sink->write(nullptr, 0);
    sink->write("c", 1);
    EXPECT_EQ(sink->offset(), 3u);
    EXPECT_EQ(hexOf(sink->blob()), "61 62 63");
}

// Unlike the blob source, a file source does not recover from a short read: the bytes it could get
// are delivered, and from then on the source counts as failed.
TEST_F(FileStreamTest, AFileSourceFailsOnAShortReadAndStaysFailed) {
    const auto source = StreamReaderFile::make(file("five", "12345"));
    EXPECT_EQ(source->offset(), 0u);
    char bytes[8] = {};
    expectError([&] { source->read(bytes, 8); }, endOf("StreamReaderFile", "read"));
    // Eight bytes were asked of a five-byte file. The five that exist reach the buffer even though
    // the read raised, so a caller must not take the buffer as untouched after an error.
    EXPECT_EQ(std::string(bytes, 5), "12345");
    // UINT64_MAX is what the offset reports once the source has failed, in place of a position.
    EXPECT_EQ(source->offset(), UINT64_MAX);
    expectError([&] { source->read(bytes, 1); }, endOf("StreamReaderFile", "read"));
    // Even a failed source accepts a read of zero bytes.
    source->read(bytes, 0);

    const auto closed = StreamReaderFile::make(file("two", "12"));
    closed->read(bytes, 1);
    EXPECT_EQ(closed->offset(), 1u);
    closed->close();
    // One byte of "12" is still unread, yet a closed source reports the end of the stream rather
    // than an error of its own.
    expectError([&] { closed->read(bytes, 1); }, endOf("StreamReaderFile", "read"));
}

TEST_F(FileStreamTest, OpeningFailuresNameThePath) {
    const std::filesystem::path missing = folder_ / "missing";
    expectError([&] { StreamReaderFile::make(missing); },
                {"Oktra.StreamReaderFile", "StreamErrors", 0, "fail to open a stream for " + missing.string() + "."});
    // The parent folder "no" does not exist, so opening for writing cannot create the file. A
    // missing file in an existing folder would not do here, because a sink creates it.
    const std::filesystem::path nowhere = folder_ / "no" / "such";
    expectError([&] { StreamWriterFile::make(nowhere); },
                {"Oktra.StreamWriterFile", "StreamErrors", 0, "fail to open a stream for " + nowhere.string() + "."});
}

TEST_F(FileStreamTest, AFileSinkTruncatesAndWrites) {
    const std::filesystem::path path = file("old", "old contents");
    const auto sink = StreamWriterFile::make(path);
    // The 12 bytes of "old contents" are gone as soon as the sink is opened, before anything is
    // written.
    EXPECT_EQ(fileSize(path), 0u);
    sink->write("abcd", 4);
    EXPECT_EQ(sink->offset(), 4u);
    sink->close();
    // A second close is allowed and does nothing harmful. The size is checked only after closing,
    // since written bytes may sit in a buffer until then.
    sink->close();
    EXPECT_EQ(fileSize(path), 4u);
}

// A sink that cannot take the bytes says so, at the latest when it is closed.
TEST_F(FileStreamTest, AFileSinkReportsBytesTheFileRefused) {
    // /dev/full is a Linux device that refuses written data as if the disk were full. Platforms
    // without it skip the test.
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    const auto small = StreamWriterFile::make("/dev/full");
    small->write("x", 1);  // still in the buffer
    // Closing flushes the single buffered byte, and only then does the device refuse it. The error
    // therefore names close and not write, and a caller who skips close would not learn of the
    // loss this way.
    const auto closing = errorOf([&] { small->close(); });
    ASSERT_TRUE(closing);
    EXPECT_EQ(closing->component(), "Oktra.StreamWriterFile");
    EXPECT_EQ(closing->domain(), "GeneralErrors");
    EXPECT_EQ(closing->code(), 1);
    EXPECT_NE(closing->message().find("[Oktra::StreamWriterFile::close]"), std::string::npos) << closing->message();

    const auto large = StreamWriterFile::make("/dev/full");
    // 1 << 20 is 1,048,576 bytes, too much to wait in the buffer, so the refusal already shows in
    // write.
    const std::string block(1 << 20, 'x');
    const auto writing = errorOf([&] { large->write(block.data(), block.size()); });
    ASSERT_TRUE(writing);
    EXPECT_NE(writing->message().find("[Oktra::StreamWriterFile::write]"), std::string::npos) << writing->message();
    EXPECT_EQ(large->offset(), UINT64_MAX);
    // The sink stays failed: one more byte, small enough to be buffered on a fresh sink, raises as
    // well.
    EXPECT_TRUE(errorOf([&] { large->write("y", 1); }));
}

TEST_F(FileStreamTest, TheTokenFormThroughAFile) {
    const std::filesystem::path path = folder_ / "tokens";
    {
        const auto sink = StreamWriterFile::make(path);
        const auto writer = StreamTokenBinaryWriter::make(sink);
        writer->writeString("hello");
        const int64_t values[] = {-1, 1};
        writer->writeInt64s(values, 2);
        // The sink is closed before the file is opened for reading, so that buffered bytes have
        // reached it.
        sink->close();
    }
    // The source is handed over as a temporary, so the reader has to keep it alive for the reads
    // that follow.
    const auto reader = StreamTokenBinaryReader::make(StreamReaderFile::make(path));
    EXPECT_EQ(reader->readString(), "hello");
    int64_t back[2] = {};
    reader->readInt64s(back, 2);
    EXPECT_EQ(back[0], -1);
    EXPECT_EQ(back[1], 1);
    // Here the token reader itself misses the token byte, so the error carries its name and not
    // that of the file source.
    expectError([&] { reader->readBool(); },
                {"Oktra.StreamTokenBinaryReader", "StreamErrors", 2,
                 "Prematurely reached the end of the stream [Oktra::StreamTokenBinaryReader::readBool]."});
}

class SharedMemoryStreamTest : public OktraTest::NamedObjectTest {};

TEST_F(SharedMemoryStreamTest, ASinkFillsTheRegionAndASourceSeesIt) {
    const auto memory = SharedMemory::create(OktraTest::uniqueName("streams"), 16);
    // The size is read back and not assumed to be the 16 asked for. Later positions are computed
    // from it, so the test holds if the region is larger.
    const uint64_t size = memory->size();
    const Blob bytes(size, 0x5a);
    const auto sink = StreamWriterSharedMemory::make(memory);
    sink->write(bytes.data(), size - 6);
    sink->write(bytes.data(), 6);
    expectError([&] { sink->write(bytes.data(), 1); }, endOf("StreamWriterSharedMemory", "write"));
    EXPECT_EQ(sink->offset(), size);
    // Rewinding moves only the position. "AB" then replaces the first two bytes, and the 0x5a
    // bytes behind them remain, as the source confirms below.
    sink->rewind();
    sink->write("AB", 2);

    // The source has a position of its own and starts at 0, although the sink on the same memory
    // stands at 2.
    const auto source = StreamReaderSharedMemory::make(memory);
    char back[2];
    source->read(back, 2);
    EXPECT_EQ(std::string(back, 2), "AB");
    Blob rest(size - 2);
    source->read(rest.data(), rest.size());
    EXPECT_EQ(rest, Blob(size - 2, 0x5a));
    expectError([&] { source->read(back, 1); }, endOf("StreamReaderSharedMemory", "read"));
    source->rewind();
    EXPECT_EQ(source->offset(), 0u);
}

TEST_F(SharedMemoryStreamTest, BinaryArraysGoElementByElementRawArraysWhole) {
    const auto memory = SharedMemory::create(OktraTest::uniqueName("streams"), 16);
    // Leaves 8 bytes free at the end, room for two of the three 4-byte values.
    const uint64_t skip = memory->size() - 8;
    const uint32_t values[] = {0x11111111, 0x22222222, 0x33333333};

    const auto rawSink = StreamWriterSharedMemory::make(memory);
    const Blob filler(skip, 0);
    rawSink->write(filler.data(), skip);
    // The raw writer hands over 12 bytes in one write. They do not fit into 8, so nothing is taken
    // and the offset stays at skip.
    expectError([&] { StreamRawWriter::make(rawSink)->writeUInt32s(values, 3); },
                endOf("StreamWriterSharedMemory", "write"));
    EXPECT_EQ(rawSink->offset(), skip);

    const auto binarySink = StreamWriterSharedMemory::make(memory);
    binarySink->write(filler.data(), skip);
    // Written one by one, the first two values fit and stay in the region, and only the third
    // raises. A failed array write can thus leave part of the array behind.
    expectError([&] { StreamBinaryWriter::make(binarySink)->writeUInt32s(values, 3); },
                endOf("StreamWriterSharedMemory", "write"));
    EXPECT_EQ(binarySink->offset(), skip + 8);
    // Byte skip + 4 is the first of the second value. Its four bytes are equal, so the check does
    // not depend on byte order.
    EXPECT_EQ(memory->address()[skip + 4], 0x22);
}

TEST(StreamBinaryWriter, WritesTheEncodersBytes) {
    const auto sink = StreamWriterBlob::make();
    const auto writer = StreamBinaryWriter::make(sink);
    writer->writeUInt16(0x1234);
    writer->writeString("ab");
    // The explicit length 3 is needed: built from the literal alone, the string would stop at the
    // zero byte. The length in front of the text lets the zero survive.
    writer->writeString(std::string("a\0b", 3));
    EXPECT_EQ(hexOf(sink->blob()), "34 12 02 00 00 00 00 00 00 00 61 62 03 00 00 00 00 00 00 00 61 00 62");
}

TEST(StreamBinaryReader, TheSourceReportsTheEnd) {
    const Blob blob = bytesOf({5, 0, 0, 0, 0, 0, 0, 0, 'a', 'b', 'c'});
    expectError([&] { StreamBinaryReader::make(StreamReaderBlob::make(blob))->readString(); },
                endOf("StreamReaderBlob", "read"));
    // A length far beyond the data fails in the source, not in an allocation of that length.
    const Blob huge = bytesOf({0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0x7f, 'a'});
    expectError([&] { StreamBinaryReader::make(StreamReaderBlob::make(huge))->readBlob(); },
                endOf("StreamReaderBlob", "read"));
    expectError([&] { StreamRawReader::make(StreamReaderBlob::make(huge))->readString(); },
                endOf("StreamReaderBlob", "read"));
}

TEST(StreamBinaryReader, ArraysElementByElementRawArraysWhole) {
    const Blob blob = bytesOf({1, 0, 2, 0, 3});
    uint16_t values[3] = {9, 9, 9};
    // Three values need 6 bytes and the blob has 5. The first two arrive as 1 and 2 before the
    // third fails.
    expectError([&] { StreamBinaryReader::make(StreamReaderBlob::make(blob))->readUInt16s(values, 3); },
                endOf("StreamReaderBlob", "read"));
    EXPECT_EQ(values[1], 2);
    uint16_t untouched[3] = {9, 9, 9};
    // The raw reader asks for the 6 bytes at once, and a blob source moves nothing on a short
    // read, so the 9s survive.
    expectError([&] { StreamRawReader::make(StreamReaderBlob::make(blob))->readUInt16s(untouched, 3); },
                endOf("StreamReaderBlob", "read"));
    EXPECT_EQ(untouched[0], 9);
}

TEST(StreamTokenBinaryReader, ChecksTokensWithItsOwnNames) {
    const auto tokens = [](const std::function<void(StreamWriting&)>& write) {
        const auto encoder = StreamTokenBinaryEncoder::make();
        write(*encoder);
        return encoder->endEncoding();
    };
    const Blob u64 = tokens([](StreamWriting& s) { s.writeUInt64(1); });
    expectError([&] { StreamTokenBinaryReader::make(StreamReaderBlob::make(u64))->readUInt32(); },
                {"Oktra.StreamTokenBinaryReader", "StreamErrors", 11,
                 "Expected token uint32, got uint64 [Oktra::StreamTokenBinaryReader::readUInt32]."});

    const double four[] = {1, 2, 3, 4};
    const Blob doubles = tokens([&](StreamWriting& s) { s.writeDoubles(four, 4); });
    double three[3];
    // Four doubles were written and three are asked for. The count mismatch is a failed assertion
    // from GeneralErrors, not a StreamErrors code. Its message holds a source position, so only
    // the file name and the ending are compared.
    const auto mismatch =
        errorOf([&] { StreamTokenBinaryReader::make(StreamReaderBlob::make(doubles))->readDoubles(three, 3); });
    ASSERT_TRUE(mismatch);
    EXPECT_EQ(mismatch->domain(), "GeneralErrors");
    EXPECT_EQ(mismatch->code(), 2);
    EXPECT_EQ(mismatch->component(), "Oktra.StreamTokenBinaryReader");
    EXPECT_NE(mismatch->message().find("Oktra_StreamTokenBinaryReader.cpp:"), std::string::npos);
    EXPECT_TRUE(endsWith(mismatch->message(), ": failed assertion count == size"));

    const Blob eighteen = bytesOf({18});
    expectError([&] { StreamTokenBinaryReader::make(StreamReaderBlob::make(eighteen))->readInt8(); },
                {"Oktra.StreamTokenBinaryReader", "StreamErrors", 10,
                 "Unknown token 18 [Oktra::StreamTokenBinaryReader::readInt8]."});

    // Raw bytes carry no token.
    const Blob raw = bytesOf({0xaa, 0xbb});
    uint8_t back[2];
    StreamTokenBinaryReader::make(StreamReaderBlob::make(raw))->read(back, 2);
    EXPECT_EQ(back[1], 0xbb);
}

}  // namespace
