/*
 * Builds, opens and serves a key/value store kept in SQLite tables. The static builders get a
 * connection, a codec and definitions from SQLiteHelper and hand them to make(), and the resulting
 * object keeps them for its lifetime. Each operation first passes through before(), which applies
 * the transaction rule; document operations then turn the caller's key into a checked row key, or
 * rows back into keys, and leave the SQL to SQLiteTableAttachment and SQLiteTableBlob. Documents
 * cross that boundary as bytes, written and read with the same codec.
 */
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
#include "Oktra_SQLiteDriverHeadImpl.h"
#include "Oktra_SQLiteTableAttachment.h"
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

// The path of an in-memory database, as path() answers it.
const std::filesystem::path& inMemoryPath() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const std::filesystem::path path("InMemory");
    return path;
}

// Handed to SQLiteHelper::createFile as a callback by both create() and createInMemory(), so the
// two kinds of database get the same tables.
void createKeyValueTables(const std::shared_ptr<SQLite>& sqlite) {
    SQLiteTableAttachment::createTable(sqlite);
    SQLiteTableBlob::createTable(sqlite);
}

}  // namespace

// The form a key takes once checkKey has accepted it. Defining it here lets the header do with a
// forward declaration.
struct DatabaseSQLite::KeyRow {
    AttachmentRowKey key;
};

// Public because std::make_shared must reach it, yet closed to other callers: Private is a private
// type with an explicit constructor, so outside code can neither name it nor pass {} in its place.
DatabaseSQLite::DatabaseSQLite(Private, std::shared_ptr<SQLite> sqlite, std::shared_ptr<StreamCodecInstancing> codec,
                               std::shared_ptr<const Definitions> definitions, bool inMemory)
    : SQLiteDriverHead(std::move(sqlite), std::move(codec), std::move(definitions), inMemory) {}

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
    // The last two arguments are functions: the test for the tables this driver needs, and the
    // builder of the error for a file that does not have them.
    auto sqlite =
        SQLiteHelper::openFile(path, readOnly, component(), "Oktra::DatabaseSQLite::open",
                               SQLiteTableAttachment::hasTables, SQLiteTableAttachmentErrors::incompatibleSchema);
    auto codec = SQLiteHelper::codec(sqlite);
    auto definitions = Definitions::make();
    // The file's definitions are copied into a fresh object that this driver owns. They and the
    // codec are read through sqlite, so both steps must come before the pointer is moved away in
    // the return.
    definitions->extend(*SQLiteHelper::definitions(sqlite));
    return make(std::move(sqlite), std::move(codec), std::move(definitions));
}

bool DatabaseSQLite::isCompatible(const std::filesystem::path& path) {
    // With an error code, exists() answers false for a path it cannot examine instead of throwing,
    // so such a path counts as not compatible.
    std::error_code ignored;
    if (!std::filesystem::exists(path, ignored)) return false;
    return SQLiteTableAttachment::hasTables(SQLiteHelper::openToInspect(path));
}

// ---- blobs

BlobId DatabaseSQLite::createBlob(const BlobLayout& layout, const Blob& blob) {
    before(DatabasingOperation::createBlob);
    // The id is derived from the layout and the content, so the caller does not choose it and
    // learns it from the return value.
    const BlobId blobId(layout, blob);
    SQLiteTableBlob::create(sqlite_, blobId, layout, blob);
    return blobId;
}

bool DatabaseSQLite::delBlob(const BlobId& blobId) {
    before(DatabasingOperation::delBlob);
    return SQLiteTableBlob::del(sqlite_, blobId);
}

// ---- documents

DatabaseSQLite::KeyRow DatabaseSQLite::checkKey(const char* location, const AttachmentPtr& attachment,
                                                const ValueKeyPtr& key, const std::shared_ptr<Value>* document) const {
    // Comes first because the lines below dereference all of these. A null document pointer means
    // the operation has no document (has, get, del); a pointer to an empty shared_ptr, as set
    // passes for a null document, is refused.
    if (!key || !attachment || (document != nullptr && !*document))
        throw ContainerErrors::unexpectedNullValue(component(), location);
    definitions_->checkAttachmentRegistered(component(), location, attachment->runtimeId());
    key->checkType(component(), location, *attachment->typeKey());
    if (document != nullptr) (*document)->checkType(component(), location, *attachment->documentType());
    if (!key->instanceId().isValid()) throw KeyErrors::invalidInstanceId(component(), location);
    const auto& typeConcept = key->typeConcept();
    // A key without a concept is given a default-constructed UUId in the concept half of the row
    // key, so has, get, set and del all address its row the same way.
    return KeyRow{{key->instanceId(), typeConcept ? typeConcept->runtimeId() : UUId()}};
}

