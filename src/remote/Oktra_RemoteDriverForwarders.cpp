// Generated from codegen/operations.py by codegen/gen_packets.py (scripts/generate); do not edit.
#include "Oktra_RemoteDriverForwarders.h"

#include "Oktra_CommitDatabaseRemoteRPCSideClient.h"
#include "Oktra_DatabaseRemoteRPCSideClient.h"

namespace Oktra {

void DatabaseRemoteForwarders::close() {
    return sideClient_->close();
}
bool DatabaseRemoteForwarders::isClosed() {
    return sideClient_->isClosed();
}
void DatabaseRemoteForwarders::beginTransaction(int32_t mode) {
    return sideClient_->beginTransaction(mode);
}
void DatabaseRemoteForwarders::commit() {
    return sideClient_->commit();
}
void DatabaseRemoteForwarders::rollback() {
    return sideClient_->rollback();
}
bool DatabaseRemoteForwarders::inTransaction() {
    return sideClient_->inTransaction();
}
int64_t DatabaseRemoteForwarders::dataVersion() {
    return sideClient_->dataVersion();
}
std::filesystem::path DatabaseRemoteForwarders::path() {
    return sideClient_->path();
}
std::string DatabaseRemoteForwarders::codecName() {
    return sideClient_->codecName();
}
UUId DatabaseRemoteForwarders::uuid() {
    return sideClient_->uuid();
}
std::string DatabaseRemoteForwarders::documentation() {
    return sideClient_->documentation();
}
std::shared_ptr<const Definitions> DatabaseRemoteForwarders::definitions() {
    return sideClient_->definitions();
}
Definitions::ExtendInfo DatabaseRemoteForwarders::extendDefinitions(
    const std::shared_ptr<const Definitions>& definitions) {
    return sideClient_->extendDefinitions(definitions);
}
std::string DatabaseRemoteForwarders::definitionsHexDigest() {
    return sideClient_->definitionsHexDigest();
}
std::shared_ptr<const BlobStatistics> DatabaseRemoteForwarders::blobStatistics() {
    return sideClient_->blobStatistics();
}
BlobIdSet DatabaseRemoteForwarders::blobIds() {
    return sideClient_->blobIds();
}
std::shared_ptr<const BlobInfo> DatabaseRemoteForwarders::blobInfo(const BlobId& blobId) {
    return sideClient_->blobInfo(blobId);
}
BlobInfos DatabaseRemoteForwarders::blobInfos(const BlobIdSet& blobIds) {
    return sideClient_->blobInfos(blobIds);
}
std::optional<Blob> DatabaseRemoteForwarders::blob(const BlobId& blobId) {
    return sideClient_->blob(blobId);
}
void DatabaseRemoteForwarders::blobRead(int64_t rowId, void* destination, uint64_t size) {
    return sideClient_->blobRead(rowId, destination, size);
}
BlobId DatabaseRemoteForwarders::createBlob(const BlobLayout& layout, const Blob& blob) {
    return sideClient_->createBlob(layout, blob);
}
UUId DatabaseRemoteForwarders::blobStreamCreate(const BlobLayout& layout, uint64_t size) {
    return sideClient_->blobStreamCreate(layout, size);
}
void DatabaseRemoteForwarders::blobStreamWrite(const UUId& streamId, const void* bytes, uint64_t size,
                                               uint64_t offset) {
    return sideClient_->blobStreamWrite(streamId, bytes, size, offset);
}
void DatabaseRemoteForwarders::blobStreamClose(const UUId& streamId, const BlobId& blobId) {
    return sideClient_->blobStreamClose(streamId, blobId);
}
void DatabaseRemoteForwarders::blobStreamDelete(const UUId& streamId) {
    return sideClient_->blobStreamDelete(streamId);
}
bool DatabaseRemoteForwarders::createZeroBlob(const BlobId& blobId, const BlobLayout& layout, uint64_t size) {
    return sideClient_->createZeroBlob(blobId, layout, size);
}
void DatabaseRemoteForwarders::writeBlob(const BlobId& blobId, const void* bytes, uint64_t size, uint64_t offset) {
    return sideClient_->writeBlob(blobId, bytes, size, offset);
}
bool DatabaseRemoteForwarders::freezeBlob(const BlobId& blobId) {
    return sideClient_->freezeBlob(blobId);
}
void DatabaseRemoteForwarders::readBlob(const BlobId& blobId, void* destination, uint64_t size, uint64_t offset) {
    return sideClient_->readBlob(blobId, destination, size, offset);
}
bool DatabaseRemoteForwarders::delBlob(const BlobId& blobId) {
    return sideClient_->delBlob(blobId);
}
std::shared_ptr<ValueSet> DatabaseRemoteForwarders::keys(const AttachmentPtr& attachment) {
    return sideClient_->keys(attachment);
}
bool DatabaseRemoteForwarders::has(const AttachmentPtr& attachment, const ValueKeyPtr& key) {
    return sideClient_->has(attachment, key);
}
std::shared_ptr<ValueOptional> DatabaseRemoteForwarders::get(const AttachmentPtr& attachment, const ValueKeyPtr& key) {
    return sideClient_->get(attachment, key);
}
bool DatabaseRemoteForwarders::set(const AttachmentPtr& attachment, const ValueKeyPtr& key,
                                   const std::shared_ptr<Value>& document) {
    return sideClient_->set(attachment, key, document);
}
bool DatabaseRemoteForwarders::del(const AttachmentPtr& attachment, const ValueKeyPtr& key) {
    return sideClient_->del(attachment, key);
}
void CommitDatabaseRemoteForwarders::close() {
    return sideClient_->close();
}
bool CommitDatabaseRemoteForwarders::isClosed() {
    return sideClient_->isClosed();
}
void CommitDatabaseRemoteForwarders::beginTransaction(int32_t mode) {
    return sideClient_->beginTransaction(mode);
}
void CommitDatabaseRemoteForwarders::commit() {
    return sideClient_->commit();
}
void CommitDatabaseRemoteForwarders::rollback() {
    return sideClient_->rollback();
}
bool CommitDatabaseRemoteForwarders::inTransaction() {
    return sideClient_->inTransaction();
}
int64_t CommitDatabaseRemoteForwarders::dataVersion() {
    return sideClient_->dataVersion();
}
std::filesystem::path CommitDatabaseRemoteForwarders::path() {
    return sideClient_->path();
}
std::string CommitDatabaseRemoteForwarders::codecName() {
    return sideClient_->codecName();
}
UUId CommitDatabaseRemoteForwarders::uuid() {
    return sideClient_->uuid();
}
std::string CommitDatabaseRemoteForwarders::documentation() {
    return sideClient_->documentation();
}
std::shared_ptr<const Definitions> CommitDatabaseRemoteForwarders::definitions() {
    return sideClient_->definitions();
}
Definitions::ExtendInfo CommitDatabaseRemoteForwarders::extendDefinitions(
    const std::shared_ptr<const Definitions>& definitions) {
    return sideClient_->extendDefinitions(definitions);
}
std::string CommitDatabaseRemoteForwarders::definitionsHexDigest() {
    return sideClient_->definitionsHexDigest();
}
std::shared_ptr<const BlobStatistics> CommitDatabaseRemoteForwarders::blobStatistics() {
    return sideClient_->blobStatistics();
}
BlobIdSet CommitDatabaseRemoteForwarders::blobIds() {
    return sideClient_->blobIds();
}
std::shared_ptr<const BlobInfo> CommitDatabaseRemoteForwarders::blobInfo(const BlobId& blobId) {
    return sideClient_->blobInfo(blobId);
}
BlobInfos CommitDatabaseRemoteForwarders::blobInfos(const BlobIdSet& blobIds) {
    return sideClient_->blobInfos(blobIds);
}
std::optional<Blob> CommitDatabaseRemoteForwarders::blob(const BlobId& blobId) {
    return sideClient_->blob(blobId);
}
void CommitDatabaseRemoteForwarders::blobRead(int64_t rowId, void* destination, uint64_t size) {
    return sideClient_->blobRead(rowId, destination, size);
}
bool CommitDatabaseRemoteForwarders::createBlob(const BlobId& blobId, const BlobLayout& layout, const Blob& blob) {
    return sideClient_->createBlob(blobId, layout, blob);
}
UUId CommitDatabaseRemoteForwarders::blobStreamCreate(const BlobLayout& layout, uint64_t size) {
    return sideClient_->blobStreamCreate(layout, size);
}
void CommitDatabaseRemoteForwarders::blobStreamWrite(const UUId& streamId, const void* bytes, uint64_t size,
                                                     uint64_t offset) {
    return sideClient_->blobStreamWrite(streamId, bytes, size, offset);
}
void CommitDatabaseRemoteForwarders::blobStreamClose(const UUId& streamId, const BlobId& blobId) {
    return sideClient_->blobStreamClose(streamId, blobId);
}
void CommitDatabaseRemoteForwarders::blobStreamDelete(const UUId& streamId) {
    return sideClient_->blobStreamDelete(streamId);
}
bool CommitDatabaseRemoteForwarders::createZeroBlob(const BlobId& blobId, const BlobLayout& layout, uint64_t size) {
    return sideClient_->createZeroBlob(blobId, layout, size);
}
void CommitDatabaseRemoteForwarders::writeBlob(const BlobId& blobId, const void* bytes, uint64_t size,
                                               uint64_t offset) {
    return sideClient_->writeBlob(blobId, bytes, size, offset);
}
bool CommitDatabaseRemoteForwarders::freezeBlob(const BlobId& blobId) {
    return sideClient_->freezeBlob(blobId);
}
void CommitDatabaseRemoteForwarders::readBlob(const BlobId& blobId, void* destination, uint64_t size, uint64_t offset) {
    return sideClient_->readBlob(blobId, destination, size, offset);
}
BlobIdSet CommitDatabaseRemoteForwarders::unknownBlobIds(const BlobIdSet& blobIds) {
    return sideClient_->unknownBlobIds(blobIds);
}
BlobDatas CommitDatabaseRemoteForwarders::blobDatas(const BlobIdSet& blobIds) {
    return sideClient_->blobDatas(blobIds);
}
BlobIdSet CommitDatabaseRemoteForwarders::createBlobs(const BlobDatas& blobDatas) {
    return sideClient_->createBlobs(blobDatas);
}
CommitIdSet CommitDatabaseRemoteForwarders::commitIds() {
    return sideClient_->commitIds();
}
CommitIdSet CommitDatabaseRemoteForwarders::headCommitIds() {
    return sideClient_->headCommitIds();
}
CommitIdSet CommitDatabaseRemoteForwarders::childrenCommitIds(const CommitId& commitId) {
    return sideClient_->childrenCommitIds(commitId);
}
CommitIdSet CommitDatabaseRemoteForwarders::nephewCommitIds(const CommitId& commitId) {
    return sideClient_->nephewCommitIds(commitId);
}
std::optional<CommitId> CommitDatabaseRemoteForwarders::firstCommitId() {
    return sideClient_->firstCommitId();
}
std::optional<CommitId> CommitDatabaseRemoteForwarders::lastCommitId() {
    return sideClient_->lastCommitId();
}
bool CommitDatabaseRemoteForwarders::commitExists(const CommitId& commitId) {
    return sideClient_->commitExists(commitId);
}
CommitHeaderPtr CommitDatabaseRemoteForwarders::commitHeader(const CommitId& commitId) {
    return sideClient_->commitHeader(commitId);
}
bool CommitDatabaseRemoteForwarders::createCommitData(const CommitDataPtr& commitData) {
    return sideClient_->createCommitData(commitData);
}
CommitDataPtr CommitDatabaseRemoteForwarders::commitData(const CommitId& commitId) {
    return sideClient_->commitData(commitId);
}
CommitDatas CommitDatabaseRemoteForwarders::commitDataAll() {
    return sideClient_->commitDataAll();
}
CommitDatas CommitDatabaseRemoteForwarders::commitDatas(const CommitIdSet& commitIds) {
    return sideClient_->commitDatas(commitIds);
}
void CommitDatabaseRemoteForwarders::deleteCommit(const CommitId& commitId) {
    return sideClient_->deleteCommit(commitId);
}
void CommitDatabaseRemoteForwarders::resetCommits() {
    return sideClient_->resetCommits();
}
std::shared_ptr<const CommitSyncData> CommitDatabaseRemoteForwarders::commitSyncData(const CommitIdSet& commitIds) {
    return sideClient_->commitSyncData(commitIds);
}
std::optional<int64_t> CommitDatabaseRemoteForwarders::commitGeneration(const CommitId& commitId) {
    return sideClient_->commitGeneration(commitId);
}

}  // namespace Oktra
