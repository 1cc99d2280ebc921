// The blob table: the states of a blob (reserved, frozen, open stream) and what each operation
// serves in each, the texts of its refusals, statistics and listings, blobs of no byte, the rows
// of a blob kept in several chunks (built by hand at a few bytes a row: the walk over rows is the
// same at any row size), and the batch and stream steps that are all or nothing.

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/statvfs.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <regex>

#include "Oktra_BlobData.h"
#include "Oktra_BlobInfo.h"
#include "Oktra_BlobStatistics.h"
#include "Oktra_SQLite.h"
#include "Oktra_SQLiteTableAttachment.h"
#include "Oktra_SQLiteTableBlob.h"
#include "database_test_support.h"

using namespace Oktra;
using DatabaseTest::bytes;
using DatabaseTest::idOf;
using DatabaseTest::Peer;
using DatabaseTest::raised;
using DatabaseTest::TempDir;
using DatabaseTest::uchar1;

namespace {

// Refusals about a blob's state, range or size carry this domain. A closed connection, a failed
// statement and a size mismatch in blobRead are reported under SQLiteErrors instead.
const std::string blobErrors = "SQLiteBlobErrors";

// Without an argument the database lives in memory; with a path it is a file, which the tests need
// when they open a second connection or measure the file. The flag given to create follows from
// that choice.
std::shared_ptr<SQLite> blobTable(const std::filesystem::path& path = "InMemory") {
    auto sqlite = SQLite::make(path);
    sqlite->create(path == "InMemory");
    SQLiteTableBlob::createTable(sqlite);
    return sqlite;
}

// The buffer is sized before the call because read fills raw memory and cannot grow it. A size of
// zero passes on whatever data() gives for an empty blob.
Blob readAll(const std::shared_ptr<SQLite>& sqlite, const BlobId& id, uint64_t size, uint64_t offset = 0) {
    Blob out(size);
    SQLiteTableBlob::read(sqlite, id, out.data(), size, offset);
    return out;
}

// Counts with LIKE, so % and _ in the argument are wildcards. A plain identifier without them
// selects the rows of that one blob, however many chunks it has.
int64_t rowsOf(const std::shared_ptr<SQLite>& sqlite, const std::string& identifierPattern) {
    return Peer(sqlite->handle()).count("SELECT COUNT(*) FROM ox_blob WHERE identifier LIKE ?", {identifierPattern});
}

// An open stream is kept under "sid-" followed by its id, and that prefix tells its rows from
// those of blobs.
int64_t streamRows(const std::shared_ptr<SQLite>& sqlite) {
    return rowsOf(sqlite, "sid-%");
}

// A chunked blob laid out by hand: rows of the given sizes, consecutive, of `bytes`.
void insertChunked(const std::shared_ptr<SQLite>& sqlite, const std::string& identifier, const Blob& content,
                   const std::vector<size_t>& rowSizes, bool frozen, bool stream) {
    // The end column is inclusive: ten bytes in rows of 4, 4 and 2 become 0-3, 4-7 and 8-9. Each
    // row repeats the size of the whole blob. The row sizes must be above zero and add up to the
    // content's length, or the rows would not cover what the size column claims.
    Peer peer(sqlite->handle());
    size_t start = 0;
    for (const size_t size : rowSizes) {
        const std::string part(content.begin() + static_cast<ptrdiff_t>(start),
                               content.begin() + static_cast<ptrdiff_t>(start + size));
        // The table is STRICT, so the identifier is cast to TEXT to suit its column, while the
        // data goes in as bound and has to be a BLOB.
        peer.run(
            "INSERT INTO ox_blob (identifier, layout, size, chunked, start, end, frozen, stream, data) VALUES "
            "(CAST(? AS TEXT), 'uchar-1', " +
                std::to_string(content.size()) + ", 1, " + std::to_string(start) + ", " +
                std::to_string(start + size - 1) + ", " + (frozen ? "1" : "0") + ", " + (stream ? "1" : "0") + ", ?)",
            {identifier, part});
        start += size;
    }
}

// The process's file-size limit lowered for a scope, SIGXFSZ ignored meanwhile: a write past
// the limit fails as a write error instead of ending the test program.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &saved_);
        rlimit lowered = saved_;
        // Only the soft limit is lowered, and never above the hard one, which setrlimit would
        // refuse. As the hard limit stays as it was, the destructor can raise the soft one again
        // without privileges.
        lowered.rlim_cur = std::min(bytes, saved_.rlim_max);
        setrlimit(RLIMIT_FSIZE, &lowered);
        previous_ = std::signal(SIGXFSZ, SIG_IGN);
    }
    ~FileSizeLimit() {
        // The limit goes back before the signal handler does. The other way round, a write in
        // between could still hit the low limit with the default action, which ends the process.
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previous_);
    }
    // A copy would restore the limit when it goes out of scope, while the original still counts on
    // the lowered one.
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit saved_{};
    void (*previous_)(int) = SIG_DFL;
};

}  // namespace

TEST(SQLiteTableBlob, TheTableIsMadeForThisLibrarysRowLimit) {
    auto sqlite = blobTable();
    // The whole set is compared, so an extra helper table would fail the test as well.
    EXPECT_EQ(sqlite->tables(), std::set<std::string>{"ox_blob"});
    EXPECT_EQ(Peer(sqlite->handle()).one("SELECT sql FROM sqlite_master WHERE name='ox_blob'"),
              "CREATE TABLE ox_blob (identifier TEXT, layout TEXT, size INTEGER DEFAULT 0, chunked INTEGER DEFAULT 0, "
              "start INTEGER DEFAULT 0, end INTEGER DEFAULT 0, frozen INTEGER DEFAULT 1, stream INTEGER DEFAULT 0, "
              "data BLOB, PRIMARY KEY(identifier, start)) STRICT");
    // SQLite's length limit applies to a whole row, not to its data alone. The 128 spare bytes
    // leave room for the identifier, the layout and the numbers stored beside a chunk of full
    // size.
    EXPECT_LE(sqlite->rowLimit() + 128, sqlite->maxLength());
    EXPECT_LE(sqlite->rowLimit(), SQLiteTableBlob::rowLimitCeiling);
    SQLiteTableBlob::createTable(sqlite);  // again: nothing changes
}

