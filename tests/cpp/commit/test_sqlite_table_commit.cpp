// The commit table: its schema and indexes, the row form of a commit, insertion (once per id,
// row and data in one statement), the graph queries (heads, children, nephews), the first and
// last commit, reset, the bytes rows hold, and what a closed, read-only or spoiled connection
// answers.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "Oktra_CommitDatabaseSQLite.h"
#include "Oktra_SQLite.h"
#include "Oktra_SQLiteTableBlob.h"
#include "Oktra_SQLiteTableCommit.h"
#include "Oktra_SQLiteTableMetadata.h"
#include "commit/commit_test_support.h"

using namespace Oktra;
using CommitTest::idOf;
using CommitTest::named;
using CommitTest::Peer;
using CommitTest::sketched;
using CommitTest::TempDir;

namespace {

using Rows = std::vector<std::vector<std::string>>;

// Makes a fresh in-memory database for one test. The metadata and blob tables come with the commit
// table because hasTables answers true when all three are there.
std::shared_ptr<SQLite> commitTables() {
    auto sqlite = SQLite::make("InMemory");
    sqlite->create(true);
    SQLiteTableMetadata::createTable(sqlite);
    SQLiteTableBlob::createTable(sqlite);
    SQLiteTableCommit::createTable(sqlite);
    return sqlite;
}

// The sketched commits inserted in order; the ids of the names given.
void insert(const std::shared_ptr<SQLite>& sqlite, const std::vector<std::string>& sketches) {
    // In a sketch the name before '<' is the commit and the one after it the parent, none for a
    // first commit. A target may follow: '+' for a merge, '-' for a disable, '~' for an enable. So
    // "M<P+T" is M on parent P, merging T, and the tests find it again as named("M"). The ASSERT
    // leaves this helper alone when it fails; the calling test runs on.
    for (const auto& text : sketches) ASSERT_TRUE(SQLiteTableCommit::createCommitData(sqlite, *sketched(text))) << text;
}

// The result is a set, so the order in which a test lists its names has no effect on a comparison.
CommitIdSet ids(const std::vector<std::string>& names) {
    CommitIdSet result;
    for (const auto& name : names) result.insert(named(name));
    return result;
}

// Reads the schema itself, not the table class. The name filter drops the index SQLite adds by
// itself for the TEXT primary key, so what is left are the indexes created by name.
std::set<std::string> indexesOf(Peer& peer) {
    std::set<std::string> names;
    for (const auto& row : peer.rows("SELECT name FROM sqlite_master WHERE type='index' AND tbl_name='ox_commit' "
                                     "AND name NOT LIKE 'sqlite_autoindex%'"))
        names.insert(row[0]);
    return names;
}

// Compared as a whole set: an index added to the table must be added here too, or the schema test
// fails.
const std::set<std::string> graphIndexes = {"ox_commit_parent", "ox_commit_merge_target", "ox_commit_timestamp"};

}  // namespace

