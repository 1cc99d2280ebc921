// The commit synchronizer between two commit databases: its settings, the check of the data
// versions, what each mode moves and logs, the definitions extended first, the order of the
// commits, blobs in packs and alone in pieces, and the peer records it refuses.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "commitsync/commit_sync_support.h"

using namespace Oktra;
using SyncTest::bytesOf;
using SyncTest::hex;
using SyncTest::Journal;
using SyncTest::PeerDriver;
using SyncTest::Recorder;
using SyncTest::storeBlob;
using SyncTest::storeCommit;

namespace {

// Checks what a CommitSynchronizer moves between two in-memory databases, and how it reports it.
// Tests store data through the inner databases of a Pair, run a sync, and compare four things: the
// returned counters, the log lines, the journaled driver calls and the contents of the receiver.
// The log is compared word for word, and groupsOf() reads blob groups out of it, so a change of
// wording breaks these tests. Hooks on the journal slip in changes during a sync, and hooks on the
// source alter its answers. In most cases consistency of the target is checked last.
constexpr auto Fetch = CommitSynchronizerMode::Fetch;
constexpr auto Push = CommitSynchronizerMode::Push;
constexpr auto Sync = CommitSynchronizerMode::Sync;

// Two in-memory commit databases behind journaled drivers.
struct Pair {
    // Must stay ahead of the two drivers, which take it in their initializers; members are
    // initialized in the order of declaration.
    std::shared_ptr<Journal> journal = std::make_shared<Journal>();
    std::shared_ptr<PeerDriver> source =
        std::make_shared<PeerDriver>(CommitDatabaseSQLite::createInMemory(), journal, "source");
    std::shared_ptr<PeerDriver> target =
        std::make_shared<PeerDriver>(CommitDatabaseSQLite::createInMemory(), journal, "target");
    std::shared_ptr<Recorder> log = std::make_shared<Recorder>();

    // Written past the journal.
    CommitDatabasing& sourceDb() { return *source->inner; }
    CommitDatabasing& targetDb() { return *target->inner; }

    // The default pack size of 50 bytes keeps the blobs of the tests small: a few dozen bytes are
    // enough to be copied alone.
    std::shared_ptr<CommitSynchronizer> synchronizer(CommitSynchronizerMode mode = Sync,
                                                     uint64_t sizeOfPackedBlobs = 50) {
        return CommitSynchronizer::make(source, target, mode, sizeOfPackedBlobs);
    }
    // Empties the log and the journal first, so what a test reads afterwards belongs to this one
    // sync. Calls made before it, such as those of an earlier sync, do not show up in the counts.
    CommitSynchronizerInfo sync(CommitSynchronizer& synchronizer) {
        log->lines.clear();
        journal->calls.clear();
        return synchronizer.sync(log);
    }
};

void expectNothingMoved(const CommitSynchronizerInfoTransmit& part) {
    EXPECT_EQ(part.extendInfo.count(), 0u);
    // The counters are unsigned, so a sum of zero means that all four are zero; the message prints
    // them one by one when it is not.
    EXPECT_EQ(part.commits + part.commitBytes + part.blobs + part.blobBytes, 0u)
        << part.commits << " " << part.commitBytes << " " << part.blobs << " " << part.blobBytes;
}

std::shared_ptr<Definitions> definitionsWith(const std::string& conceptName) {
    // One namespace for all definitions made here, so concepts given to the two sides differ by
    // name and not by namespace.
    static const NameSpace space(UUId("6b1f2e3d-4c5b-4a69-8877-665544332211"), "Sync");
    auto definitions = Definitions::make();
    definitions->createConcept(space, conceptName, nullptr, "");
    return definitions;
}

// The blob groups a transfer logged, in order: "pack N/S" for a group of N blobs of S bytes in
// all, "alone S" for a blob copied alone.
std::vector<std::string> groupsOf(const std::vector<std::string>& lines) {
    std::vector<std::string> groups;
    const std::string pack = "INF:fetch:create data for a group of ";
    // The space at the end keeps the line "create blobs (transmitted=" from being taken for a blob
    // copied alone. Both prefixes name the fetch direction, so pushed groups are not collected.
    const std::string alone = "INF:fetch:create blob ";
    for (const auto& line : lines) {
        if (line.rfind(pack, 0) == 0) {
            const size_t size = line.find("(size=");
            // From "... a group of 2 blob(s) (size=30)." this takes the "2" up to the next space,
            // then skips the six characters of "(size=" and drops the closing ")." to get "30",
            // giving "pack 2/30".
            groups.push_back("pack " + line.substr(pack.size(), line.find(' ', pack.size()) - pack.size()) + "/" +
                             line.substr(size + 6, line.size() - size - 8));
        } else if (line.rfind(alone, 0) == 0) {
            const size_t size = line.find("(size=");
            // Cut in the same way: 6 characters in front and 2 at the end make the 8, so "...
            // (size=30)." gives "alone 30".
            groups.push_back("alone " + line.substr(size + 6, line.size() - size - 8));
        }
    }
    return groups;
}

std::vector<std::string> linesStartingWith(const std::vector<std::string>& lines, const std::string& start) {
    std::vector<std::string> kept;
    std::copy_if(lines.begin(), lines.end(), std::back_inserter(kept),
                 [&](const std::string& line) { return line.rfind(start, 0) == 0; });
    return kept;
}

}  // namespace

