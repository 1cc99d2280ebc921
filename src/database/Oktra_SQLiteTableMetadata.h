#pragma once
// The table ox_metadata of every database file: named values that describe the file (format
// version, codec, definitions and their digest, documentation, identity), and the helpers that
// create and read them. Nothing here begins or ends a transaction.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "Oktra_Blob.h"
#include "Oktra_Definitions.h"
#include "Oktra_UUId.h"

namespace Oktra {

class Error;
class SQLite;
class StreamCodecInstancing;

namespace MetadataKeys {
extern const std::string CodecName;
extern const std::string Definitions;
extern const std::string DefinitionsHexDigest;
extern const std::string Documentation;
extern const std::string UUID;
extern const std::string Version;
// The format version of the files this runtime writes, "1.2".
extern const std::string FormatVersion;
}  // namespace MetadataKeys

namespace SQLiteTableMetadata {
void createTable(const std::shared_ptr<SQLite>& sqlite);
std::optional<Blob> get(const std::shared_ptr<SQLite>& sqlite, const std::string& key);
void set(const std::shared_ptr<SQLite>& sqlite, const std::string& key, const void* bytes, uint64_t size);
inline void set(const std::shared_ptr<SQLite>& sqlite, const std::string& key, const std::string& text) {
    set(sqlite, key, text.data(), text.size());
}
}  // namespace SQLiteTableMetadata

namespace SQLiteHelper {
std::shared_ptr<SQLite> openConnection(const std::filesystem::path& path, bool readOnly);
// A connection for checking what an existing file holds, which it never writes: writable where
// this process may roll back a write a killed writer left (as any writable open does), since a
// read-only connection may not; read-only elsewhere, where such a file is refused with the cause.
std::shared_ptr<SQLite> openToInspect(const std::filesystem::path& path);
void writeMetadata(const std::shared_ptr<SQLite>& sqlite, const std::shared_ptr<const Definitions>& definitions,
                   const std::string& documentation, const std::shared_ptr<StreamCodecInstancing>& codec);
void setDefinitions(const std::shared_ptr<SQLite>& sqlite, const std::shared_ptr<StreamCodecInstancing>& codec,
                    const std::shared_ptr<const Definitions>& definitions);
void checkVersion(const std::shared_ptr<SQLite>& sqlite, const std::string& component, const std::string& location);
std::string codecName(const std::shared_ptr<SQLite>& sqlite);
std::shared_ptr<StreamCodecInstancing> codec(const std::shared_ptr<SQLite>& sqlite);
// Decoded afresh at every call, with the bounded decoders: a garbage row is an Error.
std::shared_ptr<Definitions> definitions(const std::shared_ptr<SQLite>& sqlite);
std::string definitionsHexDigest(const std::shared_ptr<SQLite>& sqlite);
std::string documentation(const std::shared_ptr<SQLite>& sqlite);
UUId uuid(const std::shared_ptr<SQLite>& sqlite);

// The stored definitions extended with `definitions` and written back, in an exclusive
// transaction of its own (refused inside the caller's, undone whole on a failure, as when
// the file could not read them back): the extended definitions and what the extension added.
struct ExtendedDefinitions {
    std::shared_ptr<Definitions> definitions;
    Definitions::ExtendInfo info;
};
ExtendedDefinitions extendDefinitions(const std::shared_ptr<SQLite>& sqlite,
                                      const std::shared_ptr<StreamCodecInstancing>& codec,
                                      const std::shared_ptr<const Definitions>& definitions,
                                      const std::string& component, const std::string& location);

// The path as the messages show it.
std::string pathText(const std::filesystem::path& path);

// The steps every database file kind shares: refuse an existing path (for a file), make and
// create the connection, and run `createTables` and the metadata inside one exclusive
// transaction. A failure rolls back, closes, and removes a file this call made.
struct CreatedFile {
    std::shared_ptr<SQLite> sqlite;
    std::shared_ptr<StreamCodecInstancing> codec;
    std::shared_ptr<Definitions> definitions;
};
CreatedFile createFile(const std::filesystem::path& path, bool inMemory, const std::string& documentation,
                       const std::string& component, const std::string& location,
                       void (*createTables)(const std::shared_ptr<SQLite>&));

// The steps of opening that every database file kind shares, in this order: the path must exist,
// the file must hold the kind's tables (`hasTables`, else the kind's `incompatibleSchema` error),
// and its format version must be this runtime's.
std::shared_ptr<SQLite> openFile(const std::filesystem::path& path, bool readOnly, const std::string& component,
                                 const std::string& location, bool (*hasTables)(const std::shared_ptr<SQLite>&),
                                 Error (*incompatibleSchema)(const std::string& component, const std::string& location,
                                                             const std::string& path));
}  // namespace SQLiteHelper

}  // namespace Oktra
