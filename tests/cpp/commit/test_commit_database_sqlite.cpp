// The commit database over one SQLite file: creating (whole or not at all), opening and
// recognizing files, blobs in autocommit and inside a caller's transaction, commits checked
// against their ids, the kept heads against other connections, own writes and rollbacks, the
// first commit through a vacuum, and resetting with the blobs the first commit names.

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "Oktra_BlobData.h"
#include "Oktra_BlobInfo.h"
#include "Oktra_CommitDatabaseSQLite.h"
#include "Oktra_DatabaseSQLite.h"
#include "Oktra_Definitions.h"
#include "Oktra_SQLite.h"
#include "Oktra_SQLiteTableCommit.h"
#include "commit/commit_test_support.h"

using namespace Oktra;
using CommitTest::blobIdOf;
using CommitTest::idOf;
using CommitTest::named;
using CommitTest::Peer;
using CommitTest::TempDir;

namespace {

using Rows = std::vector<std::vector<std::string>>;

// The static inside the function gives every test the same layout object, so the returned
// reference stays valid. Blobs of one byte and of three bytes are stored with it alike.
const BlobLayout& uchar1() {
    static const BlobLayout layout(BlobLayout::UChar, 1);
    return layout;
}

// Gives the very connection the database works on, not a second one to the same file. The tests
// need that for temporary triggers, which SQLite shows only to the connection that made them. The
// database must be a CommitDatabaseSQLite, because the result of the cast is used unchecked.
std::shared_ptr<SQLite> connectionOf(const std::shared_ptr<CommitDatabasing>& database) {
    return std::dynamic_pointer_cast<CommitDatabaseSQLite>(database)->sqlite();
}

// The first answer line of the sqlite3 command-line tool, or nullopt when it cannot run.
std::optional<std::string> cliAnswer(const std::filesystem::path& path, const std::string& sql) {
    // The shell sees the path in single quotes and the SQL in double quotes, so a path must hold
    // no single quote, and a statement no double quote, dollar sign or backtick. Sending stderr to
    // the pipe brings the shell's own "not found" message into the text examined below.
    const std::string command = "sqlite3 '" + path.string() + "' \"" + sql + "\" 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return std::nullopt;
    std::string out;
    char buffer[256];
    while (fgets(buffer, sizeof buffer, pipe) != nullptr) out += buffer;
    // The pipe is closed only after it has been read to its end, and closing is what yields the
    // exit status of the command.
    const int status = pclose(pipe);
    // A failure counts as a missing tool only when the text says so. Output of another failure is
    // returned as the answer, so the caller's comparison fails and shows it.
    if (status != 0 && out.find("not found") != std::string::npos) return std::nullopt;
    // The tool ends its answer with a newline: "ok\n" becomes "ok" and can be compared directly.
    if (!out.empty() && out.back() == '\n') out.pop_back();
    return out;
}

}  // namespace

// Each case is looked at twice: through the database object that made the file, then, once that is
// closed, through a separate connection that sees only what reached the file.
TEST(CommitDatabaseSQLite, ACreatedFileHoldsItsTablesAndItsMetadata) {
    TempDir dir;
    struct Case {
        const char* file;
        const char* documentation;
        const char* stored;
    };
    // The second case passes an empty documentation and expects the substitute text to be stored
    // in its place.
    const Case cases[] = {{"documented.db", "the history", "the history"}, {"plain.db", "", "not documented."}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const auto path = dir / c.file;
        auto database = CommitDatabaseSQLite::create(path, c.documentation);
        EXPECT_EQ(database->path(), path);
        EXPECT_EQ(database->documentation(), c.stored);
        EXPECT_EQ(database->codecName(), "StreamBinary");
        EXPECT_TRUE(database->uuid().isValid());
        EXPECT_FALSE(database->inTransaction());
        // A new file starts with the same definitions as a fresh Definitions object, which equal
        // digests show without comparing contents.
        EXPECT_EQ(database->definitionsHexDigest(), Definitions::make()->hexDigest());
        database->close();
        EXPECT_TRUE(database->isClosed());

        Peer peer(path);
        // The list is exact and sorted by name, so it does not depend on the order of creation.
        // Any further table breaks it, even sqlite_sequence, which SQLite adds by itself once a
        // table uses AUTOINCREMENT.
        EXPECT_EQ(peer.rows("SELECT name FROM sqlite_master WHERE type='table' ORDER BY name"),
                  (Rows{{"ox_blob"}, {"ox_commit"}, {"ox_commit_generation"}, {"ox_commit_head"}, {"ox_metadata"}}));
        EXPECT_EQ(peer.one("SELECT data FROM ox_metadata WHERE identifier='Version'"), "1.2");
        EXPECT_TRUE(CommitDatabaseSQLite::isCompatible(path));
    }
    // An existing path is refused and left as it was.
    CommitTest::writeFile(dir / "taken", "mine");
    EXPECT_COMMIT_ERROR(CommitDatabaseSQLite::create(dir / "taken", ""), "DatabaseErrors", 0,
                        "file " + (dir / "taken").string() + " exists [Oktra::CommitDatabaseSQLite::create].");
    // Six is the full number of metadata rows, so an entry added to or dropped from the creation
    // of a file must be matched here.
    EXPECT_EQ(Peer(dir / "documented.db").count("SELECT COUNT(*) FROM ox_metadata"), 6);
}