// Covers the factory alone: the getters give back what was passed in, and a pack size of 0 or a
// missing driver is refused before any database is touched.
TEST(CommitSynchronizer, MakeKeepsItsSettingsAndRefusesWhatCouldNeverMoveAByte) {
    Pair pair;
    const auto synchronizer = CommitSynchronizer::make(pair.source, pair.target, Push, 7);
    EXPECT_EQ(synchronizer->source(), pair.source);
    EXPECT_EQ(synchronizer->target(), pair.target);
    EXPECT_EQ(synchronizer->mode(), Push);
    EXPECT_EQ(synchronizer->sizeOfPackedBlobs(), 7u);
    EXPECT_EQ(CommitSynchronizer::defaultSizeOfPackedBlobs, 25000000u);

    const Error tooSmall = CommitTest::raised([&] { CommitSynchronizer::make(pair.source, pair.target, Sync, 0); });
    EXPECT_EQ(tooSmall.component(), "Oktra.CommitSynchronizer");
    EXPECT_EQ(tooSmall.domain(), "CommitErrors");
    EXPECT_EQ(tooSmall.code(), 40);
    EXPECT_EQ(tooSmall.message(), "the size of packed blobs must be at least 1 [Oktra::CommitSynchronizer::make].");
    // For a missing driver the test asks for an error but does not compare its text or code.
    CommitTest::raised([&] { CommitSynchronizer::make(nullptr, pair.target, Sync, 1); });
    CommitTest::raised([&] { CommitSynchronizer::make(pair.source, nullptr, Sync, 1); });
    EXPECT_TRUE(pair.journal->calls.empty()) << "make calls no driver";
}

// Both databases get the same two commits separately, so there is nothing to exchange. The first
// sync must still look, as it knows nothing of the pair yet; the second can stop at the data
// versions.
TEST(CommitSynchronizer, AFirstSyncOfEqualDatabasesOnlyLogsItsBoundsAndASecondOneAsksOnlyTheVersions) {
    Pair pair;
    for (CommitDatabasing* database : {&pair.sourceDb(), &pair.targetDb()}) {
        const CommitId root = storeCommit(*database, CommitId(), "root");
        storeCommit(*database, root, "next");
        ASSERT_NE(database->dataVersion(), 0);
    }
    const auto synchronizer = pair.synchronizer();

    const auto first = pair.sync(*synchronizer);
    // needTransmit tells that the exchange was gone through, not that something was moved: here it
    // is true while all counters are zero.
    EXPECT_TRUE(first.needTransmit);
    EXPECT_EQ(pair.log->lines, (std::vector<std::string>{"INF:sync started.", "INF:sync ended."}));
    expectNothingMoved(first.fetch);
    expectNothingMoved(first.push);
    EXPECT_EQ(pair.journal->count("source.commitSyncData"), 1u) << "asked also for no commit";
    for (const char* call : {"target.extendDefinitions", "source.extendDefinitions", "target.createCommitData",
                             "source.createCommitData", "target.unknownBlobIds"})
        EXPECT_EQ(pair.journal->count(call), 0u) << call;

    const auto second = pair.sync(*synchronizer);
    EXPECT_FALSE(second.needTransmit);
    expectNothingMoved(second.fetch);
    expectNothingMoved(second.push);
    EXPECT_TRUE(pair.log->lines.empty());
    // The whole list is compared, so a third call, or the two in another order, would fail as
    // well.
    EXPECT_EQ(pair.journal->calls, (std::vector<std::string>{"source.dataVersion", "target.dataVersion"}));
}