TEST(SQLiteTableCommit, TheTableAndItsGraphIndexes) {
    auto sqlite = commitTables();
    Peer peer(sqlite->handle());
    // SQLite keeps the text of the CREATE statement, so this compares it word for word: a changed
    // column order, type or even spacing fails here.
    EXPECT_EQ(peer.one("SELECT sql FROM sqlite_master WHERE name='ox_commit'"),
              "CREATE TABLE ox_commit (commit_id TEXT PRIMARY KEY, parent_id TEXT, timestamp REAL, label TEXT, type "
              "INTEGER, target_id TEXT, data BLOB) STRICT");
    EXPECT_EQ(indexesOf(peer), graphIndexes);
    EXPECT_TRUE(SQLiteTableCommit::hasTables(sqlite));

    // A row has to be in the table before the second createTable; with an empty table, dropping
    // and making it anew would look the same as leaving it alone.
    insert(sqlite, {"A<"});
    SQLiteTableCommit::createTable(sqlite);  // there already: the row stays
    EXPECT_EQ(SQLiteTableCommit::commitIds(sqlite), ids({"A"}));

    // Two of the three indexes go and the timestamp one stays, so createIndexes has to add what is
    // missing and also accept what is already there.
    peer.exec("DROP INDEX ox_commit_parent; DROP INDEX ox_commit_merge_target");
    SQLiteTableCommit::createIndexes(sqlite);
    EXPECT_EQ(indexesOf(peer), graphIndexes);

    // Other tables beside the three change nothing; any of the three missing does.
    peer.exec("CREATE TABLE other (a)");
    EXPECT_TRUE(SQLiteTableCommit::hasTables(sqlite));
    // Each round hides one table under another name and then gives the name back, so the next
    // round again starts with all three and tests one absence at a time.
    for (const char* table : {"ox_commit", "ox_blob", "ox_metadata"}) {
        peer.exec(std::string("ALTER TABLE ") + table + " RENAME TO renamed");
        EXPECT_FALSE(SQLiteTableCommit::hasTables(sqlite)) << table;
        peer.exec(std::string("ALTER TABLE renamed RENAME TO ") + table);
    }
}

TEST(SQLiteTableCommit, AnEmptyTableAnswersNothing) {
    auto sqlite = commitTables();
    const CommitId any = named("A");
    // Finding nothing is an ordinary answer here, not an error: an empty set or list, nullopt,
    // false or a null pointer. Callers must therefore test the header or data pointer before
    // reading through it.
    EXPECT_TRUE(SQLiteTableCommit::commitIds(sqlite).empty());
    EXPECT_TRUE(SQLiteTableCommit::headCommitIds(sqlite).empty());
    EXPECT_EQ(SQLiteTableCommit::firstCommitId(sqlite), std::nullopt);
    EXPECT_EQ(SQLiteTableCommit::lastCommitId(sqlite), std::nullopt);
    EXPECT_FALSE(SQLiteTableCommit::commitExists(sqlite, any));
    EXPECT_FALSE(SQLiteTableCommit::isHead(sqlite, any));
    EXPECT_EQ(SQLiteTableCommit::commitHeader(sqlite, any), nullptr);
    EXPECT_EQ(SQLiteTableCommit::commitData(sqlite, any), nullptr);
    EXPECT_TRUE(SQLiteTableCommit::commitDatas(sqlite).empty());
    EXPECT_TRUE(SQLiteTableCommit::commitDatas(sqlite, {any}).empty());
    EXPECT_TRUE(SQLiteTableCommit::childrenCommitIds(sqlite, CommitId()).empty());
    // Deleting an id that is not stored and resetting a table without rows must both pass quietly;
    // an exception from either would fail the test.
    SQLiteTableCommit::deleteCommit(sqlite, any);
    SQLiteTableCommit::resetCommits(sqlite);
    EXPECT_EQ(Peer(sqlite->handle()).count("SELECT COUNT(*) FROM ox_commit"), 0);
}

