// The stream socket over loopback TCP and local paths: empty sends, orderly closes, a wait with
// no time, repeated closes, the option a local socket ignores, how peers are named, the files a
// local path may hold when it is bound (and servers racing for a left-over one), and the
// failures of binding, of a path too long for the address or naming no file, of a number that is
// no port, and of a refused connection. With a blocking waiter installed: the waits of the
// threads it engages go through it, a call holds the socket's call lock, a waiter that ends a
// wait closes the connection, and a handler run inside a wait cannot get into it.

#include <gtest/gtest.h>
#include <netdb.h>
#include <poll.h>
#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "Oktra_BlockingWaiter.h"
#include "Oktra_CallLock.h"
#include "Oktra_CommitDatabaseRemote.h"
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

// What a path may hold when a server binds it: a socket file that no socket is bound to any more
// (its server closed it, or was killed) is replaced; a live server's socket, listening or only
// bound, and a file of another kind stay as they were, and the bind fails as a path in use.
struct Occupant {
    const char* name;
    // Puts it at the path; what it answers stays alive while the server binds.
    std::function<std::shared_ptr<Socket>(const std::filesystem::path&)> place;
    bool replaced;
};

void PrintTo(const Occupant& occupant, std::ostream* out) {
    *out << occupant.name;
}

class PathsHeld : public ::testing::TestWithParam<Occupant> {};

ino_t inodeAt(const std::filesystem::path& path) {
    struct stat status {};
    return ::lstat(path.c_str(), &status) == 0 ? status.st_ino : 0;
}

