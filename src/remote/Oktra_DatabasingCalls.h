// Generated from codegen/packets.py, codegen/operations.py by codegen/gen_packets.py (scripts/generate); do not edit.
#pragma once
// The operations of Databasing matched with their call packets of
// "RemoteDatabasing", so that neither end of that protocol writes an operation out by
// hand: the serving end answers every call through serveCall, the side client sends every
// operation as its call (Oktra_RemoteSideClientOperations.h).

#include <cstddef>
#include <memory>
#include <string_view>
#include <tuple>

#include "Oktra_Databasing.h"
#include "Oktra_RPCPackets.h"

namespace Oktra::DatabasingCalls {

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
    "delBlob",
    "keys",
    "has",
    "get",
    "set",
    "del",
};
inline constexpr size_t operationCount = std::size(operationNames);
inline constexpr auto members = std::make_tuple(
    &Databasing::close, &Databasing::isClosed, &Databasing::beginTransaction, &Databasing::commit,
    &Databasing::rollback, &Databasing::inTransaction, &Databasing::dataVersion, &Databasing::path,
    &Databasing::codecName, &Databasing::uuid, &Databasing::documentation, &Databasing::definitions,
    &Databasing::extendDefinitions, &Databasing::definitionsHexDigest, &Databasing::blobStatistics,
    &Databasing::blobIds, &Databasing::blobInfo, &Databasing::blobInfos, &Databasing::blob, &Databasing::blobRead,
    &Databasing::createBlob, &Databasing::blobStreamCreate, &Databasing::blobStreamWrite, &Databasing::blobStreamClose,
    &Databasing::blobStreamDelete, &Databasing::createZeroBlob, &Databasing::writeBlob, &Databasing::freezeBlob,
    &Databasing::readBlob, &Databasing::delBlob, &Databasing::keys, &Databasing::has, &Databasing::get,
    &Databasing::set, &Databasing::del);

