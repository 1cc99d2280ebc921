// The key/value database over one file: creation and opening (and the files it refuses),
// transactions around every mutation, documents checked against the file's definitions and
// against the blobs the file holds, blobs and streams through the driver, extending the
// definitions, a closed or read-only database, rows spoiled by another writer, and the locks its
// reads leave behind (none).

#include <gtest/gtest.h>

#include "Oktra_BlobInfo.h"
#include "Oktra_BlobStatistics.h"
#include "Oktra_DatabaseSQLite.h"
#include "Oktra_SQLite.h"
#include "Oktra_SQLiteTableMetadata.h"
#include "database_test_support.h"

using namespace Oktra;
using DatabaseTest::bytes;
using DatabaseTest::idOf;
using DatabaseTest::Model;
using DatabaseTest::Peer;
using DatabaseTest::raised;
using DatabaseTest::TempDir;
using DatabaseTest::uchar1;

namespace {

// A nil optional becomes a text of its own, so a missing document fails a comparison instead of
// being unwrapped. The document must be a string, as those of the profile attachment are.
std::string textOf(const std::shared_ptr<ValueOptional>& optional) {
    if (optional->isNil()) return "<nil>";
    return ValueString::cast(optional->unwrap())->value();
}

// Gives a test the connection under the interface, to read the stored metadata or change the busy
// timeout. The argument must really be a DatabaseSQLite: with another implementation the cast
// gives null, which is dereferenced here.
std::shared_ptr<SQLite> connectionOf(const std::shared_ptr<Databasing>& database) {
    return std::dynamic_pointer_cast<DatabaseSQLite>(database)->sqlite();
}

// Instance id and concept name of every key, in the set's order.
std::vector<std::pair<UUId, std::string>> keysOf(const std::shared_ptr<ValueSet>& keys) {
    std::vector<std::pair<UUId, std::string>> result;
    for (const auto& element : keys->values()) {
        const auto key = ValueKey::cast(element);
        result.emplace_back(key->instanceId(), key->typeConcept()->typeName().name());
    }
    return result;
}

// Gives each test its own folder and a new file that already holds the model's definitions. The
// order of the members matters: path is built from dir, so dir comes first, and as members are
// destroyed in reverse, the database pointer is released before the folder object.
class DatabaseSQLiteTest : public ::testing::Test {
protected:
    void SetUp() override {
        database = DatabaseSQLite::create(path, "notes");
        database->extendDefinitions(model.definitions);
    }

    TempDir dir;
    Model model;
    const std::filesystem::path path = dir / "kv.db";
    std::shared_ptr<Databasing> database;
    // One instance id for the whole test, so that keys of different concepts can be made for the
    // same instance.
    const UUId aliceId = UUId::create();
};

}  // namespace

TEST_F(DatabaseSQLiteTest, CreateAndOpenAnswerTheSameFile) {
    EXPECT_EQ(database->path(), path);
    EXPECT_EQ(database->documentation(), "notes");
    EXPECT_EQ(database->codecName(), "StreamBinary");
    EXPECT_FALSE(database->isClosed());
    EXPECT_FALSE(database->inTransaction());
    const UUId uuid = database->uuid();
    EXPECT_TRUE(uuid.isValid());
    const auto sqlite = connectionOf(database);
    // The digest the database reports must agree with two readings over the connection: the
    // helper's digest, and the digest of the definitions the helper loads.
    EXPECT_EQ(database->definitionsHexDigest(), SQLiteHelper::definitionsHexDigest(sqlite));
    EXPECT_EQ(database->definitionsHexDigest(), SQLiteHelper::definitions(sqlite)->hexDigest());
    EXPECT_TRUE(database->definitions()->queryAttachment(model.profile->runtimeId()));
    // Kept as a copy to compare with what the reopened file reports.
    const std::string digest = database->definitionsHexDigest();
    EXPECT_EQ(sqlite->tables(), (std::set<std::string>{"ox_attachment", "ox_blob", "ox_metadata"}));

    database->close();
    EXPECT_TRUE(database->isClosed());
    const auto reopened = DatabaseSQLite::open(path, false);
    EXPECT_EQ(reopened->uuid(), uuid);
    EXPECT_EQ(reopened->documentation(), "notes");
    EXPECT_EQ(reopened->codecName(), "StreamBinary");
    EXPECT_EQ(reopened->definitionsHexDigest(), digest);
    EXPECT_EQ(reopened->definitions()->attachments().size(), model.definitions->attachments().size());
    EXPECT_TRUE(DatabaseSQLite::isCompatible(path));

    // Empty documentation is not kept as such: a default text takes its place.
    const auto second = DatabaseSQLite::create(dir / "second.db", "");
    EXPECT_EQ(second->documentation(), "not documented.");
    EXPECT_NE(second->uuid(), uuid);
    // Creating over an existing file is refused, and the uuid read through the open database
    // afterwards shows that the file kept its identity.
    EXPECT_OKTRA_ERROR(DatabaseSQLite::create(path, "again"), "DatabaseErrors", 0,
                       "file " + path.string() + " exists [Oktra::DatabaseSQLite::create].");
    EXPECT_EQ(reopened->uuid(), uuid);

    // A database in memory has no file, so its path is a fixed word rather than a location on
    // disk.
    const auto memory = DatabaseSQLite::createInMemory();
    EXPECT_EQ(memory->path(), std::filesystem::path("InMemory"));
    EXPECT_EQ(memory->documentation(), "In Memory");
    EXPECT_TRUE(std::dynamic_pointer_cast<DatabaseSQLite>(memory)->inMemory());
    EXPECT_FALSE(std::dynamic_pointer_cast<DatabaseSQLite>(reopened)->inMemory());
}

