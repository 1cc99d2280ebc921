#pragma once
// Shared by the synchronizer tests: a logging that keeps its lines, drivers that forward to a
// commit database while a journal records every call (and can fail at a chosen one, before the
// call runs or after it ran with its answer lost), peers that alter what they answer, commits
// that name blobs, and the check that a database holds nothing half-made.

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <algorithm>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "Oktra_BlobData.h"
#include "Oktra_BlobInfo.h"
#include "Oktra_CommitDatabaseSQLite.h"
#include "Oktra_CommitSynchronizer.h"
#include "Oktra_Definitions.h"
#include "Oktra_Error.h"
#include "Oktra_Logging.h"
#include "Oktra_PathBlobIds.h"
#include "Oktra_SQLite.h"
#include "commit/commit_test_support.h"
#include "support/CommitDatabasingRelay.h"
#include "support/SQLitePeer.h"

// Inside the runtime's namespace, where the operation rows name their types unqualified.
namespace Oktra::SyncTestSupport {

// The calls of the drivers of one test, in order, as "source.commitIds". A fault armed at
// call k (1-based) throws there: Before, the driver is not called; After, it ran and its
// answer is lost, as when a connection drops after the server acted.
struct Journal {
    enum class Fault { None, Before, After };

    std::vector<std::string> calls;
    Fault fault = Fault::None;
    size_t faultAt = 0;
    // Runs at every call, before the driver does: what happens meanwhile elsewhere.
    std::function<void(const std::string& call)> meanwhile;

    static Error injected() { return Error("Oktra.SyncTest", "SyncTestErrors", 7, "injected fault"); }

    void enter(std::string call) {
        calls.push_back(std::move(call));
        if (meanwhile) meanwhile(calls.back());
        if (fault == Fault::Before && calls.size() == faultAt) throw injected();
    }
    void leave() const {
        if (fault == Fault::After && calls.size() == faultAt) throw injected();
    }
    size_t count(const std::string& call) const {
        size_t n = 0;
        for (const auto& made : calls) n += made == call ? 1 : 0;
        return n;
    }
};

// Forwards every operation to `inner`, through the journal.
class Forwarding : public TestSupport::CommitDatabasingRelay {
public:
    Forwarding(std::shared_ptr<CommitDatabasing> driver, std::shared_ptr<Journal> calls, std::string side)
        : CommitDatabasingRelay(std::move(driver)), journal(std::move(calls)), name(std::move(side)) {}

    std::shared_ptr<Journal> journal;
    std::string name;

    // Not an operation of the protocol, so no relay's own: forwarded here, for the drivers whose
    // reservations a failed exchange drops.
    void discardUnfinished(const std::vector<UUId>& streamIds, const BlobIdSet& reservations) override {
        enter("discardUnfinished");
        inner->discardUnfinished(streamIds, reservations);
        leave();
    }

protected:
    void enter(const char* operation) override { journal->enter(name + "." + operation); }
    void leave() override { journal->leave(); }

    // A call of `operation` answered without the inner driver, through the journal as well.
    template <typename Result, typename Call>
    Result run(const char* operation, Call call) {
        enter(operation);
        if constexpr (std::is_void_v<Result>) {
            call();
            leave();
        } else {
            auto result = call();
            leave();
            return result;
        }
    }
};

// A peer whose answers pass through the hooks that are set: an honest one when none is.
class PeerDriver final : public Forwarding {
public:
    using Forwarding::Forwarding;

    std::function<CommitIdSet(CommitIdSet)> ids;
    std::function<std::shared_ptr<const CommitSyncData>(std::shared_ptr<const CommitSyncData>)> syncData;
    std::function<CommitHeaderPtr(CommitHeaderPtr)> header;
    std::function<BlobInfos(BlobInfos)> infos;
    std::function<BlobDatas(BlobDatas)> datas;
    std::function<void(uint8_t* bytes, uint64_t size, uint64_t offset)> read;
    // Answers a read itself, without the database: a peer that makes bytes up.
    std::function<void(uint8_t* bytes, uint64_t size, uint64_t offset)> makeUp;

    void answerHonestly() {
        ids = nullptr;
        syncData = nullptr;
        header = nullptr;
        infos = nullptr;
        datas = nullptr;
        read = nullptr;
        makeUp = nullptr;
    }

    CommitIdSet commitIds() override {
        auto answer = Forwarding::commitIds();
        return ids ? ids(std::move(answer)) : answer;
    }
    std::shared_ptr<const CommitSyncData> commitSyncData(const CommitIdSet& commitIds) override {
        auto answer = Forwarding::commitSyncData(commitIds);
        return syncData ? syncData(std::move(answer)) : answer;
    }
    CommitHeaderPtr commitHeader(const CommitId& commitId) override {
        auto answer = Forwarding::commitHeader(commitId);
        return header ? header(std::move(answer)) : answer;
    }
    BlobInfos blobInfos(const BlobIdSet& blobIds) override {
        auto answer = Forwarding::blobInfos(blobIds);
        return infos ? infos(std::move(answer)) : answer;
    }
    BlobDatas blobDatas(const BlobIdSet& blobIds) override {
        auto answer = Forwarding::blobDatas(blobIds);
        return datas ? datas(std::move(answer)) : answer;
    }
    void readBlob(const BlobId& blobId, void* destination, uint64_t size, uint64_t offset) override {
        if (makeUp) return run<void>("readBlob", [&] { makeUp(static_cast<uint8_t*>(destination), size, offset); });
        Forwarding::readBlob(blobId, destination, size, offset);
        if (read) read(static_cast<uint8_t*>(destination), size, offset);
    }
};

}  // namespace Oktra::SyncTestSupport

