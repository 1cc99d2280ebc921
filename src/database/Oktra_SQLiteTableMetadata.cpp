/*
 * Creates and opens database files and maintains the ox_metadata rows that describe them. Values
 * go through get and set as raw bytes, whether they are text or encoded definitions. createFile
 * and extendDefinitions run a transaction of their own, while the other writers here leave that to
 * their caller. Stored definitions are decoded with the codec whose name the file itself holds, so
 * that name, the encoded definitions and their digest have to stay in step.
 */
#include "Oktra_SQLiteTableMetadata.h"

#include <system_error>

#include "Oktra_Codec.h"
#include "Oktra_Constants.h"
#include "Oktra_ContainerErrors.h"
#include "Oktra_DatabaseErrors.h"
#include "Oktra_Definitions.h"
#include "Oktra_DefinitionsReader.h"
#include "Oktra_DefinitionsWriter.h"
#include "Oktra_SQLite.h"
#include "Oktra_SQLiteStatement.h"
#include "Oktra_StreamBinaryCodec.h"
#include "Oktra_StreamCodecInstancing.h"

namespace Oktra {

namespace MetadataKeys {
// The keys of ox_metadata, as every database file stores them.
const std::string CodecName __attribute__((init_priority(1000))) = "CodecName";
// The init_priority attribute has these strings constructed before namespace-scope objects that
// carry none, so such objects may use them during their own construction.
const std::string Definitions __attribute__((init_priority(1000))) = "Definitions";
const std::string DefinitionsHexDigest __attribute__((init_priority(1000))) = "DefinitionsHexDigest";
const std::string Documentation __attribute__((init_priority(1000))) = "Documentation";
const std::string UUID __attribute__((init_priority(1000))) = "UUID";
const std::string Version __attribute__((init_priority(1000))) = "Version";
// Not a key but the value stored under Version, which checkVersion compares with.
const std::string FormatVersion __attribute__((init_priority(1000))) = "1.2";
}  // namespace MetadataKeys

namespace SQLiteTableMetadata {

void createTable(const std::shared_ptr<SQLite>& sqlite) {
    sqlite->checkOpened(Components::SQLiteTableMetadata, "Oktra::SQLiteTableMetadata::createTable");
    // STRICT makes SQLite enforce the column types: data refuses text, which is why set binds
    // strings as blobs too.
    sqlite->exec("CREATE TABLE IF NOT EXISTS ox_metadata (identifier TEXT PRIMARY KEY, data BLOB) STRICT");
}

std::optional<Blob> get(const std::shared_ptr<SQLite>& sqlite, const std::string& key) {
    sqlite->checkOpened(Components::SQLiteTableMetadata, "Oktra::SQLiteTableMetadata::get");
    SQLiteStatement statement(*sqlite, "SELECT data FROM ox_metadata WHERE identifier=?");
    statement.bindText(1, key);
    if (!statement.step()) return std::nullopt;
    // The bytes are copied into a Blob because the statement that supplied the view is destroyed
    // on return.
    const std::string_view bytes = statement.columnBytes(0);
    return Blob(bytes.begin(), bytes.end());
}

void set(const std::shared_ptr<SQLite>& sqlite, const std::string& key, const void* bytes, uint64_t size) {
    static const std::string location = "Oktra::SQLiteTableMetadata::set";
    sqlite->checkOpened(Components::SQLiteTableMetadata, location);
    if (size > sqlite->rowLimit())
        throw DatabaseErrors::documentTooLarge(Components::SQLiteTableMetadata, location, size, sqlite->rowLimit());
    // One statement: an existing key keeps its row, a new one is inserted.
    SQLiteStatement statement(*sqlite,
                              "INSERT INTO ox_metadata (identifier, data) VALUES (?, ?) "
                              "ON CONFLICT(identifier) DO UPDATE SET data=excluded.data");
    statement.bindText(1, key);
    // The statement is stepped and destroyed before this returns, so the caller's bytes need to
    // stay valid only for the length of the call.
    statement.bindBlobStatic(2, bytes, size);
    statement.step();
}

}  // namespace SQLiteTableMetadata

namespace SQLiteHelper {

namespace {
// For values that must exist: a missing row is an error, while a row of zero bytes gives an empty
// string.
std::string text(const std::shared_ptr<SQLite>& sqlite, const std::string& key) {
    auto bytes = SQLiteTableMetadata::get(sqlite, key);
    if (!bytes) throw SQLiteTableMetadataErrors::missingMetadata(Components::SQLiteHelper, key);
    return std::string(bytes->begin(), bytes->end());
}

std::shared_ptr<StreamCodecInstancing> codecNamed(const std::string& name) {
    auto codec = Codec::query(name);
    if (!codec) throw SQLiteErrors::unsupportedCodec(Components::SQLiteHelper, name);
    return codec;
}
}  // namespace

std::string pathText(const std::filesystem::path& path) {
    return path.string();
}

std::shared_ptr<SQLite> openConnection(const std::filesystem::path& path, bool readOnly) {
    auto sqlite = SQLite::make(path);
    sqlite->open(readOnly);
    return sqlite;
}

std::shared_ptr<SQLite> openToInspect(const std::filesystem::path& path) {
    return openConnection(path, !SQLite::mayRollBack(path));
}

// The definitions are encoded with the same codec whose name is stored, since definitions() looks
// the codec up by that name. Each call creates a new UUID, so running this again on an existing
// file would change its identity. The rows appear together only if the caller holds a transaction,
// as createFile does.
void writeMetadata(const std::shared_ptr<SQLite>& sqlite, const std::shared_ptr<const Definitions>& definitions,
                   const std::string& documentation, const std::shared_ptr<StreamCodecInstancing>& codec) {
    SQLiteTableMetadata::set(sqlite, MetadataKeys::CodecName, codec->name());
    const Blob encoded = DefinitionsWriter::encode(definitions, codec);
    SQLiteTableMetadata::set(sqlite, MetadataKeys::Definitions, encoded.data(), encoded.size());
    SQLiteTableMetadata::set(sqlite, MetadataKeys::DefinitionsHexDigest, definitions->hexDigest());
    SQLiteTableMetadata::set(sqlite, MetadataKeys::Documentation,
                             documentation.empty() ? std::string("not documented.") : documentation);
    SQLiteTableMetadata::set(sqlite, MetadataKeys::UUID, UUId::create().representation());
    SQLiteTableMetadata::set(sqlite, MetadataKeys::Version, MetadataKeys::FormatVersion);
}

// The CodecName row is left as it is, so codec must be the one the file already names, or the next
// definitions() would decode with another. The digest is rewritten with the definitions to keep
// the two in agreement.
void setDefinitions(const std::shared_ptr<SQLite>& sqlite, const std::shared_ptr<StreamCodecInstancing>& codec,
                    const std::shared_ptr<const Definitions>& definitions) {
    const Blob encoded = DefinitionsWriter::encode(definitions, codec);
    SQLiteTableMetadata::set(sqlite, MetadataKeys::Definitions, encoded.data(), encoded.size());
    SQLiteTableMetadata::set(sqlite, MetadataKeys::DefinitionsHexDigest, definitions->hexDigest());
}

// The comparison is of whole strings, with no ordering: against "1.2", both "1.1" and "1.3" are
// refused. A file without the row fails earlier, in text, with missingMetadata.
void checkVersion(const std::shared_ptr<SQLite>& sqlite, const std::string& component, const std::string& location) {
    const std::string version = text(sqlite, MetadataKeys::Version);
    if (version != MetadataKeys::FormatVersion)
        throw DatabaseErrors::unexpectedVersion(component, location, MetadataKeys::FormatVersion, version);
}

std::string codecName(const std::shared_ptr<SQLite>& sqlite) {
    return text(sqlite, MetadataKeys::CodecName);
}

std::shared_ptr<StreamCodecInstancing> codec(const std::shared_ptr<SQLite>& sqlite) {
    return codecNamed(codecName(sqlite));
}

std::shared_ptr<Definitions> definitions(const std::shared_ptr<SQLite>& sqlite) {
    auto bytes = SQLiteTableMetadata::get(sqlite, MetadataKeys::Definitions);
    if (!bytes) throw SQLiteTableMetadataErrors::missingMetadata(Components::SQLiteHelper, MetadataKeys::Definitions);
    auto fileCodec = codecNamed(codecName(sqlite));
    return DefinitionsReader::decode(*bytes, fileCodec);
}

std::string definitionsHexDigest(const std::shared_ptr<SQLite>& sqlite) {
    return text(sqlite, MetadataKeys::DefinitionsHexDigest);
}

std::string documentation(const std::shared_ptr<SQLite>& sqlite) {
    return text(sqlite, MetadataKeys::Documentation);
}

UUId uuid(const std::shared_ptr<SQLite>& sqlite) {
    return UUId(text(sqlite, MetadataKeys::UUID));
}

ExtendedDefinitions extendDefinitions(const std::shared_ptr<SQLite>& sqlite,
                                      const std::shared_ptr<StreamCodecInstancing>& codec,
                                      const std::shared_ptr<const Definitions>& definitions,
                                      const std::string& component, const std::string& location) {
    if (!definitions) throw ContainerErrors::unexpectedNullValue(component, location);
    // Tested before the try block, because the handler below rolls back whatever transaction is
    // open and must not undo the caller's.
    if (sqlite->inTransaction()) throw SQLiteErrors::transactionInProgress(component, location);
    // Begun before the stored definitions are read, so that what is extended is still what the
    // file holds when it is written back.
    sqlite->beginTransaction(2);
    try {
        // Qualified because the parameter named definitions hides the function.
        auto stored = SQLiteHelper::definitions(sqlite);
        auto info = stored->extend(*definitions);
        setDefinitions(sqlite, codec, stored);
        // A registry extended by ids may hold one name twice (a structure changed under its
        // name has another id), which no open could read back: read it back before it stands.
        SQLiteHelper::definitions(sqlite);
        // Inside the try block, so a commit that fails with the transaction still open is rolled
        // back too.
        sqlite->commit();
        return {std::move(stored), std::move(info)};
    } catch (...) {
        // The transaction is ours: undo it, and let the first error be the one that is seen.
        if (sqlite->inTransaction()) {
            try {
                sqlite->rollback();
            } catch (const Error&) {
            }
        }
        // Rethrows the error that entered the outer handler; an Error from the rollback has
        // already been dropped by the inner one.
        throw;
    }
}

CreatedFile createFile(const std::filesystem::path& path, bool inMemory, const std::string& documentation,
                       const std::string& component, const std::string& location,
                       void (*createTables)(const std::shared_ptr<SQLite>&)) {
    std::error_code ignored;
    // With an error code, exists answers false instead of throwing when the path can't be
    // examined, and the failure then surfaces from create. An in-memory database ignores what is
    // at the path.
    if (!inMemory && std::filesystem::exists(path, ignored))
        throw DatabaseErrors::fileExists(component, location, pathText(path));
    // Built outside the try block because the handler needs the connection to roll back and close
    // it.
    CreatedFile created{SQLite::make(path), StreamBinaryCodec::instance(), Definitions::make()};
    try {
        created.sqlite->create(inMemory);
        created.sqlite->beginTransaction(2);
        SQLiteTableMetadata::createTable(created.sqlite);
        createTables(created.sqlite);
        writeMetadata(created.sqlite, created.definitions, documentation, created.codec);
        created.sqlite->commit();
    } catch (...) {
        // Nothing half-made stays behind: a retry at the same path starts afresh.
        if (created.sqlite->inTransaction()) {
            try {
                created.sqlite->rollback();
            } catch (const Error&) {
            }
        }
        // The connection is closed before its file is deleted. The error code keeps a failed
        // removal from replacing the error being rethrown.
        created.sqlite->close();
        if (!inMemory) std::filesystem::remove(path, ignored);
        throw;
    }
    return created;
}

std::shared_ptr<SQLite> openFile(const std::filesystem::path& path, bool readOnly, const std::string& component,
                                 const std::string& location, bool (*hasTables)(const std::shared_ptr<SQLite>&),
                                 Error (*incompatibleSchema)(const std::string& component, const std::string& location,
                                                             const std::string& path)) {
    std::error_code ignored;
    if (!std::filesystem::exists(path, ignored)) throw DatabaseErrors::noSuchFile(component, location, pathText(path));
    auto sqlite = openConnection(path, readOnly);
    // Tables come before the version so that a database of another kind is reported as an
    // incompatible schema, not as one lacking metadata.
    if (!hasTables(sqlite)) throw incompatibleSchema(component, location, pathText(path));
    checkVersion(sqlite, component, location);
    return sqlite;
}

}  // namespace SQLiteHelper

}  // namespace Oktra