TEST_F(DatabaseSQLiteTest, OpenRefusesFilesItCannotServe) {
    // Closed first, because several cases below copy this file and then spoil the copy, leaving
    // the fixture's own file as it was.
    database->close();
    // One row for each kind of bad file: make builds it at the given path, and the other fields
    // say how open fails and what isCompatible answers. The two can differ: a wrong version, a
    // foreign codec or spoiled definitions stop open while isCompatible still says true.
    struct Case {
        const char* name;
        std::function<void(const std::filesystem::path&)> make;
        const char* domain;  // nullptr: any Error
        int64_t code;
        std::string message;             // "" : any; else a part of it
        std::optional<bool> compatible;  // nullopt: isCompatible raises
    } cases[] = {
        {"missing", [](auto&) {}, "DatabaseErrors", 1, "no such file ", false},
        {"no database", [](auto& p) { DatabaseTest::writeFile(p, std::string(5000, 'x')); }, "SQLiteErrors", 30,
         "file is not a database", std::nullopt},
        {"an empty SQLite file",
         [](auto& p) { Peer(p, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE).exec("CREATE TABLE t(a)"); },
         "SQLiteTableAttachmentErrors", 0, "is not compatible with attachments [Oktra::DatabaseSQLite::open].", false},
        {"a commit file",
         [](auto& p) {
             // Two of the three expected table names are present, but ox_attachment is not, so the
             // file is refused for lacking attachments.
             Peer(p, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)
                 .exec("CREATE TABLE ox_metadata(a); CREATE TABLE ox_blob(a); CREATE TABLE ox_commit(a)");
         },
         "SQLiteTableAttachmentErrors", 0, "is not compatible with attachments", false},
        {"an older version",
         [&](auto& p) {
             // The file is complete apart from the version text, so the refusal can come from
             // nothing else.
             std::filesystem::copy_file(path, p);
             Peer(p).exec("UPDATE ox_metadata SET data=CAST('1.1' AS BLOB) WHERE identifier='Version'");
         },
         "DatabaseErrors", 20, "expected database version 1.2, got 1.1 [Oktra::DatabaseSQLite::open].", true},
        {"no version",
         [&](auto& p) {
             std::filesystem::copy_file(path, p);
             // Here the row itself is gone, so the error comes from the metadata table and not
             // from the comparison of versions.
             Peer(p).exec("DELETE FROM ox_metadata WHERE identifier='Version'");
         },
         "SQLiteTableMetadataErrors", 0, "Metadata Version is missing.", true},
        {"a foreign codec",
         [&](auto& p) {
             std::filesystem::copy_file(path, p);
             Peer(p).exec("UPDATE ox_metadata SET data=CAST('Json' AS BLOB) WHERE identifier='CodecName'");
         },
         "SQLiteErrors", 10, "The codec Json is not supported.", true},
        {"definitions spoiled",
         [&](auto& p) {
             std::filesystem::copy_file(path, p);
             // Keeps the first 40 bytes, as substr counts from 1, and puts eight 0xFF bytes after
             // them. The || operator yields text, so the cast is needed to store a blob again.
             // Which error the decoder raises is left open: the case asks only that there be one.
             Peer(p).exec(
                 "UPDATE ox_metadata SET data=CAST(substr(data, 1, 40) || X'FFFFFFFFFFFFFFFF' AS BLOB) "
                 "WHERE identifier='Definitions'");
         },
         nullptr, 0, "", true},
    };
    int index = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The index gives each case a file of its own, refused0.db, refused1.db and so on, so no
        // case meets what an earlier one wrote.
        const auto file = dir / ("refused" + std::to_string(index++) + ".db");
        c.make(file);
        const Error error = raised([&] { DatabaseSQLite::open(file, false); });
        if (c.domain != nullptr) {
            EXPECT_EQ(error.domain(), c.domain);
            EXPECT_EQ(error.code(), c.code);
        }
        // An empty message is found in any text, so a case without one passes this check.
        EXPECT_NE(error.message().find(c.message), std::string::npos) << error.message();
        if (c.compatible) {
            EXPECT_EQ(DatabaseSQLite::isCompatible(file), *c.compatible);
        } else {
            // For bytes that are no database, SQLite's own error comes through instead of a plain
            // false.
            EXPECT_EQ(raised([&] { DatabaseSQLite::isCompatible(file); }).code(), 30);
        }
    }
    // Asking for read-only access changes nothing for a missing file: same error, same code.
    EXPECT_OKTRA_ERROR(DatabaseSQLite::open(dir / "missing.db", true), "DatabaseErrors", 1,
                       "no such file " + (dir / "missing.db").string() + " [Oktra::DatabaseSQLite::open].");
}

