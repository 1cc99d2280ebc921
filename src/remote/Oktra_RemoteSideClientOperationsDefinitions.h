// Generated from codegen/packets.py, codegen/operations.py by codegen/gen_packets.py (scripts/generate); do not edit.
#pragma once
// The members of Oktra_RemoteSideClientOperations.h. Included by a side client's own file only,
// after its specializations of RemoteCalls::Remote, which instantiates them for that client.

#include <tuple>

#include "Oktra_RPCConnection.h"
#include "Oktra_RPCPackets.h"
#include "Oktra_RemoteCalls.h"
#include "Oktra_RemoteSideClientOperations.h"

namespace Oktra {

template <class Interface, class Client>
void RemoteSideClientHead<Interface, Client>::close() {
    self().connection()->close();
}
template <class Interface, class Client>
bool RemoteSideClientHead<Interface, Client>::isClosed() {
    return self().connection()->isClosed();
}
template <class Interface, class Client>
void RemoteSideClientHead<Interface, Client>::beginTransaction(int32_t mode) {
    return RemoteCalls::Remote<Client, RPCPacketCallBeginTransaction>::run(self(), std::forward_as_tuple(mode));
}
template <class Interface, class Client>
void RemoteSideClientHead<Interface, Client>::commit() {
    return RemoteCalls::Remote<Client, RPCPacketCallCommit>::run(self(), std::forward_as_tuple());
}
template <class Interface, class Client>
void RemoteSideClientHead<Interface, Client>::rollback() {
    return RemoteCalls::Remote<Client, RPCPacketCallRollback>::run(self(), std::forward_as_tuple());
}
template <class Interface, class Client>
bool RemoteSideClientHead<Interface, Client>::inTransaction() {
    return RemoteCalls::Remote<Client, RPCPacketCallInTransaction>::run(self(), std::forward_as_tuple());
}
template <class Interface, class Client>
int64_t RemoteSideClientHead<Interface, Client>::dataVersion() {
    return RemoteCalls::Remote<Client, RPCPacketCallDataVersion>::run(self(), std::forward_as_tuple());
}
template <class Interface, class Client>
std::filesystem::path RemoteSideClientHead<Interface, Client>::path() {
    return RemoteCalls::Remote<Client, RPCPacketCallPath>::run(self(), std::forward_as_tuple());
}
template <class Interface, class Client>
std::string RemoteSideClientHead<Interface, Client>::codecName() {
    return RemoteCalls::Remote<Client, RPCPacketCallCodecName>::run(self(), std::forward_as_tuple());
}
template <class Interface, class Client>
UUId RemoteSideClientHead<Interface, Client>::uuid() {
    return RemoteCalls::Remote<Client, RPCPacketCallUUId>::run(self(), std::forward_as_tuple());
}
template <class Interface, class Client>
std::string RemoteSideClientHead<Interface, Client>::documentation() {
    return RemoteCalls::Remote<Client, RPCPacketCallDocumentation>::run(self(), std::forward_as_tuple());
}
template <class Interface, class Client>
std::shared_ptr<const Definitions> RemoteSideClientHead<Interface, Client>::definitions() {
    return RemoteCalls::Remote<Client, RPCPacketCallDefinitions>::run(self(), std::forward_as_tuple());
}
template <class Interface, class Client>
Definitions::ExtendInfo RemoteSideClientHead<Interface, Client>::extendDefinitions(
    const std::shared_ptr<const Definitions>& definitions) {
    return RemoteCalls::Remote<Client, RPCPacketCallExtendDefinitions>::run(self(), std::forward_as_tuple(definitions));
}
template <class Interface, class Client>
std::string RemoteSideClientHead<Interface, Client>::definitionsHexDigest() {
    return RemoteCalls::Remote<Client, RPCPacketCallDefinitionsHexDigest>::run(self(), std::forward_as_tuple());
}
template <class Interface, class Client>
std::shared_ptr<const BlobStatistics> RemoteSideClientHead<Interface, Client>::blobStatistics() {
    return RemoteCalls::Remote<Client, RPCPacketCallBlobStatistics>::run(self(), std::forward_as_tuple());
}
template <class Interface, class Client>
BlobIdSet RemoteSideClientHead<Interface, Client>::blobIds() {
    return RemoteCalls::Remote<Client, RPCPacketCallBlobIds>::run(self(), std::forward_as_tuple());
}
template <class Interface, class Client>
std::shared_ptr<const BlobInfo> RemoteSideClientHead<Interface, Client>::blobInfo(const BlobId& blobId) {
    return RemoteCalls::Remote<Client, RPCPacketCallBlobInfo>::run(self(), std::forward_as_tuple(blobId));
}
template <class Interface, class Client>
BlobInfos RemoteSideClientHead<Interface, Client>::blobInfos(const BlobIdSet& blobIds) {
    return RemoteCalls::Remote<Client, RPCPacketCallBlobInfos>::run(self(), std::forward_as_tuple(blobIds));
}
template <class Interface, class Client>
std::optional<Blob> RemoteSideClientHead<Interface, Client>::blob(const BlobId& blobId) {
    return RemoteCalls::Remote<Client, RPCPacketCallBlob>::run(self(), std::forward_as_tuple(blobId));
}
template <class Interface, class Client>
void RemoteSideClientHead<Interface, Client>::blobRead(int64_t rowId, void* destination, uint64_t size) {
    return RemoteCalls::Remote<Client, RPCPacketCallBlobRead>::run(self(),
                                                                   std::forward_as_tuple(rowId, destination, size));
}
template <class Interface, class Client>
UUId RemoteSideClientHead<Interface, Client>::blobStreamCreate(const BlobLayout& layout, uint64_t size) {
    return RemoteCalls::Remote<Client, RPCPacketCallBlobStreamCreate>::run(self(), std::forward_as_tuple(layout, size));
}
template <class Interface, class Client>
void RemoteSideClientHead<Interface, Client>::blobStreamWrite(const UUId& streamId, const void* bytes, uint64_t size,
                                                              uint64_t offset) {
    return RemoteCalls::Remote<Client, RPCPacketCallBlobStreamWrite>::run(
        self(), std::forward_as_tuple(streamId, bytes, size, offset));
}
template <class Interface, class Client>
void RemoteSideClientHead<Interface, Client>::blobStreamClose(const UUId& streamId, const BlobId& blobId) {
    return RemoteCalls::Remote<Client, RPCPacketCallBlobStreamClose>::run(self(),
                                                                          std::forward_as_tuple(streamId, blobId));
}
template <class Interface, class Client>
void RemoteSideClientHead<Interface, Client>::blobStreamDelete(const UUId& streamId) {
    return RemoteCalls::Remote<Client, RPCPacketCallBlobStreamDelete>::run(self(), std::forward_as_tuple(streamId));
}
template <class Interface, class Client>
bool RemoteSideClientHead<Interface, Client>::createZeroBlob(const BlobId& blobId, const BlobLayout& layout,
                                                             uint64_t size) {
    return RemoteCalls::Remote<Client, RPCPacketCallCreateZeroBlob>::run(self(),
                                                                         std::forward_as_tuple(blobId, layout, size));
}
template <class Interface, class Client>
void RemoteSideClientHead<Interface, Client>::writeBlob(const BlobId& blobId, const void* bytes, uint64_t size,
                                                        uint64_t offset) {
    return RemoteCalls::Remote<Client, RPCPacketCallWriteBlob>::run(self(),
                                                                    std::forward_as_tuple(blobId, bytes, size, offset));
}
template <class Interface, class Client>
bool RemoteSideClientHead<Interface, Client>::freezeBlob(const BlobId& blobId) {
    return RemoteCalls::Remote<Client, RPCPacketCallFreezeBlob>::run(self(), std::forward_as_tuple(blobId));
}
template <class Interface, class Client>
void RemoteSideClientHead<Interface, Client>::readBlob(const BlobId& blobId, void* destination, uint64_t size,
                                                       uint64_t offset) {
    return RemoteCalls::Remote<Client, RPCPacketCallReadBlob>::run(
        self(), std::forward_as_tuple(blobId, destination, size, offset));
}

template <class Client>
BlobId DatabasingRemoteSideClient<Client>::createBlob(const BlobLayout& layout, const Blob& blob) {
    return RemoteCalls::Remote<Client, RPCPacketCallCreateBlob>::run(self(), std::forward_as_tuple(layout, blob));
}
template <class Client>
bool DatabasingRemoteSideClient<Client>::delBlob(const BlobId& blobId) {
    return RemoteCalls::Remote<Client, RPCPacketCallDelBlob>::run(self(), std::forward_as_tuple(blobId));
}
template <class Client>
std::shared_ptr<ValueSet> DatabasingRemoteSideClient<Client>::keys(const AttachmentPtr& attachment) {
    return RemoteCalls::Remote<Client, RPCPacketCallKeysInAttachment>::run(self(), std::forward_as_tuple(attachment));
}
template <class Client>
bool DatabasingRemoteSideClient<Client>::has(const AttachmentPtr& attachment, const ValueKeyPtr& key) {
    return RemoteCalls::Remote<Client, RPCPacketCallHasInAttachment>::run(self(),
                                                                          std::forward_as_tuple(attachment, key));
}
template <class Client>
std::shared_ptr<ValueOptional> DatabasingRemoteSideClient<Client>::get(const AttachmentPtr& attachment,
                                                                       const ValueKeyPtr& key) {
    return RemoteCalls::Remote<Client, RPCPacketCallGetInAttachment>::run(self(),
                                                                          std::forward_as_tuple(attachment, key));
}
template <class Client>
bool DatabasingRemoteSideClient<Client>::set(const AttachmentPtr& attachment, const ValueKeyPtr& key,
                                             const std::shared_ptr<Value>& document) {
    return RemoteCalls::Remote<Client, RPCPacketCallSetInAttachment>::run(
        self(), std::forward_as_tuple(attachment, key, document));
}
template <class Client>
bool DatabasingRemoteSideClient<Client>::del(const AttachmentPtr& attachment, const ValueKeyPtr& key) {
    return RemoteCalls::Remote<Client, RPCPacketCallDelInAttachment>::run(self(),
                                                                          std::forward_as_tuple(attachment, key));
}
template <class Client>
bool CommitDatabasingRemoteSideClient<Client>::createBlob(const BlobId& blobId, const BlobLayout& layout,
                                                          const Blob& blob) {
    return RemoteCalls::Remote<Client, RPCPacketCallCreateBlobWithId>::run(self(),
                                                                           std::forward_as_tuple(blobId, layout, blob));
}
template <class Client>
BlobIdSet CommitDatabasingRemoteSideClient<Client>::unknownBlobIds(const BlobIdSet& blobIds) {
    return RemoteCalls::Remote<Client, RPCPacketCallUnknownBlobIds>::run(self(), std::forward_as_tuple(blobIds));
}
template <class Client>
BlobDatas CommitDatabasingRemoteSideClient<Client>::blobDatas(const BlobIdSet& blobIds) {
    return RemoteCalls::Remote<Client, RPCPacketCallBlobDatas>::run(self(), std::forward_as_tuple(blobIds));
}
template <class Client>
BlobIdSet CommitDatabasingRemoteSideClient<Client>::createBlobs(const BlobDatas& blobDatas) {
    return RemoteCalls::Remote<Client, RPCPacketCallCreateBlobs>::run(self(), std::forward_as_tuple(blobDatas));
}
template <class Client>
CommitIdSet CommitDatabasingRemoteSideClient<Client>::commitIds() {
    return RemoteCalls::Remote<Client, RPCPacketCallCommitIds>::run(self(), std::forward_as_tuple());
}
template <class Client>
CommitIdSet CommitDatabasingRemoteSideClient<Client>::headCommitIds() {
    return RemoteCalls::Remote<Client, RPCPacketCallHeadCommitIds>::run(self(), std::forward_as_tuple());
}
template <class Client>
CommitIdSet CommitDatabasingRemoteSideClient<Client>::childrenCommitIds(const CommitId& commitId) {
    return RemoteCalls::Remote<Client, RPCPacketCallChildrenCommitIds>::run(self(), std::forward_as_tuple(commitId));
}
template <class Client>
CommitIdSet CommitDatabasingRemoteSideClient<Client>::nephewCommitIds(const CommitId& commitId) {
    return RemoteCalls::Remote<Client, RPCPacketCallNephewCommitIds>::run(self(), std::forward_as_tuple(commitId));
}
template <class Client>
std::optional<CommitId> CommitDatabasingRemoteSideClient<Client>::firstCommitId() {
    return RemoteCalls::Remote<Client, RPCPacketCallFirstCommitId>::run(self(), std::forward_as_tuple());
}
template <class Client>
std::optional<CommitId> CommitDatabasingRemoteSideClient<Client>::lastCommitId() {
    return RemoteCalls::Remote<Client, RPCPacketCallLastCommitId>::run(self(), std::forward_as_tuple());
}
template <class Client>
bool CommitDatabasingRemoteSideClient<Client>::commitExists(const CommitId& commitId) {
    return RemoteCalls::Remote<Client, RPCPacketCallCommitExists>::run(self(), std::forward_as_tuple(commitId));
}
template <class Client>
CommitHeaderPtr CommitDatabasingRemoteSideClient<Client>::commitHeader(const CommitId& commitId) {
    return RemoteCalls::Remote<Client, RPCPacketCallCommitHeader>::run(self(), std::forward_as_tuple(commitId));
}
template <class Client>
bool CommitDatabasingRemoteSideClient<Client>::createCommitData(const CommitDataPtr& commitData) {
    return RemoteCalls::Remote<Client, RPCPacketCallCreateCommitData>::run(self(), std::forward_as_tuple(commitData));
}
template <class Client>
CommitDataPtr CommitDatabasingRemoteSideClient<Client>::commitData(const CommitId& commitId) {
    return RemoteCalls::Remote<Client, RPCPacketCallCommitData>::run(self(), std::forward_as_tuple(commitId));
}
template <class Client>
CommitDatas CommitDatabasingRemoteSideClient<Client>::commitDataAll() {
    return RemoteCalls::Remote<Client, RPCPacketCallCommitDataAll>::run(self(), std::forward_as_tuple());
}
template <class Client>
CommitDatas CommitDatabasingRemoteSideClient<Client>::commitDatas(const CommitIdSet& commitIds) {
    return RemoteCalls::Remote<Client, RPCPacketCallCommitDatas>::run(self(), std::forward_as_tuple(commitIds));
}
template <class Client>
void CommitDatabasingRemoteSideClient<Client>::deleteCommit(const CommitId& commitId) {
    return RemoteCalls::Remote<Client, RPCPacketCallDeleteCommit>::run(self(), std::forward_as_tuple(commitId));
}
template <class Client>
void CommitDatabasingRemoteSideClient<Client>::resetCommits() {
    return RemoteCalls::Remote<Client, RPCPacketCallResetCommits>::run(self(), std::forward_as_tuple());
}
template <class Client>
std::shared_ptr<const CommitSyncData> CommitDatabasingRemoteSideClient<Client>::commitSyncData(
    const CommitIdSet& commitIds) {
    return RemoteCalls::Remote<Client, RPCPacketCallCommitSyncData>::run(self(), std::forward_as_tuple(commitIds));
}
template <class Client>
std::optional<int64_t> CommitDatabasingRemoteSideClient<Client>::commitGeneration(const CommitId& commitId) {
    return RemoteCalls::Remote<Client, RPCPacketCallCommitGeneration>::run(self(), std::forward_as_tuple(commitId));
}

}  // namespace Oktra
