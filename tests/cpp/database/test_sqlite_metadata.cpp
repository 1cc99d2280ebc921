// The metadata table and the helpers that write and read a file's description: values kept in
// place, the readers' refusals of missing or foreign rows, and the creation of a file that
// leaves nothing behind when it fails.

#include <gtest/gtest.h>
#include <sys/mman.h>

#include "Oktra_Definitions.h"
#include "Oktra_SQLite.h"
#include "Oktra_SQLiteTableMetadata.h"
#include "Oktra_StreamBinaryCodec.h"
#include "Oktra_StreamCodecInstancing.h"
#include "database_test_support.h"

using namespace Oktra;
using DatabaseTest::Peer;
using DatabaseTest::raised;
using DatabaseTest::TempDir;

namespace {

// Each call opens a separate private database, so two calls in one test give two independent
// metadata tables. The table is made here because create(true) alone gives an empty database.
std::shared_ptr<SQLite> metadataInMemory() {
    auto sqlite = SQLite::make("InMemory");
    sqlite->create(true);
    SQLiteTableMetadata::createTable(sqlite);
    return sqlite;
}

// Tells a missing row from an empty one in failure messages: no row reads "<absent>", while a row
// of zero bytes reads as an empty string.
std::string textOf(const std::optional<Blob>& blob) {
    return blob ? std::string(blob->begin(), blob->end()) : std::string("<absent>");
}

// For createFile calls that need no tables of the caller's own: the database then holds
// ox_metadata alone.
void noTables(const std::shared_ptr<SQLite>&) {}

}  // namespace

TEST(SQLiteTableMetadata, ValuesAreKeptInPlaceByKey) {
    auto sqlite = metadataInMemory();
    EXPECT_EQ(SQLiteTableMetadata::get(sqlite, "absent"), std::nullopt);

    SQLiteTableMetadata::set(sqlite, "key", "first");
    // The row id is taken before the second write and compared after it. A write that deleted the
    // row and inserted a new one could give the same text under another row id, which comparing
    // the text alone would miss.
    const auto rowId = sqlite->rowIdOf("ox_metadata", "identifier", "key");
    ASSERT_TRUE(rowId.has_value());
    SQLiteTableMetadata::set(sqlite, "key", "second, longer");
    EXPECT_EQ(textOf(SQLiteTableMetadata::get(sqlite, "key")), "second, longer");
    EXPECT_EQ(sqlite->rowIdOf("ox_metadata", "identifier", "key"), rowId);  // replaced in place

    // A row holding zero bytes must come back as a present, empty value, not as nullopt. ASSERT
    // stops the test before an absent value would be dereferenced.
    SQLiteTableMetadata::set(sqlite, "empty", "");
    const auto empty = SQLiteTableMetadata::get(sqlite, "empty");
    ASSERT_TRUE(empty.has_value());
    EXPECT_TRUE(empty->empty());

    // Keys are bound whole: quotes and zero bytes are part of them.
    const std::string quoted = "it's";
    // The length is given because a string built from the literal alone would stop at the zero
    // byte and hold just "a".
    const std::string zeroed("a\0b", 3);
    SQLiteTableMetadata::set(sqlite, quoted, "quoted");
    SQLiteTableMetadata::set(sqlite, zeroed, "zeroed");
    // This is what the zeroed key would become if it were cut at its zero byte. The write comes
    // after the zeroed one, so a cut key would be overwritten here and read back "plain a" instead
    // of "zeroed".
    SQLiteTableMetadata::set(sqlite, "a", "plain a");
    EXPECT_EQ(textOf(SQLiteTableMetadata::get(sqlite, quoted)), "quoted");
    EXPECT_EQ(textOf(SQLiteTableMetadata::get(sqlite, zeroed)), "zeroed");
    EXPECT_EQ(textOf(SQLiteTableMetadata::get(sqlite, "a")), "plain a");

    // Zero bytes at the start and in the middle, and 255, which is never valid in UTF-8: the value
    // must travel by pointer and size, not as text.
    const Blob binary = {0, 1, 2, 0, 255};
    SQLiteTableMetadata::set(sqlite, "binary", binary.data(), binary.size());
    EXPECT_EQ(SQLiteTableMetadata::get(sqlite, "binary"), binary);

    SQLiteTableMetadata::createTable(sqlite);  // there already: nothing changes
    // Six rows: key, empty, it's, a with its zero byte and b, a, and binary. The two writes of
    // "key" count once, and reading "absent" added no row.
    EXPECT_EQ(Peer(sqlite->handle()).count("SELECT COUNT(*) FROM ox_metadata"), 6);
    // SQLite keeps the text of the CREATE statement, so this pins the schema to the letter. STRICT
    // makes SQLite enforce the column types: data then accepts no text value.
    EXPECT_EQ(Peer(sqlite->handle()).one("SELECT sql FROM sqlite_master WHERE name='ox_metadata'"),
              "CREATE TABLE ox_metadata (identifier TEXT PRIMARY KEY, data BLOB) STRICT");
}

