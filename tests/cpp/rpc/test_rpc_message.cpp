// The framing: exact frames, the reader's states over any chunking, the limits on lengths, and a
// buffer that grows with what arrives rather than with what is announced.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Oktra_Constants.h"
#include "rpc_packet_samples.h"

using namespace Oktra;
using RPCTest::concat;
using RPCTest::hex;
using RPCTest::lengthHeader;
using RPCTest::raised;
using RPCTest::ScriptedSocket;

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

}  // namespace
