// The files the database writes, read by the SQLite command-line tool: the tool finds them intact
// and reads the same metadata, documents' rows and blob bytes.

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <array>
#include <cstdio>

#include "Oktra_Database.h"
#include "database_test_support.h"

using namespace Oktra;
using DatabaseTest::bytes;
using DatabaseTest::TempDir;
using DatabaseTest::uchar1;

namespace {

// A zero status from the shell means the name was resolved. Both output streams go to /dev/null,
// so a machine without the tool skips the test without noise in the log.
bool toolInstalled() {
    return std::system("command -v sqlite3 >/dev/null 2>&1") == 0;
}

// What the tool prints for one statement on the file, its last newline dropped.
std::string tool(const std::filesystem::path& file, const std::string& sql) {
    // The SQL sits between double quotes, so it can hold SQL's single-quoted literals, but a
    // double quote, a dollar sign or a backquote in it would be read by the shell. Error output
    // joins the result so that a failed comparison shows the tool's own message.
    const std::string command = "sqlite3 -batch '" + file.string() + "' \"" + sql + "\" 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return "<popen failed>";
    std::string output;
    std::array<char, 4096> buffer{};
    size_t read;
    while ((read = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) output.append(buffer.data(), read);
    const int status = pclose(pipe);
    // A failing exit leaves its mark in the text, so it can't pass for an expected answer, not
    // even for the empty one of the UPDATE below.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) output += "<exit " + std::to_string(status) + ">";
    // One newline goes, the one after the last row. Those between rows stay, and the list of table
    // names relies on them.
    if (!output.empty() && output.back() == '\n') output.pop_back();
    return output;
}

// Capital digits, because the result is compared with SQLite's hex(), which writes capitals. The
// byte 0x4F gives 4 from the shift and 15 from the mask, hence "4F".
std::string hexOf(const Blob& blob) {
    static const char digits[] = "0123456789ABCDEF";
    std::string text;
    for (const uint8_t byte : blob) {
        text += digits[byte >> 4];
        text += digits[byte & 15];
    }
    return text;
}

}  // namespace

TEST(DatabasePeer, TheSQLiteToolFindsCreatedFilesIntact) {
    if (!toolInstalled()) GTEST_SKIP() << "the sqlite3 command-line tool is not installed";
    TempDir dir;
    const auto path = dir / "peer.db";
    DatabaseTest::Model model;
    const Blob content = bytes(3000, 9);
    BlobId stored;
    BlobId streamed;
    UUId uuid;
    {
        const auto database = Database::create(path, "checked by the tool");
        database->extendDefinitions(model.definitions);
        uuid = database->uuid();
        database->beginTransaction(0);
        stored = database->createBlob(uchar1(), content);
        // An empty blob is a row too: it adds one to the count checked at the end and nothing to
        // the sum.
        database->createBlob(uchar1(), {});
        const auto stream = database->blobStreamCreate(uchar1(), 5);
        database->blobStreamAppend(stream, "hello", 5);
        streamed = database->blobStreamClose(stream);
        for (int i = 0; i < 50; ++i)
            database->set(model.profile, model.userKey(), ValueString::make("user " + std::to_string(i)));
        database->set(model.photo, model.userKey(), ValueBlobId::make(stored));
        database->commit();
        // The deletion is rolled back, so the streamed blob must still be there when the tool
        // looks for it.
        database->beginTransaction(0);
        database->delBlob(streamed);
        database->rollback();
        database->close();
    }
    EXPECT_EQ(tool(path, "PRAGMA integrity_check;"), "ok");
    EXPECT_EQ(tool(path, "SELECT CAST(data AS TEXT) FROM ox_metadata WHERE identifier='Version';"), "1.2");
    EXPECT_EQ(tool(path, "SELECT CAST(data AS TEXT) FROM ox_metadata WHERE identifier='CodecName';"), "StreamBinary");
    EXPECT_EQ(tool(path, "SELECT CAST(data AS TEXT) FROM ox_metadata WHERE identifier='Documentation';"),
              "checked by the tool");
    EXPECT_EQ(tool(path, "SELECT CAST(data AS TEXT) FROM ox_metadata WHERE identifier='UUID';"), uuid.representation());
    EXPECT_EQ(tool(path, "SELECT CAST(data AS TEXT) FROM ox_metadata WHERE identifier='DefinitionsHexDigest';"),
              model.definitions->hexDigest());
    // The LIKE pattern keeps just the tables whose SQL ends in STRICT, so a table created without
    // it would drop out of the list.
    EXPECT_EQ(tool(path, "SELECT name FROM sqlite_master WHERE type='table' AND sql LIKE '%) STRICT' ORDER BY name;"),
              "ox_attachment\nox_blob\nox_metadata");
    EXPECT_EQ(tool(path, "SELECT hex(data) FROM ox_blob WHERE identifier='" + stored.representation() + "';"),
              hexOf(content));
    // The tool separates columns with a bar: the text, then frozen as 1, then stream as 0 once the
    // stream is closed.
    EXPECT_EQ(tool(path, "SELECT CAST(data AS TEXT), frozen, stream FROM ox_blob WHERE identifier='" +
                             streamed.representation() + "';"),
              "hello|1|0");
    // The photo document belongs to another attachment, so the loop's 50 profiles are the whole
    // count.
    EXPECT_EQ(tool(path, "SELECT COUNT(*) FROM ox_attachment WHERE attachment_rid='" +
                             model.profile->runtimeId().representation() + "';"),
              "50");
    // Three frozen blobs: 3000 bytes, none, and the 5 of "hello", 3005 in all.
    EXPECT_EQ(tool(path, "SELECT COUNT(*), SUM(size) FROM ox_blob WHERE frozen=1;"), "3|3005");

    // What the tool writes, the database reads.
    EXPECT_EQ(tool(path, "UPDATE ox_metadata SET data=CAST('edited' AS BLOB) WHERE identifier='Documentation';"), "");
    EXPECT_EQ(Database::open(path, true)->documentation(), "edited");
}