// SQLite keeps its rollback journal beside the database under the same name with "-journal" added.
// A folder of that name blocks the journal, so creation fails after the file has appeared, and the
// half-made file has to be removed again.
TEST(CommitDatabaseSQLite, ACreationThatFailsHalfWayLeavesNoFile) {
    TempDir dir;
    const auto path = dir / "half.db";
    // The journal cannot be made: the file exists until the first write fails.
    std::filesystem::create_directory(dir / "half.db-journal");
    const Error error = CommitTest::raised([&] { CommitDatabaseSQLite::create(path, ""); });
    EXPECT_EQ(error.domain(), "SQLiteErrors");
    EXPECT_FALSE(std::filesystem::exists(path));
    std::filesystem::remove(dir / "half.db-journal");
    // The same path must work once the obstacle is gone. Had the failed attempt left its file
    // behind, this call would be refused because the path exists.
    EXPECT_NO_THROW(CommitDatabaseSQLite::create(path, "")->close());
    EXPECT_TRUE(CommitDatabaseSQLite::isCompatible(path));
}

// Without a file, path() and documentation() answer with fixed texts, while commits and heads
// behave as they do in a file.
TEST(CommitDatabaseSQLite, InMemory) {
    auto database = CommitDatabaseSQLite::createInMemory();
    EXPECT_EQ(database->path(), "InMemory");
    EXPECT_EQ(database->documentation(), "In Memory");
    EXPECT_TRUE(std::dynamic_pointer_cast<CommitDatabaseSQLite>(database)->inMemory());
    const auto first = CommitTest::mutations(CommitId(), "first");
    EXPECT_TRUE(database->createCommitData(first));
    EXPECT_EQ(database->headCommitIds(), CommitIdSet{idOf(first)});
}

// The answer for an unsuitable path has to be false, not an exception: a missing path and a folder
// are asked about like any file, and a throw would fail the test.
TEST(CommitDatabaseSQLite, IsCompatibleOnlyWithCommitDatabaseFiles) {
    TempDir dir;
    CommitDatabaseSQLite::create(dir / "commits.db", "")->close();
    DatabaseSQLite::create(dir / "documents.db", "")->close();
    // SQLite files begin with a sixteen-byte signature. This text is long enough for those bytes
    // to be read and must be rejected for their content, while the empty file below has none to
    // read.
    CommitTest::writeFile(dir / "text.txt", "SQLite is a library; this is a text file of more than sixteen bytes.\n");
    CommitTest::writeFile(dir / "empty", "");
    // A valid SQLite file with a table called ox_commit, but without the other tables and the
    // expected columns: one matching name must not be enough.
    Peer(dir / "other.db", SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE).exec("CREATE TABLE ox_commit (a)");
    std::filesystem::create_directory(dir / "folder");
    const std::pair<const char*, bool> cases[] = {
        {"commits.db", true}, {"documents.db", false}, {"text.txt", false}, {"empty", false},
        {"other.db", false},  {"missing.db", false},   {"folder", false},
    };
    for (const auto& [file, compatible] : cases)
        EXPECT_EQ(CommitDatabaseSQLite::isCompatible(dir / file), compatible) << file;
}

// The refusals differ in domain and code, so a caller can tell a missing file, a foreign schema,
// another format version and an unknown codec apart.
TEST(CommitDatabaseSQLite, OpenRefusesWhatIsNoCommitDatabaseOfThisFormat) {
    TempDir dir;
    DatabaseSQLite::create(dir / "documents.db", "")->close();
    CommitDatabaseSQLite::create(dir / "old.db", "")->close();
    // Only the version entry changes and the schema stays right, so the refusal can come from
    // nothing but the version. The CAST stores the value as a BLOB instead of TEXT.
    Peer(dir / "old.db").exec("UPDATE ox_metadata SET data=CAST('1.1' AS BLOB) WHERE identifier='Version'");
    CommitDatabaseSQLite::create(dir / "codec.db", "")->close();
    Peer(dir / "codec.db").exec("UPDATE ox_metadata SET data=CAST('StreamNone' AS BLOB) WHERE identifier='CodecName'");

    // Opening for writing does not create: a missing path is an error even when read-only is
    // false.
    EXPECT_COMMIT_ERROR(CommitDatabaseSQLite::open(dir / "missing.db", false), "DatabaseErrors", 1,
                        "no such file " + (dir / "missing.db").string() + " [Oktra::CommitDatabaseSQLite::open].");
    EXPECT_COMMIT_ERROR(CommitDatabaseSQLite::open(dir / "documents.db", false), "SQLiteCommitErrors", 0,
                        "The SQL schema of " + (dir / "documents.db").string() +
                            " is not compatible with commit [Oktra::CommitDatabaseSQLite::open].");
    // The version is checked for reading too: this file is opened read-only and is still refused.
    const Error version = CommitTest::raised([&] { CommitDatabaseSQLite::open(dir / "old.db", true); });
    EXPECT_EQ(version.domain(), "DatabaseErrors");
    EXPECT_EQ(version.code(), 20);
    EXPECT_COMMIT_ERROR(CommitDatabaseSQLite::open(dir / "codec.db", true), "SQLiteErrors", 10,
                        "The codec StreamNone is not supported.");
}