TEST_F(DatabaseSQLiteTest, EveryMutationNeedsATransactionTheCallerBegan) {
    const auto alice = model.userKey(aliceId);
    // The id of a blob that is not stored. The transaction check comes first, so the calls below
    // fail before that matters.
    const BlobId someId = idOf(bytes(4));
    const UUId stream = UUId::create();
    // A typed null, so that it can be passed to set as a document.
    const std::shared_ptr<Value> none;
    struct Case {
        const char* operation;
        std::function<void()> call;
    } cases[] = {
        {"createBlob", [&] { database->createBlob(uchar1(), bytes(4)); }},
        {"blobStreamCreate", [&] { database->blobStreamCreate(uchar1(), 4); }},
        {"blobStreamWrite", [&] { database->blobStreamWrite(stream, "abcd", 4, 0); }},
        {"blobStreamClose", [&] { database->blobStreamClose(stream, someId); }},
        {"createZeroBlob", [&] { database->createZeroBlob(someId, uchar1(), 4); }},
        {"writeBlob", [&] { database->writeBlob(someId, "abcd", 4, 0); }},
        {"freezeBlob", [&] { database->freezeBlob(someId); }},
        {"set", [&] { database->set(model.profile, alice, ValueString::make("x")); }},
        {"del", [&] { database->del(model.profile, alice); }},
    };
    // Run twice, on the open database and again once it is closed. The operation's name is part of
    // the expected message, so each call must report itself and not a function it shares with
    // others.
    const auto check = [&] {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.operation);
            EXPECT_OKTRA_ERROR(c.call(), "SQLiteErrors", 22,
                               std::string("attempt to mutate when no transaction is open [Oktra::DatabaseSQLite::") +
                                   c.operation + "].");
        }
        // Before any argument is looked at.
        EXPECT_EQ(raised([&] { database->set(nullptr, nullptr, none); }).code(), 22);
    };
    check();
    // Counted over a separate connection: the refused calls left no row in either table.
    EXPECT_EQ(Peer(path).count("SELECT (SELECT COUNT(*) FROM ox_blob) + (SELECT COUNT(*) FROM ox_attachment)"), 0);
    // The two refusals come from different places. Commit is stopped with its own code 21, while
    // rollback reaches SQLite, whose message comes back under code 30.
    EXPECT_OKTRA_ERROR(database->commit(), "SQLiteErrors", 21, "Commit attempt when no transaction is open.");
    EXPECT_OKTRA_ERROR(database->rollback(), "SQLiteErrors", 30,
                       "SQLite function Oktra::SQLite::exec failed with error cannot rollback - no transaction is "
                       "active.");

    // Reads, and the two deletions of blobs, need none.
    EXPECT_TRUE(database->get(model.profile, alice)->isNil());
    EXPECT_FALSE(database->has(model.profile, alice));
    EXPECT_TRUE(database->keys(model.profile)->empty());
    EXPECT_TRUE(database->blobIds().empty());
    EXPECT_FALSE(database->delBlob(someId));
    // Deleting a stream that does not exist is no error, just as delBlob answers false for an
    // unknown id.
    EXPECT_NO_THROW(database->blobStreamDelete(stream));

    database->beginTransaction(static_cast<int32_t>(TransactionMode::Immediate));
    // The stream is left open across the commit, so that its deletion can be tried below with no
    // transaction.
    const UUId opened = database->blobStreamCreate(uchar1(), 3);
    const BlobId stored = database->createBlob(uchar1(), bytes(5));
    database->commit();
    EXPECT_TRUE(database->delBlob(stored));
    database->blobStreamDelete(opened);
    // Both deletions took effect at once, with no commit after them, as the other connection sees.
    EXPECT_EQ(Peer(path).count("SELECT COUNT(*) FROM ox_blob"), 0);

    database->close();
    check();  // a closed database has no transaction either
}

TEST_F(DatabaseSQLiteTest, DocumentsRoundTripThroughTheFile) {
    const auto alice = model.userKey(aliceId);
    // Same instance id as alice but another concept. The two keys must lead to separate documents,
    // so the concept is part of what identifies a document.
    const auto aliceAdmin = model.adminAsUser(aliceId);
    const auto car = model.carKey();
    const auto empty = database->get(model.profile, alice);
    EXPECT_TRUE(empty->isNil());
    // An absent document still comes with its type: the nil optional is that of the attachment's
    // document, and the empty key set below is typed in the same way.
    EXPECT_EQ(empty->typeOptional()->runtimeId(), model.profile->optionalDocumentType()->runtimeId());
    const auto noKeys = database->keys(model.profile);
    EXPECT_TRUE(noKeys->empty());
    EXPECT_EQ(noKeys->type()->runtimeId(), model.profile->keysType()->runtimeId());

    database->beginTransaction(0);
    EXPECT_TRUE(database->set(model.profile, alice, ValueString::make("Alice")));
    EXPECT_EQ(textOf(database->get(model.profile, alice)), "Alice");  // seen inside the transaction
    EXPECT_TRUE(database->set(model.profile, aliceAdmin, ValueString::make("Boss")));
    EXPECT_TRUE(database->set(model.plate, car, ValueInt32::make(42)));
    // A second set on the same key replaces the first document. After the commit only "Alice B."
    // is found, and the key is listed once.
    EXPECT_TRUE(database->set(model.profile, alice, ValueString::make("Alice B.")));
    database->commit();

    // Closing and opening again makes the values below come from the file and not from anything
    // the first object kept.
    database->close();
    auto reopened = DatabaseSQLite::open(path, false);
    EXPECT_EQ(textOf(reopened->get(model.profile, alice)), "Alice B.");
    EXPECT_EQ(textOf(reopened->get(model.profile, aliceAdmin)), "Boss");
    EXPECT_TRUE(reopened->has(model.profile, aliceAdmin));
    EXPECT_EQ(ValueInt32::cast(reopened->get(model.plate, car)->unwrap())->value(), 42);
    auto keys = keysOf(reopened->keys(model.profile));
    // The instance ids are equal, so the concept name is what tells the two keys apart. Sorting by
    // it puts Admin before User, whatever order the set gives.
    std::sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
    EXPECT_EQ(keys, (std::vector<std::pair<UUId, std::string>>{{aliceId, "Admin"}, {aliceId, "User"}}));
    EXPECT_EQ(keysOf(reopened->keys(model.plate)).size(), 1u);

    reopened->beginTransaction(0);
    EXPECT_TRUE(reopened->del(model.profile, alice));
    // The second deletion finds nothing and says so by its result, not by an error.
    EXPECT_FALSE(reopened->del(model.profile, alice));
    EXPECT_TRUE(reopened->get(model.profile, alice)->isNil());
    EXPECT_TRUE(reopened->has(model.profile, aliceAdmin));
    // Rolling back brings the deleted document back, with the text it had after the overwrite.
    reopened->rollback();
    EXPECT_EQ(textOf(reopened->get(model.profile, alice)), "Alice B.");
}

