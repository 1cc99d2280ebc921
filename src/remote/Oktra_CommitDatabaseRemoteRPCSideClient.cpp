/*
 * Carries out each commit database operation as an exchange on one connection, or locally for the
 * two that need none. The macro near the end defines a method per listed operation, which packs
 * its arguments as references and selects a Remote specialization at compile time. The general
 * form sends the arguments as they stand; the special ones serve blob transfers through the
 * caller's memory and the closing of this end. Ping and the speed measurements bypass that
 * selection and time their own exchange.
 */
#include "Oktra_CommitDatabaseRemoteRPCSideClient.h"

#include <chrono>
#include <limits>
#include <tuple>
#include <utility>

#include "Oktra_CommitDatabasingCalls.h"
#include "Oktra_CommitErrors.h"
#include "Oktra_Constants.h"
#include "Oktra_DatabaseErrors.h"
#include "Oktra_RPCConnection.h"
#include "Oktra_RPCMessage.h"
#include "Oktra_RPCMessageErrors.h"
#include "Oktra_RPCProtocol.h"

namespace Oktra {

namespace {

using CommitDatabasingCalls::operationIndex;
using Client = CommitDatabaseRemoteRPCSideClient;

const std::string& component() {
    return Components::CommitDatabaseRemoteRPCSideClient;
}

// The transaction operations go out even on a closed connection, which refuses them itself.
constexpr bool checksClosed(size_t operation) {
    return operation != operationIndex("beginTransaction") && operation != operationIndex("commit") &&
           operation != operationIndex("rollback") && operation != operationIndex("inTransaction");
}

// An operation whose arguments are its call packet's fields, in order, and whose result is the
// value its answer carries. The arguments are written as the caller holds them, never copied into
// a packet first: a blob goes out from the caller's own bytes.
template <size_t Operation>
struct Remote {
    using Packet = typename CommitDatabasingCalls::Call<Operation>::Packet;

    template <class Arguments>
    static auto run(Client& client, const Arguments& arguments) {
        // Decided at compile time: the four transaction operations contain no check at all, while
        // the others throw here before anything is written.
        if constexpr (checksClosed(Operation)) client.checkOpen();
        return RemoteCalls::callWith<Packet>(*client.connection(), component(), arguments);
    }
};

// The two that act on this end alone.
template <>
struct Remote<operationIndex("close")> {
    static void run(Client& client, std::tuple<>) { client.connection()->close(); }
};
template <>
struct Remote<operationIndex("isClosed")> {
    static bool run(Client& client, std::tuple<>) { return client.connection()->isClosed(); }
};

// Shared by the two reads that fill the caller's memory, where `destination` must have room for
// `size` bytes. `mismatch` turns a received byte count into the error to throw, so each operation
// names itself and its own row or blob.
template <class Mismatch>
void readInto(Client& client, const RPCPacket& call, void* destination, uint64_t size, Mismatch mismatch) {
    client.checkOpen();
    RemoteCalls::readInto(*client.connection(), component(), call, destination, size, mismatch);
}

// The general form does not fit: the second argument is the caller's destination pointer, which
// stays at this end, and only the row and the size travel.
template <>
struct Remote<operationIndex("blobRead")> {
    template <class Arguments>
    static void run(Client& client, const Arguments& arguments) {
        const int64_t rowId = std::get<0>(arguments);
        const uint64_t size = std::get<2>(arguments);
        readInto(client, *RPCPacketCallBlobRead::make(rowId, size), std::get<1>(arguments), size,
                 [&](uint64_t received) {
                     return SQLiteErrors::blobSizeMismatchForRowId(
                         component(), "Oktra::CommitDatabaseRemoteRPCSideClient::blobRead", rowId, size, received);
                 });
    }
};

// As for blobRead, the destination stays here, but the call also carries an offset, so a part of
// the blob can be read.
template <>
struct Remote<operationIndex("readBlob")> {
    template <class Arguments>
    static void run(Client& client, const Arguments& arguments) {
        const BlobId& blobId = std::get<0>(arguments);
        const uint64_t size = std::get<2>(arguments);
        const auto call = RPCPacketCallReadBlob::make(blobId, size, std::get<3>(arguments));
        readInto(client, *call, std::get<1>(arguments), size, [&](uint64_t received) {
            return SQLiteBlobErrors::receivedSizeMismatch(component(),
                                                          "Oktra::CommitDatabaseRemoteRPCSideClient::readBlob",
                                                          blobId.representation(), size, received);
        });
    }
};

// The binding needs exactly four arguments in this order: the stream or blob id, the bytes, their
// count and the offset. Pointer and count are two arguments but one blob field in the packet,
// which is why these operations do not use the general form.
template <size_t Operation>
struct Write {
    template <class Arguments>
    static void run(Client& client, const Arguments& arguments) {
        const auto& [target, bytes, size, offset] = arguments;
        client.checkOpen();
        RemoteCalls::write<typename CommitDatabasingCalls::Call<Operation>::Packet>(*client.connection(), component(),
                                                                                    target, bytes, size, offset);
    }
};
template <>
struct Remote<operationIndex("blobStreamWrite")> : Write<operationIndex("blobStreamWrite")> {};
template <>
struct Remote<operationIndex("writeBlob")> : Write<operationIndex("writeBlob")> {};

// The link measurements: a monotonic clock read after the closed check and before the call is
// built, and again once the answer is checked and both packets are gone; cut to microseconds.
using Clock = std::chrono::steady_clock;

int64_t microsecondsSince(Clock::time_point start) {
    return std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - start).count();
}

// Megabytes per second, divided by ten.
double rate(uint64_t size, int64_t microseconds) {
    // Dividing microseconds by 100000 gives tenths of a second, hence the division by ten: 50
    // megabytes in 2000000 microseconds is 50 / 20 = 2.5, for a real 25 megabytes per second.
    return static_cast<double>(size) / (static_cast<double>(microseconds) / 100000.0);
}

// The zero bytes of `size` megabytes, refused before they are made when no message holds them.
uint64_t transferBytes(uint64_t size, const std::string& location) {
    constexpr uint64_t megabyte = 1000000;
    // Compares in megabytes, since multiplying first could wrap around and let a huge size
    // through. Rounding the quotient down loses nothing: a whole `size` above it always exceeds
    // the limit in bytes.
    if (size > rpcMessageSizeLimit / megabyte) {
        // The count is only for the error, and is capped where the product would overflow: from
        // 18446744073710 megabytes on, it reports the largest uint64_t.
        const uint64_t bytes = size > std::numeric_limits<uint64_t>::max() / megabyte
                                   ? std::numeric_limits<uint64_t>::max()
                                   : size * megabyte;
        throw RPCMessageErrors::makeMessageSizeError(component(), location, bytes, rpcMessageSizeLimit);
    }
    // Cannot overflow, as the product is within the message limit by now.
    return size * megabyte;
}

// One exchange that moves `size` megabytes as its packet's zero bytes (the answer's are dropped).
template <class Packet>
double transferRate(Client& client, uint64_t size, const std::string& location) {
    // The closed check comes first, so a closed connection is reported as such even when the size
    // is also too large.
    client.checkOpen();
    const uint64_t bytes = transferBytes(size, location);
    const auto start = Clock::now();
    // The packet is made inside the timed span, so building it counts towards the rate. Packet and
    // answer are temporaries of this statement, released before the clock is read again.
    CommitDatabasingCalls::expect<typename Packet::Answer>(client.call(*Packet::make(bytes)));
    return rate(size, microsecondsSince(start));
}

}  // namespace

