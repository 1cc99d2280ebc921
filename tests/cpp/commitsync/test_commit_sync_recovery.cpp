// A synchronization cut short at any driver call, and changes made before, after and during a
// synchronization: nothing is left half-made, nothing is missed, and the next call finishes.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "commitsync/commit_sync_support.h"

using namespace Oktra;
using SyncTest::bytesOf;
using SyncTest::Journal;
using SyncTest::PeerDriver;
using SyncTest::Recorder;
using SyncTest::storeBlob;
using SyncTest::storeCommit;

namespace {

// Cuts an exchange at one driver call after another and checks that both databases stay consistent
// and that a plain second sync completes the work. A shared Journal numbers the calls of both
// drivers and raises the fault at the chosen one, while the tests set up and inspect the databases
// through `inner`, which is not counted. The other tests change a database between two syncs or,
// from a journal hook, in the middle of one. They rely on the synchronizer noticing by the data
// versions that there is something to do.
const NameSpace& space() {
    // Built on first use and shared by both sides, so "Shelf" and "Crate" are two concepts of one
    // namespace and not of two that happen to have the same name.
    static const NameSpace ns(UUId("0d9c8b7a-6f5e-4d3c-8b2a-1f0e9d8c7b6a"), "Recovery");
    return ns;
}

// Makes definitions with a single concept. Two different names give the sides different digests,
// which is what makes the exchange extend them.
std::shared_ptr<Definitions> definitionsWith(const std::string& conceptName) {
    auto definitions = Definitions::make();
    definitions->createConcept(space(), conceptName, nullptr, "");
    return definitions;
}

// Each side holds commits and blobs the other lacks, and definitions of its own: the exchange
// extends both, packs small blobs and copies the large ones in pieces, both ways.
struct Diverged {
    // Members are initialized in the order they are declared: the journal must come before the two
    // drivers that take it, and the drivers before the synchronizer.
    std::shared_ptr<Journal> journal = std::make_shared<Journal>();
    std::shared_ptr<PeerDriver> source =
        std::make_shared<PeerDriver>(CommitDatabaseSQLite::createInMemory(), journal, "source");
    std::shared_ptr<PeerDriver> target =
        std::make_shared<PeerDriver>(CommitDatabaseSQLite::createInMemory(), journal, "target");
    std::shared_ptr<Recorder> log = std::make_shared<Recorder>();
    // Made before the constructor body stores anything, which works because make() calls no
    // driver; the data is first looked at by sync(). With a pack size of 50, the blobs of 120 and
    // 200 bytes go alone in pieces.
    std::shared_ptr<CommitSynchronizer> synchronizer =
        CommitSynchronizer::make(source, target, CommitSynchronizerMode::Sync, 50);

    Diverged() {
        // Everything below is stored through the inner databases, so the journal is still empty
        // when a test starts to count calls.
        CommitDatabasing& s = *source->inner;
        CommitDatabasing& t = *target->inner;
        s.extendDefinitions(definitionsWith("Shelf"));
        t.extendDefinitions(definitionsWith("Crate"));
        const BlobId b10 = storeBlob(s, bytesOf(10, 1));
        // The same bytes under the same commit give both sides an identical root, from which the
        // two histories part.
        storeBlob(t, bytesOf(10, 1));
        const CommitId root = storeCommit(s, CommitId(), "root", {b10});
        storeCommit(t, CommitId(), "root", {b10});
        const CommitId a = storeCommit(s, root, "a", {storeBlob(s, bytesOf(20, 2)), storeBlob(s, bytesOf(120, 3))});
        // 15 + 30 = 45 bytes stay under the pack size of 50, so this commit's blobs travel as one
        // pack.
        storeCommit(s, a, "b", {storeBlob(s, bytesOf(30, 4)), storeBlob(s, bytesOf(15, 5))});
        // Covers the other direction with a pack, a blob of 200 bytes in four pieces, and an empty
        // blob.
        storeCommit(t, root, "t", {storeBlob(t, bytesOf(25, 6)), storeBlob(t, bytesOf(200, 7)), storeBlob(t, {})});
    }
};

const char* faultName(Journal::Fault fault) {
    return fault == Journal::Fault::Before ? "before the call" : "after the call";
}

void expectSame(CommitDatabasing& source, CommitDatabasing& target) {
    EXPECT_EQ(source.commitIds(), target.commitIds());
    EXPECT_EQ(source.blobIds(), target.blobIds());
    EXPECT_EQ(source.headCommitIds(), target.headCommitIds());
    EXPECT_EQ(source.definitionsHexDigest(), target.definitionsHexDigest());
}

}  // namespace