TEST(SQLiteTableBlob, EachStateServesWhatItShould) {
    auto sqlite = blobTable();
    const Blob frozenBytes = bytes(10, 1);
    const BlobId frozen = idOf(frozenBytes);
    // Differs from the layout of the other blobs, so the checks on info and datas show that the
    // layout comes from the row and is not a default.
    const BlobLayout float3(BlobLayout::Float, 3);
    ASSERT_TRUE(SQLiteTableBlob::create(sqlite, frozen, float3, frozenBytes));
    const Blob reservedBytes = bytes(6, 2);
    const BlobId reserved = idOf(reservedBytes);
    // From here the blob has a row of its full size but is not frozen: it can be written, and the
    // listings and whole reads do not serve it yet.
    ASSERT_TRUE(SQLiteTableBlob::createZero(sqlite, reserved, uchar1(), 6));
    SQLiteTableBlob::write(sqlite, reserved, reservedBytes.data(), 4, 0);
    // The two writes cover bytes 0-3 and 4-5, so the reservation holds its complete content before
    // it is frozen further down.
    SQLiteTableBlob::write(sqlite, reserved, reservedBytes.data() + 4, 2, 4);
    // Stays open until the end of the test as a bystander: neither the listings nor the freezing
    // and deleting of blobs may touch its row.
    const UUId stream = SQLiteTableBlob::streamCreate(sqlite, uchar1(), 4);
    SQLiteTableBlob::streamWrite(sqlite, stream, "abcd", 4, 0);
    const BlobId absent = idOf(bytes(3, 9));

    // Listings hold frozen blobs only.
    EXPECT_EQ(SQLiteTableBlob::ids(sqlite), std::set<BlobId>{frozen});
    const auto info = SQLiteTableBlob::info(sqlite, frozen);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->blobId(), frozen);
    EXPECT_EQ(info->blobLayout(), float3);
    EXPECT_EQ(info->size(), 10u);
    EXPECT_FALSE(info->chunked());
    EXPECT_EQ(std::optional<int64_t>(info->rowId()), sqlite->rowIdOf("ox_blob", "identifier", frozen.representation()));
    EXPECT_FALSE(SQLiteTableBlob::info(sqlite, reserved));
    EXPECT_FALSE(SQLiteTableBlob::info(sqlite, absent));
    // Three ids are asked for and one entry comes back. Reserved and absent blobs are left out
    // silently, so a caller cannot match results to ids by position.
    const auto infos = SQLiteTableBlob::infos(sqlite, {frozen, reserved, absent});
    ASSERT_EQ(infos.size(), 1u);
    EXPECT_EQ(infos[0]->blobId(), frozen);
    // Adds up frozen blobs alone: the reservation's 6 bytes and the stream's 4 are not part of the
    // total of 10.
    const auto statistics = SQLiteTableBlob::statistics(sqlite);
    EXPECT_EQ(statistics->count(), 1u);
    EXPECT_EQ(statistics->totalSize(), 10u);
    EXPECT_EQ(statistics->minSize(), 10u);
    EXPECT_EQ(statistics->maxSize(), 10u);

    // Whole and partial reads serve frozen blobs; a reservation is read through datas.
    EXPECT_EQ(SQLiteTableBlob::get(sqlite, frozen), frozenBytes);
    EXPECT_EQ(SQLiteTableBlob::get(sqlite, absent), std::nullopt);
    EXPECT_EQ(readAll(sqlite, frozen, 3, 2), Blob(frozenBytes.begin() + 2, frozenBytes.begin() + 5));
    Blob row(10);
    // Reads by row id, as reported by info, and not by blob id. The size has to be that of the row
    // exactly; a test below shows 9 refused for a row of 10.
    SQLiteTableBlob::blobRead(sqlite, info->rowId(), row.data(), 10);
    EXPECT_EQ(row, frozenBytes);
    // Unlike get and infos, datas includes the reservation. Only the absent id is dropped, which
    // leaves two of the three.
    const auto datas = SQLiteTableBlob::datas(sqlite, {frozen, reserved, absent});
    ASSERT_EQ(datas.size(), 2u);
    EXPECT_EQ(datas[0]->blobId(), reserved);  // the smaller first
    EXPECT_EQ(datas[0]->blob(), reservedBytes);
    EXPECT_EQ(datas[0]->blobLayout(), uchar1());
    EXPECT_EQ(datas[1]->blob(), frozenBytes);
    EXPECT_EQ(datas[1]->blobLayout(), float3);

    // Freezing: true while the blob has rows, whatever their flag.
    EXPECT_TRUE(SQLiteTableBlob::freeze(sqlite, reserved));
    EXPECT_TRUE(SQLiteTableBlob::freeze(sqlite, frozen));
    EXPECT_FALSE(SQLiteTableBlob::freeze(sqlite, absent));
    EXPECT_EQ(SQLiteTableBlob::get(sqlite, reserved), reservedBytes);
    EXPECT_EQ(SQLiteTableBlob::ids(sqlite), (std::set<BlobId>{frozen, reserved}));
    // The reservation now counts too: 10 + 6 = 16 bytes, and the smallest blob is the one of 6.
    EXPECT_EQ(SQLiteTableBlob::statistics(sqlite)->totalSize(), 16u);
    EXPECT_EQ(SQLiteTableBlob::statistics(sqlite)->minSize(), 6u);
    EXPECT_EQ(streamRows(sqlite), 1);  // the stream is passed by all along

    EXPECT_TRUE(SQLiteTableBlob::del(sqlite, frozen));
    // The answer tells whether a row was removed, so repeating a deletion is harmless and gives
    // false.
    EXPECT_FALSE(SQLiteTableBlob::del(sqlite, frozen));
    EXPECT_EQ(SQLiteTableBlob::get(sqlite, frozen), std::nullopt);
    EXPECT_EQ(SQLiteTableBlob::ids(sqlite), std::set<BlobId>{reserved});
}

