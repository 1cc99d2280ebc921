// The attachment table: one row per attachment and key, replaced whole, and the test that tells
// a key/value file from other files by its tables.

#include <gtest/gtest.h>

#include <algorithm>

#include "Oktra_SQLite.h"
#include "Oktra_SQLiteTableAttachment.h"
#include "Oktra_SQLiteTableBlob.h"
#include "Oktra_SQLiteTableMetadata.h"
#include "database_test_support.h"

using namespace Oktra;
using DatabaseTest::Peer;

namespace {

// Gives each caller a new in-memory database with the attachment table made, so no test sees rows
// left by another.
std::shared_ptr<SQLite> attachmentTable() {
    auto sqlite = SQLite::make("InMemory");
    sqlite->create(true);
    SQLiteTableAttachment::createTable(sqlite);
    return sqlite;
}

Blob blobOf(const std::string& text) {
    return Blob(text.begin(), text.end());
}

// Compares both ids, since either one alone can repeat: the first test has two rows with the same
// instance id and different concepts.
bool sameKey(const AttachmentRowKey& a, const AttachmentRowKey& b) {
    return a.instanceId == b.instanceId && a.conceptRuntimeId == b.conceptRuntimeId;
}

}  // namespace

TEST(SQLiteTableAttachment, OneRowPerAttachmentAndKey) {
    auto sqlite = attachmentTable();
    const UUId profile = UUId::create();
    const UUId other = UUId::create();
    const UUId userConcept = UUId::create();
    const UUId adminConcept = UUId::create();
    const AttachmentRowKey alice{UUId::create(), userConcept};
    // Shares alice's instance id and differs in the concept alone, so a lookup that ignored the
    // concept would mix up the two rows.
    const AttachmentRowKey aliceAsAdmin{alice.instanceId, adminConcept};

    // With no row stored, the readers answer with an empty result and del answers false; none of
    // them throws for a missing key.
    EXPECT_TRUE(SQLiteTableAttachment::keys(sqlite, profile).empty());
    EXPECT_EQ(SQLiteTableAttachment::get(sqlite, profile, alice), std::nullopt);
    EXPECT_FALSE(SQLiteTableAttachment::has(sqlite, profile, alice));
    EXPECT_EQ(SQLiteTableAttachment::rowId(sqlite, profile, alice), std::nullopt);
    EXPECT_FALSE(SQLiteTableAttachment::del(sqlite, profile, alice));

    EXPECT_TRUE(SQLiteTableAttachment::set(sqlite, profile, alice, blobOf("first")));
    const auto firstRow = SQLiteTableAttachment::rowId(sqlite, profile, alice);
    // Has to hold before the comparison below, because a row id would also differ from an empty
    // optional and the check would prove nothing.
    ASSERT_TRUE(firstRow.has_value());
    EXPECT_TRUE(SQLiteTableAttachment::set(sqlite, profile, alice, blobOf("second")));
    EXPECT_NE(SQLiteTableAttachment::rowId(sqlite, profile, alice), firstRow);  // replaced by a new row
    EXPECT_EQ(SQLiteTableAttachment::get(sqlite, profile, alice), blobOf("second"));
    // Counted in SQL, past the table's own methods, to show that the first row is gone and not
    // merely hidden behind the second.
    EXPECT_EQ(Peer(sqlite->handle()).count("SELECT COUNT(*) FROM ox_attachment"), 1);

    // The same instance under another concept, and the same key under another attachment, are
    // rows of their own.
    EXPECT_TRUE(SQLiteTableAttachment::set(sqlite, profile, aliceAsAdmin, blobOf("admin")));
    // An empty document is a stored value. Further down, get has to return an optional that holds
    // an empty blob, which is how a caller tells it from an absent row.
    EXPECT_TRUE(SQLiteTableAttachment::set(sqlite, other, alice, {}));
    EXPECT_EQ(SQLiteTableAttachment::get(sqlite, profile, alice), blobOf("second"));
    EXPECT_EQ(SQLiteTableAttachment::get(sqlite, profile, aliceAsAdmin), blobOf("admin"));
    const auto empty = SQLiteTableAttachment::get(sqlite, other, alice);
    ASSERT_TRUE(empty.has_value());
    EXPECT_TRUE(empty->empty());

    const auto keys = SQLiteTableAttachment::keys(sqlite, profile);
    ASSERT_EQ(keys.size(), 2u);
    // The keys are searched for, not compared by position, because the test fixes no order for
    // what keys returns.
    EXPECT_TRUE(std::any_of(keys.begin(), keys.end(), [&](const auto& k) { return sameKey(k, alice); }));
    EXPECT_TRUE(std::any_of(keys.begin(), keys.end(), [&](const auto& k) { return sameKey(k, aliceAsAdmin); }));
    ASSERT_EQ(SQLiteTableAttachment::keys(sqlite, other).size(), 1u);
    EXPECT_TRUE(sameKey(SQLiteTableAttachment::keys(sqlite, other)[0], alice));

    // Stored as the ids' texts.
    EXPECT_EQ(Peer(sqlite->handle()).one("SELECT attachment_rid FROM ox_attachment WHERE data=CAST('admin' AS BLOB)"),
              profile.representation());

    EXPECT_TRUE(SQLiteTableAttachment::del(sqlite, profile, alice));
    // The second call finds no row and says so. The row under the other concept survives, so a
    // deletion matches the whole key and not just the instance.
    EXPECT_FALSE(SQLiteTableAttachment::del(sqlite, profile, alice));
    EXPECT_FALSE(SQLiteTableAttachment::has(sqlite, profile, alice));
    EXPECT_TRUE(SQLiteTableAttachment::has(sqlite, profile, aliceAsAdmin));
}