TEST(SQLiteTableCommit, ARowHoldsTheFieldsAsTextAndTheDataAsABlob) {
    auto sqlite = commitTables();
    // The zero bytes and 0xff show that the data is kept by length as raw bytes: text handling
    // that stopped at the first zero would lose everything. In hex the five bytes read 000100FF78,
    // 'x' being 78.
    const Blob bytes{0, 1, 0, 0xff, 'x'};
    // Both timestamps, 1700000000.5 and 2.25, are exact in binary floating point, so the tests
    // below can compare them with equality, as text and as numbers.
    const auto first = CommitTest::mutations(CommitId(), "first", 1700000000.5, bytes);
    // The merge target T is never stored, and the insertion must still succeed: a row may name
    // commits the table does not hold. No data is given, which makes this the case of a blob
    // without bytes.
    const auto merge = CommitTest::following(idOf(first), CommitType::Merge, named("T"), "m\xc3\xa9rge", 2.25);
    ASSERT_TRUE(SQLiteTableCommit::createCommitData(sqlite, *first));
    ASSERT_TRUE(SQLiteTableCommit::createCommitData(sqlite, *merge));

    // A default CommitId, meaning no parent or no target, is stored as forty zeros and not as
    // NULL. Queries for commits without a parent have to compare with that text.
    const std::string zeros(40, '0');
    EXPECT_EQ(Peer(sqlite->handle())
                  .rows("SELECT commit_id, parent_id, timestamp, label, type, target_id, typeof(data), hex(data) "
                        "FROM ox_commit ORDER BY rowid"),
              (Rows{{idOf(first).encoded(), zeros, "1700000000.5", "first", "0", zeros, "blob", "000100FF78"},
                    // Data of no bytes is a blob of no bytes, not NULL.
                    {idOf(merge).encoded(), idOf(first).encoded(), "2.25", "m\xc3\xa9rge", "3", named("T").encoded(),
                     "blob", ""}}));

    // Headers can be read in three ways: one by id, together with the data, or all at once. The
    // loop checks every field of each against what was inserted, so the readers cannot drift
    // apart.
    const auto all = SQLiteTableCommit::commitHeaders(sqlite);
    ASSERT_EQ(all.size(), 2u);
    for (const auto& stored : {first, merge}) {
        const CommitHeader& expected = *stored->header();
        SCOPED_TRACE(expected.label());
        const auto header = SQLiteTableCommit::commitHeader(sqlite, expected.commitId());
        const auto data = SQLiteTableCommit::commitData(sqlite, expected.commitId());
        // Looked up by id because this test takes no particular order of commitHeaders for
        // granted.
        const auto listed =
            std::find_if(all.begin(), all.end(), [&](const auto& h) { return h->commitId() == expected.commitId(); });
        ASSERT_NE(header, nullptr);
        ASSERT_NE(data, nullptr);
        ASSERT_NE(listed, all.end());
        for (const CommitHeader* read : {header.get(), data->header().get(), listed->get()}) {
            EXPECT_EQ(read->commitId(), expected.commitId());
            EXPECT_EQ(read->parentId(), expected.parentId());
            EXPECT_EQ(read->timestamp(), expected.timestamp());
            EXPECT_EQ(read->label(), expected.label());
            EXPECT_EQ(read->type(), expected.type());
            EXPECT_EQ(read->targetId(), expected.targetId());
        }
        EXPECT_EQ(data->data(), stored->data());
        EXPECT_TRUE(SQLiteTableCommit::commitExists(sqlite, expected.commitId()));
    }
    EXPECT_EQ(SQLiteTableCommit::commitDatas(sqlite).size(), 2u);
}

TEST(SQLiteTableCommit, AnEmptyLabelIsStoredAsEmptyText) {
    auto sqlite = commitTables();
    const auto unlabeled = CommitTest::mutations(CommitId(), "", 1.0, Blob{1});
    ASSERT_TRUE(SQLiteTableCommit::createCommitData(sqlite, *unlabeled));
    // The type is checked as well as the length, since a NULL label would give the type "null" and
    // no length at all.
    EXPECT_EQ(Peer(sqlite->handle()).rows("SELECT typeof(label), length(label) FROM ox_commit"), (Rows{{"text", "0"}}));
    EXPECT_EQ(SQLiteTableCommit::commitHeader(sqlite, idOf(unlabeled))->label(), "");
}

