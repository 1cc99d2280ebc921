#include "Oktra_RPCPackets.h"

#include <string_view>
#include <vector>

#include "Oktra_BlobId.h"
#include "Oktra_CommitDatabasing.h"
#include "Oktra_CommitId.h"
#include "Oktra_Databasing.h"
#include "Oktra_StreamReading.h"
#include "Oktra_StreamWriting.h"

namespace Oktra {

#define OKTRA_RPC_INITIALIZE_(Form, field) , field##_(std::move(field))
#define OKTRA_RPC_FORWARD_ARGUMENT_(Form, field) , std::move(field)
#define OKTRA_RPC_MOVE_(Form, field) std::move(field)
#define OKTRA_RPC_READ_(Form, field) auto field = RPCForm##Form::read(fields);
#define OKTRA_RPC_WRITE_(Form, field) RPCForm##Form::write(writing, field);
#define OKTRA_RPC_MEMBER_ARGUMENT_(Form, field) , field##_

// The fields are read into locals one statement each, so in wire order. `make` allocates the
// packet apart from its count: make_shared's block per class costs a third of this file's
// build. The descriptions are defined in Oktra_RPCPacketDescriptions.cpp.
// clang-format off
#define OKTRA_RPC_DEFINE_PACKET_(Class, Name, PacketId, Protocols, Role, Operation, AnswerClass, Description, ...)  \
    RPCPacket##Class::RPCPacket##Class(Private OKTRA_RPC_FIELDS(OKTRA_RPC_CONSTRUCTOR_PARAMETER_, __VA_ARGS__))     \
        : RPCPacket(kind) OKTRA_RPC_FIELDS(OKTRA_RPC_INITIALIZE_, __VA_ARGS__) {}                                   \
    const UUId& RPCPacket##Class::classPacketId() { return rpcPacketInfo(kind).packetId; }                          \
    std::shared_ptr<RPCPacket##Class> RPCPacket##Class::make(                                                       \
        OKTRA_RPC_FIELD_LIST(OKTRA_RPC_PARAMETER_, __VA_ARGS__)) {                                                  \
        return std::shared_ptr<RPCPacket##Class>(                                                                   \
            new RPCPacket##Class(Private{} OKTRA_RPC_FIELDS(OKTRA_RPC_FORWARD_ARGUMENT_, __VA_ARGS__)));            \
    }                                                                                                               \
    std::shared_ptr<RPCPacket> RPCPacket##Class::decode(const std::shared_ptr<StreamReading>& reading) {            \
        [[maybe_unused]] RPCFieldReading fields{reading, kind, nullptr};                                            \
        OKTRA_RPC_FIELDS(OKTRA_RPC_READ_, __VA_ARGS__)                                                              \
        return make(OKTRA_RPC_FIELD_LIST(OKTRA_RPC_MOVE_, __VA_ARGS__));                                            \
    }                                                                                                               \
    void RPCPacket##Class::encode(const std::shared_ptr<StreamWriting>& writing) const {                            \
        encodeFields(writing OKTRA_RPC_FIELDS(OKTRA_RPC_MEMBER_ARGUMENT_, __VA_ARGS__));                            \
    }                                                                                                               \
    void RPCPacket##Class::encodeFields([[maybe_unused]] const std::shared_ptr<StreamWriting>& writing              \
                                            OKTRA_RPC_FIELDS(OKTRA_RPC_REFERENCE_PARAMETER_, __VA_ARGS__)) {        \
        OKTRA_RPC_FIELDS(OKTRA_RPC_WRITE_, __VA_ARGS__)                                                             \
    }
// clang-format on

OKTRA_RPC_PACKETS(OKTRA_RPC_DEFINE_PACKET_)

#define OKTRA_RPC_IN_C rpcInRemoteCommitDatabasing
#define OKTRA_RPC_IN_D rpcInRemoteDatabasing
#define OKTRA_RPC_IN_S rpcInRemoteService
#define OKTRA_RPC_IN_CD (rpcInRemoteCommitDatabasing | rpcInRemoteDatabasing)
#define OKTRA_RPC_IN_CDS (rpcInRemoteCommitDatabasing | rpcInRemoteDatabasing | rpcInRemoteService)

