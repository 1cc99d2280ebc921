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

#define OKTRA_RPC_EXPECTATION_Call(Class)
#define OKTRA_RPC_EXPECTATION_Throw(Class)
#define OKTRA_RPC_EXPECTATION_ReturnFields(Class)
#define OKTRA_RPC_EXPECTATION_Return(Class)                                                \
    RPCValueOf<RPCPacket##Class> expect##Class(const std::shared_ptr<RPCPacket>& answer) { \
        return std::move(RPCPacketAccess::value(expected<RPCPacket##Class>(answer)));      \
    }
#define OKTRA_RPC_EXPECTATION_ReturnNothing(Class)                 \
    void expect##Class(const std::shared_ptr<RPCPacket>& answer) { \
        expected<RPCPacket##Class>(answer);                        \
    }
#define OKTRA_RPC_DEFINE_EXPECTATION_(Class, Name, PacketId, Protocols, Role, ...) OKTRA_RPC_EXPECTATION_##Role(Class)

OKTRA_RPC_PACKETS(OKTRA_RPC_DEFINE_EXPECTATION_)

}  // namespace Oktra