TEST(SQLiteTableCommit, NoRowIsEverSeenWithoutItsData) {
    auto sqlite = commitTables();
    // What the row held when it came in, and at each later change.
    sqlite->exec(
        "CREATE TEMP TABLE seen (what TEXT, data BLOB);"
        "CREATE TEMP TRIGGER on_insert AFTER INSERT ON ox_commit BEGIN INSERT INTO seen VALUES ('insert', "
        "NEW.data); END;"
        "CREATE TEMP TRIGGER on_update AFTER UPDATE ON ox_commit BEGIN INSERT INTO seen VALUES ('update', "
        "NEW.data); END");
    // The triggers copy the data as each statement leaves it. One "insert" row holding "abc" means
    // the data came in with the INSERT; a row inserted first and filled by a later UPDATE would
    // leave a second line and an insert without the bytes.
    const auto commit = CommitTest::mutations(CommitId(), "data", 1.0, Blob{'a', 'b', 'c'});
    ASSERT_TRUE(SQLiteTableCommit::createCommitData(sqlite, *commit));
    EXPECT_EQ(Peer(sqlite->handle()).rows("SELECT what, data FROM seen"), (Rows{{"insert", "abc"}}));
}

TEST(SQLiteTableCommit, AnIdIsInsertedOnceAndItsRowKept) {
    auto sqlite = commitTables();
    const auto stored = CommitTest::mutations(CommitId(), "kept", 1.0, Blob{1, 2, 3});
    // The return value tells a new row from one already there: true for the first insertion, false
    // for a repeat, which is not an error.
    EXPECT_TRUE(SQLiteTableCommit::createCommitData(sqlite, *stored));
    EXPECT_FALSE(SQLiteTableCommit::createCommitData(sqlite, *stored));
    // Another record under the same id changes nothing either.
    const auto other =
        CommitData::make(CommitHeader::make(idOf(stored), named("P"), 9.0, "other", 3, named("T")), Blob{9});
    // This record differs from the stored one in parent, timestamp, label, type, target and data,
    // so whichever of the fields read back below had been overwritten would show.
    EXPECT_FALSE(SQLiteTableCommit::createCommitData(sqlite, *other));
    const auto read = SQLiteTableCommit::commitData(sqlite, idOf(stored));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->header()->label(), "kept");
    EXPECT_EQ(read->header()->timestamp(), 1.0);
    EXPECT_EQ(read->data(), (Blob{1, 2, 3}));
    EXPECT_EQ(SQLiteTableCommit::commitIds(sqlite).size(), 1u);
}