std::shared_ptr<ValueSet> DatabaseSQLite::keys(const AttachmentPtr& attachment) {
    static const std::string location = "Oktra::DatabaseSQLite::keys";
    before(DatabasingOperation::keys);
    if (!attachment) throw ContainerErrors::unexpectedNullValue(component(), location);
    definitions_->checkAttachment(attachment->runtimeId());
    auto result = ValueSet::make(attachment->keysType());
    const auto& keyType = attachment->typeKey();
    for (const AttachmentRowKey& row : SQLiteTableAttachment::keys(sqlite_, attachment->runtimeId())) {
        // The reverse of checkKey: the concept id held in the row is resolved through the
        // definitions, then joined with the attachment's key type and the instance id to rebuild
        // the key.
        auto typeConcept = definitions_->checkConcept(row.conceptRuntimeId);
        result->add(ValueKey::make(keyType, std::move(typeConcept), row.instanceId));
    }
    return result;
}

bool DatabaseSQLite::has(const AttachmentPtr& attachment, const ValueKeyPtr& key) {
    before(DatabasingOperation::has);
    const KeyRow row = checkKey("Oktra::DatabaseSQLite::has", attachment, key, nullptr);
    return SQLiteTableAttachment::has(sqlite_, attachment->runtimeId(), row.key);
}

std::shared_ptr<ValueOptional> DatabaseSQLite::get(const AttachmentPtr& attachment, const ValueKeyPtr& key) {
    before(DatabasingOperation::get);
    const KeyRow row = checkKey("Oktra::DatabaseSQLite::get", attachment, key, nullptr);
    auto bytes = SQLiteTableAttachment::get(sqlite_, attachment->runtimeId(), row.key);
    // An absent row is a normal answer, not an error: the caller gets an empty optional of the
    // attachment's own optional type.
    if (!bytes) return ValueOptional::make(attachment->optionalDocumentType());
    auto document = ValueReader::decode(*bytes, codec_, attachment->documentType(), definitions_, false);
    return ValueOptional::make(attachment->optionalDocumentType(), std::move(document));
}

bool DatabaseSQLite::set(const AttachmentPtr& attachment, const ValueKeyPtr& key,
                         const std::shared_ptr<Value>& document) {
    static const char* const location = "Oktra::DatabaseSQLite::set";
    before(DatabasingOperation::set);
    const KeyRow row = checkKey(location, attachment, key, &document);
    // Every blob the document names must be stored whole; the set is ordered by id. Read before
    // the write, under the write lock.
    const BlobIds blobIds = collectBlobIds(document);
    // Keeps another connection from changing the blobs between the check below and the write of
    // the document. A document that names no blob has nothing to check and skips this step.
    if (!blobIds.empty()) sqlite_->takeWriteLock();
    for (const BlobId& blobId : blobIds) {
        // Stops at the first missing blob in id order, before anything is encoded or written, so
        // the row keeps its former document.
        if (!SQLiteTableBlob::info(sqlite_, blobId))
            throw DatabaseErrors::missingBlob(component(), blobId.representation());
    }
    const Blob bytes = ValueWriter::encode(document, codec_);
    return SQLiteTableAttachment::set(sqlite_, attachment->runtimeId(), row.key, bytes);
}

bool DatabaseSQLite::del(const AttachmentPtr& attachment, const ValueKeyPtr& key) {
    static const char* const location = "Oktra::DatabaseSQLite::del";
    before(DatabasingOperation::del);
    const KeyRow row = checkKey(location, attachment, key, nullptr);
    return SQLiteTableAttachment::del(sqlite_, attachment->runtimeId(), row.key);
}

// ---- the points of the shared operations (SQLiteDriverHead)

const std::string& DatabaseSQLite::component() {
    return Components::DatabaseSQLite;
}

// Where the operations shared with the commit database's file differ: the definitions are kept
// in memory, the all-zero blob id is refused, the version is the file's alone.
constexpr SQLiteDriverPoints DatabaseSQLite::points = {
    .className = "DatabaseSQLite", .keepsDefinitions = true, .checksBlobIds = true, .countsOwnChanges = false};

// A mutation, and a commit, outside a transaction the caller began is refused.
void DatabaseSQLite::before(DatabasingOperation operation) const {
    // commit is tested by itself because needsOpenTransaction answers false for it and it has its
    // own error. For example, set with no open transaction falls to the second branch and throws
    // mutationWithoutTransaction, while get passes both tests.
    if (operation == DatabasingOperation::commit) {
        if (!sqlite_->inTransaction()) throw SQLiteErrors::commitWithoutTransaction(component());
    } else if (needsOpenTransaction(operation) && !sqlite_->inTransaction()) {
        throw SQLiteErrors::mutationWithoutTransaction(component(), location(operation));
    }
}

// Instantiates the shared operations for this driver here, where SQLiteDriverHeadImpl.h is
// included and component(), points and before() are already defined.
template class SQLiteDriverHead<Databasing, DatabaseSQLite>;

}  // namespace Oktra
