// The Database facade: what tells an in-memory database, the client side of blob streams (the id
// of an upload, and the clean-up of an upload that fails), and the two read interfaces it offers.

#include <gtest/gtest.h>

#include "Oktra_BlobInfo.h"
#include "Oktra_BlobStatistics.h"
#include "Oktra_BlobStream.h"
#include "Oktra_Database.h"
#include "Oktra_DatabaseSQLite.h"
#include "Oktra_SQLite.h"
#include "database_test_support.h"

using namespace Oktra;
using DatabaseTest::bytes;
using DatabaseTest::idOf;
using DatabaseTest::Peer;
using DatabaseTest::raised;
using DatabaseTest::TempDir;
using DatabaseTest::uchar1;

namespace {

// Looks through the database's own SQLite handle, since an in-memory database has no file a second
// connection could open; rows of a transaction still open are counted too. The result counts
// uploads in progress, as their rows carry an identifier starting with "sid-". The cast gives null
// for another driver, so call this only on a database backed by DatabaseSQLite.
int64_t streamRowsOf(const std::shared_ptr<Database>& database) {
    const auto sqlite = std::dynamic_pointer_cast<DatabaseSQLite>(database->databasing())->sqlite();
    return Peer(sqlite->handle()).count("SELECT COUNT(*) FROM ox_blob WHERE identifier LIKE 'sid-%'");
}

}  // namespace

TEST(Database, InMemoryIsTheDriversKindNotItsPathsName) {
    TempDir dir;
    EXPECT_TRUE(Database::createInMemory()->inMemory());
    EXPECT_FALSE(Database::create(dir / "file.db", "")->inMemory());
    std::filesystem::create_directory(dir / "sub");
    // A real file whose last path part is "InMemory" must still answer false, both when created
    // and when opened again.
    EXPECT_FALSE(Database::create(dir / "sub" / "InMemory", "")->inMemory());
    EXPECT_FALSE(Database::open(dir / "sub" / "InMemory", true)->inMemory());
    EXPECT_TRUE(Database::isCompatible(dir / "file.db"));
    // An absent file gives false and not an exception, so a caller may ask before it knows that
    // the file exists.
    EXPECT_FALSE(Database::isCompatible(dir / "absent.db"));

    // Two in-memory databases share nothing.
    DatabaseTest::Model model;
    const auto first = Database::createInMemory();
    const auto second = Database::createInMemory();
    // Both get the same definitions, so the false from the second database below speaks of a
    // missing document and not of an unknown attachment.
    first->extendDefinitions(model.definitions);
    second->extendDefinitions(model.definitions);
    const auto alice = model.userKey();
    first->beginTransaction(0);
    first->set(model.profile, alice, ValueString::make("Alice"));
    first->commit();
    EXPECT_TRUE(first->has(model.profile, alice));
    EXPECT_FALSE(second->has(model.profile, alice));
    EXPECT_NE(first->uuid(), second->uuid());
}

TEST(Database, AStreamedBlobIsTheBlobOfItsBytes) {
    const auto database = Database::createInMemory();
    const BlobLayout layout(BlobLayout::UShort, 1);
    // Ten bytes, 6, 13, 20 and so on up to 69, sent below as 4 and then 6; the cut has no effect
    // on the id.
    const Blob content = bytes(10, 6);
    database->beginTransaction(0);
    const auto stream = database->blobStreamCreate(layout, 10);
    // The row is there before any byte is appended and before the commit.
    EXPECT_EQ(streamRowsOf(database), 1);
    database->blobStreamAppend(stream, content.data(), 4);
    database->blobStreamAppend(stream, content.data() + 4, 6);
    EXPECT_TRUE(database->blobIds().empty());  // not a blob before its close
    const BlobId id = database->blobStreamClose(stream);
    database->commit();
    // The id depends on the layout and the whole content, so a client can compute it without the
    // database.
    EXPECT_EQ(id, BlobId::fromData(layout, content.data(), content.size()));
    EXPECT_EQ(streamRowsOf(database), 0);
    EXPECT_EQ(database->blob(id), content);
    const auto info = database->blobInfo(id);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->blobLayout(), layout);

    // The same bytes created whole give the same id, and no second copy.
    const auto other = Database::createInMemory();
    other->beginTransaction(0);
    EXPECT_EQ(other->createBlob(layout, content), id);
    // The blob already exists here, so the close has to end on the stored one and still remove its
    // upload row.
    const auto again = other->blobStreamCreate(layout, 10);
    other->blobStreamAppend(again, content.data(), 10);
    EXPECT_EQ(other->blobStreamClose(again), id);
    other->commit();
    EXPECT_EQ(other->blobIds(), BlobIdSet{id});
    EXPECT_EQ(streamRowsOf(other), 0);
    EXPECT_EQ(other->blobStatistics()->count(), 1u);

    // A last append may bring no byte.
    database->beginTransaction(0);
    const auto tail = database->blobStreamCreate(layout, 2);
    database->blobStreamAppend(tail, "ab", 2);
    // Both announced bytes have arrived, so a null pointer with size 0 adds nothing and leaves the
    // stream open for its close.
    EXPECT_NO_THROW(database->blobStreamAppend(tail, nullptr, 0));
    EXPECT_NO_THROW(database->blobStreamClose(tail));
    database->commit();
    EXPECT_TRUE(database->blobInfo(BlobId::fromData(layout, "ab", 2)));
}

