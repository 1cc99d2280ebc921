#pragma once
// The return expectations: what a caller does with the answer of a call. Each takes the answer
// and, when it is of the expected class, returns the value it carries (moved out: the answer is
// about to be dropped); a ThrowError answer throws the Error it carries, with the host, process,
// component, domain, code and message of the peer that raised it; any other answer throws
// RPCErrors 10 (component "Oktra.RPCSideClientCall"). One function per answer class of
// OKTRA_RPC_PACKETS: expectReturnBlob, expectReturnBool, ..., expectReturnVoid.

#include <memory>
#include <type_traits>
#include <utility>

#include "Oktra_RPCPackets.h"

namespace Oktra {

// What an answer class carries.
template <class Packet>
using RPCValueOf = std::decay_t<decltype(std::declval<const Packet&>().value())>;

#define OKTRA_RPC_EXPECTATION_Call(Class)
#define OKTRA_RPC_EXPECTATION_Throw(Class)
#define OKTRA_RPC_EXPECTATION_ReturnFields(Class)
#define OKTRA_RPC_EXPECTATION_Return(Class) \
    RPCValueOf<RPCPacket##Class> expect##Class(const std::shared_ptr<RPCPacket>& answer);
#define OKTRA_RPC_EXPECTATION_ReturnNothing(Class) void expect##Class(const std::shared_ptr<RPCPacket>& answer);
#define OKTRA_RPC_DECLARE_EXPECTATION_(Class, Name, PacketId, Protocols, Role, ...) OKTRA_RPC_EXPECTATION_##Role(Class)

OKTRA_RPC_PACKETS(OKTRA_RPC_DECLARE_EXPECTATION_)

#undef OKTRA_RPC_DECLARE_EXPECTATION_
#undef OKTRA_RPC_EXPECTATION_Call
#undef OKTRA_RPC_EXPECTATION_Throw
#undef OKTRA_RPC_EXPECTATION_ReturnFields
#undef OKTRA_RPC_EXPECTATION_Return
#undef OKTRA_RPC_EXPECTATION_ReturnNothing

}  // namespace Oktra
