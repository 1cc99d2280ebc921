#pragma once
// Shared by the remote commit database tests: in-memory commit databases filled alike (twins), a
// database served by a side server on its own thread over a local socket in a temporary folder,
// a scripted peer that answers calls with chosen packets, and one text for any result or Error,
// so that what a remote call answers compares with what the local driver answers.

#include <gtest/gtest.h>

#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "Oktra_BlobData.h"
#include "Oktra_BlobInfo.h"
#include "Oktra_BlobStatistics.h"
#include "Oktra_Cancelation.h"
#include "Oktra_CommitDatabaseRemote.h"
#include "Oktra_CommitDatabaseRemoteRPCSideClient.h"
#include "Oktra_CommitDatabaseRemoteRPCSideServer.h"
#include "Oktra_CommitDatabaseSQLite.h"
#include "Oktra_Logging.h"
#include "Oktra_RPC.h"
#include "Oktra_Socket.h"
#include "commit/commit_test_support.h"
#include "rpc/rpc_test_support.h"

namespace RemoteTest {

using namespace Oktra;

inline const BlobLayout& bytesLayout() {
    static const BlobLayout layout(BlobLayout::UChar, 1);
    return layout;
}

// `size` bytes that differ from those of another seed.
inline Blob bytesOf(size_t size, uint8_t seed) {
    Blob bytes(size);
    for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<uint8_t>(seed * 31 + i * 7 + (i >> 8));
    return bytes;
}

// What a twin holds: three blobs (one empty) and a graph with a merge and a disable.
struct Contents {
    BlobId small, large, empty, missing;
    CommitId first, left, right, merge, disable, missing_commit;
};

inline Contents fill(CommitDatabasing& database) {
    Contents made;
    const auto store = [&](const Blob& bytes) {
        const BlobId id(bytesLayout(), bytes);
        database.createBlob(id, bytesLayout(), bytes);
        return id;
    };
    made.small = store(bytesOf(40, 1));
    made.large = store(bytesOf(70000, 2));
    made.empty = store(Blob());
    made.missing = BlobId(bytesLayout(), bytesOf(5, 9));
    const auto commit = [&](const CommitDataPtr& data) {
        database.createCommitData(data);
        return CommitTest::idOf(data);
    };
    made.first = commit(CommitTest::mutations(CommitId(), "first", 1.0, CommitTest::opcodesNaming({made.small})));
    made.left = commit(CommitTest::mutations(made.first, "left", 2.0));
    made.right = commit(CommitTest::mutations(made.first, "right", 3.0));
    made.merge = commit(CommitTest::following(made.left, CommitType::Merge, made.right, "merge", 4.0));
    made.disable = commit(CommitTest::following(made.merge, CommitType::Disable, made.left, "disable", 5.0));
    made.missing_commit = CommitTest::named("nowhere");
    return made;
}

// ---- one text per result

inline std::string show(bool value) {
    return value ? "true" : "false";
}
inline std::string show(int64_t value) {
    return std::to_string(value);
}
inline std::string show(uint64_t value) {
    return std::to_string(value);
}
inline std::string show(double value) {
    return std::to_string(value);
}
inline std::string show(const std::string& text) {
    return "'" + text + "'";
}
inline std::string show(const std::filesystem::path& path) {
    return "path " + path.string();
}
inline std::string show(const UUId& id) {
    return id.bracedRepresentation();
}
inline std::string show(const BlobId& id) {
    return id.representation();
}
inline std::string show(const CommitId& id) {
    return id.encoded();
}
inline std::string show(const Blob& bytes) {
    return std::to_string(bytes.size()) + " bytes " + show(BlobId(bytesLayout(), bytes));
}
inline std::string show(const BlobInfo& info) {
    return show(info.blobId()) + " " + info.blobLayout().representation() + " " + show(info.size()) +
           (info.chunked() ? " chunked" : "") + " row " + show(info.rowId());
}
inline std::string show(const BlobStatistics& statistics) {
    return show(statistics.count()) + "/" + show(statistics.totalSize()) + "/" + show(statistics.minSize()) + "/" +
           show(statistics.maxSize());
}
inline std::string show(const BlobData& data) {
    return show(data.blobId()) + " " + data.blobLayout().representation() + " " + show(data.blob());
}
inline std::string show(const CommitHeader& header) {
    return show(header.commitId()) + "<" + show(header.parentId()) + " " + std::to_string(header.timestamp()) + " " +
           show(header.label()) + " " + std::to_string(header.type()) + " " + show(header.targetId());
}
inline std::string show(const CommitData& data) {
    return show(*data.header()) + " " + show(data.data());
}
inline std::string show(const Commit& commit) {
    return "commit " + show(*commit.header());
}
inline std::string show(const Definitions& definitions) {
    return "definitions " + definitions.hexDigest();
}
inline std::string show(const CommitSyncData& data);
template <class Value>
std::string show(const std::shared_ptr<Value>& value) {
    return value ? show(*value) : "null";
}
template <class Value>
std::string show(const std::optional<Value>& value) {
    return value ? show(*value) : "none";
}
template <class Value>
std::string show(const std::set<Value>& values) {
    std::string text = "{";
    for (const auto& value : values) text += show(value) + ";";
    return text + "}";
}
template <class Value>
std::string show(const std::vector<Value>& values) {
    std::string text = "[";
    for (const auto& value : values) text += show(value) + ";";
    return text + "]";
}
inline std::string show(const CommitSyncData& data) {
    return show(data.codecName()) + " " + data.definitionsHexDigest() + " " + show(data.commitDatas());
}
inline std::string show(const Definitions::ExtendInfo& info) {
    return "extended " + show(info.count()) + " " + show(info.conceptRuntimeIds) + show(info.attachmentRuntimeIds);
}
inline std::string show(const Error& error) {
    return "Error " + error.component() + "/" + error.domain() + "/" + std::to_string(error.code()) + "/" +
           error.message();
}

// The text of what `run` returns, or of the Error it throws.
template <class Run>
std::string outcome(Run&& run) {
    try {
        if constexpr (std::is_void_v<std::invoke_result_t<Run&>>) {
            run();
            return "done";
        } else {
            return show(run());
        }
    } catch (const Error& error) {
        return show(error);
    }
}

// What a database holds, as far as a caller can see.
inline std::string snapshot(CommitDatabasing& database) {
    std::string text = show(database.commitIds()) + " heads " + show(database.headCommitIds()) + " blobs ";
    for (const BlobId& id : database.blobIds()) text += show(database.blob(id)) + ";";
    return text + " in transaction " + show(database.inTransaction());
}

// ---- a served database

// A side server over the accepted end of a local socket in a fresh folder, serving `database`
// on its own thread until the client leaves or the Cancelation is requested; the remote driver
// over the client end. What leaves the serve loop is kept as its text.
class Served {
public:
    explicit Served(std::shared_ptr<CommitDatabasing> database, std::shared_ptr<Cancelation> cancelation = nullptr,
                    std::shared_ptr<Logging> logging = nullptr)
        : database_(std::move(database)) {
        const auto path = folder_ / "commits";
        const auto listening = Socket::createPassiveLocal(path);
        listening->listen(1);
        remote = CommitDatabaseRemote::connectLocal(path);
        accepted = listening->acceptNonBlock(10);
        if (!accepted) throw std::runtime_error("the client was not accepted");
        server = CommitDatabaseRemoteRPCSideServer::make(accepted, database_, std::move(cancelation));
        thread_ = std::thread([this, logging = std::move(logging)] {
            serverThreadId_ = static_cast<pid_t>(::syscall(SYS_gettid));
            try {
                server->serve(logging);
            } catch (const std::exception& error) {
                failure = error.what();
            }
            // A client still waiting for an answer fails instead of waiting forever.
            accepted->shutdown();
        });
    }
    ~Served() { end(); }
    Served(const Served&) = delete;
    Served& operator=(const Served&) = delete;

