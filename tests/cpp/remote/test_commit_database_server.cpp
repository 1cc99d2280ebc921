// The commit-database server: its refusal of a file that is no commit database, its steps without
// clients and after finish, the log of a client's loop, clients that come and go many times over
// without leaving threads or descriptors behind, a client whose set-up fails, and how finish and
// the destructor end clients that stay connected.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "Oktra_Cancelation.h"
#include "Oktra_CommitDatabaseRemote.h"
#include "Oktra_CommitDatabaseSQLite.h"
#include "Oktra_CommitDatabaseServer.h"
#include "Oktra_Constants.h"
#include "Oktra_DatabaseSQLite.h"
#include "Oktra_Error.h"
#include "Oktra_LoggerReport.h"
#include "Oktra_Socket.h"
#include "remote/remote_test_support.h"
#include "support/TestFiles.h"

using namespace Oktra;
using OktraTest::raised;

namespace {

size_t entriesOf(const char* folder) {
    size_t count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder)) ++count;
    return count;
}
size_t threadCount() {
    return entriesOf("/proc/self/task");
}
size_t descriptorCount() {
    return entriesOf("/proc/self/fd");
}

// Waits, within a bound that only guards against a hang, until `condition` holds.
template <class Condition>
bool eventually(Condition condition) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

size_t countOf(const std::vector<std::string>& lines, const std::string& suffix) {
    size_t count = 0;
    for (const auto& line : lines) count += line.size() >= suffix.size() && line.ends_with(suffix);
    return count;
}

// The first call after the server went may fail on the socket itself; the next one finds the
// connection closed.
void expectClosed(CommitDatabaseRemote& remote) {
    try {
        remote.commitIds();
    } catch (const Error&) {
    }
    EXPECT_EQ(raised([&] { remote.commitIds(); }).message(), "The connection to the server is closed.");
}

// A commit file with a few commits and blobs, and a server for it on a local socket in the
// same fresh folder, started, logging into a report.
class ServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto driver = CommitDatabaseSQLite::create(databasePath, "served");
        RemoteTest::fill(*driver);
        driver->close();
        server = CommitDatabaseServer::make(databasePath, Socket::createPassiveLocal(socketPath), report, cancelation);
        server->start();
    }

    // A remote driver that one step accepts.
    std::shared_ptr<CommitDatabaseRemote> accepted() {
        auto remote = CommitDatabaseRemote::connectLocal(socketPath);
        EXPECT_TRUE(server->step(1));
        return remote;
    }

    std::vector<std::string> errors() const {
        std::vector<std::string> found;
        for (const auto& line : report->messages())
            if (line.starts_with("CRI:*Client Error*\n")) found.push_back(line);
        return found;
    }

    OktraTest::TempDir folder{"oktra-server"};
    const std::filesystem::path databasePath = folder / "served.okc";
    const std::filesystem::path socketPath = folder / "s";
    const std::shared_ptr<LoggerReport> report = LoggerReport::make(0);
    const std::shared_ptr<Cancelation> cancelation = Cancelation::make();
    std::shared_ptr<CommitDatabaseServer> server;
};

TEST(CommitDatabaseServerMake, RefusesWhatIsNoCommitDatabase) {
    OktraTest::TempDir folder{"oktra-server"};
    const auto otherKind = folder / "keys.okd";
    DatabaseSQLite::create(otherKind, "")->close();
    const auto text = folder / "text";
    OktraTest::writeFile(text, "not a database");
    for (const auto& path : {folder / "missing", otherKind, text}) {
        const Error error = raised([&] {
            CommitDatabaseServer::make(path, Socket::createPassiveLocal(folder / "s"), nullptr, Cancelation::make());
        });
        EXPECT_EQ(error.component(), Components::CommitDatabaseServer);
        EXPECT_EQ(error.domain(), "SQLiteCommitErrors");
        EXPECT_EQ(error.code(), 0);
        EXPECT_EQ(error.message(), "The SQL schema of " + path.string() +
                                       " is not compatible with commit [Oktra::CommitDatabaseServer::make].");
        std::filesystem::remove(folder / "s");
    }
    EXPECT_FALSE(std::filesystem::exists(folder / "missing"));
}

TEST_F(ServerTest, StepsWithoutClientsAndAfterFinish) {
    EXPECT_EQ(report->messages(), std::vector<std::string>{"CRI:Waiting at " + socketPath.string()});
    EXPECT_TRUE(server->step(0));
    EXPECT_EQ(server->clientCount(), 0u);
    // A negative time-out is a failed wait; so is any wait once finished.
    EXPECT_FALSE(server->step(-1));
    server->finish();
    server->finish();
    EXPECT_FALSE(server->step(0));
    const auto failures = errors();
    ASSERT_EQ(failures.size(), 2u);
    EXPECT_NE(failures[0].find(":Oktra.Socket:GeneralErrors:1:the function poll failed with error " +
                               systemErrorMessage(EINVAL) + " [Oktra::Socket::acceptNonBlock]."),
              std::string::npos);
    EXPECT_NE(failures[1].find("failed with error " + systemErrorMessage(EBADF)), std::string::npos);
}

TEST_F(ServerTest, AServerWithoutLoggingLogsNothingAndStillAnswers) {
    auto quiet =
        CommitDatabaseServer::make(databasePath, Socket::createPassiveLocal(folder / "q"), nullptr, cancelation);
    quiet->start();
    EXPECT_FALSE(quiet->step(-1));
    auto remote = CommitDatabaseRemote::connectLocal(folder / "q");
    EXPECT_TRUE(quiet->step(1));
    auto local = CommitDatabaseSQLite::open(databasePath, true);
    EXPECT_EQ(remote->commitIds(), local->commitIds());
    remote->close();
    quiet->finish();
    EXPECT_EQ(report->messages().size(), 1u);  // the other server's "Waiting at"
}