// For each way of handling large blobs and each kind of fault, a fresh pair is cut at call k = 1,
// 2, 3 and so on, until a sync gets through before its k-th call. No list of calls has to be kept
// up to date: a driver call added to the exchange is covered by itself.
TEST(CommitSynchronizerRecovery, ASyncCutAtAnyCallLeavesBothSidesWholeAndTheNextOneFinishes) {
    // With a temporary folder the blobs in pieces wait in a spool; without one they are read twice.
    for (const bool spooled : {true, false}) {
        CommitTest::TempDir dir;
        const std::filesystem::path folder = dir / "tmp";
        if (spooled) std::filesystem::create_directory(folder);
        SyncTest::TemporaryFolder temporary(folder);
        for (const auto fault : {Journal::Fault::Before, Journal::Fault::After}) {
            size_t calls = 0;
            // There is no end condition: the loop leaves when a sync is no longer cut, and the
            // bound on k at the bottom stops it if that does not happen.
            for (size_t k = 1;; ++k) {
                SCOPED_TRACE(std::string(spooled ? "spooled, " : "read twice, ") + "fault " + faultName(fault) + " " +
                             std::to_string(k));
                Diverged world;
                // Set after the pair is built, so k counts calls of the synchronizer alone.
                world.journal->fault = fault;
                world.journal->faultAt = k;
                bool cut = false;
                try {
                    world.synchronizer->sync(world.log);
                } catch (const Error& error) {
                    EXPECT_EQ(error.domain(), "SyncTestErrors") << "passed out unchanged";
                    EXPECT_EQ(error.code(), 7);
                    cut = true;
                }
                if (!cut) {
                    calls = world.journal->calls.size();
                    // If the fault had been raised at call k and swallowed inside sync(), the
                    // journal would hold at least k calls and this would fail.
                    EXPECT_LT(calls, k);
                    break;
                }
                // The last call can be a later one than the call that failed, since cleaning up
                // after the error may call the drivers too.
                const std::string cutAt = world.journal->calls.back();
                SCOPED_TRACE(cutAt);
                EXPECT_EQ(std::count(world.log->lines.begin(), world.log->lines.end(), "INF:sync ended."), 0);
                SyncTest::expectConsistent(*world.source->inner, "source");
                SyncTest::expectConsistent(*world.target->inner, "target");
                // Nothing unfinished stays, unless the answer of the call that made it was lost.
                const std::string faulty = world.journal->calls.at(k - 1);
                // With a fault after the call, the row has been made but the synchronizer got an
                // error instead of an answer, so it cannot know that there is something to remove.
                // Such a leftover is tolerated here, and the next sync has to cope with it.
                const bool lostReservation = fault == Journal::Fault::After && (faulty.ends_with(".createZeroBlob") ||
                                                                                faulty.ends_with(".blobStreamCreate"));
                if (!lostReservation) {
                    EXPECT_EQ(SyncTest::unfinishedRows(*world.source->inner), 0u) << faulty;
                    EXPECT_EQ(SyncTest::unfinishedRows(*world.target->inner), 0u) << faulty;
                }

                // The same synchronizer goes on with the fault switched off, so whatever it
                // remembers from the cut sync must not make it believe the pair is up to date.
                world.journal->fault = Journal::Fault::None;
                const auto info = world.synchronizer->sync(world.log);
                EXPECT_TRUE(info.needTransmit) << "the cut exchange is taken up again";
                SyncTest::expectConsistent(*world.source->inner, "source");
                SyncTest::expectConsistent(*world.target->inner, "target");
                expectSame(*world.source->inner, *world.target->inner);
                // Ends the test if the number of calls grows without limit; a failed ASSERT
                // returns from the whole test.
                ASSERT_LT(k, 1000u);
            }
            // Guards against an exchange that finishes after a few calls, where the loop would
            // pass having tried next to nothing.
            EXPECT_GT(calls, 40u) << "the exchange was not cut everywhere";
        }
    }
}

// Fixes the totals of the exchange that the test above cuts, then follows the pair until a sync
// finds nothing to do.
TEST(CommitSynchronizerRecovery, AnUncutExchangeMovesEverythingAndIsFollowedByRestingSyncs) {
    Diverged world;
    const auto first = world.synchronizer->sync(world.log);
    EXPECT_TRUE(first.needTransmit);
    EXPECT_EQ(first.fetch.commits, 2u);
    EXPECT_EQ(first.push.commits, 1u);
    EXPECT_EQ(first.fetch.blobs, 4u);
    // The blobs of "a" and "b": 20 + 120 + 30 + 15 = 185. The blob of 10 bytes is on both sides
    // and is not sent.
    EXPECT_EQ(first.fetch.blobBytes, 185u);
    EXPECT_EQ(first.push.blobs, 3u);
    // The blobs of "t": 25 + 200 + 0 = 225. The empty blob adds no bytes but counts as one of the
    // three.
    EXPECT_EQ(first.push.blobBytes, 225u);
    expectSame(*world.source->inner, *world.target->inner);

    // What the exchange wrote may be taken for a change once, and nothing is left to move;
    // then the pair rests.
    const auto again = world.synchronizer->sync(world.log);
    EXPECT_EQ(again.fetch.commits + again.push.commits + again.fetch.blobs + again.push.blobs, 0u);
    // Log and journal are emptied so that the checks below see the third sync alone.
    world.log->lines.clear();
    world.journal->calls.clear();
    EXPECT_FALSE(world.synchronizer->sync(world.log).needTransmit);
    EXPECT_TRUE(world.log->lines.empty());
    // One question for the data version to each side, and nothing else.
    EXPECT_EQ(world.journal->calls.size(), 2u);
}