TEST(SQLiteTableBlob, RefusalsNameTheirBlobAndLocation) {
    auto sqlite = blobTable();
    const Blob content = bytes(10);
    const BlobId frozen = idOf(content);
    SQLiteTableBlob::create(sqlite, frozen, uchar1(), content);
    const BlobId reserved = idOf(bytes(8, 5));
    SQLiteTableBlob::createZero(sqlite, reserved, uchar1(), 8);
    // A blob of no byte has one valid offset, 0. Offset 1 is the first that is refused, even when
    // nothing is to be read.
    const BlobId empty = idOf({});
    SQLiteTableBlob::create(sqlite, empty, uchar1(), {});
    const BlobId absent = idOf(bytes(3, 9));
    const UUId stream = SQLiteTableBlob::streamCreate(sqlite, uchar1(), 4);
    const UUId noStream = UUId::create();
    const int64_t frozenRow = *sqlite->rowIdOf("ox_blob", "identifier", frozen.representation());
    const uint64_t maxSize = sqlite->maxDatabaseSize();
    // One more than the largest int64, 9223372036854775807. SQLite's integers are signed and 64
    // bits wide, so such a value has to be refused before it is converted.
    const uint64_t tooLarge = uint64_t(1) << 63;
    const std::string at = " [Oktra::SQLiteTableBlob::";
    // Sixteen bytes serve for all cases, although some ask for a whole row and more or for 2^63
    // bytes. Those refusals have to come before the buffer is touched.
    Blob buffer(16);
    uint8_t* out = buffer.data();

    // The cases share one database and run in order, so each has to leave it as it was. An offset
    // must lie below the blob's size: for 10 bytes, 9 is the last valid one and 10 is refused even
    // for a read of nothing. An absent blob is answered in the same way, as an invalid offset.
    struct Case {
        const char* name;
        // At the database's end the two writers name different numbers for the same request of one
        // byte: write reports the offset, maxSize, while streamWrite reports offset plus size,
        // maxSize + 1. The expected texts keep that difference.
        std::function<void()> call;
        std::string domain;
        int64_t code;
        std::string message;
    } cases[] = {
        {"read past the start of an empty blob", [&] { SQLiteTableBlob::read(sqlite, empty, out, 0, 1); }, blobErrors,
         31, "invalid offset 1 for blob " + empty.representation() + at + "read]."},
        {"read of nothing at the end", [&] { SQLiteTableBlob::read(sqlite, frozen, out, 0, 10); }, blobErrors, 31,
         "invalid offset 10 for blob " + frozen.representation() + at + "read]."},
        {"read beyond the end", [&] { SQLiteTableBlob::read(sqlite, frozen, out, 4, 8); }, blobErrors, 31,
         "invalid size 4 at offset 8 (offset + size) > 10)for blob " + frozen.representation() + at + "read]."},
        {"read of a reservation", [&] { SQLiteTableBlob::read(sqlite, reserved, out, 1, 0); }, blobErrors, 20,
         "the blob " + reserved.representation() + " is not frozen" + at + "read]."},
        {"get of a reservation", [&] { SQLiteTableBlob::get(sqlite, reserved); }, blobErrors, 20,
         "the blob " + reserved.representation() + " is not frozen" + at + "get]."},
        {"read of an absent blob", [&] { SQLiteTableBlob::read(sqlite, absent, out, 1, 0); }, blobErrors, 31,
         "invalid offset 0 for blob " + absent.representation() + at + "read]."},
        {"read of 2^63 bytes", [&] { SQLiteTableBlob::read(sqlite, frozen, out, tooLarge, 0); }, blobErrors, 40,
         "9223372036854775808 is greater than 9223372036854775807 for int64 for size" + at + "read]."},
        {"read at 2^63", [&] { SQLiteTableBlob::read(sqlite, frozen, out, 1, tooLarge); }, blobErrors, 40,
         "9223372036854775808 is greater than 9223372036854775807 for int64 for offset" + at + "read]."},
        {"write into a frozen blob", [&] { SQLiteTableBlob::write(sqlite, frozen, "x", 1, 0); }, blobErrors, 20,
         "the blob " + frozen.representation() + " is frozen" + at + "write]."},
        {"write into an absent blob", [&] { SQLiteTableBlob::write(sqlite, absent, "x", 1, 0); }, blobErrors, 31,
         "invalid offset 0 for blob " + absent.representation() + at + "write]."},
        {"write past the end of a reservation", [&] { SQLiteTableBlob::write(sqlite, reserved, "xyz", 3, 6); },
         blobErrors, 31,
         "invalid size 3 at offset 6 (offset + size) > 8)for blob " + reserved.representation() + at + "write]."},
        {"write at the database's end", [&] { SQLiteTableBlob::write(sqlite, reserved, "x", 1, maxSize); }, blobErrors,
         40,
         std::to_string(maxSize) + " is greater than " + std::to_string(maxSize) + " for database size for " +
             reserved.representation() + at + "write]."},
        {"reservation beyond the database", [&] { SQLiteTableBlob::createZero(sqlite, absent, uchar1(), maxSize + 1); },
         blobErrors, 40,
         std::to_string(maxSize + 1) + " is greater than " + std::to_string(maxSize) + " for database size for " +
             absent.representation() + at + "createZero]."},
        {"stream write of an unknown stream", [&] { SQLiteTableBlob::streamWrite(sqlite, noStream, "x", 1, 0); },
         blobErrors, 31, "invalid offset 0 for blob " + noStream.bracedRepresentation() + at + "streamWrite]."},
        {"stream write past its end", [&] { SQLiteTableBlob::streamWrite(sqlite, stream, "xyz", 3, 2); }, blobErrors,
         31,
         "invalid size 3 at offset 2 (offset + size) > 4)for blob " + stream.representation() + at + "streamWrite]."},
        {"stream write beyond the database", [&] { SQLiteTableBlob::streamWrite(sqlite, stream, "x", 1, maxSize); },
         blobErrors, 40,
         std::to_string(maxSize + 1) + " is greater than " + std::to_string(maxSize) + " for database size for " +
             stream.representation() + at + "streamWrite]."},
        {"whole row of the wrong size", [&] { SQLiteTableBlob::blobRead(sqlite, frozenRow, out, 9); }, "SQLiteErrors",
         40, "Blob size mismatch for rowId " + std::to_string(frozenRow) + " required 10, got 9" + at + "blobRead]."},
        {"whole row beyond a row", [&] { SQLiteTableBlob::blobRead(sqlite, frozenRow, out, sqlite->rowLimit() + 1); },
         blobErrors, 20,
         "the blob at rowid " + std::to_string(frozenRow) + " exceeded 2GB and require the BlobStream|BlobIO API" + at +
             "blobRead]."},
        {"invalid id", [&] { SQLiteTableBlob::checkBlobIdIsValid("Caller", "Caller::where", BlobId()); }, blobErrors, 2,
         "Caller::where attempt to use a invalid blod_id."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Domain, code and full message are compared, so the wording is part of what callers may
        // rely on, down to its spacing and brackets.
        EXPECT_OKTRA_ERROR(c.call(), c.domain, c.code, c.message);
    }
    EXPECT_NO_THROW(SQLiteTableBlob::checkBlobIdIsValid("Caller", "Caller::where", frozen));

    // A stream's reservation beyond the database names the stream by its row identifier.
    const Error streamTooLarge = raised([&] { SQLiteTableBlob::streamCreate(sqlite, uchar1(), maxSize + 1); });
    EXPECT_EQ(streamTooLarge.code(), 40);
    // The id of the refused stream is made inside the call and cannot be known here, so only the
    // start of the message is compared. Searching backwards from position 0 matches at the very
    // beginning or not at all.
    EXPECT_EQ(streamTooLarge.message().rfind(std::to_string(maxSize + 1) + " is greater than " +
                                                 std::to_string(maxSize) + " for database size for sid-",
                                             0),
              0u)
        << streamTooLarge.message();
    // The one row is that of the stream opened at the start; the refused one left nothing behind.
    EXPECT_EQ(streamRows(sqlite), 1);

    // Nothing above changed a byte.
    EXPECT_EQ(SQLiteTableBlob::get(sqlite, frozen), content);
    // Still the eight zero bytes it was reserved with, so the write of three bytes at offset 6 did
    // not store the two that would have fitted.
    EXPECT_EQ(SQLiteTableBlob::datas(sqlite, {reserved})[0]->blob(), Blob(8, 0));
}

TEST(SQLiteTableBlob, AReservationThatWouldNotFitIsRefusedBeforeAnyRowIsWritten) {
    TempDir dir;
    const auto path = dir / "reserve.db";
    auto sqlite = blobTable(path);
    constexpr uint64_t fileSizeLimit = uint64_t(256) << 20;
    // Declared after the connection and the directory, and therefore destroyed first: the process
    // has its old limit back by the time the database is closed and removed.
    FileSizeLimit lowered(fileSizeLimit);
    struct statvfs system {};
    ASSERT_EQ(statvfs(dir.path().c_str(), &system), 0);
    // The blocks open to unprivileged users times the size of a fragment, which is the free space
    // in bytes.
    const uint64_t free = uint64_t(system.f_bavail) * system.f_frsize;
    const int64_t pages = std::stoll(sqlite->getPragma("page_count").at(0));
    // Kept because the last case lowers it. It is put back after the loop, or the reservations
    // that should fit would be refused too.
    const std::string fullMaxPageCount = sqlite->getPragma("max_page_count").at(0);
    // The limit named in a refusal depends on the disk and on the overhead of pages, so each case
    // gives a bound for it instead of a fixed number. In the third case 64 KiB are left below the
    // file-size limit, yet the limit named must be lower than the size asked for.
    struct Case {
        const char* name;
        uint64_t size;
        uint64_t limitBelow;  // the limit the refusal names is below this
        std::function<void()> before;
    } cases[] = {
        {"beyond the free space", free + 1, std::min(free, fileSizeLimit), [] {}},
        {"beyond the file-size limit", fileSizeLimit + 1, fileSizeLimit, [] {}},
        // Below the limit in bytes, but not with the pages' links and the rows' cells.
        {"the file-size limit in bytes, not in pages", fileSizeLimit - (64 << 10), fileSizeLimit - (64 << 10), [] {}},
        {"beyond a maximum page count lowered since the open", 1 << 20, 64 * 4096,
         [&] { sqlite->setPragma("max_page_count", std::to_string(pages + 64)); }},
    };
    // Taken after the table is made and before any refusal, as the size the file must still have
    // after each case.
    const auto fileSize = std::filesystem::file_size(path);
    for (const auto& c : cases) {
        // Runs once per case, ahead of both the blob and the stream. Lowering the page count
        // affects whatever follows, which is why that case stands last. It leaves 64 pages, 256
        // KiB at 4096 bytes a page, for a request of 1 MiB.
        c.before();
        for (const bool stream : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (stream ? ", a stream" : ", a zero-filled blob"));
            const BlobId id = idOf(bytes(8, static_cast<uint8_t>(c.size)));
            const Error error = raised([&] {
                if (stream)
                    SQLiteTableBlob::streamCreate(sqlite, uchar1(), c.size);
                else
                    SQLiteTableBlob::createZero(sqlite, id, uchar1(), c.size);
            });
            EXPECT_EQ(error.component(), "Oktra.SQLiteTableBlob ");
            EXPECT_EQ(error.domain(), blobErrors);
            EXPECT_EQ(error.code(), 40);
            // A blob's id is known and goes into the pattern as it is, whereas a stream's id is
            // new each time and is matched by its form, 36 characters of hex digits and dashes.
            // The group captures the limit for the comparison below.
            const std::regex form(std::to_string(c.size) + " is greater than ([0-9]+) for database size for " +
                                  (stream ? std::string("sid-[-0-9a-f]{36}") : id.representation()) +
                                  " \\[Oktra::SQLiteTableBlob::" + (stream ? "streamCreate" : "createZero") + "\\]\\.");
            std::smatch named;
            ASSERT_TRUE(std::regex_match(error.message(), named, form)) << error.message();
            EXPECT_LT(std::stoull(named[1].str()), c.limitBelow);
            // Together with the file size this shows that the room is checked first. A refusal
            // that came from a failed write could already have made the file grow.
            EXPECT_EQ(Peer(sqlite->handle()).count("SELECT COUNT(*) FROM ox_blob"), 0);
            EXPECT_EQ(std::filesystem::file_size(path), fileSize);
        }
    }
    sqlite->setPragma("max_page_count", fullMaxPageCount);

    // What fits is reserved, in a transaction as outside one.
    EXPECT_TRUE(SQLiteTableBlob::createZero(sqlite, idOf(bytes(1)), uchar1(), 1 << 20));
    // Inside a transaction the check for room has to work with pages that are not committed yet.
    // The commit then makes the second row permanent, and the integrity check looks over the whole
    // file.
    sqlite->beginTransaction(0);
    SQLiteTableBlob::streamCreate(sqlite, uchar1(), 1 << 20);
    sqlite->commit();
    EXPECT_EQ(Peer(sqlite->handle()).count("SELECT COUNT(*) FROM ox_blob"), 2);
    EXPECT_EQ(Peer(sqlite->handle()).one("PRAGMA integrity_check"), "ok");
}

