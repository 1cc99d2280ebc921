// A peer that sends commits that follow commits it does not send: the receiver stores nothing,
// and the refusal is the synchronizer's own.

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "commitsync/commit_sync_support.h"

using namespace Oktra;
using SyncTest::bytesOf;
using SyncTest::hex;
using SyncTest::Journal;
using SyncTest::PeerDriver;
using SyncTest::storeBlob;
using SyncTest::storeCommit;

TEST(CommitSynchronizerHostilePeer, ACommitThatFollowsACommitNoOneSentIsRefusedBeforeAnythingMoves) {
    struct Case {
        const char* name;
        CommitType type;
        bool parentMissing;  // else its target is
    };
    const Case cases[] = {
        {"a mutation on a missing parent", CommitType::Mutations, true},
        {"a merge on a missing parent", CommitType::Merge, true},
        {"a merge of a missing commit", CommitType::Merge, false},
        {"a disable of a missing commit", CommitType::Disable, false},
        {"an enable of a missing commit", CommitType::Enable, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto journal = std::make_shared<Journal>();
        const auto source = std::make_shared<PeerDriver>(CommitDatabaseSQLite::createInMemory(), journal, "source");
        const auto target = std::make_shared<PeerDriver>(CommitDatabaseSQLite::createInMemory(), journal, "target");
        static const NameSpace hostile(UUId("3e2d1c0b-9a8f-4e7d-8c6b-5a4f3e2d1c0b"), "Hostile");
        auto definitions = Definitions::make();
        definitions->createConcept(hostile, "Shelf", nullptr, "");
        source->inner->extendDefinitions(definitions);
        const CommitId root = storeCommit(*source->inner, CommitId(), "root", {storeBlob(*source->inner, bytesOf(9, 1))});
        const CommitId ghost = CommitTest::named("ghost");
        const auto stray = c.type == CommitType::Mutations
                               ? CommitTest::commitData(ghost, 2.0, "stray", c.type, CommitId(),
                                                        CommitTest::opcodesNaming({}))
                               : CommitTest::following(c.parentMissing ? ghost : root, c.type,
                                                       c.parentMissing ? root : ghost, "stray");
        source->syncData = [&](std::shared_ptr<const CommitSyncData> data) {
            auto datas = data->commitDatas();
            datas.push_back(stray);
            return CommitSyncData::make(data->codecName(), data->definitionsHexDigest(), datas);
        };
        const auto synchronizer = CommitSynchronizer::make(source, target, CommitSynchronizerMode::Sync, 50);
        const Error error = CommitTest::raised([&] { synchronizer->sync(nullptr); });
        EXPECT_EQ(error.component(), "Oktra.CommitSynchronizer");
        EXPECT_EQ(error.domain(), "CommitErrors");
        EXPECT_EQ(error.code(), 41);
        EXPECT_EQ(error.message(), "the peer sent the commit " + hex(CommitTest::idOf(stray)) + " following " +
                                       hex(ghost) + ", which is not among the commits [Oktra::CommitSynchronizer::sync].");
        for (const char* call : {"target.extendDefinitions", "target.unknownBlobIds", "target.createBlobs",
                                 "target.createZeroBlob", "target.createCommitData", "source.createCommitData"})
            EXPECT_EQ(journal->count(call), 0u) << call;
        EXPECT_TRUE(target->inner->commitIds().empty());
        EXPECT_TRUE(target->inner->blobIds().empty());

        // The order itself still refuses such a list with the standard library's error.
        EXPECT_THROW(CommitData::sort({source->inner->commitData(root), stray}), std::out_of_range);
    }
}