// The operation a call packet stands for: its member, and the packet's fields as its arguments,
// in wire order. None for the calls of no operation.
template <class Packet>
struct Operation;
template <>
struct Operation<RPCPacketCallBeginTransaction> {
    static constexpr auto member = &Databasing::beginTransaction;
    static auto arguments(const RPCPacketCallBeginTransaction& packet) { return std::forward_as_tuple(packet.mode()); }
};
template <>
struct Operation<RPCPacketCallCommit> {
    static constexpr auto member = &Databasing::commit;
    static auto arguments(const RPCPacketCallCommit&) { return std::forward_as_tuple(); }
};
template <>
struct Operation<RPCPacketCallRollback> {
    static constexpr auto member = &Databasing::rollback;
    static auto arguments(const RPCPacketCallRollback&) { return std::forward_as_tuple(); }
};
template <>
struct Operation<RPCPacketCallInTransaction> {
    static constexpr auto member = &Databasing::inTransaction;
    static auto arguments(const RPCPacketCallInTransaction&) { return std::forward_as_tuple(); }
};
template <>
struct Operation<RPCPacketCallDataVersion> {
    static constexpr auto member = &Databasing::dataVersion;
    static auto arguments(const RPCPacketCallDataVersion&) { return std::forward_as_tuple(); }
};
template <>
struct Operation<RPCPacketCallPath> {
    static constexpr auto member = &Databasing::path;
    static auto arguments(const RPCPacketCallPath&) { return std::forward_as_tuple(); }
};
template <>
struct Operation<RPCPacketCallCodecName> {
    static constexpr auto member = &Databasing::codecName;
    static auto arguments(const RPCPacketCallCodecName&) { return std::forward_as_tuple(); }
};
template <>
struct Operation<RPCPacketCallUUId> {
    static constexpr auto member = &Databasing::uuid;
    static auto arguments(const RPCPacketCallUUId&) { return std::forward_as_tuple(); }
};
template <>
struct Operation<RPCPacketCallDocumentation> {
    static constexpr auto member = &Databasing::documentation;
    static auto arguments(const RPCPacketCallDocumentation&) { return std::forward_as_tuple(); }
};
template <>
struct Operation<RPCPacketCallDefinitions> {
    static constexpr auto member = &Databasing::definitions;
    static auto arguments(const RPCPacketCallDefinitions&) { return std::forward_as_tuple(); }
};
template <>
struct Operation<RPCPacketCallExtendDefinitions> {
    static constexpr auto member = &Databasing::extendDefinitions;
    static auto arguments(const RPCPacketCallExtendDefinitions& packet) {
        return std::forward_as_tuple(packet.definitions());
    }
};
template <>
struct Operation<RPCPacketCallDefinitionsHexDigest> {
    static constexpr auto member = &Databasing::definitionsHexDigest;
    static auto arguments(const RPCPacketCallDefinitionsHexDigest&) { return std::forward_as_tuple(); }
};
template <>
struct Operation<RPCPacketCallBlobStatistics> {
    static constexpr auto member = &Databasing::blobStatistics;
    static auto arguments(const RPCPacketCallBlobStatistics&) { return std::forward_as_tuple(); }
};
template <>
struct Operation<RPCPacketCallBlobIds> {
    static constexpr auto member = &Databasing::blobIds;
    static auto arguments(const RPCPacketCallBlobIds&) { return std::forward_as_tuple(); }
};
template <>
struct Operation<RPCPacketCallBlobInfo> {
    static constexpr auto member = &Databasing::blobInfo;
    static auto arguments(const RPCPacketCallBlobInfo& packet) { return std::forward_as_tuple(packet.blobId()); }
};
template <>
struct Operation<RPCPacketCallBlobInfos> {
    static constexpr auto member = &Databasing::blobInfos;
    static auto arguments(const RPCPacketCallBlobInfos& packet) { return std::forward_as_tuple(packet.blobIds()); }
};
template <>
struct Operation<RPCPacketCallBlob> {
    static constexpr auto member = &Databasing::blob;
    static auto arguments(const RPCPacketCallBlob& packet) { return std::forward_as_tuple(packet.blobId()); }
};
template <>
struct Operation<RPCPacketCallBlobRead> {
    static constexpr auto member = &Databasing::blobRead;
    static auto arguments(const RPCPacketCallBlobRead& packet) {
        return std::forward_as_tuple(packet.rowId(), packet.size());
    }
};
template <>
struct Operation<RPCPacketCallBlobStreamCreate> {
    static constexpr auto member = &Databasing::blobStreamCreate;
    static auto arguments(const RPCPacketCallBlobStreamCreate& packet) {
        return std::forward_as_tuple(packet.blobLayout(), packet.size());
    }
};
template <>
struct Operation<RPCPacketCallBlobStreamWrite> {
    static constexpr auto member = &Databasing::blobStreamWrite;
    static auto arguments(const RPCPacketCallBlobStreamWrite& packet) {
        return std::forward_as_tuple(packet.streamId(), packet.blob(), packet.offset());
    }
};
template <>
struct Operation<RPCPacketCallBlobStreamClose> {
    static constexpr auto member = &Databasing::blobStreamClose;
    static auto arguments(const RPCPacketCallBlobStreamClose& packet) {
        return std::forward_as_tuple(packet.streamId(), packet.blobId());
    }
};
template <>
struct Operation<RPCPacketCallBlobStreamDelete> {
    static constexpr auto member = &Databasing::blobStreamDelete;
    static auto arguments(const RPCPacketCallBlobStreamDelete& packet) {
        return std::forward_as_tuple(packet.streamId());
    }
};
template <>
struct Operation<RPCPacketCallCreateZeroBlob> {
    static constexpr auto member = &Databasing::createZeroBlob;
    static auto arguments(const RPCPacketCallCreateZeroBlob& packet) {
        return std::forward_as_tuple(packet.blobId(), packet.blobLayout(), packet.size());
    }
};
template <>
struct Operation<RPCPacketCallWriteBlob> {
    static constexpr auto member = &Databasing::writeBlob;
    static auto arguments(const RPCPacketCallWriteBlob& packet) {
        return std::forward_as_tuple(packet.blobId(), packet.blob(), packet.offset());
    }
};
template <>
struct Operation<RPCPacketCallFreezeBlob> {
    static constexpr auto member = &Databasing::freezeBlob;
    static auto arguments(const RPCPacketCallFreezeBlob& packet) { return std::forward_as_tuple(packet.blobId()); }
};
template <>
struct Operation<RPCPacketCallReadBlob> {
    static constexpr auto member = &Databasing::readBlob;
    static auto arguments(const RPCPacketCallReadBlob& packet) {
        return std::forward_as_tuple(packet.blobId(), packet.size(), packet.offset());
    }
};
template <>
struct Operation<RPCPacketCallCreateBlob> {
    static constexpr auto member = &Databasing::createBlob;
    static auto arguments(const RPCPacketCallCreateBlob& packet) {
        return std::forward_as_tuple(packet.blobLayout(), packet.blob());
    }
};
template <>
struct Operation<RPCPacketCallDelBlob> {
    static constexpr auto member = &Databasing::delBlob;
    static auto arguments(const RPCPacketCallDelBlob& packet) { return std::forward_as_tuple(packet.blobId()); }
};
template <>
struct Operation<RPCPacketCallKeysInAttachment> {
    static constexpr auto member = &Databasing::keys;
    static auto arguments(const RPCPacketCallKeysInAttachment& packet) {
        return std::forward_as_tuple(packet.attachmentRuntimeId());
    }
};
template <>
struct Operation<RPCPacketCallHasInAttachment> {
    static constexpr auto member = &Databasing::has;
    static auto arguments(const RPCPacketCallHasInAttachment& packet) {
        return std::forward_as_tuple(packet.attachmentRuntimeId(), packet.key());
    }
};
template <>
struct Operation<RPCPacketCallGetInAttachment> {
    static constexpr auto member = &Databasing::get;
    static auto arguments(const RPCPacketCallGetInAttachment& packet) {
        return std::forward_as_tuple(packet.attachmentRuntimeId(), packet.key());
    }
};
template <>
struct Operation<RPCPacketCallSetInAttachment> {
    static constexpr auto member = &Databasing::set;
    static auto arguments(const RPCPacketCallSetInAttachment& packet) {
        return std::forward_as_tuple(packet.attachmentRuntimeId(), packet.key(), packet.document());
    }
};
template <>
struct Operation<RPCPacketCallDelInAttachment> {
    static constexpr auto member = &Databasing::del;
    static auto arguments(const RPCPacketCallDelInAttachment& packet) {
        return std::forward_as_tuple(packet.attachmentRuntimeId(), packet.key());
    }
};