TEST_F(ServerTest, AClientLoopIsLoggedUnderItsPeerName) {
    auto remote = accepted();
    EXPECT_EQ(server->clientCount(), 1u);
    remote->ping();
    remote->close();
    ASSERT_TRUE(eventually([&] { return countOf(report->messages(), "]:Loop Ended") == 1; }));
    // The ended thread is joined and dropped by a next step: it says it ended a little after
    // its last line.
    EXPECT_TRUE(eventually([&] { return server->step(0) && server->clientCount() == 0; }));
    server->finish();
    std::vector<std::string> loops;
    for (const auto& line : report->messages())
        if (line.find("]:Loop ") != std::string::npos) loops.push_back(line);
    ASSERT_EQ(loops.size(), 2u);
    const std::string name = loops[0].substr(4, loops[0].find(']') - 3);
    EXPECT_EQ(loops, (std::vector<std::string>{"INF:" + name + ":Loop Started", "INF:" + name + ":Loop Ended"}));
}

TEST_F(ServerTest, ManyShortClientsLeaveNoThreadOrDescriptorBehind) {
    // One client first: what the first connection of the process sets up stays.
    accepted()->close();
    ASSERT_TRUE(eventually([&] { return server->step(0) && server->clientCount() == 0; }));
    const size_t threads = threadCount(), descriptors = descriptorCount();
    for (int i = 0; i < 10000; ++i) {
        auto client = Socket::connectLocal(socketPath);
        ASSERT_TRUE(server->step(1));
    }
    ASSERT_TRUE(eventually([&] { return server->step(0) && server->clientCount() == 0; }));
    EXPECT_EQ(threadCount(), threads);
    EXPECT_EQ(descriptorCount(), descriptors);
    // Clients that come faster than their threads end meet the bound on clients: refused and
    // logged, they leave nothing behind either; nothing else fails.
    for (const auto& failure : errors())
        ASSERT_NE(failure.find(":Oktra.CommitDatabaseServer:GeneralErrors:1:the function accept failed with error " +
                               systemErrorMessage(EUSERS) + " [Oktra::CommitDatabaseServer::step]."),
                  std::string::npos)
            << failure;
    auto remote = accepted();
    EXPECT_EQ(remote->commitIds(), CommitDatabaseSQLite::open(databasePath, true)->commitIds());
    remote->close();
    server->finish();
}

TEST_F(ServerTest, AClientWhoseSetUpFailsEndsAlone) {
    const auto kept = folder / "kept.okc";
    std::filesystem::rename(databasePath, kept);
    auto lost = Socket::connectLocal(socketPath);
    EXPECT_TRUE(server->step(1));
    uint8_t byte = 0;
    EXPECT_EQ(lost->recv(&byte, 1), 0u);  // closed by the server
    ASSERT_TRUE(eventually([&] { return !errors().empty(); }));
    EXPECT_NE(errors()[0].find("DatabaseErrors"), std::string::npos) << errors()[0];
    EXPECT_EQ(countOf(report->messages(), "]:Loop Started"), 0u);

    std::filesystem::rename(kept, databasePath);
    auto remote = accepted();
    EXPECT_EQ(remote->commitIds().size(), 5u);
    remote->close();
    server->finish();
}

TEST_F(ServerTest, FinishWaitsForAnIdleClientUntilTheCancelationComes) {
    auto remote = accepted();
    auto idle = CommitDatabaseRemote::connectLocal(socketPath);
    EXPECT_TRUE(server->step(1));
    remote->commitIds();
    idle->ping();
    auto finishing = std::async(std::launch::async, [&] { server->finish(); });
    EXPECT_EQ(finishing.wait_for(std::chrono::milliseconds(300)), std::future_status::timeout);
    // A client that leaves is one less to wait for; the idle one holds finish until the Cancelation.
    remote->close();
    EXPECT_EQ(finishing.wait_for(std::chrono::milliseconds(300)), std::future_status::timeout);
    cancelation->cancel();
    ASSERT_EQ(finishing.wait_for(std::chrono::seconds(20)), std::future_status::ready);
    finishing.get();
    EXPECT_EQ(countOf(report->messages(), "]:Loop Ended"), 2u);
    expectClosed(*idle);
}

TEST_F(ServerTest, AClientAcceptedAfterTheCancelationIsServedNothing) {
    cancelation->cancel();
    auto late = Socket::connectLocal(socketPath);
    EXPECT_TRUE(server->step(1));
    uint8_t byte = 0;
    EXPECT_EQ(late->recv(&byte, 1), 0u);
    server->finish();
    EXPECT_EQ(countOf(report->messages(), "]:Loop Started"), 1u);
    EXPECT_EQ(countOf(report->messages(), "]:Loop Ended"), 1u);
}

TEST_F(ServerTest, DestroyingTheServerEndsItsClientsAndLeavesTheCancelation) {
    auto idle = accepted();
    idle->ping();
    const size_t threads = threadCount();
    auto dropping = std::async(std::launch::async, [&] { server.reset(); });
    ASSERT_EQ(dropping.wait_for(std::chrono::seconds(20)), std::future_status::ready);
    EXPECT_TRUE(eventually([&] { return threadCount() == threads - 1; }));
    EXPECT_FALSE(cancelation->requested());
    EXPECT_EQ(countOf(report->messages(), "]:Loop Ended"), 1u);
    expectClosed(*idle);
}

}  // namespace