TEST_P(PathsHeld, AreTakenOnlyWhenNoSocketIsBoundThere) {
    const Occupant& occupant = GetParam();
    OktraTest::TempDir folder("oktra-socket");
    const auto path = folder / "held";
    const auto live = occupant.place(path);
    const auto type = std::filesystem::symlink_status(path).type();
    const ino_t inode = inodeAt(path);
    ASSERT_NE(inode, 0u);
    if (occupant.replaced) {
        const auto server = Socket::createPassiveLocal(path);
        server->listen(1);
        const auto client = Socket::connectLocal(path);
        EXPECT_NE(server->acceptNonBlock(10), nullptr);
        EXPECT_EQ(std::filesystem::symlink_status(path).type(), std::filesystem::file_type::socket);
        return;
    }
    expectSystemFailure(raised([&] { Socket::createPassiveLocal(path); }), "bind", EADDRINUSE,
                        "Socket(" + path.string() + ")");
    EXPECT_EQ(std::filesystem::symlink_status(path).type(), type);
    EXPECT_EQ(inodeAt(path), inode);
    if (type == std::filesystem::file_type::regular) {
        EXPECT_EQ(OktraTest::readFile(path), "kept");
    }
    if (live) {
        // The live server still serves at its path.
        live->listen(1);
        const auto client = Socket::connectLocal(path);
        EXPECT_NE(live->acceptNonBlock(10), nullptr);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Socket, PathsHeld,
    ::testing::Values(Occupant{"ClosedListener",
                               [](const std::filesystem::path& path) {
                                   Socket::createPassiveLocal(path)->listen(1);  // closed at once, its file left
                                   return nullptr;
                               },
                               true},
                      Occupant{"ClosedBeforeListening",
                               [](const std::filesystem::path& path) {
                                   Socket::createPassiveLocal(path);
                                   return nullptr;
                               },
                               true},
                      Occupant{"Listening",
                               [](const std::filesystem::path& path) {
                                   auto server = Socket::createPassiveLocal(path);
                                   server->listen(1);
                                   return server;
                               },
                               false},
                      // A server between making its socket and listening: a stream client is refused there
                      // as at a left-over file, yet the socket is live.
                      Occupant{"BoundNotListening",
                               [](const std::filesystem::path& path) { return Socket::createPassiveLocal(path); },
                               false},
                      Occupant{"RegularFile",
                               [](const std::filesystem::path& path) {
                                   OktraTest::writeFile(path, "kept");
                                   return nullptr;
                               },
                               false},
                      Occupant{"Folder",
                               [](const std::filesystem::path& path) {
                                   std::filesystem::create_directory(path);
                                   return nullptr;
                               },
                               false},
                      Occupant{"LinkToALeftOverSocket",
                               [](const std::filesystem::path& path) {
                                   const auto target = path.string() + "-target";
                                   Socket::createPassiveLocal(target);
                                   std::filesystem::create_symlink(target, path);
                                   return nullptr;
                               },
                               false}),
    [](const auto& info) { return std::string(info.param.name); });

// Servers that start at once on one left-over file: one binds it and serves there, every other
// one is refused, and none removes the file of another that was first.
TEST(Socket, ServersBindingOneLeftOverPathAtOnceLeaveExactlyOneBound) {
    OktraTest::TempDir folder("oktra-socket");
    const auto path = folder / "raced";
    constexpr int servers = 6;
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE(round);
        Socket::createPassiveLocal(path);  // closed at once: left over
        std::vector<std::shared_ptr<Socket>> bound(servers);
        std::vector<std::string> refusals(servers);
        std::atomic<int> ready{0};
        std::vector<std::thread> threads;
        for (int i = 0; i < servers; ++i)
            threads.emplace_back([&, i] {
                ++ready;
                while (ready.load() < servers) std::this_thread::yield();
                try {
                    bound[i] = Socket::createPassiveLocal(path);
                } catch (const Oktra::Error& error) {
                    refusals[i] = error.message();
                }
            });
        for (auto& thread : threads) thread.join();
        const auto winner = std::find_if(bound.begin(), bound.end(), [](const auto& socket) { return socket; });
        ASSERT_NE(winner, bound.end()) << refusals[0];
        EXPECT_EQ(std::count(bound.begin(), bound.end(), nullptr), servers - 1);
        const std::string inUse = "the function bind failed with error " + Oktra::systemErrorMessage(EADDRINUSE) +
                                  " [Socket(" + path.string() + ")].";
        for (int i = 0; i < servers; ++i) EXPECT_EQ(bound[i] ? inUse : refusals[i], inUse);
        (*winner)->listen(1);
        const auto client = Socket::connectLocal(path);
        EXPECT_NE((*winner)->acceptNonBlock(10), nullptr);
    }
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

// A path that is empty or begins with a zero byte would bind an abstract socket, which no file
// guards: refused as naming no file, by servers and clients alike, and nothing is bound.
class PathsOfNoFile : public ::testing::TestWithParam<std::string> {};

TEST_P(PathsOfNoFile, AreRefusedByServersAndClients) {
    const std::string path = GetParam();
    const std::string label = "Socket(" + path + ")";
    expectSystemFailure(raised([&] { Socket::createPassiveLocal(path); }), "bind", ENOENT, label);
    expectSystemFailure(raised([&] { Socket::connectLocal(path); }), "connect", ENOENT, label);
}

INSTANTIATE_TEST_SUITE_P(Socket, PathsOfNoFile, ::testing::Values(std::string(), std::string("\0abc", 4)),
                         [](const auto& info) { return info.param.empty() ? "Empty" : "LeadingZeroByte"; });

// A service the resolver would read as a number is a port only when it is plain digits up to
// 65535: the resolver wraps a larger one (or a negative one) into another port. Refused as the
// resolver refuses a service it does not know, before any socket is made.
class NumbersThatAreNoPort : public ::testing::TestWithParam<const char*> {};

TEST_P(NumbersThatAreNoPort, AreRefusedByServersAndClients) {
    const std::string service = GetParam();
    const std::string message = "the function getaddrinfo failed with error " +
                                std::string(::gai_strerror(EAI_SERVICE)) + " [Socket(127.0.0.1:" + service + ")].";
    for (const auto& make : std::vector<std::function<void()>>{[&] { Socket::createPassiveInet("127.0.0.1", service); },
                                                               [&] { Socket::connect("127.0.0.1", service); }}) {
        const Oktra::Error error = raised(make);
        EXPECT_EQ(error.component(), Oktra::Components::Socket);
        EXPECT_EQ(error.domain(), "GeneralErrors");
        EXPECT_EQ(error.code(), 1);
        EXPECT_EQ(error.message(), message);
    }
}

INSTANTIATE_TEST_SUITE_P(Socket, NumbersThatAreNoPort,
                         ::testing::Values("65536", "-1", "99999999999", "18446744073709551617", "+80", " 80",
                                           "\t65535"));

TEST(Socket, APortInRangeReachesItsServerAndOneBeyondReachesNone) {
    auto listening = Socket::createPassiveInet("127.0.0.1", "0");
    listening->listen(4);
    const std::string name = listening->localName();
    const int port = std::stoi(name.substr(name.rfind(':') + 1));
    EXPECT_THROW(Socket::connect("127.0.0.1", std::to_string(port + 65536)), Oktra::Error);
    EXPECT_EQ(listening->acceptNonBlock(0), nullptr);
    // Leading zeros still write the port.
    const auto client = Socket::connect("127.0.0.1", "000" + std::to_string(port));
    EXPECT_NE(listening->acceptNonBlock(10), nullptr);
    EXPECT_EQ(client->peerName(), name);
}

std::string closedPort() {
    const auto probe = Socket::createPassiveInet("127.0.0.1", "0");
    const std::string name = probe->localName();
    return name.substr(name.rfind(':') + 1);
}

TEST(Socket, AConnectionToAClosedPortIsRefused) {
    const std::string port = closedPort();
    expectSystemFailure(raised([&] { Socket::connect("127.0.0.1", port); }), "connect", ECONNREFUSED,
                        "Socket(127.0.0.1:" + port + ")");
}

// ---- with a waiter -------------------------------------------------------------------------

// A waiter as a host installs one, for the test's own thread: it counts the slices and holds the
// locks it is asked for; `onSlice` runs at each slice, where a host runs its signal handlers.
class CountingWaiter final : public Oktra::BlockingWaiter {
public:
    bool engage = true;
    int slices = 0;
    std::vector<std::shared_ptr<Oktra::CallLock>> held;
    std::function<void()> onSlice;

    ~CountingWaiter() override {
        for (const auto& lock : held) lock->unlock();
    }
    bool engaged() noexcept override { return engage && std::this_thread::get_id() == owner_; }
    int waitSlice(int descriptor, short events) override {
        ++slices;
        if (onSlice) onSlice();
        pollfd waiting{descriptor, events, 0};
        return ::poll(&waiting, 1, 20);
    }
    void hold(const std::shared_ptr<Oktra::CallLock>& lock) override {
        if (lock->tryLock()) held.push_back(lock);
    }

private:
    const std::thread::id owner_ = std::this_thread::get_id();
};

// What a host's waiter throws when a signal handler raised.
struct Interrupted {};

class WaitingSockets : public Sockets {
protected:
    void SetUp() override { Oktra::installBlockingWaiter(&waiter_); }
    void TearDown() override { Oktra::installBlockingWaiter(nullptr); }

    // A pair connected, the slices of its connection forgotten.
    Pair waitingPair() {
        Pair made = pair();
        waiter_.slices = 0;
        return made;
    }

    CountingWaiter waiter_;
};

TEST_P(WaitingSockets, AReceiveWaitsThroughTheWaiterHoldingTheCallLock) {
    auto link = waitingPair();
    waiter_.onSlice = [&] {
        const uint8_t byte = 42;
        if (waiter_.slices == 2) link.accepted->send(&byte, 1);
    };
    uint8_t received = 0;
    EXPECT_EQ(link.client->recv(&received, 1), 1u);
    EXPECT_EQ(received, 42);
    EXPECT_GE(waiter_.slices, 2);
    const auto holds = [&] { return std::count(waiter_.held.begin(), waiter_.held.end(), link.client->callLock()); };
    EXPECT_EQ(holds(), 1);
    EXPECT_TRUE(link.client->callLock()->heldByThisThread());
    // Bytes already there are taken without a wait, and a held lock is not asked for again.
    const int slices = waiter_.slices;
    link.accepted->send(&received, 1);
    EXPECT_EQ(link.client->recv(&received, 1), 1u);
    EXPECT_EQ(holds(), 1);
    EXPECT_EQ(waiter_.slices, slices);
}

TEST_P(WaitingSockets, ASendLargerThanTheBuffersWaitsWhileThePeerReads) {
    auto link = waitingPair();
    const std::string bytes(64 << 20, 'w');
    std::promise<void> blocked;
    waiter_.onSlice = [&] {
        if (waiter_.slices == 1) blocked.set_value();
    };
    // The peer reads only once the send waited: the buffers cannot take 64 MiB.
    auto reading = std::async(std::launch::async, [&] {
        blocked.get_future().wait_for(std::chrono::seconds(30));
        std::vector<uint8_t> buffer(1 << 20);
        uint64_t total = 0;
        while (total < bytes.size()) {
            const uint64_t got = link.accepted->recv(buffer.data(), buffer.size());
            if (got == 0) break;
            total += got;
        }
        return total;
    });
    EXPECT_EQ(link.client->send(bytes.data(), bytes.size()), bytes.size());
    EXPECT_EQ(reading.get(), bytes.size());
    EXPECT_GE(waiter_.slices, 1);
}

TEST_P(WaitingSockets, AWaitTheWaiterEndsClosesTheConnection) {
    auto link = waitingPair();
    const auto remote = Oktra::CommitDatabaseRemote::make(link.client);
    waiter_.onSlice = [] { throw Interrupted{}; };
    // The server end takes the call and never answers.
    EXPECT_THROW(remote->ping(), Interrupted);
    EXPECT_TRUE(remote->isClosed());
    EXPECT_TRUE(link.client->isClosed());
    const Oktra::Error error = raised([&] { remote->ping(); });
    EXPECT_EQ(error.domain(), "CommitDatabasingErrors");
    EXPECT_EQ(error.message(), "The connection to the server is closed.");
}

TEST_P(WaitingSockets, AHandlerRunInsideAWaitCannotUseTheWaitingSocket) {
    auto link = waitingPair();
    std::optional<Oktra::Error> refused;
    waiter_.onSlice = [&] {
        if (waiter_.slices != 1) return;
        uint8_t inner = 0;
        try {
            link.client->recv(&inner, 1);
        } catch (const Oktra::Error& error) {
            refused = error;
        }
        link.accepted->send("r", 1);
    };
    uint8_t received = 0;
    EXPECT_EQ(link.client->recv(&received, 1), 1u);
    EXPECT_EQ(received, 'r');
    ASSERT_TRUE(refused.has_value());
    expectSystemFailure(*refused, "recv", EBUSY, link.client->label());
}

TEST_P(WaitingSockets, AThreadTheWaiterLeavesOutBlocksInTheSystem) {
    auto link = waitingPair();
    waiter_.engage = false;
    link.accepted->send("b", 1);
    uint8_t received = 0;
    EXPECT_EQ(link.client->recv(&received, 1), 1u);
    EXPECT_EQ(received, 'b');
    EXPECT_EQ(waiter_.slices, 0);
    EXPECT_TRUE(waiter_.held.empty());
    EXPECT_FALSE(link.client->callLock()->heldByThisThread());
}

INSTANTIATE_TEST_SUITE_P(Families, WaitingSockets, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Tcp" : "Local"; });

class Waiting : public ::testing::Test {
protected:
    void SetUp() override { Oktra::installBlockingWaiter(&waiter_); }
    void TearDown() override { Oktra::installBlockingWaiter(nullptr); }

    CountingWaiter waiter_;
};

// The system refuses a local connection at once while the listener's backlog is full: the
// connection is tried again after each slice until the listener takes one.
TEST_F(Waiting, ALocalConnectionToAFullBacklogWaitsForRoom) {
    OktraTest::TempDir folder("oktra-socket");
    const auto path = folder / "full";
    const auto listening = Socket::createPassiveLocal(path);
    listening->listen(0);
    waiter_.engage = false;
    const auto first = Socket::connectLocal(path);
    waiter_.engage = true;
    std::shared_ptr<Socket> taken;
    waiter_.onSlice = [&] {
        if (waiter_.slices == 3) taken = listening->acceptNonBlock(0);
    };
    const auto second = Socket::connectLocal(path);
    EXPECT_FALSE(second->isClosed());
    EXPECT_GE(waiter_.slices, 3);
    ASSERT_NE(taken, nullptr);
    EXPECT_NE(listening->acceptNonBlock(10), nullptr);
}

TEST_F(Waiting, ATcpConnectionThroughTheWaiterConnectsAndIsRefusedAsBefore) {
    const auto listening = Socket::createPassiveInet("127.0.0.1", "0");
    listening->listen(1);
    const std::string name = listening->localName();
    const auto client = Socket::connect("127.0.0.1", name.substr(name.rfind(':') + 1));
    EXPECT_EQ(client->peerName(), name);
    EXPECT_NE(listening->acceptNonBlock(10), nullptr);
    const std::string port = closedPort();
    expectSystemFailure(raised([&] { Socket::connect("127.0.0.1", port); }), "connect", ECONNREFUSED,
                        "Socket(127.0.0.1:" + port + ")");
}

TEST_F(Waiting, AConnectTheWaiterEndsLeavesNoSocket) {
    OktraTest::TempDir folder("oktra-socket");
    const auto path = folder / "full";
    const auto listening = Socket::createPassiveLocal(path);
    listening->listen(0);
    waiter_.engage = false;
    const auto first = Socket::connectLocal(path);
    waiter_.engage = true;
    waiter_.onSlice = [] { throw Interrupted{}; };
    EXPECT_THROW(Socket::connectLocal(path), Interrupted);
    // Only the first connection reached the listener.
    EXPECT_NE(listening->acceptNonBlock(10), nullptr);
    EXPECT_EQ(listening->acceptNonBlock(0), nullptr);
}

}  // namespace