TEST(SQLiteTableMetadata, AValueLargerThanARowIsRefusedBeforeAnythingIsWritten) {
    auto sqlite = metadataInMemory();
    // One byte over the limit, the smallest size that has to be refused.
    const uint64_t size = sqlite->rowLimit() + 1;
    // Untouched anonymous pages: nothing is allocated unless the bytes are read.
    void* region = mmap(nullptr, size, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    // mmap reports failure with MAP_FAILED, which is not a null pointer.
    ASSERT_NE(region, MAP_FAILED);
    EXPECT_OKTRA_ERROR(SQLiteTableMetadata::set(sqlite, "large", region, size), "DatabaseErrors", 30,
                       "the document of " + std::to_string(size) + " bytes exceeds the " +
                           std::to_string(sqlite->rowLimit()) +
                           " bytes one row holds [Oktra::SQLiteTableMetadata::set].");
    munmap(region, size);
    // The refused write must not leave the key behind with an empty or partial value.
    EXPECT_EQ(SQLiteTableMetadata::get(sqlite, "large"), std::nullopt);
}

TEST(SQLiteTableMetadata, ClosedConnectionsAreRefused) {
    auto sqlite = metadataInMemory();
    // The table is made before the connection is closed, so the errors below come from the closed
    // connection and not from a missing table.
    sqlite->close();
    EXPECT_OKTRA_ERROR(SQLiteTableMetadata::get(sqlite, "k"), "SQLiteErrors", 1,
                       "The database in closed [Oktra::SQLiteTableMetadata::get]");
    EXPECT_OKTRA_ERROR(SQLiteTableMetadata::set(sqlite, "k", "v"), "SQLiteErrors", 1,
                       "The database in closed [Oktra::SQLiteTableMetadata::set]");
    EXPECT_OKTRA_ERROR(SQLiteTableMetadata::createTable(sqlite), "SQLiteErrors", 1,
                       "The database in closed [Oktra::SQLiteTableMetadata::createTable]");
}

TEST(SQLiteHelper, WrittenMetadataReadsBack) {
    DatabaseTest::Model model;
    const auto codec = StreamBinaryCodec::instance();
    auto first = metadataInMemory();
    // The documentation passed is empty, and reads back below as "not documented." rather than as
    // an empty string.
    SQLiteHelper::writeMetadata(first, model.definitions, "", codec);
    EXPECT_EQ(SQLiteHelper::codecName(first), "StreamBinary");
    EXPECT_EQ(SQLiteHelper::codec(first)->name(), "StreamBinary");
    EXPECT_EQ(SQLiteHelper::documentation(first), "not documented.");
    EXPECT_EQ(SQLiteHelper::definitionsHexDigest(first), model.definitions->hexDigest());
    // The line above compares the digest row as stored. This one decodes the stored definitions
    // and computes their digest anew, so it checks the encoded bytes too.
    EXPECT_EQ(SQLiteHelper::definitions(first)->hexDigest(), model.definitions->hexDigest());
    EXPECT_EQ(textOf(SQLiteTableMetadata::get(first, MetadataKeys::Version)), "1.2");
    // The literal is repeated on purpose of the check: changing the constant alone fails here, and
    // the messages expected in the refusal cases below also name 1.2.
    EXPECT_EQ(MetadataKeys::FormatVersion, "1.2");
    EXPECT_NO_THROW(SQLiteHelper::checkVersion(first, "Caller", "Caller::open"));
    EXPECT_TRUE(SQLiteHelper::uuid(first).isValid());

    auto second = metadataInMemory();
    SQLiteHelper::writeMetadata(second, Definitions::make(), "about the second", codec);
    EXPECT_EQ(SQLiteHelper::documentation(second), "about the second");
    // Each writeMetadata gives its database a UUID of its own.
    EXPECT_NE(SQLiteHelper::uuid(second), SQLiteHelper::uuid(first));

    // Definitions and their digest are replaced together.
    SQLiteHelper::setDefinitions(second, codec, model.definitions);
    // The second database began with the empty Definitions::make(). This line reads the digest row
    // and the next decodes the definitions row, so a setDefinitions that replaced just one of them
    // would show.
    EXPECT_EQ(SQLiteHelper::definitionsHexDigest(second), model.definitions->hexDigest());
    EXPECT_EQ(SQLiteHelper::definitions(second)->attachments().size(), model.definitions->attachments().size());
}

TEST(SQLiteHelper, ReadersRefuseMissingAndForeignRows) {
    DatabaseTest::Model model;
    // Each case damages one row of a complete table and then runs one reader, so the error seen
    // can be traced to that row.
    struct Case {
        const char* name;
        // The data column belongs to a STRICT table, so replacement text is cast to BLOB; plain
        // text would be rejected by SQLite before the reader ran.
        const char* spoil;  // SQL run on a complete metadata table
        std::function<void(const std::shared_ptr<SQLite>&)> read;
        // Null when the kind of error is left open, and code is then not compared either. The
        // cases with damaged definitions bytes use this: they ask for an Error, whichever one the
        // decoder raises.
        const char* domain;
        int64_t code;
        std::string message;  // empty: any message
    } cases[] = {
        {"no version", "DELETE FROM ox_metadata WHERE identifier='Version'",
         [](auto& s) { SQLiteHelper::checkVersion(s, "Caller", "Caller::open"); }, "SQLiteTableMetadataErrors", 0,
         "Metadata Version is missing."},
        {"older version", "UPDATE ox_metadata SET data=CAST('1.1' AS BLOB) WHERE identifier='Version'",
         [](auto& s) { SQLiteHelper::checkVersion(s, "Caller", "Caller::open"); }, "DatabaseErrors", 20,
         "expected database version 1.2, got 1.1 [Caller::open]."},
        {"version with a tail", "UPDATE ox_metadata SET data=CAST('1.2 ' AS BLOB) WHERE identifier='Version'",
         [](auto& s) { SQLiteHelper::checkVersion(s, "Caller", "Caller::open"); }, "DatabaseErrors", 20,
         "expected database version 1.2, got 1.2  [Caller::open]."},
        {"foreign codec", "UPDATE ox_metadata SET data=CAST('Json' AS BLOB) WHERE identifier='CodecName'",
         [](auto& s) { SQLiteHelper::codec(s); }, "SQLiteErrors", 10, "The codec Json is not supported."},
        {"foreign codec for definitions",
         "UPDATE ox_metadata SET data=CAST('Json' AS BLOB) WHERE identifier='CodecName'",
         [](auto& s) { SQLiteHelper::definitions(s); }, "SQLiteErrors", 10, "The codec Json is not supported."},
        {"no codec", "DELETE FROM ox_metadata WHERE identifier='CodecName'",
         [](auto& s) { SQLiteHelper::codecName(s); }, "SQLiteTableMetadataErrors", 0, "Metadata CodecName is missing."},
        {"no definitions", "DELETE FROM ox_metadata WHERE identifier='Definitions'",
         [](auto& s) { SQLiteHelper::definitions(s); }, "SQLiteTableMetadataErrors", 0,
         "Metadata Definitions is missing."},
        {"no digest", "DELETE FROM ox_metadata WHERE identifier='DefinitionsHexDigest'",
         [](auto& s) { SQLiteHelper::definitionsHexDigest(s); }, "SQLiteTableMetadataErrors", 0,
         "Metadata DefinitionsHexDigest is missing."},
        {"no documentation", "DELETE FROM ox_metadata WHERE identifier='Documentation'",
         [](auto& s) { SQLiteHelper::documentation(s); }, "SQLiteTableMetadataErrors", 0,
         "Metadata Documentation is missing."},
        {"no uuid", "DELETE FROM ox_metadata WHERE identifier='UUID'", [](auto& s) { SQLiteHelper::uuid(s); },
         "SQLiteTableMetadataErrors", 0, "Metadata UUID is missing."},
        {"malformed uuid", "UPDATE ox_metadata SET data=CAST('not-a-uuid' AS BLOB) WHERE identifier='UUID'",
         [](auto& s) { SQLiteHelper::uuid(s); }, "UUIdErrors", 1, ""},
        {"definitions cut short",
         "UPDATE ox_metadata SET data=substr(data, 1, length(data) / 2) WHERE identifier='Definitions'",
         [](auto& s) { SQLiteHelper::definitions(s); }, nullptr, 0, ""},
        {"definitions of huge counts",
         "UPDATE ox_metadata SET data=X'FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF' WHERE identifier='Definitions'",
         [](auto& s) { SQLiteHelper::definitions(s); }, nullptr, 0, ""},
        {"definitions empty", "UPDATE ox_metadata SET data=X'' WHERE identifier='Definitions'",
         [](auto& s) { SQLiteHelper::definitions(s); }, nullptr, 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh database for each case, so that one case's damage does not reach the next.
        auto sqlite = metadataInMemory();
        SQLiteHelper::writeMetadata(sqlite, model.definitions, "doc", StreamBinaryCodec::instance());
        // The statement runs on the same handle, since the in-memory database is private to its
        // connection and a second one would not see the table.
        Peer(sqlite->handle()).exec(c.spoil);
        const Error error = raised([&] { c.read(sqlite); });
        if (c.domain != nullptr) {
            EXPECT_EQ(error.domain(), c.domain);
            EXPECT_EQ(error.code(), c.code);
        }
        if (!c.message.empty()) {
            // The message is compared whole. For the stored version "1.2 " it holds two spaces
            // before the bracket, which shows that the trailing space was kept and counted as a
            // difference.
            EXPECT_EQ(error.message(), c.message);
        }
    }
}

TEST(SQLiteHelper, CreatingAFileLeavesAllOrNothing) {
    TempDir dir;
    const auto path = dir / "made.db";
    // The callback receives the open database while createFile is still at work; its table must
    // end up beside ox_metadata in the same file.
    auto made = SQLiteHelper::createFile(path, false, "notes", "Maker", "Maker::create",
                                         [](const auto& sqlite) { sqlite->exec("CREATE TABLE extra(a)"); });
    ASSERT_TRUE(made.sqlite);
    EXPECT_FALSE(made.sqlite->isClosed());
    // SQLite rolls back a transaction still open when its connection closes, so one left open here
    // could lose what was just made.
    EXPECT_FALSE(made.sqlite->inTransaction());
    EXPECT_EQ(made.codec->name(), "StreamBinary");
    // A new file starts with empty definitions, recognised by their digest.
    EXPECT_EQ(made.definitions->hexDigest(), Definitions::make()->hexDigest());
    EXPECT_EQ(made.sqlite->tables(), (std::set<std::string>{"extra", "ox_metadata"}));
    EXPECT_EQ(SQLiteHelper::documentation(made.sqlite), "notes");
    made.sqlite->close();

    // An existing path is refused and left as it was.
    const std::string before = DatabaseTest::readFile(path);
    EXPECT_OKTRA_ERROR(SQLiteHelper::createFile(path, false, "", "Maker", "Maker::create", noTables), "DatabaseErrors",
                       0, "file " + path.string() + " exists [Maker::create].");
    // Comparing the bytes, and not just that the file exists, also catches a refusal that comes
    // after the file was opened and changed.
    EXPECT_EQ(DatabaseTest::readFile(path), before);

    // A failure while the tables are made is the error seen; the file made is gone, and the
    // same path can be created afresh.
    struct Failing {
        const char* name;
        void (*createTables)(const std::shared_ptr<SQLite>&);
        const char* domain;
        int64_t code;
    } failing[] = {
        {"thrown by the caller",
         [](const std::shared_ptr<SQLite>& sqlite) {
             // A table is made before the throw, so that there is work to undo when the error
             // arrives.
             sqlite->exec("CREATE TABLE half(a)");
             throw GeneralErrors::make("Maker", "refused");
         },
         "GeneralErrors", 0},
        {"failed SQL", [](const std::shared_ptr<SQLite>& sqlite) { sqlite->exec("CREATE TABLE broken("); },
         "SQLiteErrors", 30},
    };
    // Both rounds use the same path, which works because each one ends by removing the file.
    for (const auto& f : failing) {
        SCOPED_TRACE(f.name);
        const auto again = dir / "again.db";
        const Error error =
            raised([&] { SQLiteHelper::createFile(again, false, "", "Maker", "Maker::create", f.createTables); });
        // The caller's own error must come through with its domain and code, not replaced by one
        // from the cleanup.
        EXPECT_EQ(error.domain(), f.domain);
        EXPECT_EQ(error.code(), f.code);
        EXPECT_FALSE(std::filesystem::exists(again));
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), std::filesystem::directory_iterator()),
                  1);  // made.db alone: no journal either
        // createFile refuses an existing path, so success here also shows that the failed attempt
        // left nothing in the way.
        auto retried = SQLiteHelper::createFile(again, false, "", "Maker", "Maker::create", noTables);
        EXPECT_EQ(retried.sqlite->tables(), std::set<std::string>{"ox_metadata"});
        retried.sqlite->close();
        // Needed for the next round: again.db would otherwise make createFile refuse the path and
        // raise the count of directory entries to two.
        std::filesystem::remove(again);
    }
}

TEST(SQLiteHelper, AnInMemoryFileMakesNoFile) {
    // The state before the call is kept and compared, so a file of that name already in the
    // working directory does not fail the test.
    const bool there = std::filesystem::exists("InMemory");
    auto made = SQLiteHelper::createFile("InMemory", true, "In Memory", "Maker", "Maker::createInMemory", noTables);
    EXPECT_EQ(made.sqlite->path(), std::filesystem::path("InMemory"));
    EXPECT_EQ(SQLiteHelper::documentation(made.sqlite), "In Memory");
    EXPECT_EQ(std::filesystem::exists("InMemory"), there);
}
