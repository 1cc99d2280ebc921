// The connection over a local socketpair, a peer served on its own thread: exchanges, two-way
// calls, calls for a blob that lands in the caller's memory, counters and traffic lines; answers
// that fail, a peer that closes in the middle of an answer or announces too much, and what a
// later call on that link meets. Then the return expectations.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>

#include "Oktra_Constants.h"
#include "rpc_packet_samples.h"

using namespace Oktra;
using RPCTest::raised;

namespace {

// A client connection and, on its own thread, the peer that serves it.
class Link {
public:
    explicit Link(std::function<std::shared_ptr<RPCProtocol>()> protocol = makeRemoteCommitDatabasingProtocol) {
        auto [client, server] = RPCTest::socketPair();
        clientSocket = client;
        serverSocket = server;
        this->client = RPCConnection::make(client, protocol());
        this->server = RPCConnection::make(server, protocol());
    }
    ~Link() { join(); }
    Link(const Link&) = delete;
    Link& operator=(const Link&) = delete;

    void serve(std::function<void()> peer) {
        thread_ = std::thread([this, peer = std::move(peer)] {
            try {
                peer();
            } catch (const std::exception& error) {
                failure_ = error.what();
                serverSocket->close();  // the client's call ends instead of waiting
            }
        });
    }
    // Waits for the peer; a failure of the peer fails the test.
    void join() {
        if (thread_.joinable()) thread_.join();
        EXPECT_EQ(failure_, "");
        failure_.clear();
    }

    // The peer's side of one exchange: the call it receives, answered by `answer`.
    std::shared_ptr<RPCPacket> receiveCall(uint64_t& bytes) {
        if (!server->wait()) throw std::runtime_error("the client closed");
        return server->receive("Oktra.Server", bytes);
    }