TEST(SQLiteTableBlob, AReservationThatIsThereAlreadyNeedsNoRoom) {
    TempDir dir;
    auto sqlite = blobTable(dir / "reserve.db");
    const BlobId reserved = idOf(bytes(5, 7));
    const Blob content = bytes(6, 8);
    const BlobId frozen = idOf(content);
    ASSERT_TRUE(SQLiteTableBlob::createZero(sqlite, reserved, uchar1(), 1 << 20));
    ASSERT_TRUE(SQLiteTableBlob::create(sqlite, frozen, uchar1(), content));
    // A picture of the rows with their ranges and flags, compared again after each refused or
    // needless reservation.
    const auto rows = Peer(sqlite->handle()).rows("SELECT identifier, start, end, frozen FROM ox_blob ORDER BY 1");
    // No room left for anything new.
    const int64_t pages = std::stoll(sqlite->getPragma("page_count").at(0));
    // Setting the maximum to the present page count means that SQLite cannot add a single page to
    // the file.
    sqlite->setPragma("max_page_count", std::to_string(pages));
    // The same size and layout as the rows that exist, so nothing has to be written. The answer is
    // false, for nothing created, and not the error for missing room: the lookup has to come
    // before the check for room.
    EXPECT_FALSE(SQLiteTableBlob::createZero(sqlite, reserved, uchar1(), 1 << 20));
    // Nor is a frozen blob added to, whatever size is claimed for it.
    EXPECT_FALSE(SQLiteTableBlob::createZero(sqlite, frozen, uchar1(), 1 << 20));
    EXPECT_EQ(Peer(sqlite->handle()).rows("SELECT identifier, start, end, frozen FROM ox_blob ORDER BY 1"), rows);
    // A reservation of another shape would be new rows: refused, and the old one stays.
    EXPECT_EQ(raised([&] { SQLiteTableBlob::createZero(sqlite, reserved, uchar1(), 2 << 20); }).code(), 40);
    EXPECT_EQ(Peer(sqlite->handle()).rows("SELECT identifier, start, end, frozen FROM ox_blob ORDER BY 1"), rows);
}

TEST(SQLiteTableBlob, WhatAWriterLeftUnfinishedIsDroppedAndNothingElse) {
    auto sqlite = blobTable();
    const UUId left = SQLiteTableBlob::streamCreate(sqlite, uchar1(), 4);
    SQLiteTableBlob::streamWrite(sqlite, left, "ab", 2, 0);
    const UUId other = SQLiteTableBlob::streamCreate(sqlite, uchar1(), 4);
    const BlobId unfinished = idOf(bytes(4, 1));
    const BlobId finished = idOf(bytes(4, 2));
    const BlobId someoneElses = idOf(bytes(4, 3));
    const BlobId stored = idOf(bytes(4, 4));
    SQLiteTableBlob::createZero(sqlite, unfinished, uchar1(), 4);
    SQLiteTableBlob::createZero(sqlite, finished, uchar1(), 4);
    SQLiteTableBlob::freeze(sqlite, finished);
    SQLiteTableBlob::createZero(sqlite, someoneElses, uchar1(), 4);
    SQLiteTableBlob::create(sqlite, stored, uchar1(), bytes(4, 4));
    // A row goes only if it is named here and unfinished. The finished and stored ids are named
    // but frozen, so they stay, and so do the other stream and the other reservation, which are
    // not named. The random stream id and the id that was never stored match nothing and cause no
    // error.
    SQLiteTableBlob::dropUnfinished(sqlite, {left, UUId::create()}, {unfinished, finished, stored, idOf(bytes(1))});
    std::vector<std::vector<std::string>> kept = {{finished.representation(), "1", "0"},
                                                  {someoneElses.representation(), "0", "0"},
                                                  {stored.representation(), "1", "0"},
                                                  {"sid-" + other.representation(), "0", "1"}};
    // The ids decide the order, so the expected rows are sorted by identifier as well. Strings
    // compare byte by byte here and in SQLite's default ordering, which makes the two lists line
    // up.
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(Peer(sqlite->handle()).rows("SELECT identifier, frozen, stream FROM ox_blob ORDER BY 1"), kept);
}

