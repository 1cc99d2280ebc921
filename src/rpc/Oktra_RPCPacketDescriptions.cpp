// Generated from codegen/packets.py by codegen/gen_packets.py (scripts/generate); do not edit.
// The descriptions of the packets, apart from their other members: a translation unit of their
// own builds beside the other in parallel.

#include "Oktra_BlobId.h"
#include "Oktra_CommitId.h"
#include "Oktra_EnumNames.h"
#include "Oktra_RPCPackets.h"

namespace Oktra {

std::string RPCPacketThrowError::description() const {
    return describeString(error().text());
}
std::string RPCPacketReturnBool::description() const {
    return describe(value() ? "true" : "false");
}
std::string RPCPacketReturnVoid::description() const {
    return name();
}
std::string RPCPacketCallPing::description() const {
    return name();
}
std::string RPCPacketCallUploadData::description() const {
    return describeSize(size());
}
std::string RPCPacketCallDownloadData::description() const {
    return describeSize(size());
}
std::string RPCPacketCallBeginTransaction::description() const {
    return describeString(transactionModeName(mode()));
}
std::string RPCPacketCallCommit::description() const {
    return name();
}
std::string RPCPacketCallRollback::description() const {
    return name();
}
std::string RPCPacketCallInTransaction::description() const {
    return name();
}
std::string RPCPacketCallDataVersion::description() const {
    return name();
}
std::string RPCPacketCallPath::description() const {
    return name();
}
std::string RPCPacketCallCodecName::description() const {
    return name();
}
std::string RPCPacketCallUUId::description() const {
    return name();
}
std::string RPCPacketCallDocumentation::description() const {
    return name();
}
std::string RPCPacketCallDefinitions::description() const {
    return name();
}
std::string RPCPacketCallExtendDefinitions::description() const {
    return name();
}
std::string RPCPacketCallDefinitionsHexDigest::description() const {
    return name();
}
std::string RPCPacketCallBlobStatistics::description() const {
    return name();
}
std::string RPCPacketCallBlobIds::description() const {
    return name();
}
std::string RPCPacketCallBlobInfo::description() const {
    return describeBlobId(blobId());
}
std::string RPCPacketCallBlobInfos::description() const {
    return describeCount(blobIds().size());
}
std::string RPCPacketCallBlob::description() const {
    return describeBlobId(blobId());
}
std::string RPCPacketCallBlobRead::description() const {
    return describe("rowId=" + std::to_string(rowId()) + ", size=" + std::to_string(size()));
}
std::string RPCPacketCallCreateBlobWithId::description() const {
    return describeBlobIdLayoutSize(blobId(), blobLayout(), blob().size());
}
std::string RPCPacketCallBlobStreamCreate::description() const {
    return describeLayoutSize(blobLayout(), size());
}
std::string RPCPacketCallBlobStreamWrite::description() const {
    return describe("streamId=" + streamId().bracedRepresentation() + ", size=" + std::to_string(blob().size()) +
                    ", offset=" + std::to_string(offset()));
}
std::string RPCPacketCallBlobStreamClose::description() const {
    return describe("streamId=" + streamId().bracedRepresentation() + ", blobId=" + blobId().representation());
}
std::string RPCPacketCallBlobStreamDelete::description() const {
    return describe("streamId=" + streamId().bracedRepresentation());
}
std::string RPCPacketCallCreateZeroBlob::description() const {
    return describeBlobIdLayoutSize(blobId(), blobLayout(), size());
}
std::string RPCPacketCallWriteBlob::description() const {
    return describeBlobIdSizeOffset(blobId(), blob().size(), offset());
}
std::string RPCPacketCallFreezeBlob::description() const {
    return describe("blobId=" + blobId().representation());
}
std::string RPCPacketCallReadBlob::description() const {
    return describeBlobIdSizeOffset(blobId(), size(), offset());
}
std::string RPCPacketCallUnknownBlobIds::description() const {
    return describeCount(blobIds().size());
}
std::string RPCPacketCallBlobDatas::description() const {
    return describeCount(blobIds().size());
}
std::string RPCPacketCallCreateBlobs::description() const {
    return describeCount(blobDatas().size());
}
std::string RPCPacketCallCommitIds::description() const {
    return name();
}
std::string RPCPacketCallHeadCommitIds::description() const {
    return name();
}
std::string RPCPacketCallChildrenCommitIds::description() const {
    return describeCommitId(commitId());
}
std::string RPCPacketCallNephewCommitIds::description() const {
    return describeCommitId(commitId());
}
std::string RPCPacketCallFirstCommitId::description() const {
    return name();
}
std::string RPCPacketCallLastCommitId::description() const {
    return name();
}
std::string RPCPacketCallCommitExists::description() const {
    return describeCommitId(commitId());
}
std::string RPCPacketCallCommitHeader::description() const {
    return describeCommitId(commitId());
}
std::string RPCPacketCallCreateCommitData::description() const {
    return describeCommitData(commitData());
}
std::string RPCPacketCallCommitData::description() const {
    return describeCommitId(commitId());
}
std::string RPCPacketCallCommitDataAll::description() const {
    return name();
}
std::string RPCPacketCallCommitDatas::description() const {
    return describeCount(commitIds().size());
}
std::string RPCPacketCallDeleteCommit::description() const {
    return describeCommitId(commitId());
}
std::string RPCPacketCallResetCommits::description() const {
    return name();
}
std::string RPCPacketCallCommitSyncData::description() const {
    return describeCount(commitIds().size());
}
std::string RPCPacketCallCommitGeneration::description() const {
    return describeCommitId(commitId());
}
std::string RPCPacketCallCreateBlob::description() const {
    return describeLayoutSize(blobLayout(), blob().size());
}
std::string RPCPacketCallDelBlob::description() const {
    return describeBlobId(blobId());
}
std::string RPCPacketCallDatabases::description() const {
    return name();
}
std::string RPCPacketCallSetDatabase::description() const {
    return describeString(database());
}
std::string RPCPacketCallGetDatabase::description() const {
    return name();
}
std::string RPCPacketCallUnsetDatabase::description() const {
    return name();
}
std::string RPCPacketCallKeysInAttachment::description() const {
    return describeUUId(attachmentRuntimeId());
}
std::string RPCPacketCallHasInAttachment::description() const {
    return describeUUId(attachmentRuntimeId());
}
std::string RPCPacketCallGetInAttachment::description() const {
    return describeUUId(attachmentRuntimeId());
}
std::string RPCPacketCallSetInAttachment::description() const {
    return describeUUId(attachmentRuntimeId());
}
std::string RPCPacketCallDelInAttachment::description() const {
    return describeUUId(attachmentRuntimeId());
}
std::string RPCPacketReturnBlob::description() const {
    return describeSize(value().size());
}
std::string RPCPacketReturnBlobId::description() const {
    return describeBlobId(value());
}
std::string RPCPacketReturnBlobInfo::description() const {
    return name();
}
std::string RPCPacketReturnBlobStatistics::description() const {
    return name();
}
std::string RPCPacketReturnCommitData::description() const {
    return name();
}
std::string RPCPacketReturnCommitHeader::description() const {
    return name();
}
std::string RPCPacketReturnCommitSyncData::description() const {
    return name();
}
std::string RPCPacketReturnDefinitions::description() const {
    return name();
}
std::string RPCPacketReturnDefinitionsExtendInfo::description() const {
    return name();
}
std::string RPCPacketReturnInt64::description() const {
    return describe(std::to_string(value()));
}
std::string RPCPacketReturnOptionalBlob::description() const {
    return value() ? describeSize(value()->size()) : describeNil();
}
std::string RPCPacketReturnOptionalCommitId::description() const {
    return value() ? describeCommitId(*value()) : describeNil();
}
std::string RPCPacketReturnOptionalInt64::description() const {
    return value() ? describe(std::to_string(*value())) : describeNil();
}
std::string RPCPacketReturnOptionalString::description() const {
    return value() ? describeString(*value()) : describeNil();
}
std::string RPCPacketReturnOptionalUUId::description() const {
    return value() ? describeUUId(*value()) : describeNil();
}
std::string RPCPacketReturnPong::description() const {
    return name();
}
std::string RPCPacketReturnSetOfBlobId::description() const {
    return describeCount(value().size());
}
std::string RPCPacketReturnSetOfCommitId::description() const {
    return describeCount(value().size());
}
std::string RPCPacketReturnSetOfUUId::description() const {
    return describeCount(value().size());
}
std::string RPCPacketReturnString::description() const {
    return describeString(value());
}
std::string RPCPacketReturnUUId::description() const {
    return describeUUId(value());
}
std::string RPCPacketReturnVectorOfBlobData::description() const {
    return describeCount(value().size());
}
std::string RPCPacketReturnVectorOfBlobInfo::description() const {
    return describeCount(value().size());
}
std::string RPCPacketReturnVectorOfCommitData::description() const {
    return describeCount(value().size());
}
std::string RPCPacketReturnVectorOfKey::description() const {
    return describeCount(value().size());
}
std::string RPCPacketReturnVectorOfString::description() const {
    return describeCount(value().size());
}
std::string RPCPacketCallService::description() const {
    return name();
}
std::string RPCPacketReturnService::description() const {
    return name();
}
std::string RPCPacketCallFunction::description() const {
    return name();
}
std::string RPCPacketReturnValue::description() const {
    return describeSize(value().size());
}
std::string RPCPacketCallAttachmentFunction::description() const {
    return name();
}
std::string RPCPacketCallAttachmentGettingGet::description() const {
    return describe(describeKeyed(attachment(), key()) + ", cID=" + key().conceptRuntimeId.bracedRepresentation());
}
std::string RPCPacketCallAttachmentGettingHas::description() const {
    return describe(describeKeyed(attachment(), key()));
}
std::string RPCPacketCallAttachmentGettingKeys::description() const {
    return describe("a.RId=" + attachment().bracedRepresentation());
}
std::string RPCPacketCallAttachmentMutatingDiff::description() const {
    return describe(describeKeyed(attachment(), key()) + describeBytes("tb", type()) + describeBytes("vb", value()) +
                    ", rec=" + (recursive() ? "1" : "0"));
}
std::string RPCPacketCallAttachmentMutatingInsertInXArray::description() const {
    return describe(describeKeyed(attachment(), key()) + describeBytes("pb", path()) +
                    ", bp=" + beforePosition().bracedRepresentation() + ", np=" + newPosition().bracedRepresentation() +
                    describeBytes("tb", type()) + describeBytes("vb", value()));
}
std::string RPCPacketCallAttachmentMutatingRemoveInXArray::description() const {
    return describe(describeKeyed(attachment(), key()) + describeBytes("pb", path()) +
                    ", po=" + position().bracedRepresentation());
}
std::string RPCPacketCallAttachmentMutatingSet::description() const {
    return describe(describeKeyed(attachment(), key()) + describeBytes("tb", type()) + describeBytes("vb", value()));
}
std::string RPCPacketCallAttachmentMutatingSubtractInMap::description() const {
    return describeAttachmentMutation(attachment(), key(), path().size(), type().size(), value().size());
}
std::string RPCPacketCallAttachmentMutatingSubtractInSet::description() const {
    return describeAttachmentMutation(attachment(), key(), path().size(), type().size(), value().size());
}
std::string RPCPacketCallAttachmentMutatingUnionInMap::description() const {
    return describeAttachmentMutation(attachment(), key(), path().size(), type().size(), value().size());
}
std::string RPCPacketCallAttachmentMutatingUnionInSet::description() const {
    return describeAttachmentMutation(attachment(), key(), path().size(), type().size(), value().size());
}
std::string RPCPacketAttachmentMutatingUpdate::description() const {
    return describeAttachmentMutation(attachment(), key(), path().size(), type().size(), value().size());
}
std::string RPCPacketCallAttachmentMutatingUpdateInMap::description() const {
    return describeAttachmentMutation(attachment(), key(), path().size(), type().size(), value().size());
}
std::string RPCPacketCallAttachmentMutatingUpdateInXArray::description() const {
    return describe(describeKeyed(attachment(), key()) + describeBytes("pb", path()) + ", po=" +
                    position().bracedRepresentation() + describeBytes("tb", type()) + describeBytes("vb", value()));
}

}  // namespace Oktra