std::shared_ptr<CommitDatabaseRemoteRPCSideClient> CommitDatabaseRemoteRPCSideClient::make(
    std::shared_ptr<RPCSocketing> link) {
    return std::make_shared<CommitDatabaseRemoteRPCSideClient>(
        Private{}, RPCConnection::make(std::move(link), makeRemoteCommitDatabasingProtocol()));
}

CommitDatabaseRemoteRPCSideClient::CommitDatabaseRemoteRPCSideClient(Private, std::shared_ptr<RPCConnection> connection)
    : connection_(std::move(connection)) {}

// Tells only what this end knows: a peer that has left unnoticed shows up in the exchange itself.
void CommitDatabaseRemoteRPCSideClient::checkOpen() const {
    if (connection_->isClosed()) throw CommitDatabasingErrors::connectionClosed(component());
}

std::shared_ptr<RPCPacket> CommitDatabaseRemoteRPCSideClient::call(const RPCPacket& packet) {
    return connection_->call(component(), packet);
}

std::shared_ptr<RPCPacket> CommitDatabaseRemoteRPCSideClient::call(const UUId& packetId,
                                                                   const RPCFieldsWriter& fields) {
    return connection_->call(component(), packetId, fields);
}

// `parameters` and `arguments` arrive with their parentheses, so they complete the signature and
// the forward_as_tuple call; an operation without arguments yields the empty tuple that close and
// isClosed take. The tuple holds references, which run must not keep beyond its return.
#define OKTRA_SIDE_CLIENT_OPERATION_(name, pythonName, Result, parameters, arguments, tx)  \
    Result CommitDatabaseRemoteRPCSideClient::name parameters {                            \
        return Remote<operationIndex(#name)>::run(*this, std::forward_as_tuple arguments); \
    }
// Must stay below every Remote specialization: expanding the list uses them, and one declared
// after its first use would make the program ill-formed.
OKTRA_COMMIT_DATABASING_OPERATIONS(OKTRA_SIDE_CLIENT_OPERATION_)
#undef OKTRA_SIDE_CLIENT_OPERATION_

double CommitDatabaseRemoteRPCSideClient::ping() {
    checkOpen();
    const auto start = Clock::now();
    expectReturnPong(call(*RPCPacketCallPing::make()));
    // Dividing as a double keeps the fraction: 2500 microseconds give 2.5 milliseconds.
    return static_cast<double>(microsecondsSince(start)) / 1000.0;
}

double CommitDatabaseRemoteRPCSideClient::uploadSpeed(uint64_t size) {
    return transferRate<RPCPacketCallUploadData>(*this, size, "Oktra::CommitDatabaseRemoteRPCSideClient::uploadSpeed");
}

// Differs from uploadSpeed in the packet alone, whose answer type makes the server send a blob
// back instead of an empty return.
double CommitDatabaseRemoteRPCSideClient::downloadSpeed(uint64_t size) {
    return transferRate<RPCPacketCallDownloadData>(*this, size,
                                                   "Oktra::CommitDatabaseRemoteRPCSideClient::downloadSpeed");
}

}  // namespace Oktra
