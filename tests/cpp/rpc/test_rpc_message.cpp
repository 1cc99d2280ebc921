// The framing: exact frames, the reader's states over any chunking, the limits on lengths, and a
// buffer that grows with what arrives rather than with what is announced. Every packet, large
// blobs included, travels as its two fields whether its blobs are copied or lent; a blob answer
// of the size asked for lands in the caller's memory, and any other answer is read as ever; a blob
// answer sent in pieces is the frame of the whole answer.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Oktra_Constants.h"
#include "Oktra_Endian.h"
#include "rpc_packet_samples.h"

using namespace Oktra;
using RPCTest::concat;
using RPCTest::everyPacket;
using RPCTest::hex;
using RPCTest::lengthHeader;
using RPCTest::raised;
using RPCTest::ScriptedSocket;
using RPCTest::twoFieldBody;

namespace {

Blob frameOf(const RPCPacket& packet) {
    auto socket = std::make_shared<ScriptedSocket>(Blob{});
    RPCMessageWriter::make(socket)->send(encodeRPCMessage(packet));
    EXPECT_EQ(socket->sends, 2);  // the length, then the body
    return socket->sent;
}

TEST(RPCMessages, ExactFrames) {
    EXPECT_EQ(hex(frameOf(*RPCPacketCallPing::make())),
              "000000000000001a0d4699f1b41efb4163a5fb3b8bd69aafcc0f0000000000000000");
    const auto begin = RPCPacketCallBeginTransaction::make(2);
    EXPECT_EQ(hex(frameOf(*begin)), "000000000000001c0d41ab4790010a440b98ffb808a97a27970f02000000000000000102");
    EXPECT_EQ(begin->description(), "CallBeginTransaction(Exclusive)");

    // A received mode byte is kept as it comes.
    Blob body = encodeRPCMessage(*begin);
    body.back() = 7;
    const auto received = decodeRPCMessage(*makeRemoteDatabasingProtocol(), "c", body);
    EXPECT_EQ(received->as<RPCPacketCallBeginTransaction>()->mode(), 7);
    EXPECT_EQ(received->description(),
              "CallBeginTransaction(???"
              ")");
}

TEST(RPCMessages, AReaderFedOneByteAtATime) {
    const Blob body = encodeRPCMessage(*RPCPacketReturnString::make("one byte at a time"));
    auto socket = std::make_shared<ScriptedSocket>(concat({lengthHeader(body.size()), body}), 1);
    auto reader = RPCMessageReader::make(socket);
    std::vector<RPCMessageReader::State> states{reader->state()};
    int progress = 0;
    while (reader->step()) {
        ++progress;
        if (states.back() != reader->state()) states.push_back(reader->state());
    }
    EXPECT_EQ(progress, static_cast<int>(8 + body.size()));
    EXPECT_EQ(states, (std::vector<RPCMessageReader::State>{RPCMessageReader::Header, RPCMessageReader::Body,
                                                            RPCMessageReader::Complete}));
    const size_t reads = socket->asked.size();
    EXPECT_FALSE(reader->step());  // complete: nothing read
    EXPECT_EQ(socket->asked.size(), reads);
    EXPECT_EQ(hex(reader->take()), hex(body));
    EXPECT_EQ(reader->state(), RPCMessageReader::Header);
}

TEST(RPCMessages, FramesBackToBackAreReadOneAtATime) {
    const Blob first = encodeRPCMessage(*RPCPacketReturnInt64::make(1));
    const Blob second = encodeRPCMessage(*RPCPacketReturnInt64::make(2));
    auto socket = std::make_shared<ScriptedSocket>(
        concat({lengthHeader(first.size()), first, lengthHeader(second.size()), second}));
    auto reader = RPCMessageReader::make(socket);
    while (reader->step()) {
    }
    EXPECT_EQ(socket->asked.front(), 8u);  // the length alone
    EXPECT_EQ(socket->unread(), 8 + second.size());
    EXPECT_EQ(hex(reader->take()), hex(first));
    while (reader->step()) {
    }
    EXPECT_EQ(hex(reader->take()), hex(second));
}

TEST(RPCMessages, AStreamThatEndsBeforeOrInsideAFrame) {
    const Blob body = encodeRPCMessage(*RPCPacketReturnInt64::make(3));
    const Blob frame = concat({lengthHeader(body.size()), body});
    for (const size_t cut : {size_t(0), size_t(3), size_t(8), size_t(20), frame.size() - 1}) {
        SCOPED_TRACE(cut);
        auto socket =
            std::make_shared<ScriptedSocket>(Blob(frame.begin(), frame.begin() + static_cast<ptrdiff_t>(cut)));
        auto reader = RPCMessageReader::make(socket);
        while (reader->step()) {
        }
        EXPECT_EQ(reader->state(), RPCMessageReader::Closed);
        const size_t reads = socket->asked.size();
        EXPECT_FALSE(reader->step());
        EXPECT_EQ(socket->asked.size(), reads);  // final: nothing read
    }
}

TEST(RPCMessages, LengthsTheFramingRefuses) {
    const struct {
        uint64_t length;
        int64_t code;
        std::string message;
    } cases[] = {
        {2147483648u, 0, "message size 2147483648 is greater than 2147483647 [Oktra::RPCMessageReader::step]."},
        {0x8000000000000001u, 0,
         "message size 9223372036854775809 is greater than 2147483647 [Oktra::RPCMessageReader::step]."},
        {UINT64_MAX, 0,
         "message size 18446744073709551615 is greater than 2147483647 [Oktra::RPCMessageReader::step]."},
        {0, 1, "message size 0 is not allowed [Oktra::RPCMessageReader::step]."},
    };
    for (const auto& c : cases) {
        auto reader =
            RPCMessageReader::make(std::make_shared<ScriptedSocket>(concat({lengthHeader(c.length), Blob(64)})));
        const Error error = raised([&] {
            while (reader->step()) {
            }
        });
        EXPECT_EQ(error.component(), "Oktra.RPCMessageReader");
        EXPECT_EQ(error.domain(), Domains::RPCMessageErrors);
        EXPECT_EQ(error.code(), c.code);
        EXPECT_EQ(error.message(), c.message);
        EXPECT_EQ(reader->state(), RPCMessageReader::Header);
    }

    // The writer refuses before it sends anything; the pointer is never read.
    auto socket = std::make_shared<ScriptedSocket>(Blob{});
    const uint8_t byte = 0;
    const Error error = raised([&] { RPCMessageWriter::make(socket)->send(&byte, 2147483648u); });
    EXPECT_EQ(error.component(), "Oktra.RPCMessageWriter");
    EXPECT_EQ(error.message(), "message size 2147483648 is greater than 2147483647 [Oktra::RPCMessageWriter::send].");
    EXPECT_TRUE(socket->sent.empty());
}

// The announced length bounds the body; only what arrives is held.
TEST(RPCMessages, TheBufferGrowsWithWhatArrives) {
    auto liar = std::make_shared<ScriptedSocket>(concat({lengthHeader(2147483647), Blob(10, 0xab)}));
    auto reader = RPCMessageReader::make(liar);
    while (reader->step()) {
    }
    EXPECT_EQ(reader->state(), RPCMessageReader::Closed);
    EXPECT_EQ(reader->received(), 10u);
    EXPECT_LE(reader->bufferCapacity(), 10u);

    // Large bodies in small pieces: never more than twice what arrived, and exactly the body at the end.
    const Blob body = encodeRPCMessage(*RPCPacketReturnBlob::make(Blob(1 << 20, 0x5a)));
    auto chunked = std::make_shared<ScriptedSocket>(concat({lengthHeader(body.size()), body}), 1000);
    reader = RPCMessageReader::make(chunked);
    while (reader->step()) {
        if (reader->state() == RPCMessageReader::Body) {
            ASSERT_LE(reader->bufferCapacity(), 2 * reader->received());
        }
    }
    EXPECT_EQ(reader->bufferCapacity(), body.size());
    EXPECT_EQ(reader->take(), body);
}

Blob patterned(size_t size, uint8_t seed) {
    Blob bytes(size);
    for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<uint8_t>(seed + i * 7 + (i >> 9));
    return bytes;
}

// Every packet goes out as its two fields. A small one in one send, the length with the body; a
// large blob goes out from where the packet holds it, as a send of its own between the bytes
// before and after it. Decoded, a body with large blobs gives the same packet.
TEST(RPCMessages, EveryPacketTravelsAsItsTwoFields) {
    using RPCTest::uuid;
    const Blob large = patterned(rpcLargeBlobSize + 3, 1);
    const auto data = [](const Blob& bytes) {
        return BlobData::make(BlobId(RPCTest::layout(), bytes), RPCTest::layout(), bytes);
    };
    const auto largeCommit =
        CommitData::make(CommitHeader::make(RPCTest::commitId("big"), CommitId(), 1.5, "big", 0, CommitId()),
                         patterned(rpcLargeBlobSize, 2));
    struct Row {
        std::shared_ptr<RPCPacket> packet;
        int sends;
    };
    std::vector<Row> rows = {
        {RPCPacketReturnBlob::make(large), 2},                        // the blob ends the body
        {RPCPacketCallBlobStreamWrite::make(uuid(1), large, 77), 3},  // a field after it
        {RPCPacketReturnOptionalBlob::make(large), 2},
        {RPCPacketCallCreateBlobs::make({data(large), data(Blob{9, 8})}), 3},  // a small one after it
        {RPCPacketCallCreateBlobs::make({data(large), data(patterned(rpcLargeBlobSize, 3))}), 4},
        {RPCPacketReturnCommitData::make(largeCommit), 2},
        {RPCPacketReturnBlob::make(patterned(rpcLargeBlobSize - 1, 4)), 1},  // just too small to lend
        {RPCPacketCallUploadData::make(rpcLargeBlobSize), 1},                // zeros made while encoding: copied
    };
    const auto sent = [](const RPCPacket& packet, int& sends) {
        const auto socket = std::make_shared<ScriptedSocket>(Blob{});
        const uint64_t bodySize = RPCMessageWriter::make(socket)->send(RPCOutgoingMessage(packet));
        EXPECT_EQ(bodySize + 8, socket->sent.size());
        sends = socket->sends;
        return socket->sent;
    };
    const auto protocol = everyPacket();
    for (const auto& row : rows) {
        SCOPED_TRACE(row.packet->description());
        const Blob reference = twoFieldBody(*row.packet);
        int sends = 0;
        EXPECT_TRUE(sent(*row.packet, sends) == concat({lengthHeader(reference.size()), reference}));
        EXPECT_EQ(sends, row.sends);
        EXPECT_TRUE(encodeRPCMessage(*row.packet) == reference);
        const auto decoded = decodeRPCMessage(*protocol, "c", reference);
        EXPECT_EQ(decoded->kind(), row.packet->kind());
        EXPECT_TRUE(twoFieldBody(*decoded) == reference);
    }
    for (const auto& packet : RPCTest::samplePackets()) {
        SCOPED_TRACE(packet->name());
        const Blob reference = twoFieldBody(*packet);
        int sends = 0;
        EXPECT_EQ(hex(sent(*packet, sends)), hex(concat({lengthHeader(reference.size()), reference})));
        EXPECT_EQ(sends, 1);
    }
}

// A blob whose size claims more than the body holds is refused the same way whether it is large
// enough to be taken out of the body or not.
TEST(RPCMessages, ABlobLongerThanItsBodyIsRefusedAlikeLargeOrSmall) {
    std::vector<std::string> refusals;
    for (const uint64_t size : {uint64_t(40), rpcLargeBlobSize, 3 * rpcLargeBlobSize}) {
        Blob body = encodeRPCMessage(*RPCPacketReturnBlob::make(patterned(size, 5)));
        body.pop_back();
        Endian::storeLittle<uint64_t>(body.data() + 18, body.size() - rpcPayloadOffset);
        const Error error = raised([&] { decodeRPCMessage(*makeRemoteCommitDatabasingProtocol(), "c", body); });
        refusals.push_back(error.domain() + "/" + std::to_string(error.code()) + "/" + error.message());
    }
    EXPECT_EQ(refusals[1], refusals[0]);
    EXPECT_EQ(refusals[2], refusals[0]);
}

// The answer to land: a ReturnBlob of `size` bytes. What lands is the tail alone; the reader holds
// the beginning, and only for the one frame it was told of.
TEST(RPCMessages, ABlobAnswerOfTheSizeAskedForLandsInTheCallersMemory) {
    const uint64_t size = 5000;
    const Blob bytes = patterned(size, 6);
    const Blob answer = encodeRPCMessage(*RPCPacketReturnBlob::make(bytes));
    Blob anotherId = answer;
    anotherId[5] ^= 1;
    const struct {
        const char* label;
        Blob body;
        bool lands;
    } cases[] = {
        {"the blob asked for", answer, true},
        {"a blob of another size", encodeRPCMessage(*RPCPacketReturnBlob::make(patterned(size - 1, 6))), false},
        {"an error", encodeRPCMessage(*RPCPacketThrowError::make(Error("h", "p", "c", "d", 1, "m"))), false},
        {"as long, under another packet ID", anotherId, false},
    };
    const Blob untouched(size, 0xee);
    for (const auto& c : cases) {
        for (const uint64_t chunk : {uint64_t(7), UINT64_MAX}) {
            SCOPED_TRACE(std::string(c.label) + ", chunk " + std::to_string(chunk));
            const Blob frame = concat({lengthHeader(c.body.size()), c.body});
            auto socket = std::make_shared<ScriptedSocket>(concat({frame, frame}), chunk);
            auto reader = RPCMessageReader::make(socket);
            Blob destination = untouched;
            reader->land(rpcBlobAnswerBeginning(size), destination.data(), size);
            // Landing, the reader holds no room for the tail.
            while (reader->step()) {
                if (c.lands) {
                    ASSERT_LE(reader->bufferCapacity(), 2 * (c.body.size() - size));
                }
            }
            EXPECT_EQ(reader->state(), RPCMessageReader::Complete);
            EXPECT_EQ(reader->landed(), c.lands);
            const Blob held = reader->take();
            if (c.lands) {
                EXPECT_TRUE(destination == bytes);
                EXPECT_EQ(hex(held), hex(Blob(c.body.begin(), c.body.end() - static_cast<ptrdiff_t>(size))));
            } else {
                EXPECT_TRUE(destination == untouched);
                EXPECT_TRUE(held == c.body);
            }
            // The next frame is read as ever.
            destination = untouched;
            while (reader->step()) {
            }
            EXPECT_FALSE(reader->landed());
            EXPECT_TRUE(reader->take() == c.body);
            EXPECT_TRUE(destination == untouched);
        }
    }
}

TEST(RPCMessages, AnAnswerSentInPiecesIsTheFrameOfTheWholeAnswer) {
    const uint64_t size = 5000;
    const Blob bytes = patterned(size, 9);
    const struct {
        const char* label;
        std::shared_ptr<RPCPacket> whole;
        std::shared_ptr<RPCPacket> empty;
    } answers[] = {
        {"ReturnBlob", RPCPacketReturnBlob::make(bytes), RPCPacketReturnBlob::make(Blob())},
        {"ReturnOptionalBlob", RPCPacketReturnOptionalBlob::make(bytes), RPCPacketReturnOptionalBlob::make(Blob())},
    };
    for (const auto& answer : answers) {
        const Blob whole = encodeRPCMessage(*answer.whole);
        EXPECT_EQ(hex(rpcBlobAnswerBeginning(*answer.empty, size)),
                  hex(Blob(whole.begin(), whole.end() - static_cast<ptrdiff_t>(size))));
        for (const uint64_t pieceSize : {uint64_t(7), uint64_t(1000), size, size + 1}) {
            SCOPED_TRACE(std::string(answer.label) + ", pieces of " + std::to_string(pieceSize));
            auto socket = std::make_shared<ScriptedSocket>(Blob{});
            Blob piece(pieceSize);
            uint64_t next = 0;
            const uint64_t sent = RPCMessageWriter::make(socket)->sendInPieces(
                rpcBlobAnswerBeginning(*answer.empty, size), size, piece.data(), pieceSize,
                [&](uint8_t* into, uint64_t offset, uint64_t count) {
                    // Each piece is asked for once the last went out, in order, into the one buffer.
                    EXPECT_EQ(offset, next);
                    EXPECT_EQ(into, piece.data());
                    EXPECT_EQ(count, std::min(pieceSize, size - offset));
                    std::copy_n(bytes.data() + offset, count, into);
                    next = offset + count;
                });
            EXPECT_EQ(next, size);
            EXPECT_EQ(sent, whole.size());
            EXPECT_TRUE(socket->sent == frameOf(*answer.whole));
        }
    }
}

}  // namespace