TEST(Database, AFailedUploadLeavesNoRows) {
    const auto database = Database::createInMemory();
    const Blob content = bytes(10, 6);
    database->beginTransaction(0);

    // Closed with bytes missing.
    const auto shortUpload = database->blobStreamCreate(uchar1(), 10);
    database->blobStreamAppend(shortUpload, content.data(), 4);
    // 10 bytes announced less 4 appended leaves the 6 named in the message.
    const Error missing = raised([&] { database->blobStreamClose(shortUpload); });
    EXPECT_EQ(missing.domain(), "BlobStreamErrors");
    EXPECT_EQ(missing.code(), 2);
    // rfind from position 0 tests only the start of the message; the rest may vary.
    EXPECT_EQ(missing.message().rfind("missing 6 bytes to close the stream", 0), 0u) << missing.message();
    // The transaction is still open, so the row went with the failed close and not through a
    // rollback.
    EXPECT_EQ(streamRowsOf(database), 0);

    // More bytes than announced.
    const auto longUpload = database->blobStreamCreate(uchar1(), 4);
    // 6 bytes against 4 announced: the append is refused as a whole and its upload row removed.
    EXPECT_ANY_THROW(database->blobStreamAppend(longUpload, content.data(), 6));
    EXPECT_EQ(streamRowsOf(database), 0);
    // These 4 bytes would fit the announced size, so the refusal comes from the upload being gone
    // and not from the count.
    EXPECT_ANY_THROW(database->blobStreamAppend(longUpload, content.data(), 4));  // the upload is over
    EXPECT_ANY_THROW(database->blobStreamClose(longUpload));
    EXPECT_EQ(streamRowsOf(database), 0);

    // An upload whose last append failed is over, even with every announced byte counted: its
    // close names no blob, since none is stored.
    const Blob three(content.begin() + 5, content.begin() + 8);
    const auto full = database->blobStreamCreate(uchar1(), 3);
    database->blobStreamAppend(full, three.data(), 3);
    // The 3 announced bytes are in, and this one would make 4.
    EXPECT_ANY_THROW(database->blobStreamAppend(full, three.data(), 1));
    EXPECT_EQ(streamRowsOf(database), 0);
    EXPECT_ANY_THROW(database->blobStreamClose(full));
    EXPECT_FALSE(database->blobInfo(idOf(three)));

    // A failure of one upload leaves another alone.
    const auto kept = database->blobStreamCreate(uchar1(), 3);
    const auto dropped = database->blobStreamCreate(uchar1(), 3);
    EXPECT_ANY_THROW(database->blobStreamAppend(dropped, content.data(), 5));
    // Two uploads were open and the 5 bytes sent to the 3-byte one ended it; the row left belongs
    // to the other.
    EXPECT_EQ(streamRowsOf(database), 1);
    database->blobStreamAppend(kept, content.data(), 3);
    EXPECT_EQ(database->blobStreamClose(kept), idOf(Blob(content.begin(), content.begin() + 3)));
    // The failures above did not end the transaction, so it can still commit what succeeded.
    database->commit();
    // Of the five uploads started in this test only one closed successfully, hence a single blob.
    EXPECT_EQ(database->blobIds().size(), 1u);

    // Outside a transaction nothing starts.
    EXPECT_OKTRA_ERROR(database->blobStreamCreate(uchar1(), 3), "SQLiteErrors", 22,
                       "attempt to mutate when no transaction is open [Oktra::DatabaseSQLite::blobStreamCreate].");
}

TEST(Database, ItReadsThroughBothGettingInterfaces) {
    DatabaseTest::Model model;
    const auto database = Database::createInMemory();
    database->extendDefinitions(model.definitions);
    const auto alice = model.userKey();
    database->beginTransaction(0);
    // The blob is created first because the document stores its id.
    const BlobId photo = database->createBlob(uchar1(), bytes(5));
    database->set(model.photo, alice, ValueBlobId::make(photo));
    database->commit();

    const AttachmentGetting& documents = *database;
    EXPECT_EQ(documents.definitions()->hexDigest(), database->definitionsHexDigest());
    // get answers an optional, which must be unwrapped before the cast to a blob id.
    EXPECT_EQ(ValueBlobId::cast(documents.get(model.photo, alice)->unwrap())->value(), photo);
    EXPECT_TRUE(documents.has(model.photo, alice));
    EXPECT_EQ(documents.keys(model.photo)->size(), 1u);

    BlobGetting& blobs = *database;
    EXPECT_EQ(blobs.blobIds(), BlobIdSet{photo});
    EXPECT_EQ(blobs.blob(photo), bytes(5));
    const auto info = blobs.blobInfo(photo);
    // Stops the test here when there is no info, as the row id is read through it below.
    ASSERT_TRUE(info);
    // blobRead fills memory the caller owns, so the buffer has its full 5 bytes before the call.
    Blob row(5);
    blobs.blobRead(info->rowId(), row.data(), 5);
    EXPECT_EQ(row, bytes(5));
}