// The indexes are an addition that a file can lack and still be read. Opening for writing supplies
// them, and opening read-only must manage without them.
TEST(CommitDatabaseSQLite, OpeningAWritableFileAddsTheGraphIndexes) {
    TempDir dir;
    const auto path = dir / "earlier.db";
    CommitDatabaseSQLite::create(path, "")->close();
    Peer(path).exec("DROP INDEX ox_commit_parent; DROP INDEX ox_commit_merge_target; DROP INDEX ox_commit_timestamp");
    // Indexes that SQLite makes for its own constraints are named sqlite_autoindex_..., so the
    // pattern leaves them out and the count covers the three dropped above.
    const std::string indexes = "SELECT COUNT(*) FROM sqlite_master WHERE type='index' AND name LIKE 'ox_commit_%'";

    auto readOnly = CommitDatabaseSQLite::open(path, true);
    // The heads can be asked for although the indexes are absent.
    EXPECT_TRUE(readOnly->headCommitIds().empty());
    readOnly->close();
    EXPECT_EQ(Peer(path).count(indexes), 0);

    // Opening and closing is enough to add the indexes; no commit has to be written.
    CommitDatabaseSQLite::open(path, false)->close();
    EXPECT_EQ(Peer(path).count(indexes), 3);
}

TEST(CommitDatabaseSQLite, AReadOnlyFileRefusesWrites) {
    TempDir dir;
    const auto path = dir / "read.db";
    CommitDatabaseSQLite::create(path, "")->close();
    auto database = CommitDatabaseSQLite::open(path, true);
    const Error error = CommitTest::raised([&] { database->createCommitData(CommitTest::mutations(CommitId(), "a")); });
    EXPECT_EQ(error.domain(), "SQLiteErrors");
    EXPECT_EQ(error.code(), 30);
    EXPECT_TRUE(database->commitIds().empty());
    // The heads are asked after the refused insertion, so an answer that had already taken in the
    // new commit would show here.
    EXPECT_TRUE(database->headCommitIds().empty());
}

TEST(CommitDatabaseSQLite, CommitWithoutATransactionIsTheLibrarysError) {
    auto database = CommitDatabaseSQLite::createInMemory();
    // The last part of the message is SQLite's own wording, so this expectation also depends on
    // the text of the library in use.
    EXPECT_COMMIT_ERROR(database->commit(), "SQLiteErrors", 30,
                        "SQLite function Oktra::SQLite::exec failed with error cannot commit - no transaction is "
                        "active.");
    // The interface takes the mode as a plain integer, hence the cast; other tests here pass 0.
    database->beginTransaction(static_cast<int32_t>(TransactionMode::Immediate));
    EXPECT_TRUE(database->inTransaction());
    database->commit();
    EXPECT_FALSE(database->inTransaction());
}

TEST(CommitDatabaseSQLite, BlobsAreCreatedInAutocommitUnderTheIdGiven) {
    auto database = CommitDatabaseSQLite::createInMemory();
    const Blob bytes{1, 2, 3};
    const BlobId a = blobIdOf(bytes);
    const BlobId b = blobIdOf({4});
    const BlobId c = blobIdOf({5});
    EXPECT_TRUE(database->createBlob(a, uchar1(), bytes));
    // The result tells whether a row was added: the second call finds the id taken, changes
    // nothing and answers false without an error.
    EXPECT_FALSE(database->createBlob(a, uchar1(), bytes));
    EXPECT_FALSE(database->inTransaction());
    EXPECT_EQ(database->blob(a), bytes);
    // The id is the caller's: the bytes are not hashed again.
    const BlobId given(named("not the bytes' id").bytes());
    // The same bytes are accepted a second time because a duplicate is judged by its id alone, not
    // by its content.
    EXPECT_TRUE(database->createBlob(given, uchar1(), bytes));
    EXPECT_EQ(database->blob(given), bytes);

    // A reserved blob not yet frozen is unknown as well.
    EXPECT_TRUE(database->createZeroBlob(c, uchar1(), 1));
    // Blob a is stored, b was never created and c has only its space reserved, so b and c are
    // reported.
    EXPECT_EQ(database->unknownBlobIds({a, b, c}), (BlobIdSet{b, c}));
    EXPECT_TRUE(database->unknownBlobIds({}).empty());
}