namespace {

// The rows as the runtime sees them, the packet IDs parsed once. Never destroyed: a packet may
// still be described while other statics are torn down.
const std::vector<RPCPacketInfo>& infos() {
#define OKTRA_RPC_INFO_(Class, Name, PacketId, Protocols, Role, Operation, AnswerClass, ...)                       \
    RPCPacketInfo{                                                                                                 \
        RPCPacketKind::Class,     UUId(PacketId), Name, static_cast<uint8_t>(OKTRA_RPC_IN_##Protocols), Operation, \
        &RPCPacket##Class::decode},
    static const auto* rows = new std::vector<RPCPacketInfo>{OKTRA_RPC_PACKETS(OKTRA_RPC_INFO_)};
#undef OKTRA_RPC_INFO_
    return *rows;
}

// Parsed when the library loads, before any packet exists.
[[maybe_unused]] const std::vector<RPCPacketInfo>& loaded = infos();

// Every operation of the two drivers travels as one call packet of its protocol, and every call
// that names an operation names one of its protocol's driver; checked here, at compile time.
struct OperationRow {
    std::string_view operation;
    uint8_t protocols;
};
#define OKTRA_RPC_OPERATION_ROW_(Class, Name, PacketId, Protocols, Role, Operation, ...) \
    OperationRow{Operation, static_cast<uint8_t>(OKTRA_RPC_IN_##Protocols)},
constexpr OperationRow operationRows[] = {OKTRA_RPC_PACKETS(OKTRA_RPC_OPERATION_ROW_)};
#undef OKTRA_RPC_OPERATION_ROW_

#define OKTRA_RPC_OPERATION_NAME_(name, ...) std::string_view(#name),
constexpr std::string_view databasingOperations[] = {OKTRA_DATABASING_OPERATIONS(OKTRA_RPC_OPERATION_NAME_)};
constexpr std::string_view commitDatabasingOperations[] = {
    OKTRA_COMMIT_DATABASING_OPERATIONS(OKTRA_RPC_OPERATION_NAME_)};
#undef OKTRA_RPC_OPERATION_NAME_

// Closing acts on the client's own socket: no packet.
constexpr bool isLocal(std::string_view operation) {
    return operation == "close" || operation == "isClosed";
}

constexpr size_t callsOf(std::string_view operation, uint8_t protocol) {
    size_t count = 0;
    for (const OperationRow& row : operationRows)
        if ((row.protocols & protocol) != 0 && row.operation == operation) ++count;
    return count;
}

template <size_t N>
constexpr bool everyOperationHasOneCall(const std::string_view (&operations)[N], uint8_t protocol) {
    for (const std::string_view operation : operations)
        if (isLocal(operation) ? callsOf(operation, protocol) != 0 : callsOf(operation, protocol) != 1) return false;
    return true;
}

template <size_t N>
constexpr bool everyCallNamesAnOperation(const std::string_view (&operations)[N], uint8_t protocol) {
    for (const OperationRow& row : operationRows) {
        if ((row.protocols & protocol) == 0 || row.operation.empty()) continue;
        bool found = false;
        for (const std::string_view operation : operations) found = found || operation == row.operation;
        if (!found) return false;
    }
    return true;
}

static_assert(everyOperationHasOneCall(databasingOperations, rpcInRemoteDatabasing),
              "an operation of Databasing lacks its call packet in \"RemoteDatabasing\", or has two");
static_assert(everyOperationHasOneCall(commitDatabasingOperations, rpcInRemoteCommitDatabasing),
              "an operation of CommitDatabasing lacks its call packet in \"RemoteCommitDatabasing\", or has two");
static_assert(everyCallNamesAnOperation(databasingOperations, rpcInRemoteDatabasing),
              "a call packet of \"RemoteDatabasing\" names no operation of Databasing");
static_assert(everyCallNamesAnOperation(commitDatabasingOperations, rpcInRemoteCommitDatabasing),
              "a call packet of \"RemoteCommitDatabasing\" names no operation of CommitDatabasing");

}  // namespace

const RPCPacketInfo& rpcPacketInfo(RPCPacketKind kind) {
    return infos()[static_cast<size_t>(kind)];
}

const RPCPacketInfo* rpcPacketInfos() {
    return infos().data();
}

}  // namespace Oktra