namespace SyncTest {

using Oktra::SyncTestSupport::Journal;
using Oktra::SyncTestSupport::PeerDriver;

// Keeps every line as the loggers print it: "INF:sync started.".
class Recorder final : public Oktra::Logging {
public:
    void log(uint8_t level, const std::string& message) override {
        lines.push_back(Oktra::loggingLine(level, message));
    }
    std::vector<std::string> lines;
};

inline const Oktra::BlobLayout& uchar1() {
    static const Oktra::BlobLayout layout(Oktra::BlobLayout::UChar, 1);
    return layout;
}

// `size` bytes that differ from those of another seed.
inline Oktra::Blob bytesOf(size_t size, uint8_t seed) {
    Oktra::Blob bytes(size);
    for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<uint8_t>(seed * 31 + i * 7 + (i >> 8));
    return bytes;
}

inline Oktra::BlobId storeBlob(Oktra::CommitDatabasing& database, const Oktra::Blob& bytes) {
    const Oktra::BlobId id(uchar1(), bytes);
    database.createBlob(id, uchar1(), bytes);
    return id;
}

// A mutations commit on `parent` whose opcodes name `blobs`, made and stored in `database`.
inline Oktra::CommitId storeCommit(Oktra::CommitDatabasing& database, const Oktra::CommitId& parent,
                                   const std::string& label, const std::vector<Oktra::BlobId>& blobs = {}) {
    const auto data = CommitTest::commitData(parent, 1.0, label, Oktra::CommitType::Mutations, Oktra::CommitId(),
                                             CommitTest::opcodesNaming(blobs));
    database.createCommitData(data);
    return CommitTest::idOf(data);
}

inline std::string hex(const Oktra::BlobId& id) {
    return id.representation();
}

// While it lives, no file of the process grows past `bytes` (256 MiB unless told), and a write
// past it fails instead of ending the process.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes = rlim_t{256} << 20) {
        getrlimit(RLIMIT_FSIZE, &saved_);
        struct rlimit limit = saved_;
        limit.rlim_cur = saved_.rlim_max == RLIM_INFINITY ? bytes : std::min(bytes, saved_.rlim_max);
        setrlimit(RLIMIT_FSIZE, &limit);
        previous_ = std::signal(SIGXFSZ, SIG_IGN);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previous_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    struct rlimit saved_ {};
    void (*previous_)(int) = SIG_DFL;
};
// TMPDIR set to `folder` while it lives.
class TemporaryFolder {
public:
    explicit TemporaryFolder(const std::filesystem::path& folder) {
        if (const char* value = std::getenv("TMPDIR")) saved_ = value;
        setenv("TMPDIR", folder.c_str(), 1);
    }
    ~TemporaryFolder() {
        if (saved_)
            setenv("TMPDIR", saved_->c_str(), 1);
        else
            unsetenv("TMPDIR");
    }
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

private:
    std::optional<std::string> saved_;
};

inline std::string hex(const Oktra::CommitId& id) {
    return id.encoded();
}

// The rows of unfinished blobs (reservations and streams) of a database file in memory.
inline size_t unfinishedRows(Oktra::CommitDatabasing& database) {
    auto& file = dynamic_cast<Oktra::CommitDatabaseSQLite&>(database);
    OktraTest::SQLitePeer peer(file.sqlite()->handle());
    return std::stoul(peer.rows("SELECT count(*) FROM ox_blob WHERE frozen=0").at(0).at(0));
}

// Nothing half-made: every commit's parent and target are there, every blob a mutations
// commit names is frozen, and every frozen blob holds the bytes of its id.
inline void expectConsistent(Oktra::CommitDatabasing& database, const std::string& side) {
    SCOPED_TRACE(side);
    const auto ids = database.commitIds();
    const auto definitions = database.definitions();
    for (const auto& data : database.commitDataAll()) {
        const auto& header = *data->header();
        const Oktra::CommitId& invalid = Oktra::CommitId::invalid();
        EXPECT_TRUE(header.parentId() == invalid || ids.count(header.parentId()) == 1) << hex(header.commitId());
        if (header.type() != static_cast<int32_t>(Oktra::CommitType::Mutations)) {
            EXPECT_EQ(ids.count(header.targetId()), 1u) << hex(header.commitId());
            continue;
        }
        const auto named =
            Oktra::collectBlobIds(Oktra::ValueOpcode::decode(data->data(), definitions, CommitTest::binary()));
        for (const auto& blobId : named) EXPECT_TRUE(database.blobInfo(blobId)) << "unfrozen " << hex(blobId);
    }
    for (const auto& blobId : database.blobIds()) {
        const auto info = database.blobInfo(blobId);
        const auto bytes = database.blob(blobId);
        ASSERT_TRUE(info && bytes) << hex(blobId);
        EXPECT_EQ(Oktra::BlobId(info->blobLayout(), *bytes), blobId) << "stored under another id";
    }
}

}  // namespace SyncTest