TEST(CommitDatabaseSQLite, CreateBlobsIsAllOrNoneAndKeepsTheCallersTransaction) {
    TempDir dir;
    const auto path = dir / "blobs.db";
    auto database = CommitDatabaseSQLite::create(path, "");
    // The id follows from the single byte, so two calls with the same number give blobs with the
    // same id.
    const auto data = [](uint8_t byte) { return BlobData::make(blobIdOf({byte}), uchar1(), Blob{byte}); };
    const BlobId refused = blobIdOf({99});
    // Refuses one blob only, which makes a batch fail although its other blobs are acceptable.
    // RAISE(ABORT) undoes just the failing statement and leaves an open transaction open, so
    // removing the rest of the batch is left to createBlobs. Being temporary, the trigger belongs
    // to this connection and is not written to the file.
    connectionOf(database)->exec("CREATE TEMP TRIGGER refuse BEFORE INSERT ON ox_blob WHEN NEW.identifier = '" +
                                 refused.representation() + "' BEGIN SELECT RAISE(ABORT, 'refused'); END");

    // A repeated id is inserted once and named once.
    EXPECT_EQ(database->createBlobs({data(1), data(2), data(1)}), (BlobIdSet{blobIdOf({1}), blobIdOf({2})}));
    // The other connection sees both rows, so the batch was committed and not merely written.
    EXPECT_EQ(Peer(path).count("SELECT COUNT(*) FROM ox_blob"), 2);
    EXPECT_TRUE(database->createBlobs({data(1)}).empty());
    EXPECT_FALSE(database->inTransaction());

    // Alone, a failed batch leaves nothing.
    EXPECT_EQ(CommitTest::raised([&] { database->createBlobs({data(3), data(99)}); }).domain(), "SQLiteErrors");
    EXPECT_FALSE(database->inTransaction());
    // Blob 3 was acceptable by itself. That it is still unknown shows that the whole batch was
    // undone, not only the refused blob.
    EXPECT_EQ(database->unknownBlobIds({blobIdOf({3})}).size(), 1u);

    // Inside the caller's transaction, a failed batch undoes only itself.
    database->beginTransaction(0);
    // Written before the failing batch in the same transaction: it must survive, which a rollback
    // of the whole transaction would prevent.
    EXPECT_TRUE(database->createBlob(blobIdOf({4}), uchar1(), Blob{4}));
    EXPECT_ANY_THROW(database->createBlobs({data(5), data(99)}));
    EXPECT_TRUE(database->inTransaction());
    EXPECT_EQ(database->createBlobs({data(6)}), BlobIdSet{blobIdOf({6})});
    EXPECT_TRUE(database->inTransaction());
    database->commit();
    // The four are 1 and 2 from the first batch, then 4 and 6 from this transaction. Blob 5 went
    // with the batch that was refused.
    EXPECT_EQ(Peer(path).count("SELECT COUNT(*) FROM ox_blob"), 4);
    EXPECT_EQ(database->unknownBlobIds({blobIdOf({4}), blobIdOf({5}), blobIdOf({6})}), BlobIdSet{blobIdOf({5})});

    // And a batch the caller rolls back is gone.
    database->beginTransaction(0);
    database->createBlobs({data(7)});
    // This takes blob 7 back only if createBlobs did not commit the transaction it found open.
    database->rollback();
    EXPECT_EQ(database->unknownBlobIds({blobIdOf({7})}).size(), 1u);
}

// Reads of many ids share a read transaction when none is open: it ends with them, and a
// transaction the caller opened is neither ended nor committed by them.
TEST(CommitDatabaseSQLite, ReadsOfManyIdsLeaveTheTransactionAsTheyFoundIt) {
    TempDir dir;
    const auto path = dir / "reads.db";
    auto database = CommitDatabaseSQLite::create(path, "");
    const auto a = CommitTest::mutations(CommitId(), "a");
    const auto b = CommitTest::mutations(idOf(a), "b");
    database->createCommitData(a);
    database->createCommitData(b);
    database->createBlob(blobIdOf({1}), uchar1(), Blob{1});
    database->createBlob(blobIdOf({2}), uchar1(), Blob{2});
    // Both sets hold two stored ids and one unknown id. The reads therefore find 2, except
    // unknownBlobIds, which counts the other side and finds 1.
    const CommitIdSet commits{idOf(a), idOf(b), named("unknown")};
    const BlobIdSet blobs{blobIdOf({1}), blobIdOf({2}), blobIdOf({3})};
    struct Case {
        const char* name;
        std::function<size_t(CommitDatabasing&)> read;
        size_t found;
    };
    const Case cases[] = {
        {"commitDatas", [&](CommitDatabasing& d) { return d.commitDatas(commits).size(); }, 2},
        {"commitSyncData", [&](CommitDatabasing& d) { return d.commitSyncData(commits)->commitDatas().size(); }, 2},
        {"blobInfos", [&](CommitDatabasing& d) { return d.blobInfos(blobs).size(); }, 2},
        {"blobDatas", [&](CommitDatabasing& d) { return d.blobDatas(blobs).size(); }, 2},
        {"unknownBlobIds", [&](CommitDatabasing& d) { return d.unknownBlobIds(blobs).size(); }, 1},
    };
    auto readOnly = CommitDatabaseSQLite::open(path, true);
    const BlobId undone = blobIdOf({9});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.read(*database), c.found);
        EXPECT_FALSE(database->inTransaction());
        EXPECT_EQ(c.read(*readOnly), c.found);
        EXPECT_FALSE(readOnly->inTransaction());

        database->beginTransaction(0);
        // A marker for the caller's transaction. Its id is not in the set being read, so the
        // expected counts stay the same.
        database->createBlob(undone, uchar1(), Blob{9});
        EXPECT_EQ(c.read(*database), c.found);
        EXPECT_TRUE(database->inTransaction());
        database->rollback();
        // Being in a transaction after the read would not reveal a commit followed by a new begin.
        // If the read had committed, the rollback could not have removed the marker, and it would
        // no longer be unknown.
        EXPECT_EQ(database->unknownBlobIds({undone}), BlobIdSet{undone});
    }
}