// Each side has one commit the other lacks, so a direction that should be idle would show up as a
// commit arriving where it must not.
TEST(CommitSynchronizer, EachModeMovesItsOwnDirection) {
    struct Case {
        const char* name;
        CommitSynchronizerMode mode;
        bool fetched;
        bool pushed;
    };
    // The last row casts a number that is none of the three modes: neither direction runs, yet the
    // sync starts, asks the source and ends as usual.
    const Case cases[] = {
        {"Fetch", Fetch, true, false},
        {"Push", Push, false, true},
        {"Sync", Sync, true, true},
        {"no mode", static_cast<CommitSynchronizerMode>(7), false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Pair pair;
        const CommitId sourceRoot = storeCommit(pair.sourceDb(), CommitId(), "root");
        const CommitId targetRoot = storeCommit(pair.targetDb(), CommitId(), "root");
        ASSERT_EQ(sourceRoot, targetRoot);
        const CommitId sourceOnly = storeCommit(pair.sourceDb(), sourceRoot, "s");
        const CommitId targetOnly = storeCommit(pair.targetDb(), targetRoot, "t");
        // Serves as the expected size for both directions: the two commits differ in a label of
        // one letter, so their data has the same length.
        const uint64_t bytes = pair.sourceDb().commitData(sourceOnly)->data().size();

        const auto synchronizer = pair.synchronizer(c.mode);
        const auto info = pair.sync(*synchronizer);
        EXPECT_TRUE(info.needTransmit);
        EXPECT_EQ(pair.targetDb().commitExists(sourceOnly), c.fetched);
        EXPECT_EQ(pair.sourceDb().commitExists(targetOnly), c.pushed);
        EXPECT_EQ(info.fetch.commits, c.fetched ? 1u : 0u);
        EXPECT_EQ(info.fetch.commitBytes, c.fetched ? bytes : 0u);
        EXPECT_EQ(info.push.commits, c.pushed ? 1u : 0u);
        EXPECT_EQ(info.push.commitBytes, c.pushed ? bytes : 0u);
        EXPECT_EQ(pair.journal->count("source.commitSyncData"), 1u) << "asked in every mode";
        EXPECT_EQ(pair.log->lines.front(), "INF:sync started.");
        EXPECT_EQ(pair.log->lines.back(), "INF:sync ended.");
        EXPECT_EQ(linesStartingWith(pair.log->lines, "INF:fetch:commit ").size(), c.fetched ? 1u : 0u);
        EXPECT_EQ(linesStartingWith(pair.log->lines, "INF:push:commit ").size(), c.pushed ? 1u : 0u);
        EXPECT_EQ(pair.journal->count("source.extendDefinitions") + pair.journal->count("target.extendDefinitions"), 0u)
            << "equal definitions are not extended";
    }
}

// Gives a concept to one side or to both and checks what each direction reports, that the digests
// end equal, and that the target knew the definitions before the first commit was created there.
TEST(CommitSynchronizer, TheReceivingDefinitionsAreExtendedBeforeItsCommitsArrive) {
    struct Case {
        const char* name;
        const char* sourceConcept;  // null: no definitions of its own
        const char* targetConcept;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"the source's into the target", "Shelf", nullptr, {"INF:fetch:add 1 definitions."}},
        // Digests that differ are extended, also by nothing.
        {"the target's into the source",
         nullptr,
         "Crate",
         {"INF:fetch:add 0 definitions.", "INF:push:add 1 definitions."}},
        // The target holds both once fetched, and gives both to the source.
        {"each into the other", "Shelf", "Crate", {"INF:fetch:add 1 definitions.", "INF:push:add 1 definitions."}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Pair pair;
        if (c.sourceConcept) pair.sourceDb().extendDefinitions(definitionsWith(c.sourceConcept));
        if (c.targetConcept) pair.targetDb().extendDefinitions(definitionsWith(c.targetConcept));
        const CommitId made = storeCommit(pair.sourceDb(), CommitId(), "s");
        const auto synchronizer = pair.synchronizer();
        const auto info = pair.sync(*synchronizer);

        // Fetch lines are gathered first and push lines after them, so the comparison fixes the
        // contents of each direction but not how the two were interleaved in the log.
        auto added = linesStartingWith(pair.log->lines, "INF:fetch:add ");
        for (const auto& line : linesStartingWith(pair.log->lines, "INF:push:add ")) added.push_back(line);
        EXPECT_EQ(added, c.lines);
        EXPECT_EQ(info.fetch.extendInfo.conceptRuntimeIds.size(), c.sourceConcept ? 1u : 0u);
        EXPECT_EQ(info.push.extendInfo.conceptRuntimeIds.size(), c.targetConcept ? 1u : 0u);
        EXPECT_EQ(pair.sourceDb().definitionsHexDigest(), pair.targetDb().definitionsHexDigest());
        EXPECT_TRUE(pair.targetDb().commitExists(made));
        const auto& calls = pair.journal->calls;
        const auto extended = std::find(calls.begin(), calls.end(), "target.extendDefinitions");
        // If the definitions were not extended at all, the left side would be the end iterator,
        // which is less than nothing in the list, and the check would fail too.
        EXPECT_LT(extended, std::find(calls.begin(), calls.end(), "target.createCommitData"));
    }
}

// The target receives the very commit that is on its way to it. The sync must carry on and treat
// it as transmitted, with a warning as the only trace.
TEST(CommitSynchronizer, ACommitTheReceiverGotMeanwhileIsCountedAndWarnedAbout) {
    Pair pair;
    const CommitId root = storeCommit(pair.sourceDb(), CommitId(), "root");
    storeCommit(pair.targetDb(), CommitId(), "root");
    const CommitId both = storeCommit(pair.sourceDb(), root, "both");
    // It reaches the target from elsewhere after the target's ids were read.
    pair.journal->meanwhile = [&](const std::string& call) {
        // Stored through the inner database, so this write is not journaled and does not set off
        // the hook again.
        if (call == "source.commitSyncData") storeCommit(pair.targetDb(), root, "both");
    };
    const auto synchronizer = pair.synchronizer(Fetch);
    const auto info = pair.sync(*synchronizer);

    // The line for the commit comes before the warning: it is logged ahead of the attempt to
    // create the commit, which then finds it already there.
    EXPECT_EQ(pair.log->lines,
              (std::vector<std::string>{"INF:sync started.", "INF:fetch:commit " + hex(both) + "both.",
                                        "WNG:fetch:commit " + hex(both) + " is already present.", "INF:sync ended."}));
    EXPECT_EQ(info.fetch.commits, 1u);
    EXPECT_EQ(info.fetch.commitBytes, pair.sourceDb().commitData(both)->data().size());
}

// The blob is missing when the receiver is asked what it lacks, and is there by the time its
// reservation is made. The copy must then stop without writing, and still count the blob.
TEST(CommitSynchronizer, ABlobTheReceiverGotWholeMeanwhileIsCountedAndNotWritten) {
    Pair pair;
    const Blob bytes = bytesOf(120, 4);
    const BlobId blob = storeBlob(pair.sourceDb(), bytes);
    const CommitId made = storeCommit(pair.sourceDb(), CommitId(), "c", {blob});
    pair.journal->meanwhile = [&](const std::string& call) {
        // At 120 bytes under a pack size of 50 the blob is copied alone, so this is the call by
        // which its reservation is made.
        if (call == "target.createZeroBlob") storeBlob(pair.targetDb(), bytes);
    };
    const auto synchronizer = pair.synchronizer(Fetch, 50);
    const auto info = pair.sync(*synchronizer);
    EXPECT_EQ(info.fetch.blobs, 1u);
    EXPECT_EQ(info.fetch.blobBytes, 120u);
    EXPECT_EQ(pair.journal->count("target.writeBlob") + pair.journal->count("target.freezeBlob"), 0u);
    // There is no line about creating, writing or freezing a blob, although the counters above
    // include it.
    EXPECT_EQ(pair.log->lines, (std::vector<std::string>{"INF:sync started.", "INF:fetch:commit " + hex(made) + "c.",
                                                         "INF:sync ended."}));
    EXPECT_EQ(pair.targetDb().blob(blob), bytes);
}

// Builds commits that depend on each other both by parent and by target, and reads the order of
// arrival from the log.
TEST(CommitSynchronizer, CommitsArriveAfterTheirParentsAndAfterTheCommitsTheyTarget) {
    Pair pair;
    // The target holds the root and x; y, a merge of x with y, and a disable of y come.
    const CommitId root = storeCommit(pair.sourceDb(), CommitId(), "root");
    storeCommit(pair.targetDb(), CommitId(), "root");
    const CommitId x = storeCommit(pair.sourceDb(), root, "x");
    storeCommit(pair.targetDb(), root, "x");
    const CommitId y = storeCommit(pair.sourceDb(), root, "y");
    // The parent is x, which the target already has, and the merged commit is y, which it lacks.
    // Sorting by parents alone could let the merge come ahead of y.
    const auto merge = CommitTest::following(x, CommitType::Merge, y, "merge");
    pair.sourceDb().createCommitData(merge);
    // Depends on two commits still to come: the merge as its parent and y as its target.
    const auto disable = CommitTest::following(CommitTest::idOf(merge), CommitType::Disable, y, "disable");
    pair.sourceDb().createCommitData(disable);
    const auto child =
        CommitTest::commitData(y, 1.0, "child", CommitType::Mutations, CommitId(), CommitTest::opcodesNaming({}));
    pair.sourceDb().createCommitData(child);

    const auto synchronizer = pair.synchronizer(Fetch);
    const auto info = pair.sync(*synchronizer);
    EXPECT_EQ(info.fetch.commits, 4u);

    std::map<std::string, size_t> at;
    const auto lines = linesStartingWith(pair.log->lines, "INF:fetch:commit ");
    // "INF:fetch:commit " has 17 characters and the id is 40 hexadecimal digits. What is left is
    // the label with its period, such as "y.".
    for (size_t i = 0; i < lines.size(); ++i) at[lines[i].substr(17 + 40)] = i;
    // Must stop the test on failure: at[] below would insert a missing label with position 0 and
    // compare nonsense.
    ASSERT_EQ(at.size(), 4u);
    // Only dependencies are checked. The child and the merge both follow y but not each other, so
    // either may come first.
    EXPECT_LT(at["y."], at["merge."]);
    EXPECT_LT(at["merge."], at["disable."]);
    EXPECT_LT(at["y."], at["child."]);
    EXPECT_EQ(pair.targetDb().commitIds(), pair.sourceDb().commitIds());
    SyncTest::expectConsistent(pair.targetDb(), "target");
}

// Follows three blobs through the log from start to end. By ascending size 10 + 20 = 30 stay under
// 50 and form a pack; adding the 30 would make 60, so that blob is left to go alone.
TEST(CommitSynchronizer, SmallBlobsTravelInPacksAndTheOthersAlone) {
    Pair pair;
    const BlobId b10 = storeBlob(pair.sourceDb(), bytesOf(10, 1));
    const BlobId b20 = storeBlob(pair.sourceDb(), bytesOf(20, 2));
    const BlobId b30 = storeBlob(pair.sourceDb(), bytesOf(30, 3));
    // The largest blob is named first, so the order in the log cannot simply be the order in the
    // commit.
    const CommitId made = storeCommit(pair.sourceDb(), CommitId(), "c", {b30, b10, b20});
    const auto synchronizer = pair.synchronizer(Fetch, 50);
    const auto info = pair.sync(*synchronizer);

    EXPECT_EQ(pair.log->lines, (std::vector<std::string>{
                                   "INF:sync started.",
                                   "INF:fetch:create data for a group of 2 blob(s) (size=30).",
                                   "INF:fetch:create blobs (transmitted=2, created=2)",
                                   "INF:fetch:create blob " + hex(b30) + " (size=30).",
                                   "INF:fetch:write  blob " + hex(b30) + " (size=30, offset=0).",
                                   "INF:fetch:freeze blob " + hex(b30) + ".",
                                   "INF:fetch:commit " + hex(made) + "c.",
                                   "INF:sync ended.",
                               }));
    EXPECT_EQ(info.fetch.commits, 1u);
    EXPECT_EQ(info.fetch.blobs, 3u);
    EXPECT_EQ(info.fetch.blobBytes, 60u);
    // A pack costs one read from the source and one write to the target, however many blobs it
    // holds.
    EXPECT_EQ(pair.journal->count("source.blobDatas"), 1u);
    EXPECT_EQ(pair.journal->count("target.createBlobs"), 1u);
    // The number beside each id is the seed its bytes were made with, so the contents are compared
    // and not just the presence of the blob.
    for (const auto& [id, seed, size] : {std::tuple{b10, 1, 10}, std::tuple{b20, 2, 20}, std::tuple{b30, 3, 30}})
        EXPECT_EQ(pair.targetDb().blob(id), bytesOf(size, static_cast<uint8_t>(seed)));
    SyncTest::expectConsistent(pair.targetDb(), "target");
}

TEST(CommitSynchronizer, BlobsAreGroupedByAscendingSizeUnderThePackSize) {
    struct Case {
        std::vector<size_t> sizes;
        uint64_t packSize;
        std::vector<std::string> groups;
    };
    // The groups can be traced by ascending size. For {1, 2, 3, 4, 5} under 7: 1 + 2 + 3 = 6 fits,
    // 6 + 4 would reach 10, so a pack of three closes; 4 + 5 would make 9, so both go alone. For
    // {60, 5, 50} under 50: 5 waits in a pack, 50 and 60 are too large for one and go at once, and
    // the 5 that is left over goes last, alone.
    const Case cases[] = {
        {{30, 10, 20}, 50, {"pack 2/30", "alone 30"}},
        {{60, 5, 50}, 50, {"alone 50", "alone 60", "alone 5"}},  // the partly filled pack comes last
        {{1, 2, 3, 4, 5}, 7, {"pack 3/6", "alone 4", "alone 5"}},
        {{6, 1}, 7, {"alone 1", "alone 6"}},  // 1 + 6 reaches the pack size: no pack
        {{7, 0}, 7, {"alone 7", "alone 0"}},
        {{1, 2, 3}, 1000, {"pack 3/6"}},
        {{1, 2}, 1, {"alone 1", "alone 2"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.sizes) + " under " + std::to_string(c.packSize));
        Pair pair;
        std::vector<BlobId> blobs;
        uint64_t total = 0;
        for (size_t i = 0; i < c.sizes.size(); ++i) {
            // The index is the seed of the bytes, and the same value is used to make the expected
            // bytes at the end.
            blobs.push_back(storeBlob(pair.sourceDb(), bytesOf(c.sizes[i], static_cast<uint8_t>(i))));
            total += c.sizes[i];
        }
        storeCommit(pair.sourceDb(), CommitId(), "c", blobs);
        const auto synchronizer = pair.synchronizer(Fetch, c.packSize);
        const auto info = pair.sync(*synchronizer);
        EXPECT_EQ(groupsOf(pair.log->lines), c.groups);
        EXPECT_EQ(info.fetch.blobs, c.sizes.size());
        // The total must come out the same however the blobs were grouped.
        EXPECT_EQ(info.fetch.blobBytes, total);
        for (size_t i = 0; i < c.sizes.size(); ++i)
            EXPECT_EQ(pair.targetDb().blob(blobs[i]), bytesOf(c.sizes[i], static_cast<uint8_t>(i)));
    }
}

// Writes out the expected log for a single blob, from its creation through its pieces to its
// freezing, and checks that it was read and written once per piece.
TEST(CommitSynchronizer, ABlobAloneIsCopiedInPiecesOfThePackSize) {
    struct Case {
        size_t size;
        uint64_t packSize;
        std::vector<std::string> pieces;  // "size@offset"
    };
    // 20 bytes under 8 make two full pieces and a last one of 4 at offset 16. A blob of exactly
    // the pack size is one piece. An empty blob has no pieces, yet it is still created and frozen.
    const Case cases[] = {
        {8, 8, {"8@0"}},
        {20, 8, {"8@0", "8@8", "4@16"}},  // 2.5 times the pack size
        {3, 1, {"1@0", "1@1", "1@2"}},
        {0, 8, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.size) + " under " + std::to_string(c.packSize));
        Pair pair;
        const BlobId blob = storeBlob(pair.sourceDb(), bytesOf(c.size, 9));
        storeCommit(pair.sourceDb(), CommitId(), "c", {blob});
        const auto synchronizer = pair.synchronizer(Fetch, c.packSize);
        const auto info = pair.sync(*synchronizer);

        std::vector<std::string> expected = {"INF:fetch:create blob " + hex(blob) + " (size=" + std::to_string(c.size) +
                                             ")."};
        for (const auto& piece : c.pieces) {
            // Splits "4@16" into the size and the offset as they appear in the log line.
            const size_t at = piece.find('@');
            expected.push_back("INF:fetch:write  blob " + hex(blob) + " (size=" + piece.substr(0, at) +
                               ", offset=" + piece.substr(at + 1) + ").");
        }
        expected.push_back("INF:fetch:freeze blob " + hex(blob) + ".");
        // Leaves out the first line, which starts the sync, and the last two, which report the
        // commit and the end.
        EXPECT_EQ(std::vector<std::string>(pair.log->lines.begin() + 1, pair.log->lines.end() - 2), expected);
        // One read per piece relies on a temporary file being available; without one the
        // synchronizer reads the blob twice and this count doubles.
        EXPECT_EQ(pair.journal->count("source.readBlob"), c.pieces.size());
        EXPECT_EQ(pair.journal->count("target.writeBlob"), c.pieces.size());
        EXPECT_EQ(info.fetch.blobs, 1u);
        EXPECT_EQ(info.fetch.blobBytes, c.size);
        EXPECT_EQ(pair.targetDb().blob(blob), bytesOf(c.size, 9));
    }
}