TEST(SQLiteTableBlob, AStreamThatIsNotThereIsAnsweredAlikeWithoutTheTable) {
    auto sqlite = blobTable();
    const UUId absent = UUId::create();
    const uint8_t out[3] = {1, 2, 3};
    // Flattens an error into one string of component, domain, code and message, so that two calls
    // can be compared in full with one check. A call that throws nothing gives "done", and so a
    // difference between failing and succeeding shows too.
    const auto text = [](const std::function<void()>& call) {
        try {
            call();
            return std::string("done");
        } catch (const Error& error) {
            return error.component() + "/" + error.domain() + "/" + std::to_string(error.code()) + "/" +
                   error.message();
        }
    };
    constexpr uint64_t tooLarge = uint64_t(1) << 63;
    struct Case {
        // Covers a plain write, an offset other than zero, a write of no byte, and a size and an
        // offset just past int64. The buffer has three bytes, so the huge size must be refused
        // before anything is read from it.
        uint64_t size;
        uint64_t offset;
    } cases[] = {{3, 0}, {3, 7}, {0, 5}, {tooLarge, 0}, {1, tooLarge}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.size) + " at " + std::to_string(c.offset));
        // The first function is given no connection, just the stream's id and the range. Its
        // answer has to equal that of a real write to a missing stream, so any change to the
        // checks or texts of streamWrite has to be made there as well.
        EXPECT_EQ(text([&] { SQLiteTableBlob::absentStreamWrite(absent, c.size, c.offset); }),
                  text([&] { SQLiteTableBlob::streamWrite(sqlite, absent, out, c.size, c.offset); }));
    }
}

TEST(SQLiteTableBlob, ClosedConnectionsAreRefusedByEveryOperation) {
    auto sqlite = blobTable();
    // The arguments below are well formed, with a real id and matching sizes, so the closed
    // connection is the one reason left for a refusal.
    sqlite->close();
    const BlobId id = idOf(bytes(4));
    const UUId stream = UUId::create();
    // Left without values on purpose of the test's order of checks: the writers have to refuse
    // before they read from it, and the readers before they fill it.
    uint8_t out[4];
    struct Case {
        const char* operation;
        std::function<void()> call;
    } cases[] = {
        {"createTable", [&] { SQLiteTableBlob::createTable(sqlite); }},
        {"create", [&] { SQLiteTableBlob::create(sqlite, id, uchar1(), bytes(4)); }},
        {"createBlobs", [&] { SQLiteTableBlob::createBlobs(sqlite, {BlobData::make(id, uchar1(), bytes(4))}); }},
        {"createZero", [&] { SQLiteTableBlob::createZero(sqlite, id, uchar1(), 4); }},
        {"write", [&] { SQLiteTableBlob::write(sqlite, id, out, 4, 0); }},
        {"freeze", [&] { SQLiteTableBlob::freeze(sqlite, id); }},
        {"streamCreate", [&] { SQLiteTableBlob::streamCreate(sqlite, uchar1(), 4); }},
        {"streamWrite", [&] { SQLiteTableBlob::streamWrite(sqlite, stream, out, 4, 0); }},
        {"streamClose", [&] { SQLiteTableBlob::streamClose(sqlite, stream, id); }},
        {"streamDelete", [&] { SQLiteTableBlob::streamDelete(sqlite, stream); }},
        {"dropUnfinished", [&] { SQLiteTableBlob::dropUnfinished(sqlite, {stream}, {id}); }},
        {"get", [&] { SQLiteTableBlob::get(sqlite, id); }},
        {"read", [&] { SQLiteTableBlob::read(sqlite, id, out, 4, 0); }},
        {"blobRead", [&] { SQLiteTableBlob::blobRead(sqlite, 1, out, 4); }},
        {"datas", [&] { SQLiteTableBlob::datas(sqlite, {id}); }},
        {"info", [&] { SQLiteTableBlob::info(sqlite, id); }},
        {"infos", [&] { SQLiteTableBlob::infos(sqlite, {id}); }},
        {"ids", [&] { SQLiteTableBlob::ids(sqlite); }},
        {"statistics", [&] { SQLiteTableBlob::statistics(sqlite); }},
        {"del", [&] { SQLiteTableBlob::del(sqlite, id); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.operation);
        // The message ends in the operation's name, taken from the label. A new operation needs a
        // case here whose label is its exact name.
        EXPECT_OKTRA_ERROR(c.call(), "SQLiteErrors", 1,
                           std::string("The database in closed [Oktra::SQLiteTableBlob::") + c.operation + "]");
    }
}

TEST(SQLiteTableBlob, ABlobOfNoByteIsOneRow) {
    auto sqlite = blobTable();
    const BlobId empty = idOf({});
    EXPECT_TRUE(SQLiteTableBlob::create(sqlite, empty, uchar1(), {}));
    // The end column is 0 here, although an inclusive end worked out as start + size - 1 would be
    // -1. Start 0 and end 0 therefore also describe a blob of one byte, and the size column is
    // what tells them apart.
    EXPECT_EQ(Peer(sqlite->handle()).rows("SELECT size, chunked, start, end, frozen, stream FROM ox_blob"),
              (std::vector<std::vector<std::string>>{{"0", "0", "0", "0", "1", "0"}}));
    const auto got = SQLiteTableBlob::get(sqlite, empty);
    // An empty blob and an absent one differ in the optional, not in the bytes.
    ASSERT_TRUE(got.has_value());
    EXPECT_TRUE(got->empty());
    // With nothing to copy, a null buffer is accepted. Offset 0 is allowed for a blob of no byte,
    // although for other blobs an offset equal to the size is refused.
    EXPECT_NO_THROW(SQLiteTableBlob::read(sqlite, empty, nullptr, 0, 0));
    const auto info = SQLiteTableBlob::info(sqlite, empty);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->size(), 0u);
    EXPECT_NO_THROW(SQLiteTableBlob::blobRead(sqlite, info->rowId(), nullptr, 0));
    const auto statistics = SQLiteTableBlob::statistics(sqlite);
    // The blob counts as one even though it adds nothing to the total.
    EXPECT_EQ(statistics->count(), 1u);
    EXPECT_EQ(statistics->totalSize(), 0u);
    EXPECT_EQ(statistics->maxSize(), 0u);
    ASSERT_EQ(SQLiteTableBlob::datas(sqlite, {empty}).size(), 1u);
    EXPECT_TRUE(SQLiteTableBlob::datas(sqlite, {empty})[0]->blob().empty());

    // Reserved and streamed, it is one row as well.
    const BlobId other = idOf({}, BlobLayout(BlobLayout::Double, 2));
    EXPECT_TRUE(SQLiteTableBlob::createZero(sqlite, other, BlobLayout(BlobLayout::Double, 2), 0));
    EXPECT_TRUE(SQLiteTableBlob::freeze(sqlite, other));
    EXPECT_EQ(SQLiteTableBlob::get(sqlite, other), Blob{});
    const UUId stream = SQLiteTableBlob::streamCreate(sqlite, uchar1(), 0);
    SQLiteTableBlob::streamWrite(sqlite, stream, nullptr, 0, 0);
    SQLiteTableBlob::streamClose(sqlite, stream, empty);  // stored already: the stream goes
    EXPECT_EQ(streamRows(sqlite), 0);
    EXPECT_EQ(SQLiteTableBlob::ids(sqlite), (std::set<BlobId>{empty, other}));

    // A table without rows gives zeros, the minimum and maximum included, so callers need no
    // special case for it.
    const auto none = SQLiteTableBlob::statistics(blobTable());
    EXPECT_EQ(std::vector<uint64_t>({none->count(), none->totalSize(), none->minSize(), none->maxSize()}),
              std::vector<uint64_t>({0, 0, 0, 0}));
}