TEST(CommitDatabaseSQLite, ACommitIsStoredOnlyUnderTheIdItsBytesGive) {
    auto database = CommitDatabaseSQLite::createInMemory();
    const auto stored = CommitTest::mutations(CommitId(), "first", 1.5, Blob{1, 2});
    EXPECT_TRUE(database->createCommitData(stored));
    EXPECT_FALSE(database->createCommitData(stored));
    EXPECT_EQ(database->commitIds(), CommitIdSet{idOf(stored)});

    const CommitHeader& header = *stored->header();
    // Every field and the data are taken from the stored commit; only the id is another. The
    // refusal must therefore come from computing the id again, and its message names both the
    // claimed id and the computed one.
    const auto claimed = CommitData::make(CommitHeader::make(named("claimed"), header.parentId(), header.timestamp(),
                                                             header.label(), header.type(), header.targetId()),
                                          stored->data());
    EXPECT_COMMIT_ERROR(database->createCommitData(claimed), "SQLiteCommitErrors", 1,
                        "the commit data of " + named("claimed").encoded() + " is the data of " +
                            idOf(stored).encoded() + " [Oktra::CommitDatabaseSQLite::createCommitData].");
    // Different data under a stored id is refused, not ignored.
    const auto otherData = CommitData::make(stored->header(), Blob{1, 2, 3});
    // The header still carries the stored id, but one more byte of data gives another id.
    // Answering false, as for a true duplicate, would hide the difference from the caller.
    EXPECT_EQ(CommitTest::raised([&] { database->createCommitData(otherData); }).domain(), "SQLiteCommitErrors");
    EXPECT_EQ(database->commitIds(), CommitIdSet{idOf(stored)});
    EXPECT_EQ(database->commitData(idOf(stored))->data(), (Blob{1, 2}));

    EXPECT_EQ(CommitTest::raised([&] { database->createCommitData(nullptr); }).domain(), "ContainerErrors");
}

TEST(CommitDatabaseSQLite, ALabelChangedInTheFileNoLongerGivesTheId) {
    TempDir dir;
    const auto path = dir / "spoiled.db";
    auto database = CommitDatabaseSQLite::create(path, "");
    const auto stored = CommitTest::mutations(CommitId(), "honest", 2.0, Blob{7});
    database->createCommitData(stored);
    EXPECT_EQ(CommitData::computeCommitId(*database->commitData(idOf(stored)), StreamBinaryCodec::instance()),
              idOf(stored));

    // Written through another connection, past the check made on insertion. The table holds one
    // commit, so no WHERE is needed.
    Peer(path).exec("UPDATE ox_commit SET label='forged'");
    const auto loaded = database->commitData(idOf(stored));
    ASSERT_NE(loaded, nullptr);
    // Loading returns the id as it stands in the file and does not compare it with the content. A
    // caller who needs that assurance has to compute the id again, as the last expectation does.
    EXPECT_EQ(loaded->header()->commitId(), idOf(stored));
    EXPECT_EQ(loaded->header()->label(), "forged");
    EXPECT_NE(CommitData::computeCommitId(*loaded, StreamBinaryCodec::instance()), idOf(stored));
}

TEST(CommitDatabaseSQLite, CommitSyncDataNamesTheFileAndGivesTheStoredCommits) {
    auto database = CommitDatabaseSQLite::createInMemory();
    const auto a = CommitTest::mutations(CommitId(), "a");
    const auto b = CommitTest::mutations(idOf(a), "b");
    database->createCommitData(a);
    database->createCommitData(b);
    // The ids are given with an unknown one among them. It is left out without an error, and the
    // commits come back ordered by id, not as stored.
    const auto sync = database->commitSyncData({idOf(b), named("unknown"), idOf(a)});
    EXPECT_EQ(sync->codecName(), "StreamBinary");
    EXPECT_EQ(sync->definitionsHexDigest(), database->definitionsHexDigest());
    ASSERT_EQ(sync->commitDatas().size(), 2u);
    // The ids come from the bytes of the commits, so which is smaller is not evident from the
    // code; the test works out the expected order itself.
    const bool aFirst = idOf(a) < idOf(b);
    EXPECT_EQ(sync->commitDatas()[0]->header()->commitId(), aFirst ? idOf(a) : idOf(b));
    EXPECT_EQ(sync->commitDatas()[1]->header()->commitId(), aFirst ? idOf(b) : idOf(a));
}

