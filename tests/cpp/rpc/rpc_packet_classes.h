// Generated from codegen/packets.py by codegen/gen_packets.py (scripts/generate); do not edit.
#pragma once
// Every packet class, in list order, for tests that check a property of each.

#include "Oktra_RPCPackets.h"

namespace RPCTest {

// visit.template operator()<RPCPacket<Class>>() for every class.
template <class Visit>
void forEachPacketClass(Visit&& visit) {
    visit.template operator()<Oktra::RPCPacketThrowError>();
    visit.template operator()<Oktra::RPCPacketReturnBool>();
    visit.template operator()<Oktra::RPCPacketReturnVoid>();
    visit.template operator()<Oktra::RPCPacketCallPing>();
    visit.template operator()<Oktra::RPCPacketCallUploadData>();
    visit.template operator()<Oktra::RPCPacketCallDownloadData>();
    visit.template operator()<Oktra::RPCPacketCallBeginTransaction>();
    visit.template operator()<Oktra::RPCPacketCallCommit>();
    visit.template operator()<Oktra::RPCPacketCallRollback>();
    visit.template operator()<Oktra::RPCPacketCallInTransaction>();
    visit.template operator()<Oktra::RPCPacketCallDataVersion>();
    visit.template operator()<Oktra::RPCPacketCallPath>();
    visit.template operator()<Oktra::RPCPacketCallCodecName>();
    visit.template operator()<Oktra::RPCPacketCallUUId>();
    visit.template operator()<Oktra::RPCPacketCallDocumentation>();
    visit.template operator()<Oktra::RPCPacketCallDefinitions>();
    visit.template operator()<Oktra::RPCPacketCallExtendDefinitions>();
    visit.template operator()<Oktra::RPCPacketCallDefinitionsHexDigest>();
    visit.template operator()<Oktra::RPCPacketCallBlobStatistics>();
    visit.template operator()<Oktra::RPCPacketCallBlobIds>();
    visit.template operator()<Oktra::RPCPacketCallBlobInfo>();
    visit.template operator()<Oktra::RPCPacketCallBlobInfos>();
    visit.template operator()<Oktra::RPCPacketCallBlob>();
    visit.template operator()<Oktra::RPCPacketCallBlobRead>();
    visit.template operator()<Oktra::RPCPacketCallCreateBlobWithId>();
    visit.template operator()<Oktra::RPCPacketCallBlobStreamCreate>();
    visit.template operator()<Oktra::RPCPacketCallBlobStreamWrite>();
    visit.template operator()<Oktra::RPCPacketCallBlobStreamClose>();
    visit.template operator()<Oktra::RPCPacketCallBlobStreamDelete>();
    visit.template operator()<Oktra::RPCPacketCallCreateZeroBlob>();
    visit.template operator()<Oktra::RPCPacketCallWriteBlob>();
    visit.template operator()<Oktra::RPCPacketCallFreezeBlob>();
    visit.template operator()<Oktra::RPCPacketCallReadBlob>();
    visit.template operator()<Oktra::RPCPacketCallUnknownBlobIds>();
    visit.template operator()<Oktra::RPCPacketCallBlobDatas>();
    visit.template operator()<Oktra::RPCPacketCallCreateBlobs>();
    visit.template operator()<Oktra::RPCPacketCallCommitIds>();
    visit.template operator()<Oktra::RPCPacketCallHeadCommitIds>();
    visit.template operator()<Oktra::RPCPacketCallChildrenCommitIds>();
    visit.template operator()<Oktra::RPCPacketCallNephewCommitIds>();
    visit.template operator()<Oktra::RPCPacketCallFirstCommitId>();
    visit.template operator()<Oktra::RPCPacketCallLastCommitId>();
    visit.template operator()<Oktra::RPCPacketCallCommitExists>();
    visit.template operator()<Oktra::RPCPacketCallCommitHeader>();
    visit.template operator()<Oktra::RPCPacketCallCreateCommitData>();
    visit.template operator()<Oktra::RPCPacketCallCommitData>();
    visit.template operator()<Oktra::RPCPacketCallCommitDataAll>();
    visit.template operator()<Oktra::RPCPacketCallCommitDatas>();
    visit.template operator()<Oktra::RPCPacketCallDeleteCommit>();
    visit.template operator()<Oktra::RPCPacketCallResetCommits>();
    visit.template operator()<Oktra::RPCPacketCallCommitSyncData>();
    visit.template operator()<Oktra::RPCPacketCallCommitGeneration>();
    visit.template operator()<Oktra::RPCPacketCallCreateBlob>();
    visit.template operator()<Oktra::RPCPacketCallDelBlob>();
    visit.template operator()<Oktra::RPCPacketCallDatabases>();
    visit.template operator()<Oktra::RPCPacketCallSetDatabase>();
    visit.template operator()<Oktra::RPCPacketCallGetDatabase>();
    visit.template operator()<Oktra::RPCPacketCallUnsetDatabase>();
    visit.template operator()<Oktra::RPCPacketCallKeysInAttachment>();
    visit.template operator()<Oktra::RPCPacketCallHasInAttachment>();
    visit.template operator()<Oktra::RPCPacketCallGetInAttachment>();
    visit.template operator()<Oktra::RPCPacketCallSetInAttachment>();
    visit.template operator()<Oktra::RPCPacketCallDelInAttachment>();
    visit.template operator()<Oktra::RPCPacketReturnBlob>();
    visit.template operator()<Oktra::RPCPacketReturnBlobId>();
    visit.template operator()<Oktra::RPCPacketReturnBlobInfo>();
    visit.template operator()<Oktra::RPCPacketReturnBlobStatistics>();
    visit.template operator()<Oktra::RPCPacketReturnCommitData>();
    visit.template operator()<Oktra::RPCPacketReturnCommitHeader>();
    visit.template operator()<Oktra::RPCPacketReturnCommitSyncData>();
    visit.template operator()<Oktra::RPCPacketReturnDefinitions>();
    visit.template operator()<Oktra::RPCPacketReturnDefinitionsExtendInfo>();
    visit.template operator()<Oktra::RPCPacketReturnInt64>();
    visit.template operator()<Oktra::RPCPacketReturnOptionalBlob>();
    visit.template operator()<Oktra::RPCPacketReturnOptionalCommitId>();
    visit.template operator()<Oktra::RPCPacketReturnOptionalInt64>();
    visit.template operator()<Oktra::RPCPacketReturnOptionalString>();
    visit.template operator()<Oktra::RPCPacketReturnOptionalUUId>();
    visit.template operator()<Oktra::RPCPacketReturnPong>();
    visit.template operator()<Oktra::RPCPacketReturnSetOfBlobId>();
    visit.template operator()<Oktra::RPCPacketReturnSetOfCommitId>();
    visit.template operator()<Oktra::RPCPacketReturnSetOfUUId>();
    visit.template operator()<Oktra::RPCPacketReturnString>();
    visit.template operator()<Oktra::RPCPacketReturnUUId>();
    visit.template operator()<Oktra::RPCPacketReturnVectorOfBlobData>();
    visit.template operator()<Oktra::RPCPacketReturnVectorOfBlobInfo>();
    visit.template operator()<Oktra::RPCPacketReturnVectorOfCommitData>();
    visit.template operator()<Oktra::RPCPacketReturnVectorOfKey>();
    visit.template operator()<Oktra::RPCPacketReturnVectorOfString>();
    visit.template operator()<Oktra::RPCPacketCallService>();
    visit.template operator()<Oktra::RPCPacketReturnService>();
    visit.template operator()<Oktra::RPCPacketCallFunction>();
    visit.template operator()<Oktra::RPCPacketReturnValue>();
    visit.template operator()<Oktra::RPCPacketCallAttachmentFunction>();
    visit.template operator()<Oktra::RPCPacketCallAttachmentGettingGet>();
    visit.template operator()<Oktra::RPCPacketCallAttachmentGettingHas>();
    visit.template operator()<Oktra::RPCPacketCallAttachmentGettingKeys>();
    visit.template operator()<Oktra::RPCPacketCallAttachmentMutatingDiff>();
    visit.template operator()<Oktra::RPCPacketCallAttachmentMutatingInsertInXArray>();
    visit.template operator()<Oktra::RPCPacketCallAttachmentMutatingRemoveInXArray>();
    visit.template operator()<Oktra::RPCPacketCallAttachmentMutatingSet>();
    visit.template operator()<Oktra::RPCPacketCallAttachmentMutatingSubtractInMap>();
    visit.template operator()<Oktra::RPCPacketCallAttachmentMutatingSubtractInSet>();
    visit.template operator()<Oktra::RPCPacketCallAttachmentMutatingUnionInMap>();
    visit.template operator()<Oktra::RPCPacketCallAttachmentMutatingUnionInSet>();
    visit.template operator()<Oktra::RPCPacketAttachmentMutatingUpdate>();
    visit.template operator()<Oktra::RPCPacketCallAttachmentMutatingUpdateInMap>();
    visit.template operator()<Oktra::RPCPacketCallAttachmentMutatingUpdateInXArray>();
}

}  // namespace RPCTest
