// Generated from codegen/packets.py by codegen/gen_packets.py (scripts/generate); do not edit.
#include "Oktra_RPCReturnExpectations.h"

#include "Oktra_Constants.h"
#include "Oktra_RPCErrors.h"

namespace Oktra {

// Moves a carried value out of an answer; the one place outside a packet that touches its fields.
struct RPCPacketAccess {
    template <class Packet>
    static auto& value(Packet& packet) {
        return packet.value_;
    }
};

namespace {

template <class Packet>
Packet& expected(const std::shared_ptr<RPCPacket>& answer) {
    if (answer->kind() == Packet::kind) return static_cast<Packet&>(*answer);
    if (const auto* thrown = answer->as<RPCPacketThrowError>()) throw thrown->error();
    throw RPCErrors::makeExpectedReturnPacketError(Components::RPCSideClientCall, rpcPacketInfo(Packet::kind).name,
                                                   answer->name());
}

}  // namespace

RPCValueOf<RPCPacketReturnBool> expectReturnBool(const std::shared_ptr<RPCPacket>& answer) {
    return std::move(RPCPacketAccess::value(expected<RPCPacketReturnBool>(answer)));
}
void expectReturnVoid(const std::shared_ptr<RPCPacket>& answer) {
    expected<RPCPacketReturnVoid>(answer);
}
RPCValueOf<RPCPacketReturnBlob> expectReturnBlob(const std::shared_ptr<RPCPacket>& answer) {
    return std::move(RPCPacketAccess::value(expected<RPCPacketReturnBlob>(answer)));
}
RPCValueOf<RPCPacketReturnBlobId> expectReturnBlobId(const std::shared_ptr<RPCPacket>& answer) {
    return std::move(RPCPacketAccess::value(expected<RPCPacketReturnBlobId>(answer)));
}
RPCValueOf<RPCPacketReturnBlobInfo> expectReturnBlobInfo(const std::shared_ptr<RPCPacket>& answer) {
    return std::move(RPCPacketAccess::value(expected<RPCPacketReturnBlobInfo>(answer)));
}
RPCValueOf<RPCPacketReturnBlobStatistics> expectReturnBlobStatistics(const std::shared_ptr<RPCPacket>& answer) {
    return std::move(RPCPacketAccess::value(expected<RPCPacketReturnBlobStatistics>(answer)));
}
RPCValueOf<RPCPacketReturnCommitData> expectReturnCommitData(const std::shared_ptr<RPCPacket>& answer) {
    return std::move(RPCPacketAccess::value(expected<RPCPacketReturnCommitData>(answer)));
}
RPCValueOf<RPCPacketReturnCommitHeader> expectReturnCommitHeader(const std::shared_ptr<RPCPacket>& answer) {
    return std::move(RPCPacketAccess::value(expected<RPCPacketReturnCommitHeader>(answer)));
}
RPCValueOf<RPCPacketReturnCommitSyncData> expectReturnCommitSyncData(const std::shared_ptr<RPCPacket>& answer) {
    return std::move(RPCPacketAccess::value(expected<RPCPacketReturnCommitSyncData>(answer)));
}
RPCValueOf<RPCPacketReturnDefinitions> expectReturnDefinitions(const std::shared_ptr<RPCPacket>& answer) {
    return std::move(RPCPacketAccess::value(expected<RPCPacketReturnDefinitions>(answer)));
}
RPCValueOf<RPCPacketReturnDefinitionsExtendInfo> expectReturnDefinitionsExtendInfo(
    const std::shared_ptr<RPCPacket>& answer) {
    return std::move(RPCPacketAccess::value(expected<RPCPacketReturnDefinitionsExtendInfo>(answer)));
}
RPCValueOf<RPCPacketReturnInt64> expectReturnInt64(const std::shared_ptr<RPCPacket>& answer) {
    return std::move(RPCPacketAccess::value(expected<RPCPacketReturnInt64>(answer)));
}
RPCValueOf<RPCPacketReturnOptionalBlob> expectReturnOptionalBlob(const std::shared_ptr<RPCPacket>& answer) {
    return std::move(RPCPacketAccess::value(expected<RPCPacketReturnOptionalBlob>(answer)));
}
RPCValueOf<RPCPacketReturnOptionalCommitId> expectReturnOptionalCommitId(const std::shared_ptr<RPCPacket>& answer) {
    return std::move(RPCPacketAccess::value(expected<RPCPacketReturnOptionalCommitId>(answer)));
}
RPCValueOf<RPCPacketReturnOptionalInt64> expectReturnOptionalInt64(const std::shared_ptr<RPCPacket>& answer) {
    return std::move(RPCPacketAccess::value(expected<RPCPacketReturnOptionalInt64>(answer)));
}
RPCValueOf<RPCPacketReturnOptionalString> expectReturnOptionalString(const std::shared_ptr<RPCPacket>& answer) {
    return std::move(RPCPacketAccess::value(expected<RPCPacketReturnOptionalString>(answer)));
}
RPCValueOf<RPCPacketReturnOptionalUUId> expectReturnOptionalUUId(const std::shared_ptr<RPCPacket>& answer) {
    return std::move(RPCPacketAccess::value(expected<RPCPacketReturnOptionalUUId>(answer)));
}
void expectReturnPong(const std::shared_ptr<RPCPacket>& answer) {
    expected<RPCPacketReturnPong>(answer);
}
RPCValueOf<RPCPacketReturnSetOfBlobId> expectReturnSetOfBlobId(const std::shared_ptr<RPCPacket>& answer) {
    return std::move(RPCPacketAccess::value(expected<RPCPacketReturnSetOfBlobId>(answer)));
}
RPCValueOf<RPCPacketReturnSetOfCommitId> expectReturnSetOfCommitId(const std::shared_ptr<RPCPacket>& answer) {
    return std::move(RPCPacketAccess::value(expected<RPCPacketReturnSetOfCommitId>(answer)));
}
RPCValueOf<RPCPacketReturnSetOfUUId> expectReturnSetOfUUId(const std::shared_ptr<RPCPacket>& answer) {
    return std::move(RPCPacketAccess::value(expected<RPCPacketReturnSetOfUUId>(answer)));
}
RPCValueOf<RPCPacketReturnString> expectReturnString(const std::shared_ptr<RPCPacket>& answer) {
    return std::move(RPCPacketAccess::value(expected<RPCPacketReturnString>(answer)));
}
RPCValueOf<RPCPacketReturnUUId> expectReturnUUId(const std::shared_ptr<RPCPacket>& answer) {
    return std::move(RPCPacketAccess::value(expected<RPCPacketReturnUUId>(answer)));
}
RPCValueOf<RPCPacketReturnVectorOfBlobData> expectReturnVectorOfBlobData(const std::shared_ptr<RPCPacket>& answer) {
    return std::move(RPCPacketAccess::value(expected<RPCPacketReturnVectorOfBlobData>(answer)));
}
RPCValueOf<RPCPacketReturnVectorOfBlobInfo> expectReturnVectorOfBlobInfo(const std::shared_ptr<RPCPacket>& answer) {
    return std::move(RPCPacketAccess::value(expected<RPCPacketReturnVectorOfBlobInfo>(answer)));
}
RPCValueOf<RPCPacketReturnVectorOfCommitData> expectReturnVectorOfCommitData(const std::shared_ptr<RPCPacket>& answer) {
    return std::move(RPCPacketAccess::value(expected<RPCPacketReturnVectorOfCommitData>(answer)));
}
RPCValueOf<RPCPacketReturnVectorOfKey> expectReturnVectorOfKey(const std::shared_ptr<RPCPacket>& answer) {
    return std::move(RPCPacketAccess::value(expected<RPCPacketReturnVectorOfKey>(answer)));
}
RPCValueOf<RPCPacketReturnVectorOfString> expectReturnVectorOfString(const std::shared_ptr<RPCPacket>& answer) {
    return std::move(RPCPacketAccess::value(expected<RPCPacketReturnVectorOfString>(answer)));
}
RPCValueOf<RPCPacketReturnValue> expectReturnValue(const std::shared_ptr<RPCPacket>& answer) {
    return std::move(RPCPacketAccess::value(expected<RPCPacketReturnValue>(answer)));
}

}  // namespace Oktra
