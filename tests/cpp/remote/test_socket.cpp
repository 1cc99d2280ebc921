// The stream socket over loopback TCP and local paths: empty sends, orderly closes, a wait with
// no time, repeated closes, the option a local socket ignores, how peers are named, and the
// failures of binding, of a path too long for the address, and of a refused connection.

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>

#include "Oktra_Constants.h"
#include "Oktra_Error.h"
#include "Oktra_Socket.h"
#include "support/TestFiles.h"

using Oktra::Socket;
using OktraTest::raised;

namespace {

struct Pair {
    std::shared_ptr<Socket> listening, client, accepted;
};

// A client and the server end it was accepted as; a time-out bounds a wait that would hang.
Pair connected(std::shared_ptr<Socket> listening, const std::function<std::shared_ptr<Socket>()>& connect) {
    listening->listen(4);
    Pair pair{std::move(listening), connect(), nullptr};
    pair.accepted = pair.listening->acceptNonBlock(10);
    if (!pair.accepted) throw std::runtime_error("no client was accepted");
    return pair;
}

Pair localPair(const OktraTest::TempDir& folder) {
    const auto path = folder / "link";
    return connected(Socket::createPassiveLocal(path), [&] { return Socket::connectLocal(path); });
}

Pair tcpPair() {
    auto listening = Socket::createPassiveInet("127.0.0.1", "0");
    const std::string name = listening->localName();
    const std::string port = name.substr(name.rfind(':') + 1);
    return connected(std::move(listening), [&] { return Socket::connect("127.0.0.1", port); });
}

void expectSystemFailure(const Oktra::Error& error, const std::string& function, int errorNumber,
                         const std::string& label) {
    EXPECT_EQ(error.component(), Oktra::Components::Socket);
    EXPECT_EQ(error.domain(), "GeneralErrors");
    EXPECT_EQ(error.code(), 1);
    EXPECT_EQ(error.message(), "the function " + function + " failed with error " +
                                   Oktra::systemErrorMessage(errorNumber) + " [" + label + "].");
}

class Sockets : public ::testing::TestWithParam<bool> {
protected:
    // Both families: TCP over loopback, and a local socket in a fresh folder.
    Pair pair() { return GetParam() ? tcpPair() : localPair(folder_); }

private:
    OktraTest::TempDir folder_{"oktra-socket"};
};

TEST_P(Sockets, AnEmptySendSendsNothingAndAnswersZero) {
    auto link = pair();
    EXPECT_EQ(link.client->send(nullptr, 0), 0u);
    const uint8_t byte = 7;
    EXPECT_EQ(link.client->send(&byte, 1), 1u);
    uint8_t received = 0;
    // The empty send put nothing on the stream: the first byte to arrive is the real one.
    EXPECT_EQ(link.accepted->recv(&received, 1), 1u);
    EXPECT_EQ(received, 7);
}

TEST_P(Sockets, AReceiveAfterThePeersOrderlyCloseAnswersZero) {
    auto link = pair();
    const uint8_t bytes[3] = {1, 2, 3};
    link.client->send(bytes, 3);
    link.client->close();
    uint8_t received[8] = {};
    uint64_t total = 0;
    for (uint64_t got = 1; got != 0; total += got) got = link.accepted->recv(received + total, sizeof received - total);
    EXPECT_EQ(total, 3u);
    EXPECT_EQ(link.accepted->recv(received, 1), 0u);
}

TEST_P(Sockets, ASendToAVanishedPeerFailsInsteadOfRaisingASignal) {
    auto link = pair();
    link.accepted->close();
    const std::string chunk(65536, 'x');
    // The first sends may land in the kernel's buffers; a later one meets the closed peer.
    const Oktra::Error error = raised([&] {
        for (int i = 0; i < 1000; ++i) link.client->send(chunk.data(), chunk.size());
    });
    EXPECT_EQ(error.domain(), "GeneralErrors");
    EXPECT_NE(error.message().find("the function send failed with error "), std::string::npos) << error.message();
}

// A receive bounded in time: bytes already there come without a wait, a silent peer fails it
// as a timed-out recv, and a peer's close still reads as 0; the socket stays blocking.
TEST_P(Sockets, AReceiveWithinATimeOutFailsOnlyOnSilence) {
    auto link = pair();
    const uint8_t bytes[3] = {4, 5, 6};
    link.client->send(bytes, 3);
    uint8_t received[8] = {};
    uint64_t total = 0;
    while (total < 3) total += link.accepted->recvWithin(received + total, sizeof received - total, 10000);
    EXPECT_EQ(received[2], 6);
    const Oktra::Error silence = raised([&] { link.accepted->recvWithin(received, 1, 50); });
    expectSystemFailure(silence, "recv", ETIMEDOUT, link.accepted->label());
    EXPECT_FALSE(link.accepted->nonBlocking());
    link.client->send(bytes, 1);
    EXPECT_EQ(link.accepted->recv(received, 1), 1u);  // a plain receive still waits
    link.client->close();
    EXPECT_EQ(link.accepted->recvWithin(received, 1, 10000), 0u);
}

TEST_P(Sockets, ClosingTwiceIsHarmless) {
    auto link = pair();
    link.client->close();
    EXPECT_TRUE(link.client->isClosed());
    link.client->close();
    EXPECT_TRUE(link.client->isClosed());
    EXPECT_EQ(link.client->handle(), -1);
}

TEST_P(Sockets, AnAcceptWithoutTimeAnswersNullWhenNoClientWaits) {
    auto link = pair();
    EXPECT_EQ(link.listening->acceptNonBlock(0), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Families, Sockets, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Tcp" : "Local"; });

TEST(Socket, TcpPeersAreNamedByAddressAndPort) {
    auto link = tcpPair();
    EXPECT_EQ(link.client->peerName(), link.listening->localName());
    EXPECT_EQ(link.accepted->peerName(), link.client->localName());
    EXPECT_EQ(link.client->peerName().rfind("127.0.0.1:", 0), 0u) << link.client->peerName();
    EXPECT_EQ(link.client->family(), Socket::familyInet);
}

TEST(Socket, LocalPeersAreNamedByTheirHandle) {
    OktraTest::TempDir folder("oktra-socket");
    auto link = localPair(folder);
    EXPECT_EQ(link.client->peerName(), std::to_string(link.client->handle()));
    EXPECT_EQ(link.accepted->peerName(), std::to_string(link.accepted->handle()));
    EXPECT_EQ(link.listening->localName(), (folder / "link").string());
    // TCP_NODELAY means nothing to a local socket: asked for, it changes nothing and fails not.
    link.client->setTcpNoDelay(true);
    link.client->setTcpNoDelay(false);
    EXPECT_EQ(link.client->family(), Socket::familyLocal);
}

TEST(Socket, BindingAPathInUseFailsNamingBindAndThePath) {
    OktraTest::TempDir folder("oktra-socket");
    const auto path = folder / "taken";
    const auto first = Socket::createPassiveLocal(path);
    expectSystemFailure(raised([&] { Socket::createPassiveLocal(path); }), "bind", EADDRINUSE,
                        "Socket(" + path.string() + ")");
    // The first one still serves.
    first->listen(1);
    const auto client = Socket::connectLocal(path);
    EXPECT_NE(first->acceptNonBlock(10), nullptr);
}

TEST(Socket, ALocalPathLongerThanTheAddressHoldsIsRefusedNotCut) {
    OktraTest::TempDir folder("oktra-socket");
    const std::string name(200, 'p');
    const auto path = folder / name;
    const std::string label = "Socket(" + path.string() + ")";
    expectSystemFailure(raised([&] { Socket::createPassiveLocal(path); }), "bind", ENAMETOOLONG, label);
    expectSystemFailure(raised([&] { Socket::connectLocal(path); }), "connect", ENAMETOOLONG, label);
    // Nothing was bound at the part of the path an address would hold.
    EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
}

TEST(Socket, AConnectionToAClosedPortIsRefused) {
    std::string port;
    {
        const auto probe = Socket::createPassiveInet("127.0.0.1", "0");
        const std::string name = probe->localName();
        port = name.substr(name.rfind(':') + 1);
    }
    expectSystemFailure(raised([&] { Socket::connect("127.0.0.1", port); }), "connect", ECONNREFUSED,
                        "Socket(127.0.0.1:" + port + ")");
}

}  // namespace