    std::shared_ptr<RPCTest::DescriptorSocket> clientSocket, serverSocket;
    std::shared_ptr<RPCConnection> client, server;

private:
    std::thread thread_;
    std::string failure_;
};

TEST(RPCConnections, APingIsAnsweredByAPong) {
    Link link;
    link.serve([&] {
        uint64_t bytes = 0;
        const auto call = link.receiveCall(bytes);
        EXPECT_NE(call->as<RPCPacketCallPing>(), nullptr);
        EXPECT_EQ(bytes, rpcPayloadOffset);
        link.server->sendReturn(*RPCPacketReturnPong::make());
    });
    expectReturnPong(link.client->call("Oktra.Client", *RPCPacketCallPing::make()));
    link.join();
    EXPECT_EQ(link.client->counter(), 1);
    EXPECT_EQ(link.server->counter(), 1);
}

// Every sample crosses the link both ways: what arrives is what was sent.
TEST(RPCConnections, EveryPacketCrossesTheLink) {
    const auto samples = RPCTest::samplePackets();
    Link link([] {
        auto all = RPCProtocol::make("every");
        for (size_t i = 0; i < rpcPacketKindCount; ++i)
            all->add(rpcPacketInfos()[i].packetId, rpcPacketInfos()[i].decoder);
        return all;
    });
    link.serve([&] {
        for (size_t i = 0; i < samples.size(); ++i) {
            uint64_t bytes = 0;
            const auto call = link.receiveCall(bytes);
            EXPECT_EQ(bytes, encodeRPCMessage(*call).size());
            link.server->sendReturn(*call);  // echoed
        }
    });
    for (const auto& packet : samples) {
        const auto echoed = link.client->call("Oktra.Client", *packet);
        EXPECT_EQ(encodeRPCMessage(*echoed), encodeRPCMessage(*packet)) << packet->name();
    }
    link.join();
    EXPECT_EQ(link.server->counter(), static_cast<int64_t>(samples.size()));
}

// The callbacks of an attachment function come back as answers of the call; the client serves
// each and waits for the next message until the final answer.
TEST(RPCConnections, ATwoWayCall) {
    Link link(makeRemoteServiceProtocol);
    const UUId attachment = RPCTest::uuid(1);
    link.serve([&] {
        uint64_t bytes = 0;
        EXPECT_NE(link.receiveCall(bytes)->as<RPCPacketCallAttachmentFunction>(), nullptr);
        link.server->sendReturn(*RPCPacketCallAttachmentGettingHas::make(attachment, RPCTest::key()));
        EXPECT_TRUE(expectReturnBool(link.receiveCall(bytes)));
        link.server->sendReturn(*RPCPacketReturnValue::make(Blob{42}));
    });
    auto answer = link.client->call("Oktra.Client", *RPCPacketCallAttachmentFunction::make(RPCTest::uuid(2), "f", {}));
    const auto* callback = answer->as<RPCPacketCallAttachmentGettingHas>();
    ASSERT_NE(callback, nullptr);
    EXPECT_EQ(callback->attachment(), attachment);
    link.client->sendReturn(*RPCPacketReturnBool::make(true));
    ASSERT_TRUE(link.client->wait());
    uint64_t bytes = 0;
    answer = link.client->receive("Oktra.Client", bytes);
    EXPECT_EQ(expectReturnValue(answer), Blob{42});
    link.join();
    EXPECT_EQ(link.client->counter(), 2);
    EXPECT_EQ(link.server->counter(), 2);
}

TEST(RPCConnections, ARemoteErrorIsThrownWithItsPeer) {
    Link link;
    link.serve([&] {
        uint64_t bytes = 0;
        link.receiveCall(bytes);
        link.server->sendReturn(
            *RPCPacketThrowError::make(Error("elsewhere", "server", "Oktra.Remote", "SomeErrors", -1, "failed")));
    });
    const Error error =
        raised([&] { expectReturnVoid(link.client->call("Oktra.Client", *RPCPacketCallResetCommits::make())); });
    link.join();
    EXPECT_EQ(error.hostName(), "elsewhere");
    EXPECT_EQ(error.processName(), "server");
    EXPECT_EQ(error.component(), "Oktra.Remote");
    EXPECT_EQ(error.domain(), "SomeErrors");
    EXPECT_EQ(error.code(), -1);
    EXPECT_EQ(error.text(), "[server@elsewhere]:Oktra.Remote:SomeErrors:-1:failed");
    EXPECT_FALSE(link.client->isClosed());  // a whole answer: the link goes on
}

TEST(RPCConnections, AnAnswerOutsideTheProtocolIsRefused) {
    // Sent: a ThrowError in place of the answer the server's protocol lacks.
    Link link(makeRemoteDatabasingProtocol);
    uint64_t sent = 0;
    link.serve([&] {
        uint64_t bytes = 0;
        link.receiveCall(bytes);
        sent = link.server->sendReturn(*RPCPacketReturnService::make(Definitions::make(), {}, {}));
    });
    const auto answer = link.client->call("Oktra.Client", *RPCPacketCallDatabases::make());
    link.join();
    const auto* thrown = answer->as<RPCPacketThrowError>();
    ASSERT_NE(thrown, nullptr);
    EXPECT_EQ(sent, encodeRPCMessage(*thrown).size());
    EXPECT_EQ(thrown->error().component(), "Oktra.RPCConnection");
    EXPECT_EQ(thrown->error().code(), 1);
    EXPECT_EQ(thrown->error().message(),
              "Unknown RPC packet ID {270c8bed-be84-40f1-b977-b2969f94c28b} [Oktra::RPCConnection::sendReturn].");

    // Received: an answer whose ID the client's protocol lacks becomes the caller's error.
    Link other;
    other.serve([&] {
        uint64_t bytes = 0;
        other.receiveCall(bytes);
        const Blob body = encodeRPCMessage(*RPCPacketReturnValue::make({}));
        RPCMessageWriter::make(other.serverSocket)->send(body);
    });
    const Error error =
        raised([&] { expectReturnVoid(other.client->call("Oktra.Client", *RPCPacketCallCommit::make())); });
    other.join();
    EXPECT_EQ(error.component(), "Oktra.Client");
    EXPECT_EQ(error.domain(), Domains::RPCErrors);
    EXPECT_EQ(error.code(), 1);
}

// What the peer does to the link in the middle of an answer, and what the next call meets.
TEST(RPCConnections, ALinkThatFailsIsClosed) {
    const struct {
        const char* what;
        Blob tail;  // sent instead of an answer, before the peer closes
        std::string domain;
        int64_t code;
        std::string message;
    } cases[] = {
        {"closed before the answer", {}, Domains::RPCErrors, 2, "The connection to the server is closed."},
        {"closed inside the length", {0, 0, 0}, Domains::RPCErrors, 2, "The connection to the server is closed."},
        {"closed inside the body", RPCTest::concat({RPCTest::lengthHeader(40), Blob(30, 0)}), Domains::RPCErrors, 2,
         "The connection to the server is closed."},
        {"too long", RPCTest::lengthHeader(uint64_t(1) << 31), Domains::RPCMessageErrors, 0,
         "message size 2147483648 is greater than 2147483647 [Oktra::RPCMessageReader::step]."},
        {"empty", RPCTest::lengthHeader(0), Domains::RPCMessageErrors, 1,
         "message size 0 is not allowed [Oktra::RPCMessageReader::step]."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Link link;
        link.serve([&] {
            uint64_t bytes = 0;
            link.receiveCall(bytes);
            link.serverSocket->send(c.tail.data(), c.tail.size());
            link.serverSocket->close();
        });
        const Error error = raised([&] { link.client->call("Oktra.Client", *RPCPacketCallCommitIds::make()); });
        link.join();
        EXPECT_EQ(error.domain(), c.domain);
        EXPECT_EQ(error.code(), c.code);
        EXPECT_EQ(error.message(), c.message);
        EXPECT_TRUE(link.client->isClosed());
        const Error again = raised([&] { link.client->call("Oktra.Client", *RPCPacketCallCommitIds::make()); });
        EXPECT_EQ(again.domain(), Domains::RPCErrors);
        EXPECT_EQ(again.code(), 2);
        EXPECT_EQ(again.component(), "Oktra.Client");
        EXPECT_FALSE(link.client->wait());
    }
}

// A call for `size` bytes of a blob: an answer of that many lands in the caller's memory, however
// the socket splits it; any other answer comes back decoded, the memory as it was; a peer that
// closes in the middle of the bytes closes the link.
TEST(RPCConnections, ACallForABlob) {
    const uint64_t size = uint64_t(3) << 20;  // more than the socket holds at once
    Blob bytes(size);
    for (uint64_t i = 0; i < size; ++i) bytes[i] = static_cast<uint8_t>(i * 13 + (i >> 10));
    const Blob untouched(size, 0xee);
    const auto call = RPCPacketCallReadBlob::make(RPCTest::blobId(1), size, 0);
    const struct {
        const char* what;
        std::shared_ptr<RPCPacket> answer;
        bool lands;
    } cases[] = {
        {"the size asked for", RPCPacketReturnBlob::make(bytes), true},
        {"another size", RPCPacketReturnBlob::make(Blob(10, 1)), false},
        {"an error", RPCPacketThrowError::make(Error("h", "p", "Oktra.Remote", "SomeErrors", 3, "no")), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Link link;
        link.serve([&] {
            uint64_t received = 0;
            link.receiveCall(received);
            link.server->sendReturn(*c.answer);
        });
        Blob destination = untouched;
        const auto answer = link.client->callForBlob("Oktra.Client", *call, destination.data(), size);
        link.join();
        EXPECT_FALSE(link.client->isClosed());
        if (c.lands) {
            EXPECT_EQ(answer, nullptr);
            EXPECT_TRUE(destination == bytes);
        } else {
            ASSERT_NE(answer, nullptr);
            EXPECT_EQ(answer->description(), c.answer->description());
            EXPECT_TRUE(destination == untouched);
        }
    }

    Link link;
    link.serve([&] {
        uint64_t received = 0;
        link.receiveCall(received);
        const Blob body = encodeRPCMessage(*RPCPacketReturnBlob::make(bytes));
        const Blob frame = RPCTest::concat({RPCTest::lengthHeader(body.size()), body});
        link.serverSocket->send(frame.data(), frame.size() / 2);
        link.serverSocket->close();
    });
    Blob destination = untouched;
    const Error error = raised([&] { link.client->callForBlob("Oktra.Client", *call, destination.data(), size); });
    link.join();
    EXPECT_EQ(error.domain(), Domains::RPCErrors);
    EXPECT_EQ(error.code(), 2);
    EXPECT_TRUE(link.client->isClosed());
}

TEST(RPCConnections, WaitingAndCounting) {
    Link link;
    RPCMessageWriter::make(link.clientSocket)->send(encodeRPCMessage(*RPCPacketCallPing::make()));
    link.clientSocket->close();
    ASSERT_TRUE(link.server->wait());
    EXPECT_TRUE(link.server->wait());  // a whole message waits: nothing read
    uint64_t bytes = 0;
    EXPECT_NE(link.server->receive("Oktra.Server", bytes)->as<RPCPacketCallPing>(), nullptr);
    EXPECT_EQ(link.server->counter(), 1);
    EXPECT_FALSE(link.server->wait());  // the peer closed
    EXPECT_FALSE(link.server->isClosed());
    EXPECT_EQ(link.server->counter(), 1);
}

TEST(RPCConnections, TrafficLines) {
    Link link;
    const BlobId id = RPCTest::blobId(1);
    std::string line;
    link.serve([&] {
        uint64_t received = 0;
        const auto call = link.receiveCall(received);
        const auto answer = RPCPacketReturnBlob::make(Blob(1024));
        const uint64_t sent = link.server->sendReturn(*answer);
        line = link.server->trafficLine(*call, received, *answer, sent);
    });
    expectReturnBlob(link.client->call("Oktra.Client", *RPCPacketCallBlob::make(id)));
    link.join();
    EXPECT_EQ(line, "[local]:1:CallBlob(" + id.representation() + ") -> ReturnBlob(size=1024) [47 -> 1059]");
}

TEST(RPCExpectations, TheExpectedAnswerItsErrorOrRefusal) {
    const Blob bytes{1, 2, 3};
    EXPECT_EQ(expectReturnBlob(RPCPacketReturnBlob::make(bytes)), bytes);
    EXPECT_EQ(expectReturnVectorOfKey(RPCPacketReturnVectorOfKey::make({RPCTest::key()})).size(), 1u);
    EXPECT_EQ(expectReturnDefinitionsExtendInfo(RPCPacketReturnDefinitionsExtendInfo::make(RPCTest::extendInfo()))
                  .structureRuntimeIds.size(),
              3u);
    EXPECT_EQ(expectReturnBlobInfo(RPCPacketReturnBlobInfo::make(nullptr)), nullptr);

    const Error wrong = raised([] { expectReturnBlob(RPCPacketReturnBool::make(true)); });
    EXPECT_EQ(wrong.component(), "Oktra.RPCSideClientCall");
    EXPECT_EQ(wrong.domain(), Domains::RPCErrors);
    EXPECT_EQ(wrong.code(), 10);
    EXPECT_EQ(wrong.message(), "Expected return packet ReturnBlob, got packet ReturnBool.");

    const Error nothing = raised([] { expectReturnVoid(RPCPacketReturnPong::make()); });
    EXPECT_EQ(nothing.message(), "Expected return packet ReturnVoid, got packet ReturnPong.");

    const Error thrown("h", "p", "Oktra.Remote", "SomeErrors", 4, "no");
    const Error rethrown = raised([&] { expectReturnString(RPCPacketThrowError::make(thrown)); });
    EXPECT_EQ(rethrown.text(), thrown.text());
}

}  // namespace
