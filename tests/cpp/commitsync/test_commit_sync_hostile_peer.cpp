// A peer that misstates a blob or sends commits that follow commits it does not send: the
// receiver reserves, writes and stores nothing for it, and the refusal is the synchronizer's own.
// A blob copied in pieces is checked before it is reserved, through an unlinked temporary file
// or, where there is none, by reading the sender twice.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "Oktra_SQLite.h"
#include "commitsync/commit_sync_support.h"
#include "support/SQLitePeer.h"

using namespace Oktra;
using SyncTest::bytesOf;
using SyncTest::hex;
using SyncTest::Journal;
using SyncTest::PeerDriver;
using SyncTest::storeBlob;
using SyncTest::storeCommit;
using SyncTest::TemporaryFolder;

namespace {

// Runs a CommitSynchronizer between two PeerDriver wrappers that write their calls into one shared
// Journal. A test stores its blobs and commits through `inner`, which the journal does not see,
// then sets hooks on the source wrapper that change what it answers. The sync is expected to fail,
// and the test looks at the error, at the journal for receiver calls that must be absent, and at
// the rows in the database. In several tests answerHonestly() then drops the hooks and a further
// sync must complete, which shows that the refusal left nothing in the way. One test alters
// nothing and instead compares the ways a large blob is checked before it is reserved.
constexpr uint64_t kib = 1024;
constexpr uint64_t mib = 1024 * kib;
// Appended to the hex of a blob id to complete an expected message, so the leading space and the
// closing period are part of the text compared.
const std::string transferLocation = " [Oktra::CommitSynchronizer::transferBlobs].";

// The files of `folder` that this process holds open, as their links read ("… (deleted)" once
// unlinked).
std::vector<std::string> openFilesIn(const std::filesystem::path& folder) {
    // Works from the links in /proc/self/fd, so it needs Linux. The links carry resolved paths: if
    // `folder` were spelled through a symbolic link, nothing would match and the result would be
    // empty.
    std::vector<std::string> found;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        // The overload with an error code does not throw, so a descriptor that is gone by the time
        // its link is read is skipped instead of ending the test.
        std::error_code failed;
        const std::string link = std::filesystem::read_symlink(entry.path(), failed).string();
        // The added slash keeps a sibling such as "tmp2" from matching "tmp", and leaves out a
        // descriptor open on the folder itself.
        if (!failed && link.rfind(folder.string() + "/", 0) == 0) found.push_back(link);
    }
    return found;
}

bool isEmptyFolder(const std::filesystem::path& folder) {
    // A default-constructed iterator is the end iterator, so equality means there is no first
    // entry. The constructor throws when the folder does not exist, so callers ask only about one
    // they created.
    return std::filesystem::directory_iterator(folder) == std::filesystem::directory_iterator();
}

// Gives the index of the first matching call, or calls.size() when there is none; a caller must
// rule out that value before using the result as a position.
size_t firstCall(const Journal& journal, const std::string& call) {
    return static_cast<size_t>(std::find(journal.calls.begin(), journal.calls.end(), call) - journal.calls.begin());
}

}  // namespace