TEST_F(DatabaseSQLiteTest, RequestsAreCheckedAgainstTheFilesDefinitions) {
    Model other;
    // Created in the other model only, so the attachment is valid in itself but absent from the
    // definitions this file holds.
    const auto nickname =
        other.definitions->createAttachment(DatabaseTest::shop(), "nickname", other.user, TypeString::instance(), "");
    const auto alice = model.userKey(aliceId);
    // Its key type is built on the admin concept, not on the one the profile attachment expects,
    // so it is refused with 110. The admin key made by adminAsUser in the test above is accepted
    // for the same attachment.
    const auto adminKey = ValueKey::make(TypeKey::make(model.admin), aliceId);
    // The type is right and only the instance id is nil, so the refusal is KeyErrors 10 and not a
    // type error.
    const auto nilKey = ValueKey::make(model.profile->typeKey(), model.user, UUId());
    const auto text = ValueString::make("x");
    const std::shared_ptr<ValueKey> noKey;
    const std::shared_ptr<Value> noDocument;
    // With a transaction open, set and del get past their transaction check and reach the checks
    // of their arguments.
    database->beginTransaction(0);
    struct Case {
        const char* name;
        std::function<void()> call;
        const char* domain;
        int64_t code;
        std::string message;  // a part of it
    } cases[] = {
        {"set of a null key", [&] { database->set(model.profile, noKey, text); }, "ContainerErrors", 0,
         "Unexpected null value [Oktra::DatabaseSQLite::set]."},
        {"set of a null document", [&] { database->set(model.profile, alice, noDocument); }, "ContainerErrors", 0,
         "Unexpected null value [Oktra::DatabaseSQLite::set]."},
        {"get of a null key", [&] { database->get(model.profile, noKey); }, "ContainerErrors", 0,
         "Unexpected null value [Oktra::DatabaseSQLite::get]."},
        {"has of a null key", [&] { database->has(model.profile, noKey); }, "ContainerErrors", 0,
         "Unexpected null value [Oktra::DatabaseSQLite::has]."},
        {"del of a null key", [&] { database->del(model.profile, noKey); }, "ContainerErrors", 0,
         "Unexpected null value [Oktra::DatabaseSQLite::del]."},
        {"an attachment the file lacks", [&] { database->get(nickname, alice); }, "TypeErrors", 85,
         "[Oktra::DatabaseSQLite::get]."},
        {"set under an attachment the file lacks", [&] { database->set(nickname, alice, text); }, "TypeErrors", 85,
         "[Oktra::DatabaseSQLite::set]."},
        {"keys of an attachment the file lacks", [&] { database->keys(nickname); }, "TypeErrors", 85, ""},
        {"a car's key", [&] { database->set(model.profile, model.carKey(), text); }, "TypeErrors", 110,
         "[Oktra::DatabaseSQLite::set]."},
        {"an admin's own key", [&] { database->has(model.profile, adminKey); }, "TypeErrors", 110,
         "[Oktra::DatabaseSQLite::has]."},
        {"a number for a text", [&] { database->set(model.profile, alice, ValueInt32::make(1)); }, "TypeErrors", 110,
         "[Oktra::DatabaseSQLite::set]."},
        {"the nil instance in set", [&] { database->set(model.profile, nilKey, text); }, "KeyErrors", 10,
         "the instanceId of the key is invalid [Oktra::DatabaseSQLite::set]."},
        {"the nil instance in get", [&] { database->get(model.profile, nilKey); }, "KeyErrors", 10,
         "the instanceId of the key is invalid [Oktra::DatabaseSQLite::get]."},
        {"the nil instance in del", [&] { database->del(model.profile, nilKey); }, "KeyErrors", 10,
         "the instanceId of the key is invalid [Oktra::DatabaseSQLite::del]."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The messages of type errors are matched in part, by the location at their end. For keys
        // not even that is asked, only the domain and the code.
        EXPECT_OKTRA_ERROR_HAS(c.call(), c.domain, c.code, c.message);
        EXPECT_TRUE(database->inTransaction());  // a refused request leaves the caller's transaction
    }
    database->commit();
    // The commit succeeds after all those refusals and stores nothing: a check that fails does so
    // before a row is written.
    EXPECT_EQ(Peer(path).count("SELECT COUNT(*) FROM ox_attachment"), 0);

    // The file's definitions decide, not the caller's: a file never extended knows no attachment.
    const auto bare = DatabaseSQLite::createInMemory();
    // The attachment and the key are the same ones that work on the fixture's database, yet this
    // one, without definitions, answers 85.
    EXPECT_EQ(raised([&] { bare->get(model.profile, alice); }).code(), 85);
}

TEST_F(DatabaseSQLiteTest, DocumentsReferToCompleteFrozenBlobsOnly) {
    const auto alice = model.userKey(aliceId);
    const Blob content = bytes(6, 4);
    // The id is computed from the content beforehand, so that the reserved blob can later be
    // filled with exactly these bytes and frozen.
    const BlobId reserved = idOf(content);
    const BlobId absent = idOf(bytes(7, 5));
    database->beginTransaction(0);
    // Reserves a row of 6 bytes that is not frozen yet, so a document can't refer to it.
    EXPECT_TRUE(database->createZeroBlob(reserved, uchar1(), 6));
    const UUId stream = database->blobStreamCreate(uchar1(), 3);
    // The bytes are complete, but the stream is not closed, so the id they will have is not there
    // yet.
    database->blobStreamWrite(stream, "abc", 3, 0);
    const BlobId streamed = idOf({'a', 'b', 'c'});

    // Three kinds of unusable blob get the same answer: reserved but not frozen, never stored, and
    // still an open stream. The caller learns which id is missing but not why.
    for (const BlobId& id : {reserved, absent, streamed}) {
        SCOPED_TRACE(id.representation());
        EXPECT_OKTRA_ERROR(database->set(model.photo, alice, ValueBlobId::make(id)), "DatabaseErrors", 11,
                           "Missing blob " + id.representation() + ".");
    }
    // Of several, the first missing in the ids' order is named.
    const BlobId stored = database->createBlob(uchar1(), bytes(2, 8));
    std::vector<BlobId> missing = {reserved, absent, streamed};
    const BlobId smallest = *std::min_element(missing.begin(), missing.end());
    EXPECT_OKTRA_ERROR(database->set(model.album, alice, model.albumOf({absent, stored, streamed, reserved})),
                       "DatabaseErrors", 11, "Missing blob " + smallest.representation() + ".");
    EXPECT_FALSE(database->has(model.photo, alice));

    // Each of the two is completed in its own way: the reserved one is written and then frozen,
    // the stream is closed under its expected id. After that the same documents are accepted in
    // the same transaction.
    database->writeBlob(reserved, content.data(), 6, 0);
    EXPECT_TRUE(database->freezeBlob(reserved));
    database->blobStreamClose(stream, streamed);
    EXPECT_TRUE(database->set(model.photo, alice, ValueBlobId::make(reserved)));
    EXPECT_TRUE(database->set(model.album, alice, model.albumOf({stored, streamed, reserved})));
    database->commit();
    EXPECT_EQ(ValueBlobId::cast(database->get(model.photo, alice)->unwrap())->value(), reserved);
    EXPECT_EQ(database->blob(reserved), content);
    // The transaction has ended, so the invalid id is not what is reported: the missing
    // transaction is.
    EXPECT_OKTRA_ERROR(database->set(model.photo, alice, ValueBlobId::make(BlobId())), "SQLiteErrors", 22,
                       "attempt to mutate when no transaction is open [Oktra::DatabaseSQLite::set].");
}

TEST_F(DatabaseSQLiteTest, BlobsThroughTheDriver) {
    const Blob content = bytes(12, 3);
    const BlobLayout float3(BlobLayout::Float, 3);
    database->beginTransaction(0);
    const BlobId id = database->createBlob(float3, content);
    // The id follows from the layout and the bytes together, so a caller can work it out without
    // the database.
    EXPECT_EQ(id, BlobId::fromData(float3, content.data(), content.size()));
    EXPECT_EQ(database->createBlob(float3, content), id);  // there already: nothing changes
    // The default id is invalid and is refused before anything is reserved. The single row counted
    // after the commit confirms it.
    EXPECT_OKTRA_ERROR(database->createZeroBlob(BlobId(), uchar1(), 4), "SQLiteBlobErrors", 2,
                       "Oktra::DatabaseSQLite::createZeroBlob attempt to use a invalid blod_id.");
    EXPECT_OKTRA_ERROR(database->freezeBlob(BlobId()), "SQLiteBlobErrors", 2,
                       "Oktra::DatabaseSQLite::freezeBlob attempt to use a invalid blod_id.");
    database->commit();
    EXPECT_EQ(Peer(path).count("SELECT COUNT(*) FROM ox_blob"), 1);

    EXPECT_EQ(database->blob(id), content);
    EXPECT_EQ(database->blobIds(), BlobIdSet{id});
    const auto info = database->blobInfo(id);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->blobLayout(), float3);
    EXPECT_EQ(info->size(), 12u);
    // An unknown id is left out of the result without an error, so two ids asked for give one
    // entry.
    EXPECT_EQ(database->blobInfos({id, idOf(bytes(1))}).size(), 1u);
    Blob row(12);
    // Reads by the row id taken from the blob's info, where readBlob below takes the blob's id.
    database->blobRead(info->rowId(), row.data(), 12);
    EXPECT_EQ(row, content);
    Blob part(4);
    // Four bytes from offset 8 of 12 are the bytes 8 to 11, which is the end of the content.
    database->readBlob(id, part.data(), 4, 8);
    EXPECT_EQ(part, Blob(content.begin() + 8, content.end()));
    EXPECT_EQ(database->blobStatistics()->totalSize(), 12u);
    EXPECT_FALSE(database->blobInfo(idOf(bytes(1))));

    EXPECT_TRUE(database->delBlob(id));
    // A blob that is gone gives no value, unlike one that exists but is not frozen, for which blob
    // raises.
    EXPECT_EQ(database->blob(id), std::nullopt);
    EXPECT_EQ(database->blobStatistics()->count(), 0u);
}

