/*
 * Routes each database operation to one of three places: the shared SQLite connection, the
 * metadata helpers or the blob table. Every operation first hands its own DatabasingOperation
 * value to the driver's before(), so an exception thrown there stops it before the connection is
 * used. Where drivers differ, Driver::points is read by if constexpr, so the branch not chosen is
 * discarded at instantiation. The operations share sqlite_; definitions_ is replaced by
 * extendDefinitions alone and read by definitions and definitionsHexDigest.
 */
#pragma once
// Member definitions of SQLiteDriverHead. Included by the .cpp file of each SQLite driver, which
// instantiates the template once for its own class.

#include <utility>

#include "Oktra_SQLite.h"
#include "Oktra_SQLiteDriverHead.h"
#include "Oktra_SQLiteTableBlob.h"
#include "Oktra_SQLiteTableMetadata.h"
#include "Oktra_StreamCodecInstancing.h"

namespace Oktra {

// The pointers are taken by value and moved in, so the head co-owns the connection. Nothing is
// opened or checked here.
template <class Interface, class Driver>
SQLiteDriverHead<Interface, Driver>::SQLiteDriverHead(std::shared_ptr<SQLite> sqlite,
                                                      std::shared_ptr<StreamCodecInstancing> codec,
                                                      std::shared_ptr<const Definitions> definitions, bool inMemory)
    : sqlite_(std::move(sqlite)), codec_(std::move(codec)), definitions_(std::move(definitions)), inMemory_(inMemory) {}

// Appended piece by piece because className is a string_view, which += accepts. A className of "X"
// and an operation named "commit" give "Oktra::X::commit".
template <class Interface, class Driver>
std::string SQLiteDriverHead<Interface, Driver>::location(DatabasingOperation operation) {
    std::string text = "Oktra::";
    text += Driver::points.className;
    text += "::";
    text += databasingOperationName(operation);
    return text;
}

// ---- connection and metadata

template <class Interface, class Driver>
void SQLiteDriverHead<Interface, Driver>::close() {
    driver().before(DatabasingOperation::close);
    // Closing twice is harmless at this level: the connection returns at once when it has no
    // handle. definitions_ is left in place.
    sqlite_->close();
}

template <class Interface, class Driver>
bool SQLiteDriverHead<Interface, Driver>::isClosed() {
    driver().before(DatabasingOperation::isClosed);
    return sqlite_->isClosed();
}

template <class Interface, class Driver>
void SQLiteDriverHead<Interface, Driver>::beginTransaction(int32_t mode) {
    driver().before(DatabasingOperation::beginTransaction);
    // A deferred transaction takes no lock until its first read or write, an immediate one takes
    // the write lock here. The library refuses a BEGIN inside a transaction, which reaches the
    // caller as an exception.
    sqlite_->beginTransaction(mode);
}

template <class Interface, class Driver>
void SQLiteDriverHead<Interface, Driver>::commit() {
    driver().before(DatabasingOperation::commit);
    // A COMMIT that meets a busy file throws and leaves the transaction open, so the caller may
    // try again or roll back.
    sqlite_->commit();
}

template <class Interface, class Driver>
void SQLiteDriverHead<Interface, Driver>::rollback() {
    driver().before(DatabasingOperation::rollback);
    sqlite_->rollback();
}

template <class Interface, class Driver>
bool SQLiteDriverHead<Interface, Driver>::inTransaction() {
    driver().before(DatabasingOperation::inTransaction);
    // Read from the library's autocommit flag, so it also turns false when the library itself
    // ended the transaction after an error. A closed connection answers false.
    return sqlite_->inTransaction();
}

template <class Interface, class Driver>
int64_t SQLiteDriverHead<Interface, Driver>::dataVersion() {
    driver().before(DatabasingOperation::dataVersion);
    // On a closed connection this throws, so the sum below is never formed from a missing version.
    // Version 3 with 5 changed rows gives 8; a commit by another connection that moves the version
    // to 4 gives 9. Compare only values from the same connection, since both figures belong to it.
    const int64_t version = sqlite_->dataVersion();
    // The file's version moves with what other connections commit, the count of changed rows
    // with what this one writes (which the version never shows, nor does an in-memory file):
    // their sum moves with every change a synchronizer must see.
    if constexpr (Driver::points.countsOwnChanges)
        return version + sqlite_->totalChanges();
    else
        return version;
}

template <class Interface, class Driver>
std::filesystem::path SQLiteDriverHead<Interface, Driver>::path() {
    driver().before(DatabasingOperation::path);
    return sqlite_->path();
}

template <class Interface, class Driver>
std::string SQLiteDriverHead<Interface, Driver>::codecName() {
    driver().before(DatabasingOperation::codecName);
    // Answered from the connection, not from codec_, which only extendDefinitions uses.
    return SQLiteHelper::codecName(sqlite_);
}

template <class Interface, class Driver>
UUId SQLiteDriverHead<Interface, Driver>::uuid() {
    driver().before(DatabasingOperation::uuid);
    return SQLiteHelper::uuid(sqlite_);
}

template <class Interface, class Driver>
std::string SQLiteDriverHead<Interface, Driver>::documentation() {
    driver().before(DatabasingOperation::documentation);
    return SQLiteHelper::documentation(sqlite_);
}

template <class Interface, class Driver>
std::shared_ptr<const Definitions> SQLiteDriverHead<Interface, Driver>::definitions() {
    driver().before(DatabasingOperation::definitions);
    // A kept object is handed out as a shared pointer, not copied. A caller still holding it after
    // extendDefinitions keeps the earlier definitions, because the member is pointed at another
    // object.
    if constexpr (Driver::points.keepsDefinitions)
        return definitions_;
    else
        return SQLiteHelper::definitions(sqlite_);
}

template <class Interface, class Driver>
Definitions::ExtendInfo SQLiteDriverHead<Interface, Driver>::extendDefinitions(
    const std::shared_ptr<const Definitions>& definitions) {
    driver().before(DatabasingOperation::extendDefinitions);
    auto extended = SQLiteHelper::extendDefinitions(sqlite_, codec_, definitions, Driver::component(),
                                                    location(DatabasingOperation::extendDefinitions));
    // Reached only when the helper has returned: if it throws, the definitions kept so far stay in
    // use.
    if constexpr (Driver::points.keepsDefinitions) definitions_ = std::move(extended.definitions);
    // The explicit move is needed because a member of a local variable is not moved by a plain
    // return.
    return std::move(extended.info);
}

template <class Interface, class Driver>
std::string SQLiteDriverHead<Interface, Driver>::definitionsHexDigest() {
    driver().before(DatabasingOperation::definitionsHexDigest);
    // The kept pointer is dereferenced without a check, so a driver with keepsDefinitions must
    // give the constructor a non-null one.
    if constexpr (Driver::points.keepsDefinitions)
        return definitions_->hexDigest();
    else
        return SQLiteHelper::definitionsHexDigest(sqlite_);
}

// ---- blob reads

template <class Interface, class Driver>
std::shared_ptr<const BlobStatistics> SQLiteDriverHead<Interface, Driver>::blobStatistics() {
    driver().before(DatabasingOperation::blobStatistics);
    return SQLiteTableBlob::statistics(sqlite_);
}

template <class Interface, class Driver>
BlobIdSet SQLiteDriverHead<Interface, Driver>::blobIds() {
    driver().before(DatabasingOperation::blobIds);
    return SQLiteTableBlob::ids(sqlite_);
}

template <class Interface, class Driver>
std::shared_ptr<const BlobInfo> SQLiteDriverHead<Interface, Driver>::blobInfo(const BlobId& blobId) {
    driver().before(DatabasingOperation::blobInfo);
    return SQLiteTableBlob::info(sqlite_, blobId);
}

template <class Interface, class Driver>
BlobInfos SQLiteDriverHead<Interface, Driver>::blobInfos(const BlobIdSet& blobIds) {
    driver().before(DatabasingOperation::blobInfos);
    // The whole set goes down in one call, so before() runs once however many ids it holds.
    return SQLiteTableBlob::infos(sqlite_, blobIds);
}

template <class Interface, class Driver>
std::optional<Blob> SQLiteDriverHead<Interface, Driver>::blob(const BlobId& blobId) {
    driver().before(DatabasingOperation::blob);
    return SQLiteTableBlob::get(sqlite_, blobId);
}

template <class Interface, class Driver>
void SQLiteDriverHead<Interface, Driver>::blobRead(int64_t rowId, void* destination, uint64_t size) {
    driver().before(DatabasingOperation::blobRead);
    // Addresses a row by its rowid, where readBlob takes a blob id and an offset. Only size
    // travels with the bare pointer, so destination must have room for that many bytes.
    SQLiteTableBlob::blobRead(sqlite_, rowId, destination, size);
}

// ---- blob writes

template <class Interface, class Driver>
UUId SQLiteDriverHead<Interface, Driver>::blobStreamCreate(const BlobLayout& layout, uint64_t size) {
    driver().before(DatabasingOperation::blobStreamCreate);
    // The returned id is what the write, close and delete calls need to find the stream. The head
    // keeps no record of it, so the caller must hold on to it.
    return SQLiteTableBlob::streamCreate(sqlite_, layout, size);
}

template <class Interface, class Driver>
void SQLiteDriverHead<Interface, Driver>::blobStreamWrite(const UUId& streamId, const void* bytes, uint64_t size,
                                                          uint64_t offset) {
    driver().before(DatabasingOperation::blobStreamWrite);
    SQLiteTableBlob::streamWrite(sqlite_, streamId, bytes, size, offset);
}

template <class Interface, class Driver>
void SQLiteDriverHead<Interface, Driver>::blobStreamClose(const UUId& streamId, const BlobId& blobId) {
    driver().before(DatabasingOperation::blobStreamClose);
    // The blob id first enters here, so the content can be written before its id is known.
    SQLiteTableBlob::streamClose(sqlite_, streamId, blobId);
}

template <class Interface, class Driver>
void SQLiteDriverHead<Interface, Driver>::blobStreamDelete(const UUId& streamId) {
    driver().before(DatabasingOperation::blobStreamDelete);
    SQLiteTableBlob::streamDelete(sqlite_, streamId);
}

template <class Interface, class Driver>
bool SQLiteDriverHead<Interface, Driver>::createZeroBlob(const BlobId& blobId, const BlobLayout& layout,
                                                         uint64_t size) {
    driver().before(DatabasingOperation::createZeroBlob);
    if constexpr (Driver::points.checksBlobIds) {
        // Built on the first call and kept, one text per driver since each instantiation has its
        // own static. The check follows before(), so a refusal there is reported ahead of an
        // invalid id.
        static const std::string where = location(DatabasingOperation::createZeroBlob);
        SQLiteTableBlob::checkBlobIdIsValid(Driver::component(), where, blobId);
    }
    return SQLiteTableBlob::createZero(sqlite_, blobId, layout, size);
}

template <class Interface, class Driver>
void SQLiteDriverHead<Interface, Driver>::writeBlob(const BlobId& blobId, const void* bytes, uint64_t size,
                                                    uint64_t offset) {
    driver().before(DatabasingOperation::writeBlob);
    // No transaction is opened by the head: writes that must stand or fall together need
    // beginTransaction before the first and commit after the last.
    SQLiteTableBlob::write(sqlite_, blobId, bytes, size, offset);
}

template <class Interface, class Driver>
bool SQLiteDriverHead<Interface, Driver>::freezeBlob(const BlobId& blobId) {
    driver().before(DatabasingOperation::freezeBlob);
    if constexpr (Driver::points.checksBlobIds) {
        static const std::string where = location(DatabasingOperation::freezeBlob);
        SQLiteTableBlob::checkBlobIdIsValid(Driver::component(), where, blobId);
    }
    return SQLiteTableBlob::freeze(sqlite_, blobId);
}

template <class Interface, class Driver>
void SQLiteDriverHead<Interface, Driver>::readBlob(const BlobId& blobId, void* destination, uint64_t size,
                                                   uint64_t offset) {
    driver().before(DatabasingOperation::readBlob);
    SQLiteTableBlob::read(sqlite_, blobId, destination, size, offset);
}

}  // namespace Oktra