// One blob is named by both commits and one is already in the target, so a blob sent twice or sent
// needlessly would change the groups and the counters.
TEST(CommitSynchronizer, OnlyTheBlobsTheReceiverLacksAreSent) {
    Pair pair;
    const BlobId shared = storeBlob(pair.sourceDb(), bytesOf(10, 1));
    const BlobId held = storeBlob(pair.sourceDb(), bytesOf(11, 2));
    const BlobId other = storeBlob(pair.sourceDb(), bytesOf(12, 3));
    storeBlob(pair.targetDb(), bytesOf(11, 2));
    const CommitId first = storeCommit(pair.sourceDb(), CommitId(), "first", {shared, held});
    storeCommit(pair.sourceDb(), first, "second", {shared, other});
    const auto synchronizer = pair.synchronizer(Fetch, 1000);
    const auto info = pair.sync(*synchronizer);
    // `shared` went with the first commit; the second sends `other` alone.
    EXPECT_EQ(groupsOf(pair.log->lines), (std::vector<std::string>{"alone 10", "alone 12"}));
    EXPECT_EQ(info.fetch.blobs, 2u);
    // The 10 bytes of `shared` once, and the 12 bytes of `other`; the 11 bytes of `held` do not
    // appear.
    EXPECT_EQ(info.fetch.blobBytes, 22u);
    SyncTest::expectConsistent(pair.targetDb(), "target");
}