// The answer of `serving.serve(packet)` for every call of the protocol, as the call's class; null
// for a packet that is no call of it.
template <class Serving>
std::shared_ptr<RPCPacket> serveCall(Serving& serving, const RPCPacket& call) {
    switch (call.kind()) {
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
        case RPCPacketKind::CallCreateBlob:
            return serving.serve(static_cast<const RPCPacketCallCreateBlob&>(call));
        case RPCPacketKind::CallDelBlob:
            return serving.serve(static_cast<const RPCPacketCallDelBlob&>(call));
        case RPCPacketKind::CallDatabases:
            return serving.serve(static_cast<const RPCPacketCallDatabases&>(call));
        case RPCPacketKind::CallSetDatabase:
            return serving.serve(static_cast<const RPCPacketCallSetDatabase&>(call));
        case RPCPacketKind::CallGetDatabase:
            return serving.serve(static_cast<const RPCPacketCallGetDatabase&>(call));
        case RPCPacketKind::CallUnsetDatabase:
            return serving.serve(static_cast<const RPCPacketCallUnsetDatabase&>(call));
        case RPCPacketKind::CallKeysInAttachment:
            return serving.serve(static_cast<const RPCPacketCallKeysInAttachment&>(call));
        case RPCPacketKind::CallHasInAttachment:
            return serving.serve(static_cast<const RPCPacketCallHasInAttachment&>(call));
        case RPCPacketKind::CallGetInAttachment:
            return serving.serve(static_cast<const RPCPacketCallGetInAttachment&>(call));
        case RPCPacketKind::CallSetInAttachment:
            return serving.serve(static_cast<const RPCPacketCallSetInAttachment&>(call));
        case RPCPacketKind::CallDelInAttachment:
            return serving.serve(static_cast<const RPCPacketCallDelInAttachment&>(call));
        default:
            return nullptr;
    }
}

}  // namespace Oktra::DatabasingCalls