// The synchronizer is first brought to rest, then one commit is written on one side in different
// ways, and the next sync must notice it and carry it in the right direction.
TEST(CommitSynchronizerRecovery, ACommitMadeAfterASyncIsTransmittedByTheNextOne) {
    enum class Way { OwnDriver, OwnDriverInATransaction, AnotherConnection };
    struct Case {
        const char* name;
        bool inFiles;
        Way way;
        bool onTarget;
    };
    const Case cases[] = {
        {"in memory, source's driver", false, Way::OwnDriver, false},
        {"in memory, target's driver", false, Way::OwnDriver, true},
        {"in memory, source's driver, in a transaction", false, Way::OwnDriverInATransaction, false},
        {"files, source's driver", true, Way::OwnDriver, false},
        {"files, target's driver", true, Way::OwnDriver, true},
        {"files, another connection to the source", true, Way::AnotherConnection, false},
        {"files, another connection to the target", true, Way::AnotherConnection, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CommitTest::TempDir dir;
        auto open = [&](const std::string& name) {
            // An in-memory database has no file that a second connection could open, so the cases
            // with another connection use files.
            return c.inFiles ? CommitDatabaseSQLite::create(dir / name, "") : CommitDatabaseSQLite::createInMemory();
        };
        const auto source = open("source.okc");
        const auto target = open("target.okc");
        const CommitId root = storeCommit(*source, CommitId(), "root");
        storeCommit(*target, CommitId(), "root");
        const auto synchronizer = CommitSynchronizer::make(source, target, CommitSynchronizerMode::Sync, 50);
        synchronizer->sync(nullptr);
        // Without this the needTransmit below could be a remainder of the first exchange and would
        // prove nothing about the later commit.
        ASSERT_FALSE(synchronizer->sync(nullptr).needTransmit);

        const auto& side = c.onTarget ? target : source;
        std::shared_ptr<CommitDatabasing> writer = side;
        // A second driver on the same file, so the change does not pass through the connection the
        // synchronizer holds.
        if (c.way == Way::AnotherConnection)
            writer = CommitDatabaseSQLite::open(dir / (c.onTarget ? "target.okc" : "source.okc"), false);
        if (c.way == Way::OwnDriverInATransaction) writer->beginTransaction(0);
        // 70 bytes exceed the pack size of 50, so the blob is copied in two pieces, of 50 and 20
        // bytes.
        const BlobId blob = storeBlob(*writer, bytesOf(70, 9));
        const CommitId made = storeCommit(*writer, root, "later", {blob});
        // Committed before the sync, so the transaction is closed when the synchronizer looks at
        // the database.
        if (c.way == Way::OwnDriverInATransaction) writer->commit();
        if (c.way == Way::AnotherConnection) writer->close();

        const auto info = synchronizer->sync(nullptr);
        EXPECT_TRUE(info.needTransmit);
        const auto& other = c.onTarget ? source : target;
        EXPECT_TRUE(other->commitExists(made));
        EXPECT_TRUE(other->blobInfo(blob));
        // From target to source counts as a push, from source to target as a fetch.
        EXPECT_EQ((c.onTarget ? info.push : info.fetch).commits, 1u);
    }
}

// A journal hook writes a commit to the source's file while the sync is under way. The first sync
// may miss it, but must not record the source as fully seen, or the commit would stay behind for
// good.
TEST(CommitSynchronizerRecovery, ACommitMadeByAnotherConnectionWhileASyncRunsIsTransmittedByTheNextOne) {
    CommitTest::TempDir dir;
    const auto journal = std::make_shared<Journal>();
    const auto source =
        std::make_shared<PeerDriver>(CommitDatabaseSQLite::create(dir / "source.okc", ""), journal, "source");
    const auto target = CommitDatabaseSQLite::create(dir / "target.okc", "");
    const CommitId root = storeCommit(*source->inner, CommitId(), "root");
    storeCommit(*source->inner, root, "first");
    std::optional<CommitId> meanwhile;
    journal->meanwhile = [&](const std::string& call) {
        // The optional also serves as a flag: the second sync asks for the same data again, and
        // the commit must not be made twice.
        if (call != "source.commitSyncData" || meanwhile) return;
        // The other connection is a plain driver outside the journal, so its calls do not set off
        // this hook again.
        const auto other = CommitDatabaseSQLite::open(dir / "source.okc", false);
        meanwhile = storeCommit(*other, root, "meanwhile");
        other->close();
    };
    const auto synchronizer = CommitSynchronizer::make(source, target, CommitSynchronizerMode::Fetch, 50);
    synchronizer->sync(nullptr);
    // Makes sure that the hook ran; otherwise the rest of the test would have nothing to look for.
    ASSERT_TRUE(meanwhile);
    ASSERT_FALSE(target->commitExists(*meanwhile)) << "the ids were read before it came";

    synchronizer->sync(nullptr);
    EXPECT_TRUE(target->commitExists(*meanwhile));
}