// Each case gets a fresh pair, one alteration of the source and one refused sync. The evidence is
// then taken from three places: the journal, the size of the target file, and its raw rows. Last,
// the same file is opened again and synchronized with the unaltered source.
TEST(CommitSynchronizerHostilePeer, ABlobItMisstatesIsRefusedBeforeTheReceiverReservesAByte) {
    // The source holds a blob of 100 KiB, copied in pieces of 16 KiB, into a target file.
    const uint64_t real = 100 * kib;
    using Alter = std::function<void(PeerDriver&, const BlobId&)>;
    // Builds an alteration that makes the source announce `size`, and `layout` when one is given,
    // for its blobs. Both values are captured by copy because the hook stays in the peer and runs
    // long after claim() has returned.
    const auto claim = [](uint64_t size, std::optional<BlobLayout> layout = std::nullopt) {
        return [size, layout](PeerDriver& peer, const BlobId&) {
            peer.infos = [size, layout](BlobInfos infos) {
                // The blob id and row id are carried over, so the announced size and layout are
                // the only things that can differ from the truth.
                for (auto& info : infos)
                    info =
                        BlobInfo::make(info->blobId(), layout.value_or(info->blobLayout()), size, false, info->rowId());
                return infos;
            };
        };
    };
    struct Case {
        const char* name;
        Alter alter;
        const char* domain;  // of the refusal; CommitErrors 41 names the blob
        int code;
    };
    // The domain and code tell who refused. Claiming 1 GiB makes the source's own read fail, hence
    // its SQLite error; in the other cases the reads succeed and the synchronizer finds that the
    // bytes do not belong to the id.
    const Case cases[] = {
        // The source's own reads fail past its bytes: its error passes out.
        {"1 GiB claimed", claim(uint64_t{1} << 30), "SQLiteBlobErrors", 31},
        {"64 MiB claimed, bytes made up past its own",
         [claim](PeerDriver& peer, const BlobId& blob) {
             claim(64 * mib)(peer, blob);
             // Supplies bytes for the range past the real 100 KiB, so reading the claimed 64 MiB
             // does not fail and the refusal has to come from the check of the bytes.
             peer.makeUp = [](uint8_t* bytes, uint64_t size, uint64_t offset) {
                 for (uint64_t i = 0; i < size; ++i) bytes[i] = static_cast<uint8_t>(offset + i);
             };
         },
         "CommitErrors", 41},
        {"fewer bytes claimed", claim(real - 1), "CommitErrors", 41},
        {"another layout claimed", claim(real, BlobLayout(BlobLayout::UChar, 2)), "CommitErrors", 41},
        {"one piece altered",
         [](PeerDriver& peer, const BlobId&) {
             peer.read = [](uint8_t* bytes, uint64_t, uint64_t offset) {
                 // Pieces start at multiples of 16 KiB, so 48 KiB is the start of the fourth of
                 // seven. One flipped bit there leaves size and layout true, and the content alone
                 // gives it away.
                 if (offset == 48 * kib) bytes[7] ^= 0x40;
             };
         },
         "CommitErrors", 41},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CommitTest::TempDir dir;
        const auto journal = std::make_shared<Journal>();
        const auto source = std::make_shared<PeerDriver>(CommitDatabaseSQLite::createInMemory(), journal, "source");
        // The target is a file, not an in-memory database, so that its size on disk can be
        // measured after the refusal.
        const auto target =
            std::make_shared<PeerDriver>(CommitDatabaseSQLite::create(dir / "target.okc", ""), journal, "target");
        const BlobId blob = storeBlob(*source->inner, bytesOf(real, 3));
        const CommitId made = storeCommit(*source->inner, CommitId(), "c", {blob});
        // Applied once the blob and commit are stored, so the database behind the source stays
        // correct and only its answers are altered.
        c.alter(*source, blob);
        const auto synchronizer = CommitSynchronizer::make(source, target, CommitSynchronizerMode::Fetch, 16 * kib);

        {
            // Declared in its own block so that it covers the refused sync and is gone before the
            // file is inspected and the honest sync runs.
            SyncTest::FileSizeLimit limit;
            const Error error = CommitTest::raised([&] { synchronizer->sync(nullptr); });
            EXPECT_EQ(error.domain(), c.domain) << error.message();
            EXPECT_EQ(error.code(), c.code) << error.message();
            // For code 31 the error belongs to the source's database, so its component and wording
            // are not compared here.
            if (c.code == 41) {
                EXPECT_EQ(error.component(), "Oktra.CommitSynchronizer");
                EXPECT_EQ(error.message(),
                          "the peer sent the bytes of another blob for " + hex(blob) + transferLocation);
            }
        }
        // createBlobs is in the list as well, since a blob can also reach a receiver in a pack,
        // without createZeroBlob.
        for (const char* call : {"target.createZeroBlob", "target.writeBlob", "target.freezeBlob", "target.createBlobs",
                                 "target.createCommitData"})
            EXPECT_EQ(journal->count(call), 0u) << call;
        // Closed before the file is measured and opened by SQLitePeer, so neither works beside the
        // driver's own connection.
        target->inner->close();
        // A reservation of the claimed 64 MiB or 1 GiB would push the file far past this bound.
        EXPECT_LT(std::filesystem::file_size(dir / "target.okc"), 1 * mib);
        OktraTest::SQLitePeer peer(dir / "target.okc");
        // Counts raw rows because an unfrozen reservation is a row too, while blobInfo() does not
        // report it.
        EXPECT_EQ(peer.rows("SELECT count(*) FROM ox_blob"), (std::vector<std::vector<std::string>>{{"0"}}));
        EXPECT_EQ(peer.rows("SELECT count(*) FROM ox_commit"), (std::vector<std::vector<std::string>>{{"0"}}));

        // The same pair, told the truth, ends equal.
        const auto reopened = CommitDatabaseSQLite::open(dir / "target.okc", false);
        source->answerHonestly();
        CommitSynchronizer::make(source, reopened, CommitSynchronizerMode::Fetch, 16 * kib)->sync(nullptr);
        EXPECT_TRUE(reopened->commitExists(made));
        EXPECT_EQ(reopened->blob(blob), bytesOf(real, 3));
    }
}