    // Waits for the serving thread to leave, however the loop ends (a Cancelation, the peer).
    void join() {
        if (thread_.joinable()) thread_.join();
    }
    // The client leaves and the serving thread is waited for: at the end of its connection it
    // still uses the served database (it discards what the client left unfinished), so the
    // test body reads that database only after this.
    void end() {
        remote->close();
        join();
    }

    // Waits (at most 10 s) until the serving thread sleeps, that is, waits for the next message.
    bool waitUntilServerSleeps() const {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (std::chrono::steady_clock::now() < deadline) {
            const pid_t id = serverThreadId_.load();
            if (id != 0) {
                std::ifstream stat("/proc/self/task/" + std::to_string(id) + "/stat");
                std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
                const auto end = text.rfind(')');
                if (end != std::string::npos && end + 2 < text.size() && text[end + 2] == 'S') return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    }

    std::shared_ptr<CommitDatabaseRemote> remote;
    std::shared_ptr<Socket> accepted;
    std::shared_ptr<CommitDatabaseRemoteRPCSideServer> server;
    std::string failure;

private:
    OktraTest::TempDir folder_{"oktra-remote"};
    std::shared_ptr<CommitDatabasing> database_;
    std::atomic<pid_t> serverThreadId_{0};
    std::thread thread_;
};

// ---- a scripted peer

// A peer over a socketpair that answers each call it receives with the next packet of `answers`
// (and closes its end when none is left), on its own thread; the remote driver over the other end.
class Scripted {
public:
    explicit Scripted(std::vector<std::shared_ptr<RPCPacket>> answers) {
        auto [client, server] = RPCTest::socketPair();
        serverSocket_ = server;
        remote = CommitDatabaseRemote::make(client);
        thread_ = std::thread([this, answers = std::move(answers)] {
            const auto connection = RPCConnection::make(serverSocket_, makeRemoteCommitDatabasingProtocol());
            for (const auto& answer : answers) {
                if (!connection->wait()) return;
                uint64_t bytes = 0;
                calls.push_back(connection->receive("Oktra.ScriptedPeer", bytes)->name());
                connection->sendReturn(*answer);
            }
            // A call that finds no answer meets a peer gone in the middle of the exchange.
            if (connection->wait()) {
                uint64_t bytes = 0;
                calls.push_back(connection->receive("Oktra.ScriptedPeer", bytes)->name());
            }
            serverSocket_->close();
        });
    }
    ~Scripted() { received(); }
    Scripted(const Scripted&) = delete;
    Scripted& operator=(const Scripted&) = delete;

    // The names of the calls the peer received, once the client has left and the peer is done.
    const std::vector<std::string>& received() {
        remote->close();
        if (thread_.joinable()) thread_.join();
        return calls;
    }

    std::shared_ptr<CommitDatabaseRemote> remote;

private:
    std::vector<std::string> calls;
    std::shared_ptr<RPCTest::DescriptorSocket> serverSocket_;
    std::thread thread_;
};

}  // namespace RemoteTest
