// The synchronizer between two files that share most of their history: an exchange reads what
// is new since the last one, counted in driver calls, rows answered and SQLite steps, the same at
// four times the history; and it moves the commits, counters and log lines that reading every id
// of both sides gives, through branches, merges, decisions and deletions.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "commitsync/commit_sync_support.h"
#include "support/CommitDatabasingCounting.h"

// Inside the runtime's namespace, where the operation rows name their types unqualified.
namespace Oktra::SyncCostSupport {

// Counts as its base does, and the virtual-machine steps of the file's statements, and the reads
// of every id. `hidesGenerations` answers no generation, as a file written before them does: the
// exchange then reads every id.
class Metered final : public TestSupport::CommitDatabasingCounting {
public:
    Metered(std::shared_ptr<CommitDatabasing> driver, bool hides)
        : CommitDatabasingCounting(std::move(driver)), hidesGenerations(hides) {
        sqlite3* handle = CommitDatabaseSQLite::of(*inner)->sqlite()->handle();
        // Writes that wait for no disk: what is counted is the same.
        sqlite3_exec(handle, "PRAGMA synchronous=OFF", nullptr, nullptr, nullptr);
        sqlite3_trace_v2(handle, SQLITE_TRACE_PROFILE, &profiled, &steps);
    }
    ~Metered() override {
        if (sqlite3* handle = CommitDatabaseSQLite::of(*inner)->sqlite()->handle())
            sqlite3_trace_v2(handle, SQLITE_TRACE_PROFILE, nullptr, nullptr);
    }

    uint64_t steps = 0;
    uint64_t everyIdReads = 0;
    const bool hidesGenerations;

    CommitIdSet commitIds() override {
        ++everyIdReads;
        return CommitDatabasingCounting::commitIds();
    }
    std::optional<int64_t> commitGeneration(const CommitId& commitId) override {
        auto generation = CommitDatabasingCounting::commitGeneration(commitId);
        return hidesGenerations ? std::nullopt : generation;
    }

private:
    static int profiled(unsigned, void* context, void* statement, void*) {
        *static_cast<uint64_t*>(context) +=
            sqlite3_stmt_status(static_cast<sqlite3_stmt*>(statement), SQLITE_STMTSTATUS_VM_STEP, 1);
        return 0;
    }
};

}  // namespace Oktra::SyncCostSupport