// Runs the same honest copy under three conditions for the temporary file and tells the two
// methods apart by the journal: the number of reads, which reservation and write calls were used,
// and which files were open during the writes.
TEST(CommitSynchronizerHostilePeer, ABlobInPiecesIsReadOnceThroughAnUnlinkedFileOrTwiceWithoutOne) {
    const uint64_t size = 2 * mib + 5;
    const uint64_t pieceSize = 256 * kib;
    // 2 MiB + 5 bytes in pieces of 256 KiB make eight full pieces and a ninth of 5 bytes; change
    // the three values together.
    const size_t pieces = 9;
    struct Case {
        const char* name;
        bool folderExists;
        uint64_t fileSizeLimit;  // 0: none
        bool spooled;
    };
    // In the last case the file may grow to one byte less than the blob, so the folder is usable
    // but the spool cannot hold everything, and the copy has to fall back to reading twice.
    const Case cases[] = {
        {"a temporary folder", true, 0, true},
        {"no temporary folder", false, 0, false},
        {"a file size limit below the blob", true, size - 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CommitTest::TempDir dir;
        const std::filesystem::path folder = dir / "tmp";
        if (c.folderExists) std::filesystem::create_directory(folder);
        // Set for the missing folder too: pointing at a path that does not exist is how the case
        // without a temporary file is produced.
        TemporaryFolder temporary(folder);
        const auto journal = std::make_shared<Journal>();
        const auto source = std::make_shared<PeerDriver>(CommitDatabaseSQLite::createInMemory(), journal, "source");
        const auto target = std::make_shared<PeerDriver>(CommitDatabaseSQLite::createInMemory(), journal, "target");
        const BlobId blob = storeBlob(*source->inner, bytesOf(size, 8));
        storeCommit(*source->inner, CommitId(), "c", {blob});
        // The checked bytes of the spool fill a reservation; read again, they fill a stream, which
        // a refusal deletes.
        const std::string reserve = c.spooled ? "target.createZeroBlob" : "target.blobStreamCreate";
        const std::string write = c.spooled ? "target.writeBlob" : "target.blobStreamWrite";
        std::vector<std::string> heldWhileWriting;
        journal->meanwhile = [&](const std::string& call) {
            // Looks at the open files during the first write. While nothing has been found it
            // looks again at the next one, so in the cases without a spool all nine writes are
            // inspected and must show no file.
            if (call == write && heldWhileWriting.empty()) heldWhileWriting = openFilesIn(folder);
        };
        const auto synchronizer = CommitSynchronizer::make(source, target, CommitSynchronizerMode::Fetch, pieceSize);
        {
            // An optional lets the limit exist in one case only; the block ends it before the
            // results are checked.
            std::optional<SyncTest::FileSizeLimit> limit;
            if (c.fileSizeLimit != 0) limit.emplace(c.fileSizeLimit);
            synchronizer->sync(nullptr);
        }

        EXPECT_EQ(target->inner->blob(blob), bytesOf(size, 8));
        // Nine reads with a spool, eighteen without: one round to check the bytes and another to
        // write them.
        EXPECT_EQ(journal->count("source.readBlob"), c.spooled ? pieces : 2 * pieces);
        EXPECT_EQ(journal->count(write), pieces);
        // With the line above, this shows that the other kind of write was not used at all.
        EXPECT_EQ(journal->count("target.writeBlob") + journal->count("target.blobStreamWrite"), pieces);
        // Every byte was read before the reservation.
        size_t reads = 0;
        // Without the reservation call firstCall() gives calls.size(), and the loop below would
        // count the reads of the whole journal.
        ASSERT_LT(firstCall(*journal, reserve), journal->calls.size());
        for (size_t i = 0; i < firstCall(*journal, reserve); ++i)
            reads += journal->calls[i] == "source.readBlob" ? 1 : 0;
        // Holds for both methods: without a spool the remaining nine reads come after the
        // reservation.
        EXPECT_EQ(reads, pieces);
        ASSERT_EQ(heldWhileWriting.size(), c.spooled ? 1u : 0u);
        if (c.spooled) {
            // Linux adds this suffix to the link of a descriptor whose file has lost its name, so
            // the spool was already unlinked while still in use.
            EXPECT_NE(heldWhileWriting[0].find("(deleted)"), std::string::npos) << "named: " << heldWhileWriting[0];
        }
        EXPECT_TRUE(openFilesIn(folder).empty()) << "still open after the copy";
        if (c.folderExists) {
            EXPECT_TRUE(isEmptyFolder(folder));
        }
    }
}

// The folder "none" is not created, so the blob is read twice. The first round is honest and
// passes the check; the second differs, so the refusal comes when writing has already begun and
// has to take back what was written.
TEST(CommitSynchronizerHostilePeer, WithoutATemporaryFileASecondReadOfOtherBytesIsRefusedAndNotFrozen) {
    CommitTest::TempDir dir;
    TemporaryFolder temporary(dir / "none");
    auto journal = std::make_shared<Journal>();
    const auto source = std::make_shared<PeerDriver>(CommitDatabaseSQLite::createInMemory(), journal, "source");
    const auto target = std::make_shared<PeerDriver>(CommitDatabaseSQLite::createInMemory(), journal, "target");
    const Blob bytes = bytesOf(100, 4);
    const BlobId blob = storeBlob(*source->inner, bytes);
    const CommitId made = storeCommit(*source->inner, CommitId(), "c", {blob});
    size_t reads = 0;
    source->read = [&](uint8_t* read, uint64_t, uint64_t offset) {
        // 100 bytes in pieces of 30 take four reads (30, 30, 30, 10), so the fifth read, at offset
        // 0, opens the second round. The counter is raised before the offset is looked at, so it
        // counts all reads.
        if (++reads > 4 && offset == 0) read[0] ^= 1;  // the second time round only
    };
    const auto synchronizer = CommitSynchronizer::make(source, target, CommitSynchronizerMode::Fetch, 30);
    EXPECT_COMMIT_ERROR(synchronizer->sync(nullptr), "CommitErrors", 41,
                        "the peer sent the bytes of another blob for " + hex(blob) + transferLocation);
    EXPECT_EQ(journal->count("target.freezeBlob"), 0u);
    EXPECT_FALSE(target->inner->blobInfo(blob));
    EXPECT_FALSE(target->inner->commitExists(made));
    // Nor is anything left unfinished: what was written for the blob went with the refusal.
    OktraTest::SQLitePeer peer(std::dynamic_pointer_cast<CommitDatabaseSQLite>(target->inner)->sqlite()->handle());
    EXPECT_EQ(peer.rows("SELECT count(*) FROM ox_blob"), (std::vector<std::vector<std::string>>{{"0"}}));

    source->answerHonestly();
    synchronizer->sync(nullptr);
    EXPECT_EQ(target->inner->blob(blob), bytes);
    EXPECT_TRUE(target->inner->commitExists(made));
}

// The source adds to its answer a commit whose parent or target is an id neither side holds. Each
// kind of commit is tried against an empty target and against one that already has the root.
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
    // Into an empty target, and into one that holds the root already (found from the heads).
    for (const bool rootHeld : {false, true})
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (rootHeld ? ", the root held" : ""));
            const auto journal = std::make_shared<Journal>();
            const auto source = std::make_shared<PeerDriver>(CommitDatabaseSQLite::createInMemory(), journal, "source");
            const auto target = std::make_shared<PeerDriver>(CommitDatabaseSQLite::createInMemory(), journal, "target");
            static const NameSpace hostile(UUId("3e2d1c0b-9a8f-4e7d-8c6b-5a4f3e2d1c0b"), "Hostile");
            auto definitions = Definitions::make();
            // Only the source has this concept, so the definitions differ and an extension would
            // be due. Its absence from the journal shows that the refusal comes even before that
            // step.
            definitions->createConcept(hostile, "Shelf", nullptr, "");
            source->inner->extendDefinitions(definitions);
            const CommitId root =
                storeCommit(*source->inner, CommitId(), "root", {storeBlob(*source->inner, bytesOf(9, 1))});
            // Equal contents give equal ids, so this is the same root commit on both sides.
            if (rootHeld) storeCommit(*target->inner, CommitId(), "root", {storeBlob(*target->inner, bytesOf(9, 1))});
            const CommitId ghost = CommitTest::named("ghost");
            // A mutation names no target, so it is built directly on the missing parent. The other
            // kinds name a parent and a target, and exactly one of them is the missing id.
            const auto stray =
                c.type == CommitType::Mutations
                    ? CommitTest::commitData(ghost, 2.0, "stray", c.type, CommitId(), CommitTest::opcodesNaming({}))
                    : CommitTest::following(c.parentMissing ? ghost : root, c.type, c.parentMissing ? root : ghost,
                                            "stray");
            // The genuine commits stay in the list and the codec name and digest are copied, so
            // the added commit is the only thing wrong with the answer.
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
                                           hex(ghost) +
                                           ", which is not among the commits [Oktra::CommitSynchronizer::sync].");
            // The mode is Sync, so the source counts as a receiver too and must not have been
            // given a commit either.
            for (const char* call : {"target.extendDefinitions", "target.unknownBlobIds", "target.createBlobs",
                                     "target.createZeroBlob", "target.createCommitData", "source.createCommitData"})
                EXPECT_EQ(journal->count(call), 0u) << call;
            EXPECT_EQ(target->inner->commitIds().size(), rootHeld ? 1u : 0u);
            EXPECT_EQ(target->inner->blobIds().size(), rootHeld ? 1u : 0u);

            // The order itself still refuses such a list with the standard library's error.
            EXPECT_THROW(CommitData::sort({source->inner->commitData(root), stray}), std::out_of_range);
        }
}