TEST(SQLiteTableBlob, CreatingAnIdThatIsStoredWritesNothing) {
    auto sqlite = blobTable();
    const Blob content = bytes(12);
    const BlobId id = idOf(content);
    EXPECT_TRUE(SQLiteTableBlob::create(sqlite, id, uchar1(), content));
    // Other bytes under the same id: the id alone decides, the answer is false, and the content
    // stored first stays.
    EXPECT_FALSE(SQLiteTableBlob::create(sqlite, id, uchar1(), bytes(12, 99)));
    EXPECT_FALSE(SQLiteTableBlob::createZero(sqlite, id, uchar1(), 12));
    EXPECT_EQ(SQLiteTableBlob::get(sqlite, id), content);

    const Blob other = bytes(3, 4);
    const BlobId otherId = idOf(other);
    // The batch holds one stored blob and one new blob listed twice. The result names just what
    // was inserted, and the repetition is no error.
    const auto inserted = SQLiteTableBlob::createBlobs(
        sqlite, {BlobData::make(id, uchar1(), content), BlobData::make(otherId, uchar1(), other),
                 BlobData::make(otherId, uchar1(), other)});
    EXPECT_EQ(inserted, std::set<BlobId>{otherId});
    EXPECT_EQ(SQLiteTableBlob::get(sqlite, otherId), other);
    EXPECT_EQ(Peer(sqlite->handle()).count("SELECT COUNT(*) FROM ox_blob"), 2);

    // A reservation that exists keeps what was written into it.
    const BlobId reserved = idOf(bytes(5, 7));
    EXPECT_TRUE(SQLiteTableBlob::createZero(sqlite, reserved, uchar1(), 5));
    SQLiteTableBlob::write(sqlite, reserved, "hello", 5, 0);
    EXPECT_FALSE(SQLiteTableBlob::createZero(sqlite, reserved, uchar1(), 5));
    SQLiteTableBlob::freeze(sqlite, reserved);
    // Had the second createZero laid out the reservation again, five zero bytes would be read
    // here.
    EXPECT_EQ(DatabaseTest::text(*SQLiteTableBlob::get(sqlite, reserved)), "hello");
}

TEST(SQLiteTableBlob, DatasComeSmallestFirstWhateverTheirIds) {
    auto sqlite = blobTable();
    // Two blobs whose ids are in the opposite order of their sizes.
    Blob large = bytes(10, 0);
    Blob small = bytes(5, 0);
    // An id follows from the content and cannot be chosen, so contents are tried until the larger
    // blob has the smaller id. Only then does sorting by size give another order than sorting by
    // id.
    for (uint8_t seed = 0; !(idOf(large) < idOf(small)); ++seed) large = bytes(10, seed);
    SQLiteTableBlob::create(sqlite, idOf(large), uchar1(), large);
    SQLiteTableBlob::create(sqlite, idOf(small), uchar1(), small);
    const auto datas = SQLiteTableBlob::datas(sqlite, {idOf(large), idOf(small)});
    ASSERT_EQ(datas.size(), 2u);
    EXPECT_EQ(datas[0]->blob(), small);
    EXPECT_EQ(datas[1]->blob(), large);
    // The same two ids as for datas, so the two calls show their different orders on the same
    // rows.
    const auto infos = SQLiteTableBlob::infos(sqlite, {idOf(large), idOf(small)});
    ASSERT_EQ(infos.size(), 2u);
    EXPECT_EQ(infos[0]->blobId(), idOf(large));  // infos keep the ids' order
}