namespace {

// A history whose ids come from its bytes. Names map to the commits made.
struct History {
    std::map<std::string, CommitDataPtr> commits;

    // A mutations commit holds an empty opcode list unless given its data.
    CommitDataPtr make(const std::string& name, const std::string& parent, CommitType type = CommitType::Mutations,
                       const std::string& target = "", const std::optional<Blob>& data = std::nullopt) {
        // An empty name stands for no parent, and likewise for no target below. Any other name
        // must have been made before, since at() throws for an unknown one.
        const CommitId parentId = parent.empty() ? CommitId() : idOf(commits.at(parent));
        const CommitId targetId = target.empty() ? CommitId() : idOf(commits.at(target));
        // Given data comes first, then an encoded empty list for a mutations commit, and no bytes
        // for the other types. The list matters because resetCommits reads the opcodes of the
        // first commit and fails on data that is none.
        const Blob bytes = data ? *data : type == CommitType::Mutations ? CommitTest::opcodesNaming({}) : Blob{};
        // The name becomes the label and the timestamp is the same for all. The label is thus what
        // separates commits such as R and A, which have no parent and equal data and would
        // otherwise share one id.
        return commits[name] = CommitTest::commitData(parentId, 1.0, name, type, targetId, bytes);
    }
    CommitIdSet ids(const std::vector<std::string>& names) const {
        CommitIdSet result;
        for (const auto& name : names) result.insert(idOf(commits.at(name)));
        return result;
    }
    const CommitId& id(const std::string& name) const { return idOf(commits.at(name)); }
};

}  // namespace

TEST(CommitDatabaseSQLite, KeptHeadsFollowOwnWritesAndRollbacks) {
    auto database = CommitDatabaseSQLite::createInMemory();
    const auto sqlite = connectionOf(database);
    History h;
    // A, B and C form a line, and T stands alone. M merges T into C, D disables T on top of C, X
    // is a second child of B, and Z follows X. Making them here stores nothing yet.
    h.make("A", "");
    h.make("B", "A");
    h.make("C", "B");
    h.make("T", "");
    h.make("M", "C", CommitType::Merge, "T");
    h.make("D", "C", CommitType::Disable, "T");
    h.make("X", "B");
    h.make("Z", "X");
    sqlite->exec(
        "CREATE TEMP TRIGGER refuse BEFORE INSERT ON ox_commit WHEN NEW.label = 'Z' BEGIN "
        "SELECT RAISE(ABORT, 'refused'); END");
    struct Step {
        const char* name;
        std::function<void()> act;
        std::vector<std::string> heads;
    };
    // The name is captured by copy because the parameter is gone when the step runs. The database
    // and the history are captured by reference and outlive the steps.
    const auto insert = [&](const char* name) { return [&, name] { database->createCommitData(h.commits.at(name)); }; };
    const auto remove = [&](const char* name) { return [&, name] { database->deleteCommit(h.id(name)); }; };
    // Each step starts from the state the one before it left, so the order is fixed. A commit is a
    // head unless a stored commit has it as parent or merge target. With A and C stored but not B,
    // both are heads; adding B leaves only C. M removes C and T from the heads, whereas D removes
    // only C, since the target of a disable remains a head.
    const Step steps[] = {
        {"empty", [] {}, {}},
        {"first commit", insert("A"), {"A"}},
        {"a child before its parent", insert("C"), {"A", "C"}},
        {"the parent: no head, and its parent no longer", insert("B"), {"C"}},
        {"a second first commit", insert("T"), {"C", "T"}},
        {"the same commit again", insert("T"), {"C", "T"}},
        {"merge", insert("M"), {"M"}},
        {"the merge deleted: its parent and target are heads again", remove("M"), {"C", "T"}},
        {"disable", insert("D"), {"D", "T"}},
        {"the disable deleted", remove("D"), {"C", "T"}},
        {"a head deleted: its parent is a head again", remove("C"), {"B", "T"}},
        {"deleting what is not stored", remove("C"), {"B", "T"}},
        {"begin", [&] { database->beginTransaction(0); }, {"B", "T"}},
        {"insert in the transaction", insert("X"), {"T", "X"}},
        {"rolled back", [&] { database->rollback(); }, {"B", "T"}},
        {"begin again", [&] { database->beginTransaction(0); }, {"B", "T"}},
        {"delete in the transaction", remove("T"), {"B"}},
        {"rolled back again", [&] { database->rollback(); }, {"B", "T"}},
        {"insert and commit",
         [&] {
             database->beginTransaction(0);
             database->createCommitData(h.commits.at("X"));
             database->commit();
         },
         {"T", "X"}},
        {"a refused insertion in a transaction",
         [&] {
             database->beginTransaction(0);
             // The refused insertion leaves the transaction open for the next step to commit. The
             // heads must neither gain Z nor lose its parent X.
             EXPECT_ANY_THROW(database->createCommitData(h.commits.at("Z")));
         },
         {"T", "X"}},
        {"committed without it", [&] { database->commit(); }, {"T", "X"}},
        {"reset to the first commit", [&] { database->resetCommits(); }, {"A"}},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        step.act();
        // Asking after every step matters: an answer kept now has to be brought up to date, or
        // dropped, by the write or rollback that follows.
        EXPECT_EQ(database->headCommitIds(), h.ids(step.heads));
        // The kept answer is the one the file gives.
        EXPECT_EQ(database->headCommitIds(), SQLiteTableCommit::headCommitIds(sqlite));
    }
}

