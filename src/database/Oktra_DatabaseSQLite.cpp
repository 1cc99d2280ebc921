#include "Oktra_DatabaseSQLite.h"

#include <system_error>

#include "Oktra_Attachment.h"
#include "Oktra_BlobIdCollector.h"
#include "Oktra_BlobInfo.h"
#include "Oktra_BlobStatistics.h"
#include "Oktra_Constants.h"
#include "Oktra_ContainerErrors.h"
#include "Oktra_DatabaseErrors.h"
#include "Oktra_KeyErrors.h"
#include "Oktra_SQLite.h"
#include "Oktra_SQLiteTableAttachment.h"
#include "Oktra_SQLiteTableBlob.h"
#include "Oktra_SQLiteTableMetadata.h"
#include "Oktra_StreamCodecInstancing.h"
#include "Oktra_TypeConcept.h"
#include "Oktra_TypeKey.h"
#include "Oktra_TypeOptional.h"
#include "Oktra_TypeSet.h"
#include "Oktra_ValueKey.h"
#include "Oktra_ValueOptional.h"
#include "Oktra_ValueReader.h"
#include "Oktra_ValueSet.h"
#include "Oktra_ValueWriter.h"

namespace Oktra {

namespace {

const std::string& component() {
    return Components::DatabaseSQLite;
}

// The path of an in-memory database, as path() answers it.
const std::filesystem::path& inMemoryPath() {
    static const std::filesystem::path path("InMemory");
    return path;
}

void createKeyValueTables(const std::shared_ptr<SQLite>& sqlite) {
    SQLiteTableAttachment::createTable(sqlite);
    SQLiteTableBlob::createTable(sqlite);
}

}  // namespace

struct DatabaseSQLite::KeyRow {
    AttachmentRowKey key;
};

DatabaseSQLite::DatabaseSQLite(Private, std::shared_ptr<SQLite> sqlite, std::shared_ptr<StreamCodecInstancing> codec,
                               std::shared_ptr<const Definitions> definitions, bool inMemory)
    : sqlite_(std::move(sqlite)), codec_(std::move(codec)), definitions_(std::move(definitions)), inMemory_(inMemory) {}

std::shared_ptr<DatabaseSQLite> DatabaseSQLite::make(std::shared_ptr<SQLite> sqlite,
                                                     std::shared_ptr<StreamCodecInstancing> codec,
                                                     std::shared_ptr<const Definitions> definitions, bool inMemory) {
    return std::make_shared<DatabaseSQLite>(Private{}, std::move(sqlite), std::move(codec), std::move(definitions),
                                            inMemory);
}

std::shared_ptr<Databasing> DatabaseSQLite::create(const std::filesystem::path& path,
                                                   const std::string& documentation) {
    auto created = SQLiteHelper::createFile(path, false, documentation, component(), "Oktra::DatabaseSQLite::create",
                                            createKeyValueTables);
    return make(std::move(created.sqlite), std::move(created.codec), std::move(created.definitions));
}

std::shared_ptr<Databasing> DatabaseSQLite::createInMemory() {
    auto created = SQLiteHelper::createFile(inMemoryPath(), true, "In Memory", component(),
                                            "Oktra::DatabaseSQLite::createInMemory", createKeyValueTables);
    return make(std::move(created.sqlite), std::move(created.codec), std::move(created.definitions), true);
}

std::shared_ptr<Databasing> DatabaseSQLite::open(const std::filesystem::path& path, bool readOnly) {
    static const std::string location = "Oktra::DatabaseSQLite::open";
    std::error_code ignored;
    if (!std::filesystem::exists(path, ignored))
        throw DatabaseErrors::noSuchFile(component(), location, SQLiteHelper::pathText(path));
    auto sqlite = SQLiteHelper::openConnection(path, readOnly);
    if (!SQLiteTableAttachment::hasTables(sqlite))
        throw SQLiteTableAttachmentErrors::incompatibleSchema(component(), location, SQLiteHelper::pathText(path));
    SQLiteHelper::checkVersion(sqlite, component(), location);
    auto codec = SQLiteHelper::codec(sqlite);
    auto definitions = Definitions::make();
    definitions->extend(*SQLiteHelper::definitions(sqlite));
    return make(std::move(sqlite), std::move(codec), std::move(definitions));
}

bool DatabaseSQLite::isCompatible(const std::filesystem::path& path) {
    std::error_code ignored;
    if (!std::filesystem::exists(path, ignored)) return false;
    return SQLiteTableAttachment::hasTables(SQLiteHelper::openConnection(path, true));
}

void DatabaseSQLite::checkTransaction(const char* location) const {
    if (!sqlite_->inTransaction()) throw SQLiteErrors::mutationWithoutTransaction(component(), location);
}

// ---- connection and metadata

void DatabaseSQLite::close() {
    sqlite_->close();
}
bool DatabaseSQLite::isClosed() {
    return sqlite_->isClosed();
}
void DatabaseSQLite::beginTransaction(int32_t mode) {
    sqlite_->beginTransaction(mode);
}

void DatabaseSQLite::commit() {
    if (!sqlite_->inTransaction()) throw SQLiteErrors::commitWithoutTransaction(component());
    sqlite_->commit();
}

void DatabaseSQLite::rollback() {
    sqlite_->rollback();
}
bool DatabaseSQLite::inTransaction() {
    return sqlite_->inTransaction();
}

int64_t DatabaseSQLite::dataVersion() {
    return sqlite_->dataVersion();
}

std::filesystem::path DatabaseSQLite::path() {
    return sqlite_->path();
}
std::string DatabaseSQLite::codecName() {
    return SQLiteHelper::codecName(sqlite_);
}
UUId DatabaseSQLite::uuid() {
    return SQLiteHelper::uuid(sqlite_);
}
std::string DatabaseSQLite::documentation() {
    return SQLiteHelper::documentation(sqlite_);
}
std::shared_ptr<const Definitions> DatabaseSQLite::definitions() {
    return definitions_;
}

Definitions::ExtendInfo DatabaseSQLite::extendDefinitions(const std::shared_ptr<const Definitions>& definitions) {
    auto extended = SQLiteHelper::extendDefinitions(sqlite_, codec_, definitions, component(),
                                                    "Oktra::DatabaseSQLite::extendDefinitions");
    definitions_ = std::move(extended.definitions);
    return std::move(extended.info);
}

std::string DatabaseSQLite::definitionsHexDigest() {
    return definitions_->hexDigest();
}

// ---- blobs

std::shared_ptr<const BlobStatistics> DatabaseSQLite::blobStatistics() {
    return SQLiteTableBlob::statistics(sqlite_);
}
BlobIdSet DatabaseSQLite::blobIds() {
    return SQLiteTableBlob::ids(sqlite_);
}
std::shared_ptr<const BlobInfo> DatabaseSQLite::blobInfo(const BlobId& blobId) {
    return SQLiteTableBlob::info(sqlite_, blobId);
}
BlobInfos DatabaseSQLite::blobInfos(const BlobIdSet& blobIds) {
    return SQLiteTableBlob::infos(sqlite_, blobIds);
}
std::optional<Blob> DatabaseSQLite::blob(const BlobId& blobId) {
    return SQLiteTableBlob::get(sqlite_, blobId);
}
void DatabaseSQLite::blobRead(int64_t rowId, void* destination, uint64_t size) {
    SQLiteTableBlob::blobRead(sqlite_, rowId, destination, size);
}

BlobId DatabaseSQLite::createBlob(const BlobLayout& layout, const Blob& blob) {
    checkTransaction("Oktra::DatabaseSQLite::createBlob");
    const BlobId blobId(layout, blob);
    SQLiteTableBlob::create(sqlite_, blobId, layout, blob);
    return blobId;
}

UUId DatabaseSQLite::blobStreamCreate(const BlobLayout& layout, uint64_t size) {
    checkTransaction("Oktra::DatabaseSQLite::blobStreamCreate");
    return SQLiteTableBlob::streamCreate(sqlite_, layout, size);
}

void DatabaseSQLite::blobStreamWrite(const UUId& streamId, const void* bytes, uint64_t size, uint64_t offset) {
    checkTransaction("Oktra::DatabaseSQLite::blobStreamWrite");
    SQLiteTableBlob::streamWrite(sqlite_, streamId, bytes, size, offset);
}

void DatabaseSQLite::blobStreamClose(const UUId& streamId, const BlobId& blobId) {
    checkTransaction("Oktra::DatabaseSQLite::blobStreamClose");
    SQLiteTableBlob::streamClose(sqlite_, streamId, blobId);
}

void DatabaseSQLite::blobStreamDelete(const UUId& streamId) {
    SQLiteTableBlob::streamDelete(sqlite_, streamId);
}

bool DatabaseSQLite::createZeroBlob(const BlobId& blobId, const BlobLayout& layout, uint64_t size) {
    static const std::string location = "Oktra::DatabaseSQLite::createZeroBlob";
    checkTransaction(location.c_str());
    SQLiteTableBlob::checkBlobIdIsValid(component(), location, blobId);
    return SQLiteTableBlob::createZero(sqlite_, blobId, layout, size);
}

void DatabaseSQLite::writeBlob(const BlobId& blobId, const void* bytes, uint64_t size, uint64_t offset) {
    checkTransaction("Oktra::DatabaseSQLite::writeBlob");
    SQLiteTableBlob::write(sqlite_, blobId, bytes, size, offset);
}

bool DatabaseSQLite::freezeBlob(const BlobId& blobId) {
    static const std::string location = "Oktra::DatabaseSQLite::freezeBlob";
    checkTransaction(location.c_str());
    SQLiteTableBlob::checkBlobIdIsValid(component(), location, blobId);
    return SQLiteTableBlob::freeze(sqlite_, blobId);
}

void DatabaseSQLite::readBlob(const BlobId& blobId, void* destination, uint64_t size, uint64_t offset) {
    SQLiteTableBlob::read(sqlite_, blobId, destination, size, offset);
}

bool DatabaseSQLite::delBlob(const BlobId& blobId) {
    return SQLiteTableBlob::del(sqlite_, blobId);
}

// ---- documents

DatabaseSQLite::KeyRow DatabaseSQLite::checkKey(const char* location, const AttachmentPtr& attachment,
                                                const ValueKeyPtr& key, const std::shared_ptr<Value>* document) const {
    if (!key || !attachment || (document != nullptr && !*document))
        throw ContainerErrors::unexpectedNullValue(component(), location);
    definitions_->checkAttachmentRegistered(component(), location, attachment->runtimeId());
    key->checkType(component(), location, *attachment->typeKey());
    if (document != nullptr) (*document)->checkType(component(), location, *attachment->documentType());
    if (!key->instanceId().isValid()) throw KeyErrors::invalidInstanceId(component(), location);
    const auto& typeConcept = key->typeConcept();
    return KeyRow{{key->instanceId(), typeConcept ? typeConcept->runtimeId() : UUId()}};
}

std::shared_ptr<ValueSet> DatabaseSQLite::keys(const AttachmentPtr& attachment) {
    static const std::string location = "Oktra::DatabaseSQLite::keys";
    if (!attachment) throw ContainerErrors::unexpectedNullValue(component(), location);
    definitions_->checkAttachment(attachment->runtimeId());
    auto result = ValueSet::make(attachment->keysType());
    const auto& keyType = attachment->typeKey();
    for (const AttachmentRowKey& row : SQLiteTableAttachment::keys(sqlite_, attachment->runtimeId())) {
        auto typeConcept = definitions_->checkConcept(row.conceptRuntimeId);
        result->add(ValueKey::make(keyType, std::move(typeConcept), row.instanceId));
    }
    return result;
}

bool DatabaseSQLite::has(const AttachmentPtr& attachment, const ValueKeyPtr& key) {
    const KeyRow row = checkKey("Oktra::DatabaseSQLite::has", attachment, key, nullptr);
    return SQLiteTableAttachment::has(sqlite_, attachment->runtimeId(), row.key);
}

std::shared_ptr<ValueOptional> DatabaseSQLite::get(const AttachmentPtr& attachment, const ValueKeyPtr& key) {
    const KeyRow row = checkKey("Oktra::DatabaseSQLite::get", attachment, key, nullptr);
    auto bytes = SQLiteTableAttachment::get(sqlite_, attachment->runtimeId(), row.key);
    if (!bytes) return ValueOptional::make(attachment->optionalDocumentType());
    auto document = ValueReader::decode(*bytes, codec_, attachment->documentType(), definitions_, false);
    return ValueOptional::make(attachment->optionalDocumentType(), std::move(document));
}

bool DatabaseSQLite::set(const AttachmentPtr& attachment, const ValueKeyPtr& key,
                         const std::shared_ptr<Value>& document) {
    static const char* const location = "Oktra::DatabaseSQLite::set";
    checkTransaction(location);
    const KeyRow row = checkKey(location, attachment, key, &document);
    // Every blob the document names must be stored whole; the set is ordered by id.
    for (const BlobId& blobId : collectBlobIds(document)) {
        if (!SQLiteTableBlob::info(sqlite_, blobId))
            throw DatabaseErrors::missingBlob(component(), blobId.representation());
    }
    const Blob bytes = ValueWriter::encode(document, codec_);
    return SQLiteTableAttachment::set(sqlite_, attachment->runtimeId(), row.key, bytes);
}

bool DatabaseSQLite::del(const AttachmentPtr& attachment, const ValueKeyPtr& key) {
    static const char* const location = "Oktra::DatabaseSQLite::del";
    checkTransaction(location);
    const KeyRow row = checkKey(location, attachment, key, nullptr);
    return SQLiteTableAttachment::del(sqlite_, attachment->runtimeId(), row.key);
}

}  // namespace Oktra