// The target lacks one commit, and the source answers with the root's header when asked for it.
// The message must name the commit that was asked for, not the root.
TEST(CommitSynchronizerHostilePeer, AHeaderOfAnotherCommitIsRefusedBeforeAnythingMoves) {
    // Both hold the root; the source's new commit is looked up by its header, which it misstates.
    const auto journal = std::make_shared<Journal>();
    const auto source = std::make_shared<PeerDriver>(CommitDatabaseSQLite::createInMemory(), journal, "source");
    const auto target = std::make_shared<PeerDriver>(CommitDatabaseSQLite::createInMemory(), journal, "target");
    const CommitId root = storeCommit(*source->inner, CommitId(), "root");
    storeCommit(*target->inner, CommitId(), "root");
    const CommitId made = storeCommit(*source->inner, root, "made");
    // Reads the root's header through `inner`, so the hook adds no call to the journal.
    source->header = [&](CommitHeaderPtr) { return source->inner->commitHeader(root); };
    const auto synchronizer = CommitSynchronizer::make(source, target, CommitSynchronizerMode::Sync, 50);
    const Error error = CommitTest::raised([&] { synchronizer->sync(nullptr); });
    EXPECT_EQ(error.message(),
              "the peer sent the header of another commit for " + hex(made) + " [Oktra::CommitSynchronizer::sync].");
    EXPECT_EQ(journal->count("target.createCommitData") + journal->count("source.createCommitData"), 0u);

    source->answerHonestly();
    synchronizer->sync(nullptr);
    EXPECT_EQ(target->inner->commitIds(), source->inner->commitIds());
}