TEST_F(DatabaseSQLiteTest, ExtendingTheDefinitionsOwnsItsTransaction) {
    const auto sqlite = connectionOf(database);
    // Definitions already in the file count for nothing, so extending twice with the same ones is
    // harmless.
    EXPECT_EQ(database->extendDefinitions(model.definitions).count(), 0u);  // nothing new
    const auto fresh = DatabaseSQLite::createInMemory();
    EXPECT_GT(fresh->extendDefinitions(model.definitions).count(), 0u);
    EXPECT_EQ(fresh->definitionsHexDigest(), model.definitions->hexDigest());

    Model more;
    // The second model adds one attachment to what the file already has, so the extension has
    // exactly one thing to add.
    more.definitions->createAttachment(DatabaseTest::shop(), "nickname", more.user, TypeString::instance(), "");
    const std::string before = database->definitionsHexDigest();

    // Inside the caller's transaction: refused, and the caller's writes stay.
    database->beginTransaction(0);
    // Written before the refused call, to show afterwards that the refusal did not roll back the
    // caller's work.
    const BlobId early = database->createBlob(uchar1(), bytes(3));
    EXPECT_OKTRA_ERROR(database->extendDefinitions(more.definitions), "SQLiteErrors", 20,
                       "Start a transaction while a transaction is already in progress "
                       "[Oktra::DatabaseSQLite::extendDefinitions].");
    EXPECT_TRUE(database->inTransaction());
    database->commit();
    EXPECT_TRUE(database->blobInfo(early));
    EXPECT_EQ(database->definitionsHexDigest(), before);

    // Another connection holds the file: the busy error is the one seen, nothing changes.
    sqlite->setBusyTimeout(1);
    {
        Peer holder(path);
        holder.exec("BEGIN EXCLUSIVE");
        EXPECT_OKTRA_ERROR_HAS(database->extendDefinitions(more.definitions), "SQLiteErrors", 31, "database is locked");
        // The transaction was not left open, so the same call can be tried again once the holder
        // is gone, as happens below.
        EXPECT_FALSE(database->inTransaction());
        EXPECT_EQ(database->definitionsHexDigest(), before);
        holder.exec("ROLLBACK");
    }

    // A read-only file: refused, rolled back, nothing changes.
    const auto readOnly = DatabaseSQLite::open(path, true);
    // The kind of error is left open. What counts is that no transaction and no changed digest
    // remain in the object.
    EXPECT_ANY_THROW(readOnly->extendDefinitions(more.definitions));
    EXPECT_FALSE(readOnly->inTransaction());
    EXPECT_EQ(readOnly->definitionsHexDigest(), before);

    const auto added = database->extendDefinitions(more.definitions);
    // Of the whole second model, only the new attachment is reported as added.
    EXPECT_EQ(added.attachmentRuntimeIds.size(), 1u);
    EXPECT_NE(database->definitionsHexDigest(), before);
    // As after creation, the reported digest, the helper's digest and that of the stored
    // definitions must agree. A database that kept its old digest in memory would fail here.
    EXPECT_EQ(database->definitionsHexDigest(), SQLiteHelper::definitionsHexDigest(sqlite));
    EXPECT_EQ(database->definitionsHexDigest(), SQLiteHelper::definitions(sqlite)->hexDigest());
    EXPECT_EQ(database->definitions()->attachments().size(), model.definitions->attachments().size() + 1);
}

