// Generated from codegen/operations.py by codegen/gen_operations.py (scripts/generate); do not edit.
#pragma once
// The operations of DatabasingHead over one SQLite file, written once for the two drivers that
// keep one: DatabaseSQLite (Interface Databasing) and CommitDatabaseSQLite (CommitDatabasing).
// Each operation is a call of the connection, of the metadata helpers or of the blob table.
// Where the two drivers differ, the head asks Driver, the class that derives from it and makes
// it a friend, for
//
//   static const std::string& component()        the component of its errors;
//   static const SQLiteDriverPoints points       how it differs (defined constexpr before the
//                                                template is instantiated);
//   void before(DatabasingOperation)             called first by every operation: the driver's
//                                                transaction checks and the caches it drops.
//
// The member definitions are in Oktra_SQLiteDriverHeadImpl.h, which each driver's .cpp includes
// to instantiate the template once; their declarations are DatabasingHead's list.

#include <memory>
#include <string>
#include <string_view>

#include "Oktra_DatabasingHead.h"

namespace Oktra {

class SQLite;
class StreamCodecInstancing;

struct SQLiteDriverPoints {
    // The driver's class in the locations of its errors, "Oktra::<className>::<operation>".
    std::string_view className;
    // The definitions are decoded once and kept in memory (replaced by extendDefinitions, their
    // digest computed from them), or else read from the file at each call.
    bool keepsDefinitions;
    // createZeroBlob and freezeBlob refuse the all-zero id before the table sees it.
    bool checksBlobIds;
    // dataVersion adds the rows this connection changed to the file's version.
    bool countsOwnChanges;
};

template <class Interface, class Driver>
class SQLiteDriverHead : public Interface {
public:
    void close() override;
    bool isClosed() override;
    void beginTransaction(int32_t mode) override;
    void commit() override;
    void rollback() override;
    bool inTransaction() override;
    int64_t dataVersion() override;
    std::filesystem::path path() override;
    std::string codecName() override;
    UUId uuid() override;
    std::string documentation() override;
    std::shared_ptr<const Definitions> definitions() override;
    Definitions::ExtendInfo extendDefinitions(const std::shared_ptr<const Definitions>& definitions) override;
    std::string definitionsHexDigest() override;

    std::shared_ptr<const BlobStatistics> blobStatistics() override;
    BlobIdSet blobIds() override;
    std::shared_ptr<const BlobInfo> blobInfo(const BlobId& blobId) override;
    BlobInfos blobInfos(const BlobIdSet& blobIds) override;
    std::optional<Blob> blob(const BlobId& blobId) override;
    void blobRead(int64_t rowId, void* destination, uint64_t size) override;

    UUId blobStreamCreate(const BlobLayout& layout, uint64_t size) override;
    void blobStreamWrite(const UUId& streamId, const void* bytes, uint64_t size, uint64_t offset) override;
    void blobStreamClose(const UUId& streamId, const BlobId& blobId) override;
    void blobStreamDelete(const UUId& streamId) override;
    bool createZeroBlob(const BlobId& blobId, const BlobLayout& layout, uint64_t size) override;
    void writeBlob(const BlobId& blobId, const void* bytes, uint64_t size, uint64_t offset) override;
    bool freezeBlob(const BlobId& blobId) override;
    void readBlob(const BlobId& blobId, void* destination, uint64_t size, uint64_t offset) override;

    const std::shared_ptr<SQLite>& sqlite() const { return sqlite_; }
    bool inMemory() const { return inMemory_; }

    // The driver behind an interface when it is this file's one, null for another (a remote
    // one): the one way the facades take to what only a file answers.
    static Driver* of(Interface& databasing) { return dynamic_cast<Driver*>(&databasing); }

protected:
    // `definitions` is what a driver that keeps its definitions starts with; null for another.
    SQLiteDriverHead(std::shared_ptr<SQLite> sqlite, std::shared_ptr<StreamCodecInstancing> codec,
                     std::shared_ptr<const Definitions> definitions, bool inMemory);

    // "Oktra::<className>::<operation>".
    static std::string location(DatabasingOperation operation);

    std::shared_ptr<SQLite> sqlite_;
    std::shared_ptr<StreamCodecInstancing> codec_;
    // Null unless Driver::keepsDefinitions.
    std::shared_ptr<const Definitions> definitions_;
    const bool inMemory_;

private:
    Driver& driver() { return static_cast<Driver&>(*this); }
};

}  // namespace Oktra