namespace SyncCost {

using namespace Oktra;
using SyncCostSupport::Metered;
using SyncTest::bytesOf;
using SyncTest::storeBlob;

std::shared_ptr<Metered> file(const std::filesystem::path& path, bool hidesGenerations = false) {
    return std::make_shared<Metered>(CommitDatabaseSQLite::create(path, ""), hidesGenerations);
}

CommitId store(CommitDatabasing& database, const CommitDataPtr& commit) {
    database.createCommitData(commit);
    return CommitTest::idOf(commit);
}

// A commit that changes nothing: its data decodes to no opcode.
CommitDataPtr mutation(const CommitId& parent, const std::string& label) {
    return CommitTest::commitData(parent, 1.0, label, CommitType::Mutations, CommitId(), CommitTest::opcodesNaming({}));
}

// `count` commits on `head` in one transaction: a line with a branch every eighth commit that
// the fourth commit after merges back. Returns the new head.
CommitId grow(CommitDatabasing& database, CommitId head, size_t count, const std::string& name) {
    database.beginTransaction(static_cast<int32_t>(TransactionMode::Immediate));
    CommitId branch;
    for (size_t i = 0; i < count; ++i) {
        const std::string label = name + std::to_string(i);
        if (i % 8 == 3) branch = store(database, mutation(head, label + "b"));
        if (i % 8 == 7 && branch.isValid())
            head = store(database, CommitTest::following(head, CommitType::Merge, branch, label + "m"));
        else
            head = store(database, mutation(head, label));
    }
    database.commit();
    return head;
}

TEST(CommitSynchronizerCost, AnExchangeReadsWhatIsNewNotTheHistory) {
    // Two files share a history of n commits or of 4n; then each gains ten of its own (one
    // naming a blob) and they are synchronized.
    constexpr size_t n = 256;
    constexpr size_t k = 10;
    struct Spent {
        uint64_t calls, rows, steps;
    };
    std::map<size_t, Spent> spent;
    for (const size_t length : {n, 4 * n}) {
        SCOPED_TRACE(length);
        CommitTest::TempDir dir;
        const auto source = file(dir / "source.okc");
        const auto target = file(dir / "target.okc");
        const CommitId shared = grow(*source->inner, CommitId(), length, "s");
        CommitSynchronizer::make(source, target, CommitSynchronizerMode::Fetch, 50)->sync(nullptr);
        ASSERT_EQ(target->inner->commitIds().size(), source->inner->commitIds().size());

        const BlobId blob = storeBlob(*source->inner, bytesOf(20, 1));
        const CommitId named = SyncTest::storeCommit(*source->inner, shared, "named", {blob});
        grow(*source->inner, named, k - 1, "new");
        grow(*target->inner, shared, k, "own");
        for (Metered* side : {source.get(), target.get()}) side->calls = side->rows = side->steps = 0;
        const auto info = CommitSynchronizer::make(source, target, CommitSynchronizerMode::Sync, 50)->sync(nullptr);
        spent[length] = {source->calls + target->calls, source->rows + target->rows, source->steps + target->steps};
        EXPECT_EQ(info.fetch.commits, k + k / 8);
        EXPECT_EQ(info.push.commits, k + k / 8);
        EXPECT_EQ(info.fetch.blobs, 1u);
        EXPECT_EQ(target->inner->commitIds(), source->inner->commitIds());
    }
    EXPECT_EQ(spent[4 * n].calls, spent[n].calls);
    EXPECT_EQ(spent[4 * n].rows, spent[n].rows);
    EXPECT_LE(spent[n].rows, 20 * k);
    // An index seek takes the same statement steps at any length; a scan would take four times.
    EXPECT_LE(double(spent[4 * n].steps), 1.1 * double(spent[n].steps));
}

// Two files a seeded user works on, and what each exchange between them did.
struct World {
    CommitTest::TempDir dir;
    std::shared_ptr<Metered> sides[2];

    explicit World(bool hidesGenerations) {
        sides[0] = file(dir / "a.okc", hidesGenerations);
        sides[1] = file(dir / "b.okc", hidesGenerations);
    }

