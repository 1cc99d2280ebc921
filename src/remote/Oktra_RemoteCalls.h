#pragma once
// What the side clients of the database protocols share: the value each answer class carries,
// the exchange of an operation whose arguments are its call packet's fields, and the reads and
// writes of blob bytes at the caller's own buffer.

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <tuple>

#include "Oktra_RPCConnection.h"
#include "Oktra_RPCPackets.h"
#include "Oktra_RPCReturnExpectations.h"

namespace Oktra::RemoteCalls {

// The value an answer carries, through the answer's own return expectation.
template <class Answer>
struct Expectation;
#define OKTRA_CALLS_EXPECT_Call(Class)
#define OKTRA_CALLS_EXPECT_Throw(Class)
#define OKTRA_CALLS_EXPECT_ReturnFields(Class)
#define OKTRA_CALLS_EXPECT_Return(Class) OKTRA_CALLS_EXPECT_ReturnNothing(Class)
#define OKTRA_CALLS_EXPECT_ReturnNothing(Class)                      \
    template <>                                                      \
    struct Expectation<RPCPacket##Class> {                           \
        static auto take(const std::shared_ptr<RPCPacket>& answer) { \
            return expect##Class(answer);                            \
        }                                                            \
    };
#define OKTRA_CALLS_EXPECTATION_(Class, Name, PacketId, Protocols, Role, ...) OKTRA_CALLS_EXPECT_##Role(Class)
OKTRA_RPC_PACKETS(OKTRA_CALLS_EXPECTATION_)
#undef OKTRA_CALLS_EXPECTATION_
#undef OKTRA_CALLS_EXPECT_Call
#undef OKTRA_CALLS_EXPECT_Throw
#undef OKTRA_CALLS_EXPECT_ReturnFields
#undef OKTRA_CALLS_EXPECT_Return
#undef OKTRA_CALLS_EXPECT_ReturnNothing

template <class Answer>
auto expect(const std::shared_ptr<RPCPacket>& answer) {
    return Expectation<Answer>::take(answer);
}

// One exchange of `Packet` whose fields are `arguments`, in order; the value its answer carries.
// The arguments are written as the caller holds them, never copied into a packet first: a blob
// goes out from the caller's own bytes.
template <class Packet, class Arguments>
auto callWith(RPCConnection& connection, const std::string& component, const Arguments& arguments) {
    const auto answer =
        connection.call(component, Packet::classPacketId(), [&](const std::shared_ptr<StreamWriting>& writing) {
            std::apply([&](const auto&... each) { Packet::encodeFields(writing, each...); }, arguments);
        });
    return expect<typename Packet::Answer>(answer);
}

// Reads `size` bytes into `destination` through the call: a blob answer of that many lands there
// as it arrives; another is refused through `mismatch(received size)`, `destination` untouched,
// or thrown as it carries.
template <class Mismatch>
void readInto(RPCConnection& connection, const std::string& component, const RPCPacket& call, void* destination,
              uint64_t size, Mismatch mismatch) {
    const auto answer = connection.callForBlob(component, call, destination, size);
    if (!answer) return;
    const Blob bytes = expectReturnBlob(answer);
    if (bytes.size() != size) throw mismatch(bytes.size());
    if (!bytes.empty()) std::memcpy(destination, bytes.data(), bytes.size());
}

// The bytes of a write (to a stream or a blob, at an offset) travel as the packet's blob field.
inline Blob copied(const void* bytes, uint64_t size) {
    const auto* first = static_cast<const uint8_t*>(bytes);
    return size == 0 ? Blob() : Blob(first, first + size);
}

// A write of `size` bytes at `offset` of `target` (a stream or a blob).
template <class Packet, class Target>
void write(RPCConnection& connection, const std::string& component, const Target& target, const void* bytes,
           uint64_t size, uint64_t offset) {
    expectReturnVoid(connection.call(component, *Packet::make(target, copied(bytes, size), offset)));
}

}  // namespace Oktra::RemoteCalls