TEST(SQLiteTableBlob, StreamCloseStoresCompleteBytesOverAReservationOnly) {
    const Blob streamed = bytes(9, 3);
    const BlobId id = idOf(streamed);
    struct Case {
        const char* name;
        std::function<void(const std::shared_ptr<SQLite>&)> before;
        // Empty for the case in which the stream's bytes must not be stored. The checks below use
        // that as the sign to look for the older content.
        Blob expected;
    } cases[] = {
        {"absent", [](auto&) {}, streamed},
        {"reserved and unfinished",
         [&](auto& sqlite) {
             SQLiteTableBlob::createZero(sqlite, id, uchar1(), 9);
             // Three of nine bytes are written and the blob is not frozen. None of them may
             // survive, since the stream brings the whole content.
             SQLiteTableBlob::write(sqlite, id, "abc", 3, 0);
         },
         streamed},
        {"frozen already",
         [&](auto& sqlite) {
             // Stored first under this id: the stored rows are not touched.
             SQLiteTableBlob::createZero(sqlite, id, uchar1(), 9);
             // Nine bytes as well, but not those the id stands for, so the content read later
             // tells which of the two writers won.
             SQLiteTableBlob::write(sqlite, id, "stored!!!", 9, 0);
             SQLiteTableBlob::freeze(sqlite, id);
         },
         DatabaseTest::bytes(0)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto sqlite = blobTable();
        c.before(sqlite);
        // Empty when the blob is absent. It is needed for the frozen case, to show that the very
        // same row is still there afterwards.
        const auto rowBefore = sqlite->rowIdOf("ox_blob", "identifier", id.representation());
        const UUId stream = SQLiteTableBlob::streamCreate(sqlite, uchar1(), 9);
        SQLiteTableBlob::streamWrite(sqlite, stream, streamed.data(), 5, 0);
        // Takes up where the first write ended: 5 bytes at offset 0, then 4 at offset 5, which
        // makes the 9 reserved.
        SQLiteTableBlob::streamWrite(sqlite, stream, streamed.data() + 5, 4, 5);
        // Before the close, the id is listed only where it was frozen from the start. A full
        // stream is not a blob yet, and a reservation is not listed.
        EXPECT_EQ(SQLiteTableBlob::ids(sqlite).count(id), c.expected.empty() ? 1u : 0u);
        SQLiteTableBlob::streamClose(sqlite, stream, id);
        EXPECT_EQ(streamRows(sqlite), 0);
        EXPECT_EQ(rowsOf(sqlite, id.representation()), 1);
        // Selects from the whole table, without a condition: after the close there is one frozen
        // row and no stream, whichever of the three states came before.
        EXPECT_EQ(Peer(sqlite->handle()).rows("SELECT frozen, stream, size FROM ox_blob"),
                  (std::vector<std::vector<std::string>>{{"1", "0", "9"}}));
        ASSERT_TRUE(SQLiteTableBlob::info(sqlite, id));
        if (c.expected.empty()) {
            EXPECT_EQ(DatabaseTest::text(*SQLiteTableBlob::get(sqlite, id)), "stored!!!");
            // An equal row id shows that the stored row was left alone and not deleted and written
            // again.
            EXPECT_EQ(sqlite->rowIdOf("ox_blob", "identifier", id.representation()), rowBefore);
        } else {
            EXPECT_EQ(SQLiteTableBlob::get(sqlite, id), c.expected);
        }
    }

    // A stream that is not there: closing or deleting it changes nothing.
    auto sqlite = blobTable();
    SQLiteTableBlob::create(sqlite, id, uchar1(), streamed);
    // No rows can be renamed for an unknown stream, so the target id must not appear either. The
    // listing below still has the one stored blob.
    EXPECT_NO_THROW(SQLiteTableBlob::streamClose(sqlite, UUId::create(), idOf(bytes(2))));
    EXPECT_NO_THROW(SQLiteTableBlob::streamDelete(sqlite, UUId::create()));
    EXPECT_EQ(SQLiteTableBlob::ids(sqlite), std::set<BlobId>{id});
    EXPECT_EQ(Peer(sqlite->handle()).count("SELECT COUNT(*) FROM ox_blob"), 1);

    // A stream deleted is gone; another stream is not touched.
    const UUId dropped = SQLiteTableBlob::streamCreate(sqlite, uchar1(), 3);
    const UUId kept = SQLiteTableBlob::streamCreate(sqlite, uchar1(), 3);
    SQLiteTableBlob::streamDelete(sqlite, dropped);
    // One row is left, and the next check makes sure that it belongs to the stream that was not
    // deleted.
    EXPECT_EQ(streamRows(sqlite), 1);
    EXPECT_EQ(rowsOf(sqlite, "sid-" + kept.representation()), 1);
}

TEST(SQLiteTableBlob, AStreamOfNoBytesWritesNothingAnywhere) {
    auto sqlite = blobTable();
    const UUId stream = SQLiteTableBlob::streamCreate(sqlite, uchar1(), 4);
    // Fills the stream, so the next write starts at its end. Offset 4 of 4 is accepted there
    // because no byte comes with it, while read refuses an offset equal to the size even for
    // nothing.
    SQLiteTableBlob::streamWrite(sqlite, stream, "abcd", 4, 0);
    // The last append of an upload may bring no byte.
    EXPECT_NO_THROW(SQLiteTableBlob::streamWrite(sqlite, stream, nullptr, 0, 4));
    SQLiteTableBlob::streamClose(sqlite, stream, idOf({'a', 'b', 'c', 'd'}));
    EXPECT_EQ(DatabaseTest::text(*SQLiteTableBlob::get(sqlite, idOf({'a', 'b', 'c', 'd'}))), "abcd");
}

TEST(SQLiteTableBlob, AChunkedBlobIsReadAndWrittenAcrossItsRows) {
    auto sqlite = blobTable();
    const Blob content = bytes(10, 11);
    const BlobId id = idOf(content);
    // Three frozen rows, covering bytes 0-3, 4-7 and 8-9.
    insertChunked(sqlite, id.representation(), content, {4, 4, 2}, true, false);

    for (const auto& [size, offset] :
         std::vector<std::pair<uint64_t, uint64_t>>{{10, 0}, {3, 3}, {6, 2}, {1, 9}, {2, 8}, {4, 4}, {0, 5}}) {
        SCOPED_TRACE(std::to_string(size) + " at " + std::to_string(offset));
        // The ranges meet the row borders in different ways. Three bytes at 3 take the last of the
        // first row and two of the second; six at 2 take two of the first and the whole second;
        // two at 8 are the last row exactly; none at 5 reads nothing.
        EXPECT_EQ(readAll(sqlite, id, size, offset), Blob(content.begin() + static_cast<ptrdiff_t>(offset),
                                                          content.begin() + static_cast<ptrdiff_t>(offset + size)));
    }
    EXPECT_OKTRA_ERROR(SQLiteTableBlob::get(sqlite, id), blobErrors, 20,
                       "the blob " + id.representation() +
                           " exceeded 2GB and require the BlobStream|BlobIO API [Oktra::SQLiteTableBlob::get].");
    EXPECT_OKTRA_ERROR(SQLiteTableBlob::datas(sqlite, {id}), blobErrors, 20,
                       "the blob " + id.representation() +
                           " exceeded 2GB and require the BlobStream|BlobIO API [Oktra::SQLiteTableBlob::datas].");
    const auto info = SQLiteTableBlob::info(sqlite, id);
    ASSERT_TRUE(info);
    EXPECT_TRUE(info->chunked());
    EXPECT_EQ(info->size(), 10u);
    // The row id given for a chunked blob is that of its first row, the one starting at 0. Reading
    // by that id therefore cannot give the whole blob, and chunked() is what warns a caller.
    EXPECT_EQ(info->rowId(), Peer(sqlite->handle()).count("SELECT rowid FROM ox_blob WHERE start=0"));
    Blob first(4);
    SQLiteTableBlob::blobRead(sqlite, info->rowId(), first.data(), 4);  // the first row only
    EXPECT_EQ(first, Blob(content.begin(), content.begin() + 4));
    // Three rows count as one blob, and its size is added once, although each row repeats it: 10
    // and not 30.
    EXPECT_EQ(SQLiteTableBlob::statistics(sqlite)->count(), 1u);
    EXPECT_EQ(SQLiteTableBlob::statistics(sqlite)->totalSize(), 10u);

    // A reserved chunked blob takes a write across rows, all of it.
    const BlobId reserved = idOf(bytes(10, 12));
    insertChunked(sqlite, reserved.representation(), Blob(10, 0), {4, 4, 2}, false, false);
    // Seven bytes at offset 2 cover bytes 2-8: AB ends the first row, CDEF fills the second and G
    // starts the third.
    SQLiteTableBlob::write(sqlite, reserved, "ABCDEFG", 7, 2);
    EXPECT_EQ(Peer(sqlite->handle())
                  .rows("SELECT data FROM ox_blob WHERE identifier=CAST(? AS TEXT) ORDER BY start",
                        {reserved.representation()}),
              (std::vector<std::vector<std::string>>{{std::string("\0\0AB", 4)}, {"CDEF"}, {std::string("G\0", 2)}}));
    EXPECT_TRUE(SQLiteTableBlob::freeze(sqlite, reserved));
    // Freezing has to reach each row of the blob: the three of this one and the three that were
    // frozen from the start make six.
    EXPECT_EQ(Peer(sqlite->handle()).count("SELECT COUNT(*) FROM ox_blob WHERE frozen=1"), 6);

    // A chunked stream is written across its rows and renamed whole.
    const UUId stream = UUId::create();
    insertChunked(sqlite, "sid-" + stream.representation(), Blob(10, 0), {4, 4, 2}, false, true);
    // Ends inside the second row, at byte 6. The next write goes on with byte 7, the last of that
    // row, and then fills the third.
    SQLiteTableBlob::streamWrite(sqlite, stream, content.data(), 7, 0);
    SQLiteTableBlob::streamWrite(sqlite, stream, content.data() + 7, 3, 7);
    // A new id, not the one made from these bytes, because that one already names the blob stored
    // above.
    const BlobId streamedId = idOf(bytes(10, 13));
    SQLiteTableBlob::streamClose(sqlite, stream, streamedId);
    EXPECT_EQ(streamRows(sqlite), 0);
    // Closing a stream gives its rows the blob's identifier and keeps the chunks as they are, so
    // there are three rows under the new id.
    EXPECT_EQ(rowsOf(sqlite, streamedId.representation()), 3);
    EXPECT_EQ(readAll(sqlite, streamedId, 10), content);

    EXPECT_TRUE(SQLiteTableBlob::del(sqlite, id));
    // Deleting removes the rows of all chunks; one left behind would take up room under an id that
    // is no longer served whole.
    EXPECT_EQ(rowsOf(sqlite, id.representation()), 0);
}

TEST(SQLiteTableBlob, ABatchFailsWholeAndKeepsTheCallersWrites) {
    TempDir dir;
    auto sqlite = blobTable(dir / "batch.db");
    // The connection's own trigger refuses large rows: the statement fails, the transaction
    // stays as the library leaves it after a failed statement.
    sqlite->exec(
        "CREATE TEMP TRIGGER refuse BEFORE INSERT ON ox_blob WHEN length(NEW.data) > 1000 "
        "BEGIN SELECT RAISE(ABORT, 'refused by the test'); END");
    // The sizes are chosen around the trigger's 1000 bytes: 100 and 50 pass and 2000 is refused,
    // so the batch has one row that could be stored and one that could not.
    const Blob early = bytes(100, 1);
    const Blob small = bytes(50, 2);
    const Blob large = bytes(2000, 3);
    const auto batch = [&] {
        return SQLiteTableBlob::createBlobs(
            sqlite, {BlobData::make(idOf(small), uchar1(), small), BlobData::make(idOf(large), uchar1(), large)});
    };
    // Opens a connection of its own to the file and so sees committed rows only. What the
    // library's connection has written but not committed is not counted.
    const auto stored = [&] { return Peer(dir / "batch.db").count("SELECT COUNT(*) FROM ox_blob"); };

    sqlite->beginTransaction(0);
    SQLiteTableBlob::create(sqlite, idOf(early), uchar1(), early);
    EXPECT_OKTRA_ERROR_HAS(batch(), "SQLiteErrors", 30, "refused by the test");
    // The failed batch may undo its own rows but must not end the transaction, which belongs to
    // the caller.
    EXPECT_TRUE(sqlite->inTransaction());
    EXPECT_EQ(SQLiteTableBlob::get(sqlite, idOf(early)), early);
    EXPECT_EQ(SQLiteTableBlob::get(sqlite, idOf(large)), std::nullopt);
    EXPECT_EQ(SQLiteTableBlob::get(sqlite, idOf(small)), std::nullopt);  // the batch is one step
    sqlite->commit();
    // The caller's commit keeps the early blob and nothing of the batch.
    EXPECT_EQ(stored(), 1);

    // Outside a transaction the batch is one of its own.
    EXPECT_OKTRA_ERROR_HAS(batch(), "SQLiteErrors", 30, "refused by the test");
    // The batch began this transaction itself and so has to end it on failure. Left open, it would
    // take in the caller's next writes.
    EXPECT_FALSE(sqlite->inTransaction());
    EXPECT_EQ(stored(), 1);
    sqlite->exec("DROP TRIGGER refuse");
    // The same batch, now without the trigger, stores both blobs, so the failures above left
    // nothing that stands in its way.
    EXPECT_EQ(batch(), (std::set<BlobId>{idOf(small), idOf(large)}));
    EXPECT_FALSE(sqlite->inTransaction());
    // The early blob and the two of the batch, seen from the other connection and therefore
    // committed.
    EXPECT_EQ(stored(), 3);
}

TEST(SQLiteTableBlob, ABatchThatCannotBeginReportsWhy) {
    TempDir dir;
    auto sqlite = blobTable(dir / "locked.db");
    // Keeps the wait for the lock short, as the holder does not let go before the call has failed.
    sqlite->setBusyTimeout(1);
    Peer holder(dir / "locked.db");
    // An exclusive lock held by another connection stops the batch at its very start, before any
    // of its rows is tried.
    holder.exec("BEGIN EXCLUSIVE");
    const Blob content = bytes(20);
    const Error error =
        raised([&] { SQLiteTableBlob::createBlobs(sqlite, {BlobData::make(idOf(content), uchar1(), content)}); });
    EXPECT_EQ(error.domain(), "SQLiteErrors");
    // The code differs from the 30 that a refused row gives in the test before, so a caller can
    // tell a batch that could not start from one that failed on its way.
    EXPECT_EQ(error.code(), 31) << error.message();
    EXPECT_NE(error.message().find("database is locked"), std::string::npos) << error.message();
    // The connection must not believe itself inside a transaction that never began; the retry
    // after the holder's commit depends on it.
    EXPECT_FALSE(sqlite->inTransaction());
    holder.exec("COMMIT");
    EXPECT_EQ(SQLiteTableBlob::createBlobs(sqlite, {BlobData::make(idOf(content), uchar1(), content)}),
              std::set<BlobId>{idOf(content)});
}

// Writes about a gigabyte and holds another in memory: run with OKTRA_TEST_LARGE_BLOBS=1.
TEST(SQLiteTableBlob, AReservationOneByteOverTheRowLimitTakesTwoRows) {
    if (std::getenv("OKTRA_TEST_LARGE_BLOBS") == nullptr) GTEST_SKIP() << "set OKTRA_TEST_LARGE_BLOBS=1 to run";
    TempDir dir;
    auto sqlite = blobTable(dir / "large.db");
    const uint64_t limit = sqlite->rowLimit();
    const BlobId id = idOf(bytes(1, 1));
    // The two large rows are written inside a transaction and rolled back later, so that they are
    // never committed and the id is free again.
    sqlite->beginTransaction(0);
    EXPECT_TRUE(SQLiteTableBlob::createZero(sqlite, id, uchar1(), limit + 1));
    // The first row holds bytes 0 to limit - 1 and is full; the second starts and ends at limit
    // and has one byte. Both carry the size of the whole blob and the chunked flag.
    EXPECT_EQ(Peer(sqlite->handle()).rows("SELECT size, chunked, start, end, length(data) FROM ox_blob ORDER BY start"),
              (std::vector<std::vector<std::string>>{
                  {std::to_string(limit + 1), "1", "0", std::to_string(limit - 1), std::to_string(limit)},
                  {std::to_string(limit + 1), "1", std::to_string(limit), std::to_string(limit), "1"}}));
    // Five bytes at the end of the first row, one in the second.
    SQLiteTableBlob::write(sqlite, id, "012345", 6, limit - 5);
    // Needed before the read below, since a reservation that is not frozen is refused there.
    SQLiteTableBlob::freeze(sqlite, id);
    EXPECT_EQ(DatabaseTest::text(readAll(sqlite, id, 6, limit - 5)), "012345");
    // The second row is the only one starting above 0. It holds the last of the six bytes written,
    // the character 5.
    EXPECT_EQ(Peer(sqlite->handle()).one("SELECT data FROM ox_blob WHERE start > 0"), "5");
    // Removes both rows, so the next refusal is about the size and not about an id already stored,
    // and the count of 0 below can hold.
    sqlite->rollback();

    // Exactly the row limit is one row; one more byte in one piece is refused before any row.
    const Blob whole(limit + 1, 7);
    EXPECT_OKTRA_ERROR(SQLiteTableBlob::create(sqlite, id, uchar1(), whole), blobErrors, 20,
                       "the blob " + id.representation() +
                           " exceeded 2GB and require the BlobStream|BlobIO API [Oktra::SQLiteTableBlob::create].");
    EXPECT_EQ(Peer(sqlite->handle()).count("SELECT COUNT(*) FROM ox_blob"), 0);
    // The attachment table has the same limit for a row but cannot split a document into chunks,
    // so a larger one is refused, under an error domain of its own.
    SQLiteTableAttachment::createTable(sqlite);
    EXPECT_OKTRA_ERROR(SQLiteTableAttachment::set(sqlite, UUId::create(), {UUId::create(), UUId::create()}, whole),
                       "DatabaseErrors", 30,
                       "the document of " + std::to_string(limit + 1) + " bytes exceeds the " + std::to_string(limit) +
                           " bytes one row holds [Oktra::SQLiteTableAttachment::set].");
    EXPECT_EQ(Peer(sqlite->handle()).count("SELECT COUNT(*) FROM ox_attachment"), 0);
}