TEST(SQLiteTableAttachment, RowsWithForeignIdsAreRefusedWhenRead) {
    auto sqlite = attachmentTable();
    const UUId profile = UUId::create();
    SQLiteTableAttachment::set(sqlite, profile, {UUId::create(), UUId::create()}, blobOf("x"));
    // Spoils the stored text behind the library's back. The STRICT table lets it through, as the
    // column asks for TEXT and not for a well-formed id.
    Peer(sqlite->handle()).exec("UPDATE ox_attachment SET instance_id='not an id'");
    // Reading the keys turns the stored texts back into ids, so the error comes from the id's own
    // domain. A bad row makes the whole listing fail; it is not skipped.
    const Error error = DatabaseTest::raised([&] { SQLiteTableAttachment::keys(sqlite, profile); });
    EXPECT_EQ(error.domain(), "UUIdErrors");
    EXPECT_EQ(error.code(), 1);
}

TEST(SQLiteTableAttachment, ClosedConnectionsAreRefused) {
    auto sqlite = attachmentTable();
    // The shared pointer still holds an object after this, so the operations have to notice the
    // closed state themselves.
    sqlite->close();
    const UUId attachment = UUId::create();
    const AttachmentRowKey key{UUId::create(), UUId::create()};
    struct Case {
        const char* operation;
        std::function<void()> call;
    } cases[] = {
        {"createTable", [&] { SQLiteTableAttachment::createTable(sqlite); }},
        {"keys", [&] { SQLiteTableAttachment::keys(sqlite, attachment); }},
        {"has", [&] { SQLiteTableAttachment::has(sqlite, attachment, key); }},
        {"get", [&] { SQLiteTableAttachment::get(sqlite, attachment, key); }},
        {"set", [&] { SQLiteTableAttachment::set(sqlite, attachment, key, blobOf("x")); }},
        {"del", [&] { SQLiteTableAttachment::del(sqlite, attachment, key); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.operation);
        // The expected message is built from the case's label, so a label must spell the method's
        // name exactly.
        EXPECT_OKTRA_ERROR(c.call(), "SQLiteErrors", 1,
                           std::string("The database in closed [Oktra::SQLiteTableAttachment::") + c.operation + "]");
    }
}

TEST(SQLiteTableAttachment, AKeyValueFileHasTheThreeTables) {
    struct Case {
        const char* name;
        const char* sql;
        bool expected;
    } cases[] = {
        {"nothing", "", false},
        {"metadata and blobs", "CREATE TABLE ox_metadata(a); CREATE TABLE ox_blob(a);", false},
        {"a commit file", "CREATE TABLE ox_metadata(a); CREATE TABLE ox_blob(a); CREATE TABLE ox_commit(a);", false},
        {"the three", "CREATE TABLE ox_metadata(a); CREATE TABLE ox_blob(a); CREATE TABLE ox_attachment(a);", true},
        {"the three and more",
         "CREATE TABLE ox_metadata(a); CREATE TABLE ox_blob(a); CREATE TABLE ox_attachment(a); CREATE TABLE x(a);",
         true},
        {"a view of that name",
         "CREATE TABLE ox_metadata(a); CREATE TABLE ox_blob(a); CREATE VIEW ox_attachment AS SELECT 1;", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto sqlite = SQLite::make("InMemory");
        sqlite->create(true);
        // The first case has no SQL to run and leaves the database without a table.
        if (*c.sql != '\0') sqlite->exec(c.sql);
        // Each of the three names has to be present as a table. Further tables do no harm, while a
        // view called ox_attachment does not count.
        EXPECT_EQ(SQLiteTableAttachment::hasTables(sqlite), c.expected);
    }

    auto sqlite = SQLite::make("InMemory");
    sqlite->create(true);
    SQLiteTableMetadata::createTable(sqlite);
    // The tables are made here by the library itself, and in another order than in the cases
    // above, to tie the test of names to the real schema.
    SQLiteTableAttachment::createTable(sqlite);
    SQLiteTableBlob::createTable(sqlite);
    EXPECT_TRUE(SQLiteTableAttachment::hasTables(sqlite));
    SQLiteTableAttachment::createTable(sqlite);  // there already
    // SQLite keeps the text of the statement, so even a change of spacing shows here. The primary
    // key over three columns is what limits the table to one row per attachment and key.
    EXPECT_EQ(Peer(sqlite->handle()).one("SELECT sql FROM sqlite_master WHERE name='ox_attachment'"),
              "CREATE TABLE ox_attachment (attachment_rid TEXT NOT NULL, instance_id TEXT NOT NULL, concept_rid TEXT "
              "NOT NULL, data BLOB, PRIMARY KEY(attachment_rid, instance_id, concept_rid)) STRICT");
}