// Each case alters one kind of answer, expects a particular error and checks what had reached the
// target by then. The same synchronizer must afterwards complete the exchange with the honest
// source.
TEST(CommitSynchronizer, PeerRecordsThatDoNotHoldTogetherAreRefusedAndAnHonestSyncFinishes) {
    // The source's commit names a pack {10, 20} and a blob of 120 bytes copied in pieces of 50.
    struct Fixture {
        BlobId b10, b20, b120;
        CommitId made;
    };
    using Alter = std::function<void(PeerDriver&, const Fixture&)>;
    const std::string sync = " [Oktra::CommitSynchronizer::sync].";
    const std::string transfer = " [Oktra::CommitSynchronizer::transferBlobs].";
    struct Case {
        const char* name;
        Alter alter;
        // A function and not a text, because the ids in some messages are known only when the
        // blobs are stored, or when the hook has chosen one to alter.
        std::function<std::string(const Fixture&)> message;
        bool packed;  // refused at the pack, after the blob of 120 bytes went alone
        // Defaults that fit the synchronizer's own refusals; the case of the unknown codec is the
        // one that overrides them.
        const char* domain = "CommitErrors";
        int code = 41;
    };
    // Written by a hook during the sync and read by the message function afterwards. Both hold it
    // by reference, so it must be declared before the table and outlive it.
    BlobId altered;  // the packed blob whose bytes were changed
    // Wraps a message without ids into the same function type; the text is captured by copy, as
    // the argument is gone once the call returns.
    auto fixed = [](std::string text) { return [text](const Fixture&) { return text; }; };
    const Case cases[] = {
        {"no synchronization data", [](PeerDriver& p, const Fixture&) { p.syncData = [](auto) { return nullptr; }; },
         fixed("the peer sent no synchronization data" + sync), false},
        {"a null commit data",
         [](PeerDriver& p, const Fixture&) {
             p.syncData = [](std::shared_ptr<const CommitSyncData> data) {
                 auto datas = data->commitDatas();
                 datas.push_back(nullptr);
                 return CommitSyncData::make(data->codecName(), data->definitionsHexDigest(), datas);
             };
         },
         fixed("the peer sent a commit without header" + sync), false},
        {"a codec no one knows",
         [](PeerDriver& p, const Fixture&) {
             p.syncData = [](std::shared_ptr<const CommitSyncData> data) {
                 return CommitSyncData::make("Morse", data->definitionsHexDigest(), data->commitDatas());
             };
         },
         fixed("unknown codec named Morse."), false, "CodecErrors", 0},
        {"a null blob info",
         [](PeerDriver& p, const Fixture&) {
             p.infos = [](BlobInfos infos) {
                 infos.push_back(nullptr);
                 return infos;
             };
         },
         fixed("the peer sent a blob info that was not asked for" + transfer), false},
        {"the info of a blob not asked for",
         [](PeerDriver& p, const Fixture&) {
             p.infos = [](BlobInfos infos) {
                 // The added record is well formed in itself; what is wrong is that its id is not
                 // among those the synchronizer asked for.
                 infos.push_back(BlobInfo::make(CommitTest::blobIdOf({1, 2}), SyncTest::uchar1(), 2, false, 1));
                 return infos;
             };
         },
         fixed("the peer sent a blob info that was not asked for" + transfer), false},
        {"a null blob data",
         [](PeerDriver& p, const Fixture&) {
             p.datas = [](BlobDatas datas) {
                 datas.push_back(nullptr);
                 return datas;
             };
         },
         fixed("the peer sent a blob that was not asked for" + transfer), true},
        {"packed bytes of another blob",
         [&altered](PeerDriver& p, const Fixture&) {
             p.datas = [&altered](BlobDatas datas) {
                 // A reference into the list, so the assignment below replaces the element. The
                 // bytes are changed in a copy and put under the unchanged id.
                 auto& last = datas.back();
                 Blob bytes = last->blob();
                 bytes[0] ^= 1;
                 // Which of the two packed blobs comes last is up to the source, so the hook notes
                 // the id for the expected message.
                 altered = last->blobId();
                 last = BlobData::make(last->blobId(), last->blobLayout(), bytes);
                 return datas;
             };
         },
         [transfer, &altered](const Fixture&) {
             return "the peer sent the bytes of another blob for " + hex(altered) + transfer;
         },
         true},
        {"a piece of another blob",
         [](PeerDriver& p, const Fixture&) {
             p.read = [](uint8_t* bytes, uint64_t, uint64_t offset) {
                 // 120 bytes in pieces of 50 start at 0, 50 and 100, so this alters the second
                 // piece.
                 if (offset == 50) bytes[3] ^= 1;
             };
         },
         [transfer](const Fixture& f) {
             return "the peer sent the bytes of another blob for " + hex(f.b120) + transfer;
         },
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Pair pair;
        Fixture f;
        f.b10 = storeBlob(pair.sourceDb(), bytesOf(10, 1));
        f.b20 = storeBlob(pair.sourceDb(), bytesOf(20, 2));
        f.b120 = storeBlob(pair.sourceDb(), bytesOf(120, 3));
        f.made = storeCommit(pair.sourceDb(), CommitId(), "c", {f.b10, f.b20, f.b120});
        c.alter(*pair.source, f);
        const auto synchronizer = pair.synchronizer(Fetch, 50);

        pair.log->lines.clear();
        const Error error = CommitTest::raised([&] { synchronizer->sync(pair.log); });
        EXPECT_EQ(error.domain(), c.domain);
        EXPECT_EQ(error.code(), c.code);
        // Evaluated after the sync, when `altered` has been set by the hook.
        EXPECT_EQ(error.message(), c.message(f));
        EXPECT_EQ(std::count(pair.log->lines.begin(), pair.log->lines.end(), "INF:sync ended."), 0);
        EXPECT_FALSE(pair.targetDb().commitExists(f.made));
        EXPECT_FALSE(pair.targetDb().blobInfo(f.b10) || pair.targetDb().blobInfo(f.b20)) << "a refused pack stored";
        // The blob of 120 bytes is too large for a pack and goes ahead of the one still being
        // filled. In the cases refused at the pack it is therefore already stored, and it stays
        // although its commit was refused.
        EXPECT_EQ(static_cast<bool>(pair.targetDb().blobInfo(f.b120)), c.packed);
        SyncTest::expectConsistent(pair.targetDb(), "target");

        pair.source->answerHonestly();
        const auto info = synchronizer->sync(pair.log);
        EXPECT_TRUE(info.needTransmit) << "a failed exchange is taken up again";
        EXPECT_TRUE(pair.targetDb().commitExists(f.made));
        // Compares the full set of ids, so a record slipped in by an altered answer would show up
        // here.
        EXPECT_EQ(pair.targetDb().blobIds(), (BlobIdSet{f.b10, f.b20, f.b120}));
        SyncTest::expectConsistent(pair.targetDb(), "target");
    }
}

// The commit keeps its genuine header and id but carries other opcodes. The refusal comes from the
// target's database when the commit is created, not from the synchronizer, as the error domain
// shows.
TEST(CommitSynchronizer, ACommitWhoseBytesAreNotThoseOfItsIdIsRefusedByTheReceiver) {
    Pair pair;
    const CommitId made = storeCommit(pair.sourceDb(), CommitId(), "c");
    const auto honest = pair.sourceDb().commitData(made);
    const auto altered = CommitData::make(honest->header(), CommitTest::opcodesNaming({CommitTest::blobIdOf({7})}));
    pair.source->syncData = [&](std::shared_ptr<const CommitSyncData> data) {
        // Replaces the whole list, so the altered commit is the only one offered.
        return CommitSyncData::make(data->codecName(), data->definitionsHexDigest(), {altered});
    };
    const auto synchronizer = pair.synchronizer(Fetch);
    EXPECT_COMMIT_ERROR(synchronizer->sync(nullptr), "SQLiteCommitErrors", 1,
                        "the commit data of " + hex(made) + " is the data of " +
                            hex(CommitData::computeCommitId(*altered, CommitTest::binary())) +
                            " [Oktra::CommitDatabaseSQLite::createCommitData].");
    EXPECT_TRUE(pair.targetDb().commitIds().empty());
}

// Plants an unfinished reservation in the target by hand and runs an ordinary sync. The blob must
// end up complete and frozen whichever way it travels, because a later sync would meet the same
// row again.
TEST(CommitSynchronizer, AnUnfinishedReservationIsFilledAndFrozenByTheNextSync) {
    // What an exchange cut short leaves: the blob's row made, maybe partly written, not frozen.
    struct Case {
        const char* name;
        size_t size;                 // of the blob the commit names
        std::vector<size_t> others;  // the other blobs the commit names
    };
    // Under a pack size of 50, 120 bytes take three pieces and 30 bytes one. With a second blob of
    // 10 the 30 make a pack of 40, so the reservation is met by createBlobs instead of by the copy
    // in pieces.
    const Case cases[] = {
        {"copied alone in pieces", 120, {}},
        {"copied alone in one piece", 30, {}},
        {"in a pack", 30, {10}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Pair pair;
        const Blob bytes = bytesOf(c.size, 5);
        const BlobId blob = storeBlob(pair.sourceDb(), bytes);
        std::vector<BlobId> named{blob};
        for (size_t i = 0; i < c.others.size(); ++i)
            named.push_back(storeBlob(pair.sourceDb(), bytesOf(c.others[i], static_cast<uint8_t>(20 + i))));
        const CommitId made = storeCommit(pair.sourceDb(), CommitId(), "c", named);
        // The layout and size match the real blob, so the reservation is one that an honest
        // exchange could have left.
        ASSERT_TRUE(pair.targetDb().createZeroBlob(blob, SyncTest::uchar1(), c.size));
        const Blob garbage(5, 0xEE);
        // Five wrong bytes at the start stand for a write that was cut short. The sync must
        // overwrite them, or the bytes compared at the end would differ.
        pair.targetDb().writeBlob(blob, garbage.data(), garbage.size(), 0);

        const auto synchronizer = pair.synchronizer(Fetch, 50);
        try {
            // Caught here so that a refusal is reported with its message and the remaining checks
            // and cases still run.
            synchronizer->sync(pair.log);
        } catch (const Error& error) {
            ADD_FAILURE() << error.message();  // a refusal would leave the blob stuck for good
        }
        EXPECT_TRUE(pair.targetDb().commitExists(made));
        // blobInfo() gives nothing for a blob that is not frozen, so its result tells whether the
        // reservation was completed.
        const bool frozen = static_cast<bool>(pair.targetDb().blobInfo(blob));
        EXPECT_TRUE(frozen) << "still unfinished";
        if (frozen) {
            EXPECT_EQ(pair.targetDb().blob(blob), bytes);
        }
        SyncTest::expectConsistent(pair.targetDb(), "target");
    }
}

// A peer that claims another size for a blob has its bytes refused before the receiver reserves
// anything: no reservation of that size is left for a later honest exchange to fail on (a
// shorter one) or to freeze, zeros and all, under the id (a longer one).
TEST(CommitSynchronizer, AReservationOfAnotherSizeNeitherBlocksNorSpoilsAnHonestExchange) {
    // One claim is below the real 120 bytes and one above, as the two would do different harm if a
    // reservation were made.
    for (const size_t claimed : {size_t{100}, size_t{140}}) {
        SCOPED_TRACE("claimed " + std::to_string(claimed) + " bytes of 120");
        Pair pair;
        const Blob bytes = bytesOf(120, 3);
        const BlobId blob = storeBlob(pair.sourceDb(), bytes);
        const CommitId made = storeCommit(pair.sourceDb(), CommitId(), "c", {blob});
        pair.source->infos = [&](BlobInfos infos) {
            // The id and the layout stay true, so the size is the only false statement.
            for (auto& info : infos) info = BlobInfo::make(blob, info->blobLayout(), claimed, false, 1);
            return infos;
        };
        const auto synchronizer = pair.synchronizer(Fetch, 50);
        // The error itself is not compared, since the two claims need not fail alike: 100 bytes
        // can be read and belong to another id, while 140 reach past the end of the source's blob.
        CommitTest::raised([&] { synchronizer->sync(nullptr); });
        EXPECT_EQ(pair.journal->count("target.createZeroBlob"), 0u);

        pair.source->answerHonestly();
        // An error here would mean that the refused exchange still stands in the way. It is
        // recorded as a failure, and the second size is tried all the same.
        try {
            synchronizer->sync(nullptr);
        } catch (const Error& error) {
            ADD_FAILURE() << error.message();
        }
        EXPECT_TRUE(pair.targetDb().commitExists(made));
        SyncTest::expectConsistent(pair.targetDb(), "target");
        // The bytes are compared only when the blob is there; its absence would already show in
        // the checks above.
        if (pair.targetDb().blobInfo(blob)) {
            EXPECT_EQ(pair.targetDb().blob(blob), bytes);
        }
    }
}