// Two connections share one file. Each is asked for its heads before the other writes, so an
// answer kept from that moment would be out of date if it were simply returned again.
TEST(CommitDatabaseSQLite, KeptHeadsSeeWhatAnotherConnectionCommitted) {
    TempDir dir;
    const auto path = dir / "shared.db";
    auto mine = CommitDatabaseSQLite::create(path, "");
    auto theirs = CommitDatabaseSQLite::open(path, false);
    History h;
    h.make("A", "");
    h.make("B", "A");
    h.make("C", "A");
    h.make("D", "B");

    mine->createCommitData(h.commits.at("A"));
    EXPECT_EQ(mine->headCommitIds(), h.ids({"A"}));
    EXPECT_EQ(theirs->headCommitIds(), h.ids({"A"}));

    theirs->createCommitData(h.commits.at("B"));
    EXPECT_EQ(mine->headCommitIds(), h.ids({"B"}));

    // Their write, then one of mine before I look again.
    theirs->createCommitData(h.commits.at("D"));
    // Before this write, the last answer given here was B. Adding only C to it would give B and C,
    // but the other connection has meanwhile stored D on top of B, so the right heads are C and D.
    mine->createCommitData(h.commits.at("C"));
    EXPECT_EQ(mine->headCommitIds(), h.ids({"C", "D"}));
    EXPECT_EQ(theirs->headCommitIds(), h.ids({"C", "D"}));

    theirs->deleteCommit(h.id("D"));
    EXPECT_EQ(mine->headCommitIds(), h.ids({"B", "C"}));

    theirs->beginTransaction(0);
    theirs->deleteCommit(h.id("C"));
    theirs->commit();
    EXPECT_EQ(mine->headCommitIds(), h.ids({"B"}));
}

// VACUUM may renumber the rows of a table that has no INTEGER PRIMARY KEY, so the first commit
// must be found the same way before and after it.
TEST(CommitDatabaseSQLite, TheFirstCommitSurvivesAVacuum) {
    TempDir dir;
    const auto path = dir / "vacuum.db";
    auto database = CommitDatabaseSQLite::create(path, "");
    History h;
    h.make("R", "");
    h.make("A", "");
    h.make("B", "A");
    h.make("C", "B");
    // A synchronizer may copy a child before its parent.
    for (const char* name : {"R", "C", "A", "B"}) database->createCommitData(h.commits.at(name));
    // R was inserted first, and removing it leaves a gap at the start that a renumbering would
    // close. Of the commits left, C was inserted before A, so the earliest insertion alone would
    // give the wrong answer; A is the one without a parent.
    database->deleteCommit(h.id("R"));
    EXPECT_EQ(database->firstCommitId(), h.id("A"));
    // SQLite refuses VACUUM inside a transaction, so none may be open on this connection.
    connectionOf(database)->exec("VACUUM");
    EXPECT_EQ(database->firstCommitId(), h.id("A"));
    database->close();

    auto reopened = CommitDatabaseSQLite::open(path, false);
    // A new object has nothing remembered, so this answer comes from the file.
    EXPECT_EQ(reopened->firstCommitId(), h.id("A"));
    reopened->resetCommits();
    EXPECT_EQ(reopened->commitIds(), h.ids({"A"}));
    EXPECT_EQ(reopened->headCommitIds(), h.ids({"A"}));
}