TEST_F(DatabaseSQLiteTest, AClosedDatabaseAnswersFromMemoryOnly) {
    const std::string digest = database->definitionsHexDigest();
    const auto alice = model.userKey(aliceId);
    database->close();
    EXPECT_TRUE(database->isClosed());
    EXPECT_FALSE(database->inTransaction());
    // The digest, the path and the definitions need no connection, so they can still be read after
    // closing. The cases below do need one.
    EXPECT_EQ(database->definitionsHexDigest(), digest);
    EXPECT_EQ(database->path(), path);
    EXPECT_TRUE(database->definitions()->queryAttachment(model.profile->runtimeId()));
    // The location names the function that found the connection closed. It lies below the database
    // class, in the connection or in a table, so a check moved to another level changes these
    // messages.
    struct Case {
        const char* name;
        std::function<void()> call;
        std::string location;
    } cases[] = {
        {"codecName", [&] { database->codecName(); }, "Oktra::SQLiteTableMetadata::get"},
        {"uuid", [&] { database->uuid(); }, "Oktra::SQLiteTableMetadata::get"},
        {"documentation", [&] { database->documentation(); }, "Oktra::SQLiteTableMetadata::get"},
        {"beginTransaction", [&] { database->beginTransaction(0); }, "Oktra::SQLite::beginTransaction"},
        {"rollback", [&] { database->rollback(); }, "Oktra::SQLite::rollback"},
        {"dataVersion", [&] { database->dataVersion(); }, "Oktra::SQLite::getPragma"},
        {"blobIds", [&] { database->blobIds(); }, "Oktra::SQLiteTableBlob::ids"},
        {"blob", [&] { database->blob(idOf(bytes(1))); }, "Oktra::SQLiteTableBlob::get"},
        {"delBlob", [&] { database->delBlob(idOf(bytes(1))); }, "Oktra::SQLiteTableBlob::del"},
        {"keys", [&] { database->keys(model.profile); }, "Oktra::SQLiteTableAttachment::keys"},
        {"get", [&] { database->get(model.profile, alice); }, "Oktra::SQLiteTableAttachment::get"},
        {"has", [&] { database->has(model.profile, alice); }, "Oktra::SQLiteTableAttachment::has"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_OKTRA_ERROR(c.call(), "SQLiteErrors", 1, "The database in closed [" + c.location + "]");
    }
    // Commit looks for an open transaction first, so it gives the same error as on an open
    // database, whereas rollback reports the closed one.
    EXPECT_OKTRA_ERROR(database->commit(), "SQLiteErrors", 21, "Commit attempt when no transaction is open.");
}

TEST_F(DatabaseSQLiteTest, AReadOnlyFileServesReadsAndRefusesWrites) {
    const auto alice = model.userKey(aliceId);
    database->beginTransaction(0);
    database->set(model.profile, alice, ValueString::make("Alice"));
    database->commit();
    database->close();

    const auto readOnly = DatabaseSQLite::open(path, true);
    EXPECT_EQ(textOf(readOnly->get(model.profile, alice)), "Alice");
    // Beginning succeeds even on a read-only file; the refusal comes with the first write.
    readOnly->beginTransaction(0);
    EXPECT_OKTRA_ERROR_HAS(readOnly->set(model.profile, alice, ValueString::make("Eve")), "SQLiteErrors", 30,
                           "readonly");
    EXPECT_OKTRA_ERROR_HAS(readOnly->createBlob(uchar1(), bytes(3)), "SQLiteErrors", 30, "readonly");
    // The failed writes leave the transaction open, so it has to be ended here. The last check
    // shows that reading still works afterwards.
    readOnly->rollback();
    EXPECT_EQ(textOf(readOnly->get(model.profile, alice)), "Alice");
}

TEST_F(DatabaseSQLiteTest, RowsSpoiledByAnotherWriterAreErrors) {
    const auto alice = model.userKey(aliceId);
    const Blob content = bytes(10);
    database->beginTransaction(0);
    database->set(model.profile, alice, ValueString::make("Alice"));
    const BlobId id = database->createBlob(uchar1(), content);
    database->commit();
    database->close();
    // The closed file's bytes are the starting point of each case, which then carries its own
    // damage and not that of the cases before it.
    const std::string pristine = DatabaseTest::readFile(path);

    // Each case spoils the file with one statement and then reads what it touched. A negative code
    // means that only the domain is checked.
    struct Case {
        const char* name;
        const char* sql;
        std::function<void(const std::shared_ptr<Databasing>&)> read;
        const char* domain;  // nullptr: any Error
        int64_t code;
    } cases[] = {
        {"a document of huge lengths", "UPDATE ox_attachment SET data=X'FFFFFFFFFFFFFFFF4142'",
         [&](auto& d) { d->get(model.profile, alice); }, nullptr, 0},
        {"a document of no byte", "UPDATE ox_attachment SET data=X''", [&](auto& d) { d->get(model.profile, alice); },
         nullptr, 0},
        {"a document cut short", "UPDATE ox_attachment SET data=substr(data, 1, 9)",
         [&](auto& d) { d->get(model.profile, alice); }, nullptr, 0},
        {"an instance id that is no id", "UPDATE ox_attachment SET instance_id='zzz'",
         [&](auto& d) { d->keys(model.profile); }, "UUIdErrors", 1},
        {"a concept the file does not know",
         "UPDATE ox_attachment SET concept_rid='0f0e0d0c-0b0a-4908-8706-050403020100'",
         [&](auto& d) { d->keys(model.profile); }, "TypeErrors", 85},
        {"a layout that is no layout", "UPDATE ox_blob SET layout='nope-3'", [&](auto& d) { d->blobInfo(id); },
         "BlobLayoutErrors", 2},
        {"a blob id that is no id", "UPDATE ox_blob SET identifier='xyz'", [&](auto& d) { d->blobIds(); },
         "BlobIdErrors", -1},
        {"a row that claims more than it holds", "UPDATE ox_blob SET size=100, end=99",
         [&](auto& d) {
             // The row claims 100 bytes but holds 10. A read of 50 fits the claim and not the
             // data, so the error must come from reading the data itself.
             Blob out(50);
             d->readBlob(id, out.data(), 50, 0);
         },
         "SQLiteErrors", 30},
        {"a row whose end is before its start", "UPDATE ox_blob SET start=5, end=2",
         [&](auto& d) {
             // With start at 5 and end at 2, the difference is negative. A read of the first 5
             // bytes has to fail rather than fill the buffer.
             Blob out(5);
             d->readBlob(id, out.data(), 5, 0);
         },
         nullptr, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DatabaseTest::writeFile(path, pristine);
        Peer(path).exec(c.sql);
        // Opening succeeds although a row is spoiled; the error appears when that row is read.
        const auto opened = DatabaseSQLite::open(path, true);
        const Error error = raised([&] { c.read(opened); });
        if (c.domain != nullptr) {
            EXPECT_EQ(error.domain(), c.domain);
            if (c.code >= 0) {
                EXPECT_EQ(error.code(), c.code);
            }
        }
    }
}

TEST_F(DatabaseSQLiteTest, ReadsLeaveNoLockBehind) {
    const auto alice = model.userKey(aliceId);
    database->beginTransaction(0);
    database->set(model.profile, alice, ValueString::make("Alice"));
    database->set(model.profile, model.userKey(), ValueString::make("Bob"));
    const BlobId id = database->createBlob(uchar1(), bytes(8));
    database->createBlob(uchar1(), bytes(9));
    // Reserved and not frozen, so that two of the reads below fail after they have found the row.
    const BlobId reserved = idOf(bytes(4, 4));
    database->createZeroBlob(reserved, uchar1(), 4);
    database->commit();

    Blob out(8);
    database->get(model.profile, alice);
    database->has(model.profile, alice);
    database->keys(model.profile);
    database->blobIds();
    database->blobInfos(database->blobIds());
    database->blobInfo(id);
    database->blob(id);
    database->readBlob(id, out.data(), 8, 0);
    database->blobStatistics();
    database->codecName();
    database->uuid();
    database->documentation();
    database->dataVersion();
    EXPECT_ANY_THROW(database->blob(reserved));  // a refusal half-way through its row
    EXPECT_ANY_THROW(database->readBlob(reserved, out.data(), 4, 0));

    Peer other(path);
    // No waiting: a lock left behind shows at once as a busy error.
    other.exec("PRAGMA busy_timeout=0");
    // In rollback-journal mode a read statement that is not finished or reset keeps a shared lock,
    // and this transaction could not begin or commit. That is why the reads above, the failing
    // ones included, come first.
    EXPECT_EQ(other.tryExec("BEGIN EXCLUSIVE; DELETE FROM ox_attachment; COMMIT"), SQLITE_OK) << other.lastError();
    // The other connection's deletion is visible here, so the keys are read from the file again
    // and not from an earlier answer.
    EXPECT_TRUE(database->keys(model.profile)->empty());
}

TEST_F(DatabaseSQLiteTest, KeptStatementsDoNotGrowWithUse) {
    const auto sqlite = connectionOf(database);
    const auto prepared = [&] {
        int count = 0;
        // Walks the connection's own list of prepared statements: null asks for the first one, and
        // each one found leads to the next until null comes back.
        for (sqlite3_stmt* s = sqlite3_next_stmt(sqlite->handle(), nullptr); s != nullptr;
             s = sqlite3_next_stmt(sqlite->handle(), s))
            ++count;
        return count;
    };
    // One round mixes writes, reads and calls that must fail, because a statement that is not
    // given back on an error path would add to the count as surely as one on the normal path.
    const auto round = [&](int i) {
        const auto key = model.userKey();
        database->beginTransaction(0);
        database->set(model.profile, key, ValueString::make("user " + std::to_string(i)));
        const BlobId id = database->createBlob(uchar1(), bytes(8, static_cast<uint8_t>(i)));
        // This blob is not stored, so set fails half-way through the round, with the transaction
        // still open for the calls after it.
        EXPECT_ANY_THROW(database->set(model.photo, key, ValueBlobId::make(idOf(bytes(3, 200)))));
        const UUId stream = database->blobStreamCreate(uchar1(), 2);
        database->blobStreamWrite(stream, "ab", 2, 0);
        // The streamed bytes are the same in each round, so from the second round on the stream
        // closes onto an id the file already has.
        database->blobStreamClose(stream, idOf({'a', 'b'}));
        database->commit();
        database->get(model.profile, key);
        database->keys(model.profile);
        database->blob(id);
        database->blobInfos(database->blobIds());
        database->documentation();
        // The blob has the bytes 0 to 7, so one byte at offset 8 lies past its end and the read is
        // refused.
        EXPECT_ANY_THROW(database->readBlob(id, nullptr, 1, 8));
    };
    // The first three rounds let the statements that are kept for reuse be prepared. The 37 after
    // them must leave the count exactly where it was.
    for (int i = 0; i < 3; ++i) round(i);
    const int settled = prepared();
    for (int i = 3; i < 40; ++i) round(i);
    EXPECT_EQ(prepared(), settled);
}

TEST_F(DatabaseSQLiteTest, TwoDatabasesOnOneFileMeetInItsLocks) {
    const auto alice = model.userKey(aliceId);
    const auto second = DatabaseSQLite::open(path, false);
    // The second database is meant to be refused below, so it waits only briefly for the lock.
    connectionOf(second)->setBusyTimeout(1);
    // Taken before the first database writes, to be compared once its commit is done.
    const int64_t version = second->dataVersion();

    database->beginTransaction(static_cast<int32_t>(TransactionMode::Exclusive));
    database->set(model.profile, alice, ValueString::make("first"));
    EXPECT_OKTRA_ERROR_HAS(second->beginTransaction(static_cast<int32_t>(TransactionMode::Exclusive)), "SQLiteErrors",
                           31, "database is locked");
    // The failed begin leaves the second database without a transaction, so it can begin again
    // later.
    EXPECT_FALSE(second->inTransaction());
    database->commit();

    // SQLite changes this number for a connection when another one has committed to the file,
    // which lets a caller notice foreign changes without reading any document.
    EXPECT_NE(second->dataVersion(), version);
    EXPECT_EQ(textOf(second->get(model.profile, alice)), "first");
    second->beginTransaction(0);
    second->set(model.profile, alice, ValueString::make("second"));
    second->commit();
    // The same holds the other way round: the first database, open all along, reads what the
    // second one committed.
    EXPECT_EQ(textOf(database->get(model.profile, alice)), "second");
}
