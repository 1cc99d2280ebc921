// A remote service seen from its client: the handshake and what it leaves behind, the calls of
// functions with their refusals, answers the client does not expect, and the KTL form of what
// the service offers. The test service of tests/peers serves, in process; the answers no
// conforming service gives come from a scripted socket.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Oktra_Constants.h"
#include "Oktra_DefinitionsToKTLDefinitions.h"
#include "Oktra_FunctionPrototype.h"
#include "Oktra_KTLDefinitions.h"
#include "Oktra_RPCConnection.h"
#include "Oktra_RPCMessage.h"
#include "Oktra_RPCPackets.h"
#include "Oktra_ServiceRemoteKTLDefinitions.h"
#include "Oktra_ServiceRemoteRPCSideClient.h"
#include "Oktra_StreamTokenBinaryCodec.h"
#include "rpc/rpc_test_support.h"
#include "service_test_support.h"

namespace {

using namespace Oktra;
using ServicePeer::Ids;
using ServiceTest::Client;
using ServiceTest::i32;
using ServiceTest::PeerServer;
using ServiceTest::raised;
using ServiceTest::text;

// Holding the server in the fixture gives each test its own and keeps the order of destruction
// right: a `Client` local to a test body is gone before the server's destructor joins the threads
// that serve clients.
class ServiceRemoteTest : public testing::Test {
protected:
    PeerServer server;
};

// Keeps the order of the pools, so the comparisons below also check the order in which the service
// announced them.
std::vector<std::string> names(const auto& pools) {
    std::vector<std::string> all;
    for (const auto& pool : pools) all.push_back(pool->name());
    return all;
}

TEST_F(ServiceRemoteTest, HandshakeBringsThePoolsAndExtendsTheCallersDefinitions) {
    Client client(server);
    ServiceRemote& service = *client.service;
    EXPECT_EQ(names(service.functionPools()), (std::vector<std::string>{"math", "math", "text"}));
    EXPECT_EQ(names(service.attachmentFunctionPools()), std::vector<std::string>{"notes"});
    // Two pools of one name: the name finds the first, each id its own.
    EXPECT_EQ(service.queryFunctionPool("math")->uuid(), Ids::math());
    // "sub" tells the second "math" pool from the first, which a lookup by name would return.
    EXPECT_EQ(service.queryFunctionPool(Ids::mathAgain())->functions().front()->prototype()->name(), "sub");
    EXPECT_EQ(service.queryFunctionPool("nothing"), nullptr);
    // Function pools and attachment function pools are looked up apart: the id of one kind finds
    // nothing among the other.
    EXPECT_EQ(service.queryFunctionPool(Ids::notes()), nullptr);
    EXPECT_EQ(service.queryAttachmentFunctionPool("notes")->uuid(), Ids::notes());
    EXPECT_EQ(service.queryAttachmentFunctionPool(Ids::math()), nullptr);

    // The peer's own attachment object is not the client's, so the two sides are matched by
    // runtime id. It must be found both in the definitions the caller passed in and in those the
    // service exposes.
    const auto note = server.peer().note();
    EXPECT_NE(client.definitions->queryAttachment(note->runtimeId()), nullptr);
    EXPECT_NE(service.definitions()->queryAttachment(note->runtimeId()), nullptr);
    EXPECT_FALSE(service.peerName().empty());
    EXPECT_FALSE(service.isClosed());
}

TEST_F(ServiceRemoteTest, AClosedServiceKeepsItsListingsAndRefusesCalls) {
    Client client(server);
    ServiceRemote& service = *client.service;
    service.close();
    // Closing twice must do no harm.
    service.close();
    EXPECT_TRUE(service.isClosed());
    EXPECT_EQ(service.functionPools().size(), 3u);
    EXPECT_NE(service.queryAttachmentFunctionPool("notes"), nullptr);
    EXPECT_FALSE(service.definitions()->attachments().empty());
    // The pool and the arguments are valid, so the closed link is the one reason left for the
    // refusal.
    const Error error = raised([&] { service.callFunction(Ids::math(), "add", {i32(1), i32(2)}); });
    EXPECT_EQ(error.domain(), "RPCErrors");
    EXPECT_EQ(error.code(), 2);
    // The count rises when the thread serving this client returns, which shows that closing the
    // client ended the peer's side too.
    EXPECT_TRUE(server.waitEnded(1));
}

TEST_F(ServiceRemoteTest, FunctionCallsAndTheirRefusals) {
    Client client(server);
    // One row per call. Values and errors are both reduced to text, so one table can hold
    // successes and refusals.
    struct Case {
        UUId pool;
        std::string function;
        ServiceRemote::Values arguments;
        std::string result;  // the value's text, or the error's "component domain code message"
    };
    const UUId unknown("0f0f0f0f-0000-4000-8000-000000000000");
    // The rows mix failures from different places: "fail" brings back the peer's own error with
    // its component, domain and code, while the wrong argument count, the unknown function and the
    // unknown pool carry components of the client's classes.
    const Case cases[] = {
        {Ids::math(), "add", {i32(2), i32(3)}, "5"},
        {Ids::math(), "zero", {}, "42"},
        {Ids::mathAgain(), "sub", {i32(7), i32(2)}, "5"},
        {Ids::text(), "upper", {text("abc")}, "'ABC'"},
        {Ids::math(), "fail", {}, "Peer.Math MathErrors 7 refused by the peer"},
        {Ids::math(),
         "add",
         {i32(1)},
         "Oktra.FunctionPrototype FunctionErrors 10 call of add, expects 2 argument(s), got 1."},
        {Ids::math(), "nope", {}, "Oktra.ServiceRemoteFunctionPool FunctionErrors 1 unregistered function nope."},
        {unknown,
         "add",
         {i32(1), i32(2)},
         "Oktra.ServiceRemoteRPCSideClient ServiceErrors 3 the pool with uuid {0f0f0f0f-0000-4000-8000-000000000000} "
         "is not registered."},
        // An attachment pool is no function pool.
        {Ids::notes(),
         "reset",
         {},
         "Oktra.ServiceRemoteRPCSideClient ServiceErrors 3 the pool with uuid {" + Ids::notes().representation() +
             "} is not registered."},
    };
    for (const Case& each : cases) {
        std::string result;
        // An error where a value was expected ends up in `result` and shows in the failure message
        // instead of ending the loop. An exception that is no `Error` still ends the test.
        try {
            result = client.service->callFunction(each.pool, each.function, each.arguments)->representation();
        } catch (const Error& error) {
            result =
                error.component() + " " + error.domain() + " " + std::to_string(error.code()) + " " + error.message();
        }
        EXPECT_EQ(result, each.result) << each.function;
    }
    // An argument of another type than the parameter's is refused before anything is sent.
    EXPECT_EQ(raised([&] { client.service->callFunction(Ids::math(), "add", {text("1"), i32(2)}); }).code(), 110);
    // Neither the peer's error nor the refusals cost the connection; one client served the whole
    // table.
    EXPECT_FALSE(client.service->isClosed());
}

// "liar" returns bytes that do not decode as the declared result. The frame has been read in full
// by then, so the failure concerns that one call and not the link.
TEST_F(ServiceRemoteTest, AnAnswerThatDoesNotDecodeLeavesTheLinkInStep) {
    Client client(server);
    const Error error = raised([&] { client.service->callFunction(Ids::text(), "liar", {}); });
    EXPECT_EQ(error.domain(), "StreamErrors");
    EXPECT_FALSE(client.service->isClosed());
    // A second call on the same link proves it: had bytes of the bad answer been left unread, this
    // reply would be misread instead of giving 20 + 22 = 42.
    EXPECT_EQ(client.service->callFunction(Ids::math(), "add", {i32(20), i32(22)})->representation(), "42");
}

// The peer is told to answer the handshake with a void packet, so the connection succeeds and the
// failure comes from the kind of the answer.
TEST(ServiceRemoteHandshake, AnAnswerOfAnotherKindFailsAndClosesTheSocket) {
    PeerServer server(ServicePeer::Handshake::Void);
    auto definitions = Definitions::make();
    const Error error = raised([&] { ServiceRemote::connectLocal(server.path(), definitions); });
    EXPECT_EQ(error.component(), "Oktra.ServiceRemoteRPCSideClient");
    EXPECT_EQ(error.domain(), "RPCErrors");
    EXPECT_EQ(error.code(), 11);
    EXPECT_EQ(error.message(),
              "Expected return packet ReturnServiceFunctionPool, got packetId {2849cd83-ba8d-4619-9bd5-0100ed1d52f7}.");
    // A failed handshake must leave the caller's definitions as they were.
    EXPECT_TRUE(definitions->attachments().empty());
    // The peer sees the client's end closed.
    EXPECT_TRUE(server.waitEnded(1));
}

TEST(ServiceRemoteHandshake, NoServiceAtThePath) {
    // The folder exists but holds no socket, so the failure comes from connecting and no handshake
    // takes place.
    OktraTest::TempDir folder("oktra-service");
    const Error error = raised([&] { ServiceRemote::connectLocal(folder / "none.sock", Definitions::make()); });
    EXPECT_EQ(error.domain(), "GeneralErrors");
    EXPECT_EQ(error.code(), 1);
}

// The frames of `packets`, as a service would send them.
Blob framed(const std::vector<std::shared_ptr<RPCPacket>>& packets) {
    Blob bytes;
    for (const auto& packet : packets) {
        const Blob body = encodeRPCMessage(*packet);
        bytes = RPCTest::concat({bytes, RPCTest::lengthHeader(body.size()), body});
    }
    return bytes;
}

// Makes the client without a handshake. A test that needs the announced pools has to run
// `callService` first; until then no pool is known.
std::shared_ptr<ServiceRemoteRPCSideClient> scriptedClient(const std::shared_ptr<RPCTest::ScriptedSocket>& socket) {
    return ServiceRemoteRPCSideClient::make(socket, StreamTokenBinaryCodec::instance());
}

// No handshake has run, so both kinds of call fail on the pool lookup with code 3. The null state
// shows that the pool is checked before the state is needed, and the empty `sent` that the refusal
// is made locally.
TEST(ServiceRemoteScripted, APoolNotAnnouncedSendsNothing) {
    const auto socket = std::make_shared<RPCTest::ScriptedSocket>(Blob{});
    const auto client = scriptedClient(socket);
    EXPECT_EQ(raised([&] { client->call(Ids::math(), "add", {}); }).code(), 3);
    EXPECT_EQ(raised([&] { client->call(nullptr, Ids::notes(), "touch", {}); }).code(), 3);
    EXPECT_TRUE(socket->sent.empty());
}

// During the handshake a thrown error counts as one more packet of the wrong kind: the caller sees
// RPCErrors 11, not the peer's PeerErrors 5. After the handshake, a function call does pass the
// peer's error on, as the "fail" row above shows.
TEST(ServiceRemoteScripted, AnErrorAnswerToTheHandshakeIsNotRethrown) {
    const auto socket = std::make_shared<RPCTest::ScriptedSocket>(
        framed({RPCPacketThrowError::make(Error("Peer", "PeerErrors", 5, "no"))}));
    const Error error = raised([&] { scriptedClient(socket)->callService(Definitions::make()); });
    EXPECT_EQ(error.domain(), "RPCErrors");
    EXPECT_EQ(error.code(), 11);
    EXPECT_EQ(error.message(), "Expected return packet ReturnServiceFunctionPool, got packetId {" +
                                   RPCPacketThrowError::classPacketId().representation() + "}.");
}

// The peer's handshake, then `answers` to whatever the client sends next.
std::shared_ptr<RPCTest::ScriptedSocket> serviceThen(const std::vector<std::shared_ptr<RPCPacket>>& answers) {
    // The handshake answer has to be the first frame, because `callService` reads it before any
    // call reads the `answers`. The script is fixed in advance and does not depend on what the
    // client sends.
    std::vector<std::shared_ptr<RPCPacket>> all{ServicePeer::Peer().serviceAnswer()};
    all.insert(all.end(), answers.begin(), answers.end());
    return std::make_shared<RPCTest::ScriptedSocket>(framed(all));
}

TEST(ServiceRemoteScripted, FinalAnswersOfAnotherKind) {
    // `attachment` picks which overload of `call` receives the answer.
    struct Case {
        bool attachment;
        std::shared_ptr<RPCPacket> answer;
    };
    // Neither a bool nor a void packet is a final answer, even though each is a valid packet that
    // decodes.
    const Case cases[] = {
        {false, RPCPacketReturnBool::make(true)},
        {true, RPCPacketReturnVoid::make()},
    };
    const auto state = CommitMutableState::make(CommitDatabase::createInMemory()->initialState());
    for (const Case& each : cases) {
        // Each row gets its own socket and client, so what one leaves unread cannot reach the
        // next.
        const auto socket = serviceThen({each.answer});
        const auto client = scriptedClient(socket);
        // Needed before the call: without the announced pools it would fail with code 3 and never
        // read the scripted answer.
        client->callService(Definitions::make());
        const Error error = raised([&] {
            if (each.attachment)
                client->call(state, Ids::notes(), "reset", {});
            else
                client->call(Ids::math(), "zero", {});
        });
        EXPECT_EQ(error.domain(), "RPCErrors");
        EXPECT_EQ(error.code(), 10);
        EXPECT_EQ(error.message(), "Expected return packet RPCPacketReturnValue|RPCPacketThrowError, got packet " +
                                       each.answer->name() + ".");
        // The service answered once: the link is in step.
        EXPECT_FALSE(socket->isClosed());
    }
}

TEST_F(ServiceRemoteTest, TheKTLFormOfTheService) {
    Client client(server);
    const auto ktl = DefinitionsToKTLDefinitions::convert(std::shared_ptr<const ServiceRemote>(client.service));
    const auto fromDefinitions = DefinitionsToKTLDefinitions::convert(client.service->definitions());
    // Converting the service must yield as many structures as converting its definitions alone;
    // the pools are added beside them.
    EXPECT_EQ(ktl->structures.size(), fromDefinitions->structures.size());
    // The size checks that guard an index are fatal, so a short list stops the test instead of
    // being read past its end.
    ASSERT_EQ(ktl->attachments.size(), 1u);
    EXPECT_EQ(ktl->attachments[0]->runtimeId, server.peer().note()->runtimeId());
    ASSERT_EQ(ktl->functionPools.size(), 3u);
    // The two "math" pools stay separate entries in the announced order, so the second is
    // recognised by its id.
    EXPECT_EQ(ktl->functionPools[1]->uuid, Ids::mathAgain());
    ASSERT_EQ(ktl->functionPools[0]->functions.size(), 4u);
    EXPECT_EQ(ktl->functionPools[0]->functions[0]->documentation, "Adds.");
    ASSERT_EQ(ktl->attachmentFunctionPools.size(), 1u);
    // Folds names and flags into one string, "+" for a mutating function and "-" for a reading
    // one, so a single comparison covers the order, the names and the flags. Each entry ends in a
    // space, hence the one at the end of the expected text.
    std::string flags;
    for (const auto& function : ktl->attachmentFunctionPools[0]->functions)
        flags += function->prototype->name + (function->isMutable ? "+ " : "- ");
    EXPECT_EQ(flags, "touch+ peek- stray+ faulty+ storm+ everything+ vanish+ garble+ reset- rename+ ");
}

}  // namespace
