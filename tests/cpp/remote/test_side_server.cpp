// The side server of a commit database: the connection checks that touch no database, packets it
// does not serve, the ids and sizes it takes from a client only once checked, and its serve loop:
// the log line of each call, a Cancelation, a peer that leaves, a message that does not decode,
// a transaction held through silence, the calls a holder's time runs from, a database that
// cannot be opened yet.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <optional>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "Oktra_DatabaseErrors.h"
#include "Oktra_SQLite.h"
#include "commitsync/commit_sync_support.h"
#include "remote_test_support.h"
#include "support/SQLitePeer.h"
#include "support/TestFiles.h"

using namespace RemoteTest;
using OktraTest::raised;

namespace {

// A side server whose connection nobody uses, over a database whose calls a journal records.
struct Direct {
    std::shared_ptr<SyncTestSupport::Journal> journal = std::make_shared<SyncTestSupport::Journal>();
    std::shared_ptr<CommitDatabasing> database = CommitDatabaseSQLite::createInMemory();
    std::shared_ptr<CommitDatabaseRemoteRPCSideServer> server = CommitDatabaseRemoteRPCSideServer::make(
        RPCTest::socketPair().first, std::make_shared<SyncTestSupport::Forwarding>(database, journal, "served"),
        nullptr);
};

std::string thrown(const std::shared_ptr<RPCPacket>& answer) {
    const auto* error = answer->as<RPCPacketThrowError>();
    return error ? show(error->error()) : "no ThrowError but " + answer->name();
}

TEST(SideServer, TheConnectionChecksTouchNoDatabase) {
    Direct direct;
    EXPECT_NE(direct.server->_call(RPCPacketCallPing::make())->as<RPCPacketReturnPong>(), nullptr);
    EXPECT_NE(direct.server->_call(RPCPacketCallUploadData::make(5))->as<RPCPacketReturnVoid>(), nullptr);
    for (const uint64_t size : {uint64_t(0), uint64_t(3)}) {
        const auto answer = direct.server->_call(RPCPacketCallDownloadData::make(size));
        const auto* blob = answer->as<RPCPacketReturnOptionalBlob>();
        ASSERT_NE(blob, nullptr) << answer->name();
        // Present, even when empty.
        ASSERT_TRUE(blob->value().has_value());
        EXPECT_EQ(*blob->value(), Blob(size, 0));
    }
    EXPECT_EQ(direct.journal->calls, std::vector<std::string>());
}

TEST(SideServer, ADownloadNoAnswerCouldCarryIsRefusedBeforeItsBytesExist) {
    Direct direct;
    for (const uint64_t size : {rpcMessageSizeLimit, std::numeric_limits<uint64_t>::max()}) {
        const std::string error = thrown(direct.server->_call(RPCPacketCallDownloadData::make(size)));
        EXPECT_EQ(error.rfind("Error Oktra.CommitDatabaseRemoteRPCSideServer/RPCMessageErrors/0/message size ", 0), 0u)
            << error;
        EXPECT_NE(error.find(" is greater than 2147483647 [Oktra::CommitDatabaseRemoteRPCSideServer::_call]."),
                  std::string::npos)
            << error;
    }
}

TEST(SideServer, APacketThatIsNoCallOfTheProtocolIsAnsweredAsUnknown) {
    Direct direct;
    const std::vector<std::shared_ptr<RPCPacket>> packets = {
        RPCPacketReturnVoid::make(),
        RPCPacketReturnBool::make(true),
        RPCPacketThrowError::make(Error("Oktra.Elsewhere", "SomeErrors", 3, "raised elsewhere")),
        // Calls of the other protocols.
        RPCPacketCallCreateBlob::make(bytesLayout(), Blob{1}),
        RPCPacketCallDatabases::make(),
        RPCPacketCallFunction::make(UUId(), "f", Blob()),
    };
    for (const auto& packet : packets) {
        EXPECT_EQ(thrown(direct.server->_call(packet)),
                  "Error Oktra.CommitDatabaseRemoteRPCSideServer/RPCErrors/1/Unknown RPC packet ID " +
                      packet->packetId().representation() + " [Oktra::CommitDatabaseRemoteRPCSideServer::_call].")
            << packet->name();
    }
    EXPECT_EQ(direct.journal->calls, std::vector<std::string>());
}

TEST(SideServer, TheLoopAnswersAnUnknownPacketAndGoesOn) {
    Served link(CommitDatabaseSQLite::createInMemory());
    const auto& client = link.remote->sideClient();
    EXPECT_EQ(thrown(client->call(*RPCPacketReturnVoid::make())),
              "Error Oktra.CommitDatabaseRemoteRPCSideServer/RPCErrors/1/Unknown RPC packet ID "
              "2849cd83-ba8d-4619-9bd5-0100ed1d52f7 [Oktra::CommitDatabaseRemoteRPCSideServer::_call].");
    // A packet of another protocol does not decode on the server: it becomes a ThrowError there,
    // which is no call either.
    EXPECT_EQ(thrown(client->call(*RPCPacketCallCreateBlob::make(bytesLayout(), Blob{1}))),
              "Error Oktra.CommitDatabaseRemoteRPCSideServer/RPCErrors/1/Unknown RPC packet ID "
              "896e5f57-3c80-4778-b57b-d7e5b1347644 [Oktra::CommitDatabaseRemoteRPCSideServer::_call].");
    EXPECT_GE(link.remote->ping(), 0.0);
    link.end();
    EXPECT_EQ(link.failure, "");
}

// ---- what a client claims is checked

struct Claim {
    const char* label;
    std::function<void(CommitDatabasing& remote, CommitDatabasing& served)> run;
    std::string error;
};

const Blob honest = bytesOf(100, 1);
const BlobId honestId(bytesLayout(), honest);
const BlobId otherId(bytesLayout(), bytesOf(100, 2));

UUId streamOf(CommitDatabasing& database, const std::vector<std::pair<uint64_t, Blob>>& writes, uint64_t size) {
    const UUId stream = database.blobStreamCreate(bytesLayout(), size);
    for (const auto& [offset, bytes] : writes) database.blobStreamWrite(stream, bytes.data(), bytes.size(), offset);
    return stream;
}

Blob part(uint64_t from, uint64_t count) {
    return Blob(honest.begin() + static_cast<ptrdiff_t>(from), honest.begin() + static_cast<ptrdiff_t>(from + count));
}

std::string mismatch(const BlobId& claimed, const BlobId& computed) {
    return "Error Oktra.CommitDatabaseRemoteRPCSideServer/CommitDatabasingErrors/1/the bytes sent as blob " +
           claimed.representation() + " are the bytes of blob " + computed.representation() +
           " [Oktra::CommitDatabaseRemoteRPCSideServer::_call].";
}

std::string unverifiable(const UUId& stream) {
    return "Error Oktra.CommitDatabaseRemoteRPCSideServer/CommitDatabasingErrors/2/the bytes of the blob stream " +
           stream.bracedRepresentation() + " did not all pass this connection in order: nothing is stored under " +
           honestId.representation() + " [Oktra::CommitDatabaseRemoteRPCSideServer::_call].";
}

TEST(SideServer, BytesAreStoredUnderAnIdOnlyWhenTheyHashToIt) {
    UUId stream;
    const std::vector<Claim> claims = {
        {"createBlob under another id",
         [](CommitDatabasing& remote, CommitDatabasing&) { remote.createBlob(otherId, bytesLayout(), honest); },
         mismatch(otherId, honestId)},
        {"createBlob under another layout",
         [](CommitDatabasing& remote, CommitDatabasing&) {
             remote.createBlob(honestId, BlobLayout(BlobLayout::Char, 1), honest);
         },
         mismatch(honestId, BlobId(BlobLayout(BlobLayout::Char, 1), honest))},
        {"createBlobs with one lie among honest entries",
         [](CommitDatabasing& remote, CommitDatabasing&) {
             const Blob other = bytesOf(7, 3);
             remote.createBlobs({BlobData::make(BlobId(bytesLayout(), other), bytesLayout(), other),
                                 BlobData::make(otherId, bytesLayout(), honest)});
         },
         mismatch(otherId, honestId)},
        {"a stream closed under another id",
         [](CommitDatabasing& remote, CommitDatabasing&) {
             remote.blobStreamClose(streamOf(remote, {{0, honest}}, 100), otherId);
         },
         mismatch(otherId, honestId)},
        {"a stream written out of order",
         [&](CommitDatabasing& remote, CommitDatabasing&) {
             stream = streamOf(remote, {{50, part(50, 50)}, {0, part(0, 50)}}, 100);
             remote.blobStreamClose(stream, honestId);
         },
         ""},
        {"a stream written twice over",
         [&](CommitDatabasing& remote, CommitDatabasing&) {
             stream = streamOf(remote, {{0, bytesOf(100, 2)}, {0, honest}}, 100);
             remote.blobStreamClose(stream, honestId);
         },
         ""},
        {"a stream another connection made",
         [&](CommitDatabasing& remote, CommitDatabasing& served) {
             stream = streamOf(served, {{0, honest}}, 100);
             remote.blobStreamClose(stream, honestId);
         },
         ""},
        {"a stream with bytes missing",
         [](CommitDatabasing& remote, CommitDatabasing&) {
             remote.blobStreamClose(streamOf(remote, {{0, part(0, 60)}}, 100), honestId);
         },
         "Error Oktra.BlobStream/BlobStreamErrors/2/missing 40 bytes to close the stream for the expected size of "
         "100 bytes."},
    };
    for (const auto& claim : claims) {
        SCOPED_TRACE(claim.label);
        const auto served = CommitDatabaseSQLite::createInMemory();
        Served link(served);
        const std::string error = outcome([&] { claim.run(*link.remote, *served); });
        EXPECT_EQ(error, claim.error.empty() ? unverifiable(stream) : claim.error);
        link.end();
        EXPECT_EQ(link.failure, "");
        EXPECT_EQ(served->blobIds(), BlobIdSet()) << "stored under an id the bytes do not give";
    }
}

TEST(SideServer, AStreamRefusedForItsIdClosesOnceTheIdIsRight) {
    const auto served = CommitDatabaseSQLite::createInMemory();
    Served link(served);
    const UUId stream = streamOf(*link.remote, {{0, part(0, 30)}, {30, Blob()}, {30, part(30, 70)}}, 100);
    EXPECT_EQ(outcome([&] { link.remote->blobStreamClose(stream, otherId); }), mismatch(otherId, honestId));
    link.remote->blobStreamClose(stream, honestId);
    EXPECT_EQ(served->blob(honestId), honest);
    // Closed, the stream is no longer known here.
    EXPECT_EQ(outcome([&] { link.remote->blobStreamClose(stream, honestId); }), unverifiable(stream));
}

TEST(SideServer, ARowIsReadOnlyWhileItHoldsTheBlobABlobInfoNamedThere) {
    const auto served = CommitDatabaseSQLite::createInMemory();
    const Contents made = fill(*served);
    Served link(served);
    const auto info = served->blobInfo(made.large);
    const auto unannounced = [&](int64_t rowId) {
        return "Error Oktra.CommitDatabaseRemoteRPCSideServer/CommitDatabasingErrors/3/the row " +
               std::to_string(rowId) +
               " is no row of a blob info this connection answered "
               "[Oktra::CommitDatabaseRemoteRPCSideServer::_call].";
    };
    Blob bytes(info->size());
    // Even a size the row has is not read before a blob info named the row.
    EXPECT_EQ(outcome([&] { link.remote->blobRead(info->rowId(), bytes.data(), bytes.size()); }),
              unannounced(info->rowId()));
    EXPECT_EQ(outcome([&] { link.remote->blobRead(info->rowId(), nullptr, uint64_t(1) << 40); }),
              unannounced(info->rowId()));
    ASSERT_EQ(show(link.remote->blobInfo(made.large)), show(info));
    // Named, the row reads; a size it has not is refused as the driver refuses it.
    link.remote->blobRead(info->rowId(), bytes.data(), bytes.size());
    EXPECT_EQ(bytes, served->blob(made.large));
    EXPECT_EQ(outcome([&] { link.remote->blobRead(info->rowId(), nullptr, uint64_t(1) << 40); }),
              outcome([&] { served->blobRead(info->rowId(), nullptr, uint64_t(1) << 40); }));
    EXPECT_EQ(outcome([&] { link.remote->blobRead(info->rowId(), nullptr, 10); }),
              outcome([&] { served->blobRead(info->rowId(), nullptr, 10); }));
    // The first commit names the small blob only: a reset deletes the large one.
    served->resetCommits();
    ASSERT_EQ(served->blobInfo(made.large), nullptr);
    EXPECT_EQ(outcome([&] { link.remote->blobRead(info->rowId(), bytes.data(), bytes.size()); }),
              unannounced(info->rowId()));
}

// ---- what a connection leaves behind

std::vector<std::vector<std::string>> blobRows(const std::shared_ptr<CommitDatabasing>& database) {
    const auto& sqlite = std::dynamic_pointer_cast<CommitDatabaseSQLite>(database)->sqlite();
    return OktraTest::SQLitePeer(sqlite->handle()).rows("SELECT identifier, frozen, stream FROM ox_blob ORDER BY 1");
}

TEST(SideServer, WhatAClientLeftUnfinishedGoesWithItsConnection) {
    const BlobId reserved(bytesLayout(), bytesOf(10, 5));
    const BlobId finished(bytesLayout(), bytesOf(10, 6));
    const BlobId inTransaction(bytesLayout(), bytesOf(10, 7));
    struct Case {
        const char* name;
        bool leaveInTransaction;
        bool cancel;
    } cases[] = {
        {"the client closes", false, false},
        {"the client leaves inside a transaction", true, false},
        {"the server is cancelled", false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto served = CommitDatabaseSQLite::createInMemory();
        // Another connection's stream, and a reservation nobody on this connection made.
        const UUId theirs = served->blobStreamCreate(bytesLayout(), 4);
        const BlobId notMine(bytesLayout(), bytesOf(10, 8));
        served->createZeroBlob(notMine, bytesLayout(), 10);
        const auto cancelation = Cancelation::make();
        Served link(served, cancelation);
        // Whole, but never closed: only this connection could have closed it.
        streamOf(*link.remote, {{0, honest}}, 100);
        ASSERT_TRUE(link.remote->createZeroBlob(reserved, bytesLayout(), 10));
        ASSERT_FALSE(link.remote->createZeroBlob(notMine, bytesLayout(), 10));
        ASSERT_TRUE(link.remote->createZeroBlob(finished, bytesLayout(), 10));
        link.remote->writeBlob(finished, bytesOf(10, 6).data(), 10, 0);
        ASSERT_TRUE(link.remote->freezeBlob(finished));
        if (c.leaveInTransaction) {
            link.remote->beginTransaction(0);
            streamOf(*link.remote, {{0, honest}}, 100);
            ASSERT_TRUE(link.remote->createZeroBlob(inTransaction, bytesLayout(), 10));
        }
        ASSERT_EQ(blobRows(served).size(), c.leaveInTransaction ? 7u : 5u);
        if (c.cancel) {
            ASSERT_TRUE(link.waitUntilServerSleeps());
            cancelation->cancel();
            link.remote->ping();
        } else {
            link.remote->close();
        }
        link.join();
        EXPECT_EQ(link.failure, "");
        EXPECT_FALSE(served->inTransaction());
        std::vector<std::vector<std::string>> kept = {{finished.representation(), "1", "0"},
                                                      {notMine.representation(), "0", "0"},
                                                      {"sid-" + theirs.representation(), "0", "1"}};
        std::sort(kept.begin(), kept.end());
        EXPECT_EQ(blobRows(served), kept);
    }
}

TEST(SideServer, AnotherConnectionsStreamIsNoStreamHere) {
    const auto served = CommitDatabaseSQLite::createInMemory();
    Served link(served);
    const UUId theirs = streamOf(*served, {{0, honest}}, 100);
    const auto rows = blobRows(served);
    EXPECT_EQ(outcome([&] { link.remote->blobStreamWrite(theirs, honest.data(), 10, 0); }),
              "Error Oktra.SQLiteTableBlob /SQLiteBlobErrors/31/invalid offset 0 for blob " +
                  theirs.bracedRepresentation() + " [Oktra::SQLiteTableBlob::streamWrite].");
    EXPECT_EQ(outcome([&] { link.remote->blobStreamWrite(theirs, honest.data(), 0, 100); }), "done");
    EXPECT_EQ(outcome([&] { link.remote->blobStreamDelete(theirs); }), "done");
    EXPECT_EQ(outcome([&] { link.remote->blobStreamClose(theirs, honestId); }), unverifiable(theirs));
    link.end();
    EXPECT_EQ(blobRows(served), rows);
    // Untouched, even by this connection's end, its own connection finishes it.
    served->blobStreamClose(theirs, honestId);
    EXPECT_EQ(served->blob(honestId), honest);
}

TEST(SideServer, AReservationThatWouldNotFitIsRefusedAsTheFileRefusesIt) {
    OktraTest::TempDir dir;
    const auto served = CommitDatabaseSQLite::create(dir / "c.okc", "");
    const auto& sqlite = std::dynamic_pointer_cast<CommitDatabaseSQLite>(served)->sqlite();
    const int64_t pages = std::stoll(sqlite->getPragma("page_count").at(0));
    sqlite->setPragma("max_page_count", std::to_string(pages + 16));
    const auto rows = blobRows(served);
    const auto fileSize = std::filesystem::file_size(dir / "c.okc");
    Served link(served);
    const uint64_t size = 1 << 20;
    const BlobId id(bytesLayout(), bytesOf(10, 9));
    const std::string refused = outcome([&] { return link.remote->createZeroBlob(id, bytesLayout(), size); });
    EXPECT_EQ(refused, outcome([&] { return served->createZeroBlob(id, bytesLayout(), size); }));
    EXPECT_EQ(refused.rfind("Error Oktra.SQLiteTableBlob /SQLiteBlobErrors/40/1048576 is greater than ", 0), 0u)
        << refused;
    // A stream is named by a new id each time.
    const std::regex streamName("sid-[-0-9a-f]{36}");
    const std::string streamRefused = outcome([&] { return link.remote->blobStreamCreate(bytesLayout(), size); });
    EXPECT_EQ(
        std::regex_replace(streamRefused, streamName, "sid-"),
        std::regex_replace(outcome([&] { return served->blobStreamCreate(bytesLayout(), size); }), streamName, "sid-"));
    EXPECT_NE(streamRefused.find("/SQLiteBlobErrors/40/1048576 is greater than "), std::string::npos) << streamRefused;
    link.end();
    EXPECT_EQ(blobRows(served), rows);
    EXPECT_EQ(std::filesystem::file_size(dir / "c.okc"), fileSize);
}

// ---- the loop

TEST(SideServer, EachCallIsLoggedOnceAtDebugLevel) {
    const auto recorder = std::make_shared<SyncTest::Recorder>();
    const auto served = CommitDatabaseSQLite::createInMemory();
    Served link(served, nullptr, recorder);
    link.remote->ping();
    EXPECT_THROW(link.remote->readBlob(CommitTest::blobIdOf(Blob{1}), nullptr, 1, 0), Error);
    const std::string peer = link.accepted->peerName();
    link.end();
    ASSERT_EQ(recorder->lines.size(), 2u);
    EXPECT_EQ(recorder->lines[0], "DBG:[" + peer + "]:1:CallPing -> ReturnPong [26 -> 26]");
    EXPECT_EQ(recorder->lines[1].rfind("DBG:[" + peer + "]:2:CallReadBlob(", 0), 0u) << recorder->lines[1];
    EXPECT_NE(recorder->lines[1].find(") -> ThrowError("), std::string::npos) << recorder->lines[1];
}

TEST(SideServer, ACancelationRequestedBeforeServingEndsTheLoopBeforeItWaits) {
    const auto cancelation = Cancelation::make();
    cancelation->cancel();
    const auto journal = std::make_shared<SyncTestSupport::Journal>();
    Served link(std::make_shared<SyncTestSupport::Forwarding>(CommitDatabaseSQLite::createInMemory(), journal, "s"),
                cancelation);
    // Returns with the client still connected.
    link.join();
    EXPECT_EQ(link.failure, "");
}

TEST(SideServer, ACancelationRequestedWhileWaitingEndsTheLoopAfterTheNextAnswer) {
    const auto cancelation = Cancelation::make();
    Served link(CommitDatabaseSQLite::createInMemory(), cancelation);
    EXPECT_EQ(link.remote->commitIds(), CommitIdSet());
    ASSERT_TRUE(link.waitUntilServerSleeps());
    cancelation->cancel();
    // Already waiting, the loop answers the call it receives, then sees the request.
    EXPECT_EQ(link.remote->blobIds(), BlobIdSet());
    link.join();
    EXPECT_EQ(link.failure, "");
}

TEST(SideServer, AMessageThatDoesNotDecodeLeavesTheLoopAsAnError) {
    auto [client, server] = RPCTest::socketPair();
    const auto side = CommitDatabaseRemoteRPCSideServer::make(server, CommitDatabaseSQLite::createInMemory(), nullptr);
    std::string failure;
    std::thread thread([&] {
        try {
            side->serve(nullptr);
        } catch (const Error& error) {
            failure = error.domain();
        }
    });
    // A whole frame whose body is no packet ID and payload.
    const Blob body(30, 0xee);
    const Blob header = RPCTest::lengthHeader(body.size());
    client->send(header.data(), header.size());
    client->send(body.data(), body.size());
    thread.join();
    EXPECT_NE(failure, "");
    EXPECT_FALSE(side->connection()->isClosed()) << "the side server never closes its socket";
}

// ---- what a client holds between its calls

// The server end of a socket pair, passed through; the links below watch what the side server
// asks of it beside.
class ForwardingLink : public RPCSocketing {
public:
    explicit ForwardingLink(std::shared_ptr<RPCSocketing> link) : link_(std::move(link)) {}

    uint64_t send(const uint8_t* bytes, uint64_t size) override { return link_->send(bytes, size); }
    uint64_t recv(uint8_t* bytes, uint64_t size) override { return link_->recv(bytes, size); }
    bool isClosed() const override { return link_->isClosed(); }
    void close() override { link_->close(); }
    std::string label() const override { return link_->label(); }

private:
    const std::shared_ptr<RPCSocketing> link_;
};

// Its bound on silence has always passed: awaitFrame answers false at once, and counts how often
// it was asked.
class SilenceSpent final : public ForwardingLink {
public:
    using ForwardingLink::ForwardingLink;

    bool awaitFrame() override {
        ++asked;
        return false;
    }
    int asked = 0;
};

TEST(SideServer, AClientSilentWhileItHoldsATransactionIsCutAndTheTransactionRolledBack) {
    struct Case {
        const char* name;
        std::optional<int32_t> mode;  // the transaction the client begins, if any
    } cases[] = {{"no transaction", std::nullopt}, {"deferred", 0}, {"exclusive", 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto [client, server] = RPCTest::socketPair();
        const auto link = std::make_shared<SilenceSpent>(server);
        const auto served = CommitDatabaseSQLite::createInMemory();
        const auto side = CommitDatabaseRemoteRPCSideServer::make(link, served, nullptr);
        const auto recorder = std::make_shared<SyncTest::Recorder>();
        std::thread thread([&] { side->serve(recorder); });
        const auto calling = RPCConnection::make(client, makeRemoteCommitDatabasingProtocol());
        const auto call = [&](const RPCPacket& packet) { return calling->call("test", packet)->name(); };
        EXPECT_EQ(call(*RPCPacketCallCommitIds::make()), "ReturnSetOfCommitId");
        if (c.mode) {
            EXPECT_EQ(call(*RPCPacketCallBeginTransaction::make(*c.mode)), "ReturnVoid");
            // The loop ends on its own, the client still connected.
            thread.join();
            EXPECT_EQ(link->asked, 1);
            EXPECT_FALSE(side->connection()->isClosed()) << "the side server never closes its socket";
        } else {
            // Between calls without a transaction, silence is never asked about.
            EXPECT_EQ(call(*RPCPacketCallPing::make()), "ReturnPong");
            client->close();
            thread.join();
            EXPECT_EQ(link->asked, 0);
        }
        EXPECT_FALSE(served->inTransaction());
        const auto rolledBack =
            std::count(recorder->lines.begin(), recorder->lines.end(), "INF:[local]:Transaction Rolled Back");
        EXPECT_EQ(rolledBack, c.mode ? 1 : 0);
    }
}

// The server end of a socket pair that records what the side server tells it of the holder's
// time: "held" or "free" per call, and never asked to wait while nothing is held.
class HolderTimes final : public ForwardingLink {
public:
    using ForwardingLink::ForwardingLink;

    bool awaitFrame() override {
        if (!since) told.push_back("awaited while free");
        return true;
    }
    void holdingSince(std::optional<std::chrono::steady_clock::time_point> at) override {
        if (at && since && *at < *since) told.push_back("earlier");
        since = at;
        told.push_back(at ? "held" : "free");
    }

    std::vector<std::string> told;
    std::optional<std::chrono::steady_clock::time_point> since;
};

TEST(SideServer, AHoldersTimeRunsFromItsLastCallThatUsedTheFile) {
    auto [client, server] = RPCTest::socketPair();
    const auto link = std::make_shared<HolderTimes>(server);
    const auto side = CommitDatabaseRemoteRPCSideServer::make(link, CommitDatabaseSQLite::createInMemory(), nullptr);
    std::thread thread([&] { side->serve(nullptr); });
    const auto calling = RPCConnection::make(client, makeRemoteCommitDatabasingProtocol());
    // Each call, and what the link was told after it. A call that used the file is told twice:
    // before its answer goes, which a holder must take within its time, and once it is sent.
    std::vector<std::pair<std::shared_ptr<RPCPacket>, std::vector<std::string>>> steps = {
        {RPCPacketCallCommitIds::make(), {"free", "free"}},
        {RPCPacketCallBeginTransaction::make(2), {"held", "held"}},
        // Neither a ping nor a question the connection answers gives the holder more time.
        {RPCPacketCallPing::make(), {}},
        {RPCPacketCallInTransaction::make(), {}},
        {RPCPacketCallPath::make(), {}},
        {RPCPacketCallUploadData::make(3), {}},
        {RPCPacketCallCommitExists::make(CommitId()), {"held", "held"}},
        // A call that fails still used the file.
        {RPCPacketCallCommitHeader::make(CommitId()), {"held", "held"}},
        {RPCPacketCallCommit::make(), {"free", "free"}},
        {RPCPacketCallPing::make(), {}},
    };
    for (const auto& [packet, expected] : steps) {
        SCOPED_TRACE(packet->name());
        const auto before = link->since;
        calling->call("test", *packet);
        // The link is told once the answer is sent: the next call finds it told.
        calling->call("test", *RPCPacketCallPing::make());
        EXPECT_EQ(link->told, expected);
        if (before && link->since && !expected.empty()) {
            EXPECT_GE(*link->since, *before);
        }
        link->told.clear();
    }
    client->close();
    thread.join();
}

TEST(SideServer, ADatabaseThatCannotBeOpenedYetIsTheAnswerOfEachCallThatNeedsIt) {
    const Error locked =
        SQLiteErrors::busy(Components::SQLiteStatement, "Oktra::SQLiteStatement::step", "database is locked");
    int openings = 0;
    bool unlocked = false;
    // Made as a server makes it after its own opening failed.
    const auto side = CommitDatabaseRemoteRPCSideServer::make(
        RPCTest::socketPair().first, nullptr,
        [&]() -> std::shared_ptr<CommitDatabasing> {
            ++openings;
            if (!unlocked) throw locked;
            return CommitDatabaseSQLite::createInMemory();
        },
        nullptr);
    // A call that needs no database is served as ever.
    EXPECT_NE(side->_call(RPCPacketCallPing::make())->as<RPCPacketReturnPong>(), nullptr);
    EXPECT_EQ(openings, 0);
    // Each call that needs it tries again, and is answered with what that met.
    for (int attempt = 0; attempt < 2; ++attempt)
        EXPECT_EQ(thrown(side->_call(RPCPacketCallCommitIds::make())), show(locked));
    EXPECT_EQ(openings, 2);
    unlocked = true;
    EXPECT_NE(side->_call(RPCPacketCallCommitIds::make())->as<RPCPacketReturnSetOfCommitId>(), nullptr);
    EXPECT_NE(side->_call(RPCPacketCallHeadCommitIds::make())->as<RPCPacketReturnSetOfCommitId>(), nullptr);
    EXPECT_EQ(openings, 3);  // opened once, kept
}

}  // namespace