TEST(CommitDatabaseSQLite, ResetKeepsTheBlobsTheFirstCommitNames) {
    const BlobId x = blobIdOf({'x'});
    const BlobId y = blobIdOf({'y'});
    const BlobId z = blobIdOf({'z'});
    struct Case {
        const char* name;
        std::vector<BlobId> named;
        BlobIdSet kept;
    };
    // Blob z is never stored. Naming only z keeps nothing, whereas naming no blob at all keeps
    // everything: an empty list of names is a case of its own, not a list that matches nothing.
    const Case cases[] = {
        {"names x", {x}, {x}},
        {"names x and one not stored", {x, z}, {x}},
        {"names only one not stored", {z}, {}},
        {"names none: every blob stays", {}, {x, y}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto database = CommitDatabaseSQLite::createInMemory();
        database->createBlob(x, uchar1(), Blob{'x'});
        database->createBlob(y, uchar1(), Blob{'y'});
        History h;
        h.make("F", "", CommitType::Mutations, "", CommitTest::opcodesNaming(c.named));
        // The later commit names y, but only the first commit decides. In the first case y is
        // removed although G refers to it.
        h.make("G", "F", CommitType::Mutations, "", CommitTest::opcodesNaming({y}));
        database->createCommitData(h.commits.at("F"));
        database->createCommitData(h.commits.at("G"));
        database->resetCommits();
        EXPECT_EQ(database->commitIds(), h.ids({"F"}));
        EXPECT_EQ(database->blobIds(), c.kept);
    }
}

TEST(CommitDatabaseSQLite, AResetThatFailsChangesNothing) {
    auto database = CommitDatabaseSQLite::createInMemory();
    database->createBlob(blobIdOf({1}), uchar1(), Blob{1});
    History h;
    // No opcode list: the blobs it names cannot be known.
    h.make("F", "", CommitType::Mutations, "", Blob{0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 1});
    h.make("G", "F");
    database->createCommitData(h.commits.at("F"));
    database->createCommitData(h.commits.at("G"));
    // Asked before the reset so that the heads are already known when it fails; the same question
    // afterwards must give the same answer.
    EXPECT_EQ(database->headCommitIds(), h.ids({"G"}));
    // The reset needs the list of blobs named by F and cannot decode it. G and the blob must both
    // still be there afterwards, whatever the reset had done by then.
    EXPECT_ANY_THROW(database->resetCommits());
    EXPECT_EQ(database->commitIds(), h.ids({"F", "G"}));
    EXPECT_EQ(database->headCommitIds(), h.ids({"G"}));
    EXPECT_EQ(database->blobIds().size(), 1u);
}

TEST(CommitDatabaseSQLite, DefinitionsAreReadAfreshAndExtendedInATransactionOfTheirOwn) {
    auto database = CommitDatabaseSQLite::createInMemory();
    const auto once = database->definitions();
    const auto twice = database->definitions();
    // This compares the pointers: each call builds an object of its own, and the digests below
    // show that the contents agree.
    EXPECT_NE(once, twice);
    EXPECT_EQ(once->hexDigest(), twice->hexDigest());

    // extendDefinitions opens its own transaction and so cannot run within the caller's. The
    // refusal must leave the caller's transaction open, to be rolled back as usual.
    database->beginTransaction(0);
    EXPECT_COMMIT_ERROR(database->extendDefinitions(Definitions::make()), "SQLiteErrors", 20,
                        "Start a transaction while a transaction is already in progress "
                        "[Oktra::CommitDatabaseSQLite::extendDefinitions].");
    EXPECT_TRUE(database->inTransaction());
    database->rollback();
    // No transaction is open any more, so the error can only be about the null argument.
    EXPECT_EQ(CommitTest::raised([&] { database->extendDefinitions(nullptr); }).domain(), "ContainerErrors");
}

TEST(CommitDatabaseSQLite, AClosedDatabaseRefusesItsOperations) {
    auto database = CommitDatabaseSQLite::createInMemory();
    database->close();
    EXPECT_TRUE(database->isClosed());
    // Two of the calls pass an empty set or list. They must be refused as well, so having nothing
    // to do is no way past the check for a closed database.
    const std::function<void()> calls[] = {
        [&] { database->commitIds(); },
        [&] { database->headCommitIds(); },
        [&] { database->createCommitData(CommitTest::mutations(CommitId(), "a")); },
        [&] { database->unknownBlobIds({blobIdOf({1})}); },
        [&] { database->createBlobs({}); },
        [&] { database->resetCommits(); },
        [&] { database->commitSyncData({}); },
    };
    for (size_t i = 0; i < std::size(calls); ++i) {
        const Error error = CommitTest::raised(calls[i]);
        EXPECT_EQ(error.domain(), "SQLiteErrors") << i;
        EXPECT_EQ(error.code(), 1) << i << " " << error.message();
        // Only a part of the message is compared, which lets one expectation serve all the calls.
        EXPECT_NE(error.message().find("The database in closed"), std::string::npos) << i;
    }
}

TEST(CommitDatabaseSQLite, TheLibrarysToolFindsAWrittenFileIntact) {
    TempDir dir;
    const auto path = dir / "checked.db";
    auto database = CommitDatabaseSQLite::create(path, "checked");
    History h;
    h.make("A", "", CommitType::Mutations, "", CommitTest::opcodesNaming({blobIdOf({1})}));
    h.make("B", "A");
    h.make("T", "");
    h.make("M", "B", CommitType::Merge, "T");
    database->createBlob(blobIdOf({1}), uchar1(), Blob{1});
    for (const char* name : {"A", "B", "T", "M"}) database->createCommitData(h.commits.at(name));
    // Deleting a merge before the check lets the integrity check cover a file that has seen
    // removals as well as insertions.
    database->deleteCommit(h.id("M"));
    database->close();
    const auto answer = cliAnswer(path, "PRAGMA integrity_check");
    // A missing tool says nothing about the file, so the test is skipped and does not fail.
    if (!answer) GTEST_SKIP() << "the sqlite3 command-line tool is not installed";
    EXPECT_EQ(*answer, "ok");
    // Four commits were stored and M was deleted, which leaves three. The answer can be used
    // unchecked here because the tool has just run.
    EXPECT_EQ(*cliAnswer(path, "SELECT COUNT(*) FROM ox_commit"), "3");
}