TEST(SQLiteTableCommit, HeadsAreCommitsNoCommitFollowsAsParentOrMergeTarget) {
    struct Case {
        const char* name;
        std::vector<std::string> inserted;
        std::vector<std::string> heads;
    };
    // A commit stops being a head once another names it as parent or as merge target. In "merge of
    // two heads" M takes P as parent and T as merge target, which leaves M. In the disable case D
    // also takes P as parent, but T is just the target of a disable, so D and T are both heads.
    const Case cases[] = {
        {"one commit", {"A<"}, {"A"}},
        {"chain", {"A<", "B<A", "C<B"}, {"C"}},
        {"branches", {"A<", "B<A", "C<A"}, {"B", "C"}},
        {"merge of two heads", {"P<", "T<", "M<P+T"}, {"M"}},
        {"a disable target stays a head", {"P<", "T<", "D<P-T"}, {"D", "T"}},
        {"an enable target stays a head", {"P<", "T<", "E<P~T"}, {"E", "T"}},
        {"child inserted before its parent", {"C<B", "A<", "B<A"}, {"C"}},
        {"merge inserted before its target", {"P<", "M<P+T", "T<"}, {"M"}},
        {"a parent not stored is no head", {"B<A"}, {"B"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto sqlite = commitTables();
        insert(sqlite, c.inserted);
        // headCommitIds and isHead answer the same question for the whole table and for one id;
        // both are held to the same list so that they stay in agreement.
        EXPECT_EQ(SQLiteTableCommit::headCommitIds(sqlite), ids(c.heads));
        for (const auto& text : c.inserted) {
            const auto id = idOf(sketched(text));
            EXPECT_EQ(SQLiteTableCommit::isHead(sqlite, id), ids(c.heads).count(id) == 1) << text;
        }
        // No stored commit follows this id, yet it is no head: isHead must also require that the
        // commit itself is stored.
        EXPECT_FALSE(SQLiteTableCommit::isHead(sqlite, named("never stored")));
    }
}

TEST(SQLiteTableCommit, ChildrenOfAnyTypeNephewsOfMergesOnly) {
    auto sqlite = commitTables();
    // The sketches put a merge, a disable and an enable around the same two commits, so that a
    // query that ignored the type of a commit would return too many.
    insert(sqlite, {"P<", "T<", "B<P", "M<P+T", "D<P-T", "E<T~P", "N<B+T"});
    struct Case {
        const char* of;
        std::vector<std::string> children;
        std::vector<std::string> nephews;
    };
    // Children are found by parent, whatever their type: P has B, M and D. Nephews are found by
    // target, merges alone: T has M and N, but not D, which disables it. E targets P with an
    // enable, so P has no nephews.
    const Case cases[] = {
        {"P", {"B", "M", "D"}, {}}, {"T", {"E"}, {"M", "N"}}, {"B", {"N"}, {}}, {"N", {}, {}}, {"unknown", {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.of);
        EXPECT_EQ(SQLiteTableCommit::childrenCommitIds(sqlite, named(c.of)), ids(c.children));
        EXPECT_EQ(SQLiteTableCommit::nephewCommitIds(sqlite, named(c.of)), ids(c.nephews));
    }
    // Asking for the children of the default id gives the commits without a parent, because that
    // id is what their rows hold as parent.
    EXPECT_EQ(SQLiteTableCommit::childrenCommitIds(sqlite, CommitId()), ids({"P", "T"}));
}

TEST(SQLiteTableCommit, TheFirstCommitIsTheEarliestInsertedWithoutParent) {
    struct Case {
        const char* name;
        std::vector<std::string> inserted;
        std::vector<std::string> deleted;
        const char* first;  // nullptr: none
    };
    // The order of insertion decides, among commits without a parent. In "a child copied before
    // its parent" B and C come in first but name a parent, so A is the first commit although its
    // row is the last. Once R is deleted in "only children left", B does not take its place, as it
    // still names R.
    const Case cases[] = {
        {"first inserted", {"A<", "B<A"}, {}, "A"},
        {"a child copied before its parent", {"B<A", "C<B", "A<"}, {}, "A"},
        {"two first commits", {"R<", "Q<", "B<R"}, {}, "R"},
        {"the earliest deleted", {"R<", "Q<", "B<Q"}, {"R"}, "Q"},
        {"only children left", {"R<", "B<R"}, {"R"}, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Declared before the connection and so destroyed after it: the directory has to outlast
        // the use of the database file inside it.
        TempDir dir;
        auto sqlite =
            std::dynamic_pointer_cast<CommitDatabaseSQLite>(CommitDatabaseSQLite::create(dir / "first.db", ""))
                ->sqlite();
        insert(sqlite, c.inserted);
        for (const auto& name : c.deleted) SQLiteTableCommit::deleteCommit(sqlite, named(name));
        const auto expected = c.first != nullptr ? std::optional<CommitId>(named(c.first)) : std::nullopt;
        EXPECT_EQ(SQLiteTableCommit::firstCommitId(sqlite), expected);
        // Rows are numbered afresh by a vacuum; their order stays.
        sqlite->exec("VACUUM");
        EXPECT_EQ(SQLiteTableCommit::firstCommitId(sqlite), expected);
        // Without a first commit nothing goes.
        const CommitIdSet kept = c.first != nullptr ? ids({c.first}) : SQLiteTableCommit::commitIds(sqlite);
        // Guards the comparison below, which two empty sets would also satisfy.
        ASSERT_FALSE(kept.empty());
        SQLiteTableCommit::resetCommits(sqlite);
        EXPECT_EQ(SQLiteTableCommit::commitIds(sqlite), kept);
    }
}

TEST(SQLiteTableCommit, TheLastCommitIsTheLatestStamped) {
    auto sqlite = commitTables();
    // The stamps run 10, 30, 20 in order of insertion. The answer must be b, which is neither the
    // last row nor a head, so neither the order of rows nor the graph can stand in for the
    // timestamp.
    const auto a = CommitTest::mutations(CommitId(), "a", 10.0);
    const auto b = CommitTest::mutations(idOf(a), "b", 30.0);
    const auto c = CommitTest::mutations(idOf(b), "c", 20.0);
    for (const auto& commit : {a, b, c}) ASSERT_TRUE(SQLiteTableCommit::createCommitData(sqlite, *commit));
    EXPECT_EQ(SQLiteTableCommit::lastCommitId(sqlite), idOf(b));
}

TEST(SQLiteTableCommit, CommitDatasOfASetAreTheStoredOnesInIdOrder) {
    auto sqlite = commitTables();
    insert(sqlite, {"A<", "B<A", "C<B", "D<C"});
    // Two of the five ids are not stored and are skipped without an error or a null entry, while C
    // is stored but not asked for and must stay out.
    const auto found = SQLiteTableCommit::commitDatas(sqlite, ids({"D", "missing", "B", "A", "other"}));
    std::vector<CommitId> got;
    for (const auto& data : found) got.push_back(data->header()->commitId());
    // The set iterates in id order, which need not be the order of the names. Comparing vectors
    // makes that order part of the test, where comparing sets would ignore it.
    const CommitIdSet expected = ids({"A", "B", "D"});
    EXPECT_EQ(got, std::vector<CommitId>(expected.begin(), expected.end()));
}

TEST(SQLiteTableCommit, TheBytesRowsHoldBoundTheirDataAndLabel) {
    auto sqlite = commitTables();
    const std::string label = "\xc3\xa9t\xc3\xa9";  // five bytes, three characters
    const auto large =
        CommitData::make(CommitHeader::make(named("L"), CommitId(), 1.0, label, 0, CommitId()), Blob(100000, 7));
    ASSERT_TRUE(SQLiteTableCommit::createCommitData(sqlite, *large));
    insert(sqlite, {"A<", "B<A"});
    const CommitIdSet justLarge = ids({"L"});
    const uint64_t one = SQLiteTableCommit::storedBytes(sqlite, &justLarge);
    // label.size() counts bytes, so the lower bound is 100000 + 5 = 100005. The upper bound leaves
    // less than 256 bytes for the ids, the numbers and whatever else is counted for the row.
    EXPECT_GE(one, 100000 + label.size());
    EXPECT_LT(one, 100000 + label.size() + 256);
    const CommitIdSet some = ids({"L", "A", "missing"});
    const CommitIdSet others = ids({"B"});
    const uint64_t known = SQLiteTableCommit::storedBytes(sqlite, &some);
    EXPECT_GT(known, one);
    // A null pointer asks for the whole table. The sums must add up without overlap: L and A, with
    // "missing" counting nothing, plus B give the total of the three rows.
    EXPECT_EQ(SQLiteTableCommit::storedBytes(sqlite, nullptr), known + SQLiteTableCommit::storedBytes(sqlite, &others));
    const CommitIdSet none = ids({"missing"});
    // A set that matches no row gives zero. It must not be taken for the null pointer, which
    // stands for all rows.
    EXPECT_EQ(SQLiteTableCommit::storedBytes(sqlite, &none), 0u);
}

TEST(SQLiteTableCommit, DeleteAndResetTouchTheCommitTableOnly) {
    auto sqlite = commitTables();
    insert(sqlite, {"A<", "B<A", "C<B", "T<", "M<C+T"});
    // A row in a neighbouring table, there to show at the end that neither deleteCommit nor
    // resetCommits reaches beyond the commits.
    SQLiteTableBlob::create(sqlite, CommitTest::blobIdOf({1}), BlobLayout(BlobLayout::UChar, 1), Blob{1});
    SQLiteTableCommit::deleteCommit(sqlite, named("M"));
    SQLiteTableCommit::deleteCommit(sqlite, named("unknown"));
    EXPECT_EQ(SQLiteTableCommit::commitIds(sqlite), ids({"A", "B", "C", "T"}));
    SQLiteTableCommit::resetCommits(sqlite);
    // A and T both lack a parent; A stays because it was inserted first.
    EXPECT_EQ(SQLiteTableCommit::commitIds(sqlite), ids({"A"}));
    EXPECT_EQ(SQLiteTableBlob::ids(sqlite).size(), 1u);
}

TEST(SQLiteTableCommit, AClosedConnectionIsRefusedWithTheOperationsLocation) {
    auto sqlite = commitTables();
    sqlite->close();
    const CommitId id = named("A");
    const auto data = sketched("A<");
    struct Case {
        const char* location;
        std::function<void()> call;
    };
    // The location is that of the function that meets the closed connection, not always the one
    // called. The children, nephew, first and last queries all report commitIds, so they share its
    // reading of ids. resetCommits reports it too: it reads ids before it deletes.
    const Case cases[] = {
        {"createTable", [&] { SQLiteTableCommit::createTable(sqlite); }},
        {"createIndexes", [&] { SQLiteTableCommit::createIndexes(sqlite); }},
        {"createGraphTables", [&] { SQLiteTableCommit::createGraphTables(sqlite); }},
        {"hasTables", [&] { SQLiteTableCommit::hasTables(sqlite); }},
        {"commitIds", [&] { SQLiteTableCommit::commitIds(sqlite); }},
        {"headCommitIds", [&] { SQLiteTableCommit::headCommitIds(sqlite); }},
        {"isHead", [&] { SQLiteTableCommit::isHead(sqlite, id); }},
        {"commitIds", [&] { SQLiteTableCommit::childrenCommitIds(sqlite, id); }},
        {"commitIds", [&] { SQLiteTableCommit::nephewCommitIds(sqlite, id); }},
        {"commitIds", [&] { SQLiteTableCommit::firstCommitId(sqlite); }},
        {"commitIds", [&] { SQLiteTableCommit::lastCommitId(sqlite); }},
        {"commitExists", [&] { SQLiteTableCommit::commitExists(sqlite, id); }},
        {"commitHeader", [&] { SQLiteTableCommit::commitHeader(sqlite, id); }},
        {"commitHeaders", [&] { SQLiteTableCommit::commitHeaders(sqlite); }},
        {"commitData", [&] { SQLiteTableCommit::commitData(sqlite, id); }},
        {"commitDatas", [&] { SQLiteTableCommit::commitDatas(sqlite); }},
        {"commitDatas", [&] { SQLiteTableCommit::commitDatas(sqlite, {id}); }},
        {"createCommitData", [&] { SQLiteTableCommit::createCommitData(sqlite, *data); }},
        {"deleteCommit", [&] { SQLiteTableCommit::deleteCommit(sqlite, id); }},
        {"commitIds", [&] { SQLiteTableCommit::resetCommits(sqlite); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.location);
        const Error error = CommitTest::raised(c.call);
        EXPECT_EQ(error.component(), "Oktra.SQLiteTableCommit");
        EXPECT_EQ(error.domain(), "SQLiteErrors");
        EXPECT_EQ(error.code(), 1);
        EXPECT_EQ(error.message(),
                  "The database in closed [Oktra::SQLiteTableCommit::" + std::string(c.location) + "]");
    }
}

TEST(SQLiteTableCommit, AStoredIdThatIsNoIdIsAnError) {
    auto sqlite = commitTables();
    insert(sqlite, {"A<"});
    // Written with plain SQL, past the checks of the table class. The commit_id stays valid, so
    // commitHeader still finds the row and the error comes from decoding the parent.
    Peer(sqlite->handle()).exec("UPDATE ox_commit SET parent_id='not an id'");
    EXPECT_EQ(CommitTest::raised([&] { SQLiteTableCommit::commitHeader(sqlite, named("A")); }).domain(),
              "CommitIdErrors");
    EXPECT_EQ(CommitTest::raised([&] { SQLiteTableCommit::commitHeaders(sqlite); }).domain(), "CommitIdErrors");
    // Forty characters, the length of a real id, but 'g' is no hexadecimal digit: the right length
    // alone must not pass. The UPDATE has no WHERE and works because the table holds one row; with
    // two, the primary key would refuse the repeated id.
    Peer(sqlite->handle()).exec("UPDATE ox_commit SET commit_id='" + std::string(39, 'a') + "g'");
    const Error error = CommitTest::raised([&] { SQLiteTableCommit::commitIds(sqlite); });
    EXPECT_EQ(error.domain(), "CommitIdErrors");
    EXPECT_EQ(error.code(), 1);
}

TEST(SQLiteTableCommit, RefusedInsertionsLeaveNoRow) {
    TempDir dir;
    const auto path = dir / "refused.db";
    // Creates the file with its tables and closes it, so that the connections below find a
    // complete schema and a refusal can only concern the insertion.
    CommitDatabaseSQLite::create(path, "")->close();
    const auto commit = CommitTest::mutations(CommitId(), "data", 1.0, Blob(4096, 7));

    auto readOnly = SQLite::make(path);
    readOnly->open(true);
    const Error error = CommitTest::raised([&] { SQLiteTableCommit::createCommitData(readOnly, *commit); });
    EXPECT_EQ(error.domain(), "SQLiteErrors");
    EXPECT_EQ(error.code(), 30);
    EXPECT_NE(error.message().find("readonly"), std::string::npos) << error.message();

    // Data longer than the library takes on this connection.
    auto writable = SQLite::make(path);
    writable->open(false);
    // The limit belongs to this connection and not to the file. At 1000 bytes the commit's 4096
    // bytes of data are too long for SQLite itself, so the error comes from the library.
    sqlite3_limit(writable->handle(), SQLITE_LIMIT_LENGTH, 1000);
    EXPECT_EQ(CommitTest::raised([&] { SQLiteTableCommit::createCommitData(writable, *commit); }).domain(),
              "SQLiteErrors");
    // Counted through the path after both attempts, so a row left by either of them would be found
    // in the file.
    EXPECT_EQ(Peer(path).count("SELECT COUNT(*) FROM ox_commit"), 0);
}

// Allocates a commit of about two gigabytes: run with OKTRA_TEST_LARGE_BLOBS=1.
TEST(SQLiteTableCommit, DataLongerThanARowIsRefusedBeforeAnythingIsWritten) {
    // Tested before anything is allocated, so an ordinary run does not pay for the two gigabytes.
    if (std::getenv("OKTRA_TEST_LARGE_BLOBS") == nullptr) GTEST_SKIP() << "set OKTRA_TEST_LARGE_BLOBS=1 to run";
    auto sqlite = commitTables();
    // One byte over the limit is the smallest size that has to be refused.
    const uint64_t size = sqlite->rowLimit() + 1;
    const auto commit =
        CommitData::make(CommitHeader::make(named("large"), CommitId(), 1.0, "large", 0, CommitId()), Blob(size));
    const Error error = CommitTest::raised([&] { SQLiteTableCommit::createCommitData(sqlite, *commit); });
    // The domain is DatabaseErrors, not the SQLiteErrors of a refusal by the library: the size is
    // checked ahead of SQLite, and the message can name both the size and the limit.
    EXPECT_EQ(error.domain(), "DatabaseErrors");
    EXPECT_EQ(error.code(), 30);
    EXPECT_EQ(error.message(), "the document of " + std::to_string(size) + " bytes exceeds the " +
                                   std::to_string(sqlite->rowLimit()) +
                                   " bytes one row holds [Oktra::SQLiteTableCommit::createCommitData].");
    EXPECT_TRUE(SQLiteTableCommit::commitIds(sqlite).empty());
}
