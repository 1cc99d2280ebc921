// Generated from codegen/packets.py, codegen/operations.py by codegen/gen_packets.py (scripts/generate); do not edit.
#pragma once
// The operations of CommitDatabasing matched with their call packets of
// "RemoteCommitDatabasing", so that neither end of that protocol writes an operation out by
// hand: the serving end answers every call through serveCall, the side client sends every
// operation as its call (Oktra_RemoteSideClientOperations.h).

#include <cstddef>
#include <memory>
#include <string_view>
#include <tuple>

#include "Oktra_CommitDatabasing.h"
#include "Oktra_RPCPackets.h"

namespace Oktra::CommitDatabasingCalls {

// The operations, in the interface's order, and their members.
inline constexpr std::string_view operationNames[] = {
    "close",
    "isClosed",
    "beginTransaction",
    "commit",
    "rollback",
    "inTransaction",
    "dataVersion",
    "path",
    "codecName",
    "uuid",
    "documentation",
    "definitions",
    "extendDefinitions",
    "definitionsHexDigest",
    "blobStatistics",
    "blobIds",
    "blobInfo",
    "blobInfos",
    "blob",
    "blobRead",
    "createBlob",
    "blobStreamCreate",
    "blobStreamWrite",
    "blobStreamClose",
    "blobStreamDelete",
    "createZeroBlob",
    "writeBlob",
    "freezeBlob",
    "readBlob",
    "unknownBlobIds",
    "blobDatas",
    "createBlobs",
    "commitIds",
    "headCommitIds",
    "childrenCommitIds",
    "nephewCommitIds",
    "firstCommitId",
    "lastCommitId",
    "commitExists",
    "commitHeader",
    "createCommitData",
    "commitData",
    "commitDataAll",
    "commitDatas",
    "deleteCommit",
    "resetCommits",
    "commitSyncData",
    "commitGeneration",
};
inline constexpr size_t operationCount = std::size(operationNames);
inline constexpr auto members = std::make_tuple(
    &CommitDatabasing::close, &CommitDatabasing::isClosed, &CommitDatabasing::beginTransaction,
    &CommitDatabasing::commit, &CommitDatabasing::rollback, &CommitDatabasing::inTransaction,
    &CommitDatabasing::dataVersion, &CommitDatabasing::path, &CommitDatabasing::codecName, &CommitDatabasing::uuid,
    &CommitDatabasing::documentation, &CommitDatabasing::definitions, &CommitDatabasing::extendDefinitions,
    &CommitDatabasing::definitionsHexDigest, &CommitDatabasing::blobStatistics, &CommitDatabasing::blobIds,
    &CommitDatabasing::blobInfo, &CommitDatabasing::blobInfos, &CommitDatabasing::blob, &CommitDatabasing::blobRead,
    &CommitDatabasing::createBlob, &CommitDatabasing::blobStreamCreate, &CommitDatabasing::blobStreamWrite,
    &CommitDatabasing::blobStreamClose, &CommitDatabasing::blobStreamDelete, &CommitDatabasing::createZeroBlob,
    &CommitDatabasing::writeBlob, &CommitDatabasing::freezeBlob, &CommitDatabasing::readBlob,
    &CommitDatabasing::unknownBlobIds, &CommitDatabasing::blobDatas, &CommitDatabasing::createBlobs,
    &CommitDatabasing::commitIds, &CommitDatabasing::headCommitIds, &CommitDatabasing::childrenCommitIds,
    &CommitDatabasing::nephewCommitIds, &CommitDatabasing::firstCommitId, &CommitDatabasing::lastCommitId,
    &CommitDatabasing::commitExists, &CommitDatabasing::commitHeader, &CommitDatabasing::createCommitData,
    &CommitDatabasing::commitData, &CommitDatabasing::commitDataAll, &CommitDatabasing::commitDatas,
    &CommitDatabasing::deleteCommit, &CommitDatabasing::resetCommits, &CommitDatabasing::commitSyncData,
    &CommitDatabasing::commitGeneration);

// The operation a call packet stands for: its member, and the packet's fields as its arguments,
// in wire order. None for the calls of no operation.
template <class Packet>
struct Operation;
template <>
struct Operation<RPCPacketCallBeginTransaction> {
    static constexpr auto member = &CommitDatabasing::beginTransaction;
    static auto arguments(const RPCPacketCallBeginTransaction& packet) { return std::forward_as_tuple(packet.mode()); }
};
template <>
struct Operation<RPCPacketCallCommit> {
    static constexpr auto member = &CommitDatabasing::commit;
    static auto arguments(const RPCPacketCallCommit&) { return std::forward_as_tuple(); }
};
template <>
struct Operation<RPCPacketCallRollback> {
    static constexpr auto member = &CommitDatabasing::rollback;
    static auto arguments(const RPCPacketCallRollback&) { return std::forward_as_tuple(); }
};
template <>
struct Operation<RPCPacketCallInTransaction> {
    static constexpr auto member = &CommitDatabasing::inTransaction;
    static auto arguments(const RPCPacketCallInTransaction&) { return std::forward_as_tuple(); }
};
template <>
struct Operation<RPCPacketCallDataVersion> {
    static constexpr auto member = &CommitDatabasing::dataVersion;
    static auto arguments(const RPCPacketCallDataVersion&) { return std::forward_as_tuple(); }
};
template <>
struct Operation<RPCPacketCallPath> {
    static constexpr auto member = &CommitDatabasing::path;
    static auto arguments(const RPCPacketCallPath&) { return std::forward_as_tuple(); }
};
template <>
struct Operation<RPCPacketCallCodecName> {
    static constexpr auto member = &CommitDatabasing::codecName;
    static auto arguments(const RPCPacketCallCodecName&) { return std::forward_as_tuple(); }
};
template <>
struct Operation<RPCPacketCallUUId> {
    static constexpr auto member = &CommitDatabasing::uuid;
    static auto arguments(const RPCPacketCallUUId&) { return std::forward_as_tuple(); }
};
template <>
struct Operation<RPCPacketCallDocumentation> {
    static constexpr auto member = &CommitDatabasing::documentation;
    static auto arguments(const RPCPacketCallDocumentation&) { return std::forward_as_tuple(); }
};
template <>
struct Operation<RPCPacketCallDefinitions> {
    static constexpr auto member = &CommitDatabasing::definitions;
    static auto arguments(const RPCPacketCallDefinitions&) { return std::forward_as_tuple(); }
};
template <>
struct Operation<RPCPacketCallExtendDefinitions> {
    static constexpr auto member = &CommitDatabasing::extendDefinitions;
    static auto arguments(const RPCPacketCallExtendDefinitions& packet) {
        return std::forward_as_tuple(packet.definitions());
    }
};
template <>
struct Operation<RPCPacketCallDefinitionsHexDigest> {
    static constexpr auto member = &CommitDatabasing::definitionsHexDigest;
    static auto arguments(const RPCPacketCallDefinitionsHexDigest&) { return std::forward_as_tuple(); }
};
template <>
struct Operation<RPCPacketCallBlobStatistics> {
    static constexpr auto member = &CommitDatabasing::blobStatistics;
    static auto arguments(const RPCPacketCallBlobStatistics&) { return std::forward_as_tuple(); }
};
template <>
struct Operation<RPCPacketCallBlobIds> {
    static constexpr auto member = &CommitDatabasing::blobIds;
    static auto arguments(const RPCPacketCallBlobIds&) { return std::forward_as_tuple(); }
};
template <>
struct Operation<RPCPacketCallBlobInfo> {
    static constexpr auto member = &CommitDatabasing::blobInfo;
    static auto arguments(const RPCPacketCallBlobInfo& packet) { return std::forward_as_tuple(packet.blobId()); }
};
template <>
struct Operation<RPCPacketCallBlobInfos> {
    static constexpr auto member = &CommitDatabasing::blobInfos;
    static auto arguments(const RPCPacketCallBlobInfos& packet) { return std::forward_as_tuple(packet.blobIds()); }
};
template <>
struct Operation<RPCPacketCallBlob> {
    static constexpr auto member = &CommitDatabasing::blob;
    static auto arguments(const RPCPacketCallBlob& packet) { return std::forward_as_tuple(packet.blobId()); }
};
template <>
struct Operation<RPCPacketCallBlobRead> {
    static constexpr auto member = &CommitDatabasing::blobRead;
    static auto arguments(const RPCPacketCallBlobRead& packet) {
        return std::forward_as_tuple(packet.rowId(), packet.size());
    }
};
template <>
struct Operation<RPCPacketCallCreateBlobWithId> {
    static constexpr auto member = &CommitDatabasing::createBlob;
    static auto arguments(const RPCPacketCallCreateBlobWithId& packet) {
        return std::forward_as_tuple(packet.blobId(), packet.blobLayout(), packet.blob());
    }
};
template <>
struct Operation<RPCPacketCallBlobStreamCreate> {
    static constexpr auto member = &CommitDatabasing::blobStreamCreate;
    static auto arguments(const RPCPacketCallBlobStreamCreate& packet) {
        return std::forward_as_tuple(packet.blobLayout(), packet.size());
    }
};
template <>
struct Operation<RPCPacketCallBlobStreamWrite> {
    static constexpr auto member = &CommitDatabasing::blobStreamWrite;
    static auto arguments(const RPCPacketCallBlobStreamWrite& packet) {
        return std::forward_as_tuple(packet.streamId(), packet.blob(), packet.offset());
    }
};
template <>
struct Operation<RPCPacketCallBlobStreamClose> {
    static constexpr auto member = &CommitDatabasing::blobStreamClose;
    static auto arguments(const RPCPacketCallBlobStreamClose& packet) {
        return std::forward_as_tuple(packet.streamId(), packet.blobId());
    }
};
template <>
struct Operation<RPCPacketCallBlobStreamDelete> {
    static constexpr auto member = &CommitDatabasing::blobStreamDelete;
    static auto arguments(const RPCPacketCallBlobStreamDelete& packet) {
        return std::forward_as_tuple(packet.streamId());
    }
};
template <>
struct Operation<RPCPacketCallCreateZeroBlob> {
    static constexpr auto member = &CommitDatabasing::createZeroBlob;
    static auto arguments(const RPCPacketCallCreateZeroBlob& packet) {
        return std::forward_as_tuple(packet.blobId(), packet.blobLayout(), packet.size());
    }
};
template <>
struct Operation<RPCPacketCallWriteBlob> {
    static constexpr auto member = &CommitDatabasing::writeBlob;
    static auto arguments(const RPCPacketCallWriteBlob& packet) {
        return std::forward_as_tuple(packet.blobId(), packet.blob(), packet.offset());
    }
};
template <>
struct Operation<RPCPacketCallFreezeBlob> {
    static constexpr auto member = &CommitDatabasing::freezeBlob;
    static auto arguments(const RPCPacketCallFreezeBlob& packet) { return std::forward_as_tuple(packet.blobId()); }
};
template <>
struct Operation<RPCPacketCallReadBlob> {
    static constexpr auto member = &CommitDatabasing::readBlob;
    static auto arguments(const RPCPacketCallReadBlob& packet) {
        return std::forward_as_tuple(packet.blobId(), packet.size(), packet.offset());
    }
};
template <>
struct Operation<RPCPacketCallUnknownBlobIds> {
    static constexpr auto member = &CommitDatabasing::unknownBlobIds;
    static auto arguments(const RPCPacketCallUnknownBlobIds& packet) { return std::forward_as_tuple(packet.blobIds()); }
};
template <>
struct Operation<RPCPacketCallBlobDatas> {
    static constexpr auto member = &CommitDatabasing::blobDatas;
    static auto arguments(const RPCPacketCallBlobDatas& packet) { return std::forward_as_tuple(packet.blobIds()); }
};
template <>
struct Operation<RPCPacketCallCreateBlobs> {
    static constexpr auto member = &CommitDatabasing::createBlobs;
    static auto arguments(const RPCPacketCallCreateBlobs& packet) { return std::forward_as_tuple(packet.blobDatas()); }
};
template <>
struct Operation<RPCPacketCallCommitIds> {
    static constexpr auto member = &CommitDatabasing::commitIds;
    static auto arguments(const RPCPacketCallCommitIds&) { return std::forward_as_tuple(); }
};
template <>
struct Operation<RPCPacketCallHeadCommitIds> {
    static constexpr auto member = &CommitDatabasing::headCommitIds;
    static auto arguments(const RPCPacketCallHeadCommitIds&) { return std::forward_as_tuple(); }
};
template <>
struct Operation<RPCPacketCallChildrenCommitIds> {
    static constexpr auto member = &CommitDatabasing::childrenCommitIds;
    static auto arguments(const RPCPacketCallChildrenCommitIds& packet) {
        return std::forward_as_tuple(packet.commitId());
    }
};
template <>
struct Operation<RPCPacketCallNephewCommitIds> {
    static constexpr auto member = &CommitDatabasing::nephewCommitIds;
    static auto arguments(const RPCPacketCallNephewCommitIds& packet) {
        return std::forward_as_tuple(packet.commitId());
    }
};
template <>
struct Operation<RPCPacketCallFirstCommitId> {
    static constexpr auto member = &CommitDatabasing::firstCommitId;
    static auto arguments(const RPCPacketCallFirstCommitId&) { return std::forward_as_tuple(); }
};
template <>
struct Operation<RPCPacketCallLastCommitId> {
    static constexpr auto member = &CommitDatabasing::lastCommitId;
    static auto arguments(const RPCPacketCallLastCommitId&) { return std::forward_as_tuple(); }
};
template <>
struct Operation<RPCPacketCallCommitExists> {
    static constexpr auto member = &CommitDatabasing::commitExists;
    static auto arguments(const RPCPacketCallCommitExists& packet) { return std::forward_as_tuple(packet.commitId()); }
};
template <>
struct Operation<RPCPacketCallCommitHeader> {
    static constexpr auto member = &CommitDatabasing::commitHeader;
    static auto arguments(const RPCPacketCallCommitHeader& packet) { return std::forward_as_tuple(packet.commitId()); }
};
template <>
struct Operation<RPCPacketCallCreateCommitData> {
    static constexpr auto member = &CommitDatabasing::createCommitData;
    static auto arguments(const RPCPacketCallCreateCommitData& packet) {
        return std::forward_as_tuple(packet.commitData());
    }
};
template <>
struct Operation<RPCPacketCallCommitData> {
    static constexpr auto member = &CommitDatabasing::commitData;
    static auto arguments(const RPCPacketCallCommitData& packet) { return std::forward_as_tuple(packet.commitId()); }
};
template <>
struct Operation<RPCPacketCallCommitDataAll> {
    static constexpr auto member = &CommitDatabasing::commitDataAll;
    static auto arguments(const RPCPacketCallCommitDataAll&) { return std::forward_as_tuple(); }
};
template <>
struct Operation<RPCPacketCallCommitDatas> {
    static constexpr auto member = &CommitDatabasing::commitDatas;
    static auto arguments(const RPCPacketCallCommitDatas& packet) { return std::forward_as_tuple(packet.commitIds()); }
};
template <>
struct Operation<RPCPacketCallDeleteCommit> {
    static constexpr auto member = &CommitDatabasing::deleteCommit;
    static auto arguments(const RPCPacketCallDeleteCommit& packet) { return std::forward_as_tuple(packet.commitId()); }
};
template <>
struct Operation<RPCPacketCallResetCommits> {
    static constexpr auto member = &CommitDatabasing::resetCommits;
    static auto arguments(const RPCPacketCallResetCommits&) { return std::forward_as_tuple(); }
};
template <>
struct Operation<RPCPacketCallCommitSyncData> {
    static constexpr auto member = &CommitDatabasing::commitSyncData;
    static auto arguments(const RPCPacketCallCommitSyncData& packet) {
        return std::forward_as_tuple(packet.commitIds());
    }
};
template <>
struct Operation<RPCPacketCallCommitGeneration> {
    static constexpr auto member = &CommitDatabasing::commitGeneration;
    static auto arguments(const RPCPacketCallCommitGeneration& packet) {
        return std::forward_as_tuple(packet.commitId());
    }
};

// The answer of `serving.serve(packet)` for every call of the protocol, as the call's class; null
// for a packet that is no call of it.
template <class Serving>
std::shared_ptr<RPCPacket> serveCall(Serving& serving, const RPCPacket& call) {
    switch (call.kind()) {
        case RPCPacketKind::CallPing:
            return serving.serve(static_cast<const RPCPacketCallPing&>(call));
        case RPCPacketKind::CallUploadData:
            return serving.serve(static_cast<const RPCPacketCallUploadData&>(call));
        case RPCPacketKind::CallDownloadData:
            return serving.serve(static_cast<const RPCPacketCallDownloadData&>(call));
        case RPCPacketKind::CallBeginTransaction:
            return serving.serve(static_cast<const RPCPacketCallBeginTransaction&>(call));
        case RPCPacketKind::CallCommit:
            return serving.serve(static_cast<const RPCPacketCallCommit&>(call));
        case RPCPacketKind::CallRollback:
            return serving.serve(static_cast<const RPCPacketCallRollback&>(call));
        case RPCPacketKind::CallInTransaction:
            return serving.serve(static_cast<const RPCPacketCallInTransaction&>(call));
        case RPCPacketKind::CallDataVersion:
            return serving.serve(static_cast<const RPCPacketCallDataVersion&>(call));
        case RPCPacketKind::CallPath:
            return serving.serve(static_cast<const RPCPacketCallPath&>(call));
        case RPCPacketKind::CallCodecName:
            return serving.serve(static_cast<const RPCPacketCallCodecName&>(call));
        case RPCPacketKind::CallUUId:
            return serving.serve(static_cast<const RPCPacketCallUUId&>(call));
        case RPCPacketKind::CallDocumentation:
            return serving.serve(static_cast<const RPCPacketCallDocumentation&>(call));
        case RPCPacketKind::CallDefinitions:
            return serving.serve(static_cast<const RPCPacketCallDefinitions&>(call));
        case RPCPacketKind::CallExtendDefinitions:
            return serving.serve(static_cast<const RPCPacketCallExtendDefinitions&>(call));
        case RPCPacketKind::CallDefinitionsHexDigest:
            return serving.serve(static_cast<const RPCPacketCallDefinitionsHexDigest&>(call));
        case RPCPacketKind::CallBlobStatistics:
            return serving.serve(static_cast<const RPCPacketCallBlobStatistics&>(call));
        case RPCPacketKind::CallBlobIds:
            return serving.serve(static_cast<const RPCPacketCallBlobIds&>(call));
        case RPCPacketKind::CallBlobInfo:
            return serving.serve(static_cast<const RPCPacketCallBlobInfo&>(call));
        case RPCPacketKind::CallBlobInfos:
            return serving.serve(static_cast<const RPCPacketCallBlobInfos&>(call));
        case RPCPacketKind::CallBlob:
            return serving.serve(static_cast<const RPCPacketCallBlob&>(call));
        case RPCPacketKind::CallBlobRead:
            return serving.serve(static_cast<const RPCPacketCallBlobRead&>(call));
        case RPCPacketKind::CallCreateBlobWithId:
            return serving.serve(static_cast<const RPCPacketCallCreateBlobWithId&>(call));
        case RPCPacketKind::CallBlobStreamCreate:
            return serving.serve(static_cast<const RPCPacketCallBlobStreamCreate&>(call));
        case RPCPacketKind::CallBlobStreamWrite:
            return serving.serve(static_cast<const RPCPacketCallBlobStreamWrite&>(call));
        case RPCPacketKind::CallBlobStreamClose:
            return serving.serve(static_cast<const RPCPacketCallBlobStreamClose&>(call));
        case RPCPacketKind::CallBlobStreamDelete:
            return serving.serve(static_cast<const RPCPacketCallBlobStreamDelete&>(call));
        case RPCPacketKind::CallCreateZeroBlob:
            return serving.serve(static_cast<const RPCPacketCallCreateZeroBlob&>(call));
        case RPCPacketKind::CallWriteBlob:
            return serving.serve(static_cast<const RPCPacketCallWriteBlob&>(call));
        case RPCPacketKind::CallFreezeBlob:
            return serving.serve(static_cast<const RPCPacketCallFreezeBlob&>(call));
        case RPCPacketKind::CallReadBlob:
            return serving.serve(static_cast<const RPCPacketCallReadBlob&>(call));
        case RPCPacketKind::CallUnknownBlobIds:
            return serving.serve(static_cast<const RPCPacketCallUnknownBlobIds&>(call));
        case RPCPacketKind::CallBlobDatas:
            return serving.serve(static_cast<const RPCPacketCallBlobDatas&>(call));
        case RPCPacketKind::CallCreateBlobs:
            return serving.serve(static_cast<const RPCPacketCallCreateBlobs&>(call));
        case RPCPacketKind::CallCommitIds:
            return serving.serve(static_cast<const RPCPacketCallCommitIds&>(call));
        case RPCPacketKind::CallHeadCommitIds:
            return serving.serve(static_cast<const RPCPacketCallHeadCommitIds&>(call));
        case RPCPacketKind::CallChildrenCommitIds:
            return serving.serve(static_cast<const RPCPacketCallChildrenCommitIds&>(call));
        case RPCPacketKind::CallNephewCommitIds:
            return serving.serve(static_cast<const RPCPacketCallNephewCommitIds&>(call));
        case RPCPacketKind::CallFirstCommitId:
            return serving.serve(static_cast<const RPCPacketCallFirstCommitId&>(call));
        case RPCPacketKind::CallLastCommitId:
            return serving.serve(static_cast<const RPCPacketCallLastCommitId&>(call));
        case RPCPacketKind::CallCommitExists:
            return serving.serve(static_cast<const RPCPacketCallCommitExists&>(call));
        case RPCPacketKind::CallCommitHeader:
            return serving.serve(static_cast<const RPCPacketCallCommitHeader&>(call));
        case RPCPacketKind::CallCreateCommitData:
            return serving.serve(static_cast<const RPCPacketCallCreateCommitData&>(call));
        case RPCPacketKind::CallCommitData:
            return serving.serve(static_cast<const RPCPacketCallCommitData&>(call));
        case RPCPacketKind::CallCommitDataAll:
            return serving.serve(static_cast<const RPCPacketCallCommitDataAll&>(call));
        case RPCPacketKind::CallCommitDatas:
            return serving.serve(static_cast<const RPCPacketCallCommitDatas&>(call));
        case RPCPacketKind::CallDeleteCommit:
            return serving.serve(static_cast<const RPCPacketCallDeleteCommit&>(call));
        case RPCPacketKind::CallResetCommits:
            return serving.serve(static_cast<const RPCPacketCallResetCommits&>(call));
        case RPCPacketKind::CallCommitSyncData:
            return serving.serve(static_cast<const RPCPacketCallCommitSyncData&>(call));
        case RPCPacketKind::CallCommitGeneration:
            return serving.serve(static_cast<const RPCPacketCallCommitGeneration&>(call));
        default:
            return nullptr;
    }
}

}  // namespace Oktra::CommitDatabasingCalls
