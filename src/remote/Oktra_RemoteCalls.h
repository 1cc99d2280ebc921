#pragma once
// What the side clients of the database protocols share: the value each answer class carries,
// the exchange of an operation whose arguments are its call packet's fields, the reads and writes
// of blob bytes at the caller's own buffer, and the operations that are sent alike by both
// (RemoteCalls::Remote, run by Oktra_RemoteSideClientOperations.h).
//
// A Client of Remote has connection(), a static component() and locationOf(operation), and
// beforeCall(kind), which refuses a call the client may not send now.

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <tuple>

#include "Oktra_DatabaseErrors.h"
#include "Oktra_RPCConnection.h"
#include "Oktra_RPCPackets.h"
#include "Oktra_RPCReturnExpectations.h"

namespace Oktra::RemoteCalls {

// The value an answer carries, through the answer's own return expectation.
template <class Answer>
auto expect(const std::shared_ptr<RPCPacket>& answer) {
    return RPCExpectation<Answer>::take(answer);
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

// An operation whose arguments are its call packet's fields, in order, and whose result is the
// value its answer carries. A client specializes it for an operation that does more.
template <class Client, class Packet>
struct Remote {
    template <class Arguments>
    static auto run(Client& client, const Arguments& arguments) {
        client.beforeCall(Packet::kind);
        return callWith<Packet>(*client.connection(), Client::component(), arguments);
    }
};

template <class Client>
struct Remote<Client, RPCPacketCallBlobRead> {
    template <class Arguments>
    static void run(Client& client, const Arguments& arguments) {
        const int64_t rowId = std::get<0>(arguments);
        const uint64_t size = std::get<2>(arguments);
        client.beforeCall(RPCPacketCallBlobRead::kind);
        readInto(*client.connection(), Client::component(), *RPCPacketCallBlobRead::make(rowId, size),
                 std::get<1>(arguments), size, [&](uint64_t received) {
                     return SQLiteErrors::blobSizeMismatchForRowId(Client::component(), Client::locationOf("blobRead"),
                                                                   rowId, size, received);
                 });
    }
};

template <class Client>
struct Remote<Client, RPCPacketCallReadBlob> {
    template <class Arguments>
    static void run(Client& client, const Arguments& arguments) {
        const BlobId& blobId = std::get<0>(arguments);
        const uint64_t size = std::get<2>(arguments);
        client.beforeCall(RPCPacketCallReadBlob::kind);
        readInto(*client.connection(), Client::component(),
                 *RPCPacketCallReadBlob::make(blobId, size, std::get<3>(arguments)), std::get<1>(arguments), size,
                 [&](uint64_t received) {
                     return SQLiteBlobErrors::receivedSizeMismatch(Client::component(), Client::locationOf("readBlob"),
                                                                   blobId.representation(), size, received);
                 });
    }
};

// A write of bytes at an offset of a stream or a blob.
template <class Client, class Packet>
struct RemoteWrite {
    template <class Arguments>
    static void run(Client& client, const Arguments& arguments) {
        const auto& [target, bytes, size, offset] = arguments;
        client.beforeCall(Packet::kind);
        write<Packet>(*client.connection(), Client::component(), target, bytes, size, offset);
    }
};
template <class Client>
struct Remote<Client, RPCPacketCallBlobStreamWrite> : RemoteWrite<Client, RPCPacketCallBlobStreamWrite> {};
template <class Client>
struct Remote<Client, RPCPacketCallWriteBlob> : RemoteWrite<Client, RPCPacketCallWriteBlob> {};

}  // namespace Oktra::RemoteCalls
