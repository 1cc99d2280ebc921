/*
 * Builds a Database over a SQLite driver, from a new file, an existing one or memory, and runs
 * blob uploads on the driver it holds. These factories go through make(), which supplies the
 * private tag the constructor asks for. An upload is created, appended to in order and then closed
 * for its id; each step goes through the BlobStreaming templates, which call the driver while the
 * BlobStream tracks the offset.
 */
#include "Oktra_Database.h"

#include "Oktra_BlobStreaming.h"
#include "Oktra_DatabaseSQLite.h"

namespace Oktra {

Database::Database(Private, std::shared_ptr<Databasing> databasing) : databasing_(std::move(databasing)) {}

std::shared_ptr<Database> Database::make(std::shared_ptr<Databasing> databasing) {
    return std::make_shared<Database>(Private{}, std::move(databasing));
}

std::shared_ptr<Database> Database::create(const std::filesystem::path& path, const std::string& documentation) {
    return make(DatabaseSQLite::create(path, documentation));
}

std::shared_ptr<Database> Database::createInMemory() {
    return make(DatabaseSQLite::createInMemory());
}

std::shared_ptr<Database> Database::open(const std::filesystem::path& path, bool readOnly) {
    return make(DatabaseSQLite::open(path, readOnly));
}

bool Database::isCompatible(const std::filesystem::path& path) {
    return DatabaseSQLite::isCompatible(path);
}

bool Database::inMemory() const {
    // Asked of the driver, not of the path: a file may be named "InMemory".
    const auto* sqlite = dynamic_cast<const DatabaseSQLite*>(databasing_.get());
    // The cast gives null for a driver of another class, so such a database answers false.
    return sqlite != nullptr && sqlite->inMemory();
}

std::shared_ptr<BlobStream> Database::blobStreamCreate(const BlobLayout& layout, uint64_t size) {
    return BlobStreaming::create(*databasing_, layout, size);
}

void Database::blobStreamAppend(const std::shared_ptr<BlobStream>& stream, const void* bytes, uint64_t size) {
    BlobStreaming::append(*databasing_, *stream, bytes, size);
}

BlobId Database::blobStreamClose(const std::shared_ptr<BlobStream>& stream) {
    return BlobStreaming::close(*databasing_, *stream);
}

}  // namespace Oktra