    struct Outcome {
        std::string error;
        CommitSynchronizerInfo info;
        std::vector<std::string> lines;
    };
    Outcome sync(size_t from, CommitSynchronizerMode mode) {
        Outcome outcome;
        const auto log = std::make_shared<SyncTest::Recorder>();
        try {
            outcome.info = CommitSynchronizer::make(sides[from], sides[1 - from], mode, 16)->sync(log);
        } catch (const Error& error) {
            outcome.error = error.what();
        }
        outcome.lines = log->lines;
        return outcome;
    }
};

std::vector<uint64_t> counters(const CommitSynchronizerInfoTransmit& part) {
    return {part.extendInfo.count(), part.commits, part.commitBytes, part.blobs, part.blobBytes};
}

// Each commit a direction logged comes after the commits it follows that it logged before.
void expectParentsFirst(const std::vector<std::string>& lines, const std::string& label, CommitDatabasing& receiver) {
    const std::string prefix = "INF:" + label + "commit ";
    std::map<CommitId, size_t> at;
    for (size_t i = 0; i < lines.size(); ++i)
        if (lines[i].rfind(prefix, 0) == 0) at.emplace(CommitId::parse(lines[i].substr(prefix.size(), 40)), i);
    for (const auto& [id, line] : at) {
        const auto header = receiver.commitHeader(id);
        ASSERT_TRUE(header) << id.encoded();
        for (const CommitId& followed : {header->parentId(), header->targetId()}) {
            const auto found = at.find(followed);
            if (found != at.end()) {
                EXPECT_LT(found->second, line) << label << id.encoded();
            }
        }
    }
}

TEST(CommitSynchronizerCost, MovesTheCommitsThatEveryIdOfBothSidesGives) {
    // The same user's steps on two pairs of files: one read through its heads and generations,
    // the other through every id (its drivers answer no generation). Every exchange moves,
    // counts, logs and refuses the same. A decision's target is never deleted: an exchange
    // does not read the receiver's old decisions again.
    size_t shortcuts = 0;
    size_t exchanges = 0;
    for (uint32_t seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::mt19937 random(seed);
        World worlds[2] = {World(false), World(true)};
        std::set<CommitId> named;
        const auto pick = [&](const CommitIdSet& ids) {
            auto it = ids.begin();
            std::advance(it, random() % ids.size());
            return *it;
        };
        for (size_t step = 0; step < 90; ++step) {
            const size_t side = random() % 2;
            CommitDatabasing& here = *worlds[0].sides[side]->inner;
            const CommitIdSet ids = here.commitIds();
            const CommitIdSet heads = here.headCommitIds();
            const std::string label = "c" + std::to_string(step);
            const uint32_t roll = random() % 100;
            const auto everywhere = [&](auto apply) {
                for (World& world : worlds) apply(*world.sides[side]->inner);
            };
            if (ids.empty() || roll < 40) {
                const CommitId parent = ids.empty() ? CommitId() : random() % 10 < 7 ? pick(heads) : pick(ids);
                const bool withBlob = random() % 5 == 0;
                const Blob bytes = bytesOf(5 + random() % 40, uint8_t(step));
                everywhere([&](CommitDatabasing& database) {
                    std::vector<BlobId> blobs;
                    if (withBlob) blobs.push_back(storeBlob(database, bytes));
                    SyncTest::storeCommit(database, parent, label, blobs);
                });
            } else if (roll < 62) {
                const CommitType type = roll < 50   ? CommitType::Merge
                                        : roll < 56 ? CommitType::Disable
                                                    : CommitType::Enable;
                const CommitId parent = pick(heads);
                const CommitId target = pick(ids);
                if (type != CommitType::Merge) named.insert(target);
                everywhere([&](CommitDatabasing& database) {
                    database.createCommitData(CommitTest::following(parent, type, target, label));
                });
            } else if (roll < 74) {
                // Mostly a head, as a user's undo; else a commit with commits above it.
                const CommitId gone = random() % 12 != 0 ? pick(heads) : pick(ids);
                if (named.count(gone) == 0)
                    everywhere([&](CommitDatabasing& database) { database.deleteCommit(gone); });
            } else {
                const auto mode = static_cast<CommitSynchronizerMode>(random() % 3);
                const auto everyIdReads = [&] {
                    return worlds[0].sides[0]->everyIdReads + worlds[0].sides[1]->everyIdReads;
                };
                const uint64_t before = everyIdReads();
                const auto fast = worlds[0].sync(side, mode);
                const auto whole = worlds[1].sync(side, mode);
                SCOPED_TRACE("step " + std::to_string(step));
                ++exchanges;
                shortcuts += everyIdReads() == before ? 1 : 0;
                EXPECT_EQ(fast.error, whole.error);
                EXPECT_EQ(counters(fast.info.fetch), counters(whole.info.fetch));
                EXPECT_EQ(counters(fast.info.push), counters(whole.info.push));
                auto fastLines = fast.lines;
                auto wholeLines = whole.lines;
                std::sort(fastLines.begin(), fastLines.end());
                std::sort(wholeLines.begin(), wholeLines.end());
                EXPECT_EQ(fastLines, wholeLines);
                expectParentsFirst(fast.lines, "fetch:", *worlds[0].sides[1 - side]->inner);
                expectParentsFirst(fast.lines, "push:", *worlds[0].sides[side]->inner);
                for (size_t s = 0; s < 2; ++s)
                    ASSERT_EQ(worlds[0].sides[s]->inner->commitIds(), worlds[1].sides[s]->inner->commitIds());
            }
        }
    }
    // Most exchanges go by the heads; those after a commit with commits above it was deleted
    // read every id.
    EXPECT_GT(shortcuts, exchanges / 2);
}

}  // namespace SyncCost
