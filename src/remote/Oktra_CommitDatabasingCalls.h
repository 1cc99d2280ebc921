#pragma once
// The operations of CommitDatabasing matched, at compile time, with their rows of the packet list
// in "RemoteCommitDatabasing": the side server serves and the side client calls each operation as
// its row says, so neither end writes an operation out by hand. Shared by those two files only.

#include <cstddef>
#include <iterator>
#include <memory>
#include <string_view>
#include <tuple>

#include "Oktra_CommitDatabasing.h"
#include "Oktra_RPCPackets.h"
#include "Oktra_RPCReturnExpectations.h"

// Row filters over OKTRA_RPC_PACKETS: OKTRA_CDC_IN_<Protocols>(...) keeps its argument for a row
// of "RemoteCommitDatabasing", OKTRA_CDC_CALL_<Role>(...) for a call.
#define OKTRA_CDC_KEEP_(...) __VA_ARGS__
#define OKTRA_CDC_DROP_(...)
#define OKTRA_CDC_IN_C OKTRA_CDC_KEEP_
#define OKTRA_CDC_IN_CD OKTRA_CDC_KEEP_
#define OKTRA_CDC_IN_CDS OKTRA_CDC_KEEP_
#define OKTRA_CDC_IN_D OKTRA_CDC_DROP_
#define OKTRA_CDC_IN_S OKTRA_CDC_DROP_
#define OKTRA_CDC_CALL_Call OKTRA_CDC_KEEP_
#define OKTRA_CDC_CALL_Return OKTRA_CDC_DROP_
#define OKTRA_CDC_CALL_ReturnNothing OKTRA_CDC_DROP_
#define OKTRA_CDC_CALL_ReturnFields OKTRA_CDC_DROP_
#define OKTRA_CDC_CALL_Throw OKTRA_CDC_DROP_

namespace Oktra::CommitDatabasingCalls {

#define OKTRA_CDC_NAME_(name, ...) std::string_view(#name),
inline constexpr std::string_view operationNames[] = {OKTRA_COMMIT_DATABASING_OPERATIONS(OKTRA_CDC_NAME_)};
#undef OKTRA_CDC_NAME_
inline constexpr size_t operationCount = std::size(operationNames);

// The position of an operation in the interface's order; operationCount for none.
constexpr size_t operationIndex(std::string_view name) {
    for (size_t i = 0; i < operationCount; ++i)
        if (operationNames[i] == name) return i;
    return operationCount;
}

// The member of each operation, at its position (the last element stands for none).
#define OKTRA_CDC_MEMBER_(name, ...) &CommitDatabasing::name,
inline constexpr auto members = std::make_tuple(OKTRA_COMMIT_DATABASING_OPERATIONS(OKTRA_CDC_MEMBER_) nullptr);
#undef OKTRA_CDC_MEMBER_

// The operation a call packet stands for, "" for the connection checks.
template <class Packet>
inline constexpr std::string_view operationOf = "";
#define OKTRA_CDC_OPERATION_(Class, Name, PacketId, Protocols, Role, Operation, ...) \
    OKTRA_CDC_IN_##Protocols(OKTRA_CDC_CALL_##Role(                                  \
        template <> inline constexpr std::string_view operationOf<RPCPacket##Class> = Operation;))
OKTRA_RPC_PACKETS(OKTRA_CDC_OPERATION_)
#undef OKTRA_CDC_OPERATION_

// The call packet of an operation: Call<operationIndex(name)>::Packet. The connection checks
// are keyed past the operations, by their kind.
template <size_t Key>
struct Call;
constexpr size_t callKey(std::string_view operation, RPCPacketKind kind) {
    return operation.empty() ? operationCount + 1 + static_cast<size_t>(kind) : operationIndex(operation);
}
#define OKTRA_CDC_CALL_(Class, Name, PacketId, Protocols, Role, Operation, ...)   \
    OKTRA_CDC_IN_##Protocols(OKTRA_CDC_CALL_##Role(                               \
        template <> struct Call<callKey(Operation, RPCPacketKind::Class)> {       \
            using Packet = RPCPacket##Class;                                      \
        };))
OKTRA_RPC_PACKETS(OKTRA_CDC_CALL_)
#undef OKTRA_CDC_CALL_

// The value an answer carries, through the answer's own return expectation.
template <class Answer>
struct Expectation;
#define OKTRA_CDC_EXPECT_Call(Class)
#define OKTRA_CDC_EXPECT_Throw(Class)
#define OKTRA_CDC_EXPECT_ReturnFields(Class)
#define OKTRA_CDC_EXPECT_Return(Class) OKTRA_CDC_EXPECT_ReturnNothing(Class)
#define OKTRA_CDC_EXPECT_ReturnNothing(Class)                                        \
    template <>                                                                      \
    struct Expectation<RPCPacket##Class> {                                           \
        static auto take(const std::shared_ptr<RPCPacket>& answer) {                 \
            return expect##Class(answer);                                            \
        }                                                                            \
    };
#define OKTRA_CDC_EXPECTATION_(Class, Name, PacketId, Protocols, Role, ...) \
    OKTRA_CDC_IN_##Protocols(OKTRA_CDC_EXPECT_##Role(Class))
OKTRA_RPC_PACKETS(OKTRA_CDC_EXPECTATION_)
#undef OKTRA_CDC_EXPECTATION_
#undef OKTRA_CDC_EXPECT_Call
#undef OKTRA_CDC_EXPECT_Throw
#undef OKTRA_CDC_EXPECT_ReturnFields
#undef OKTRA_CDC_EXPECT_Return
#undef OKTRA_CDC_EXPECT_ReturnNothing

template <class Answer>
auto expect(const std::shared_ptr<RPCPacket>& answer) {
    return Expectation<Answer>::take(answer);
}

}  // namespace Oktra::CommitDatabasingCalls
