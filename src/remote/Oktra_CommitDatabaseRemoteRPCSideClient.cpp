#include "Oktra_CommitDatabaseRemoteRPCSideClient.h"

#include <chrono>
#include <limits>
#include <tuple>
#include <utility>

#include "Oktra_CommitErrors.h"
#include "Oktra_Constants.h"
#include "Oktra_DatabaseErrors.h"
#include "Oktra_RPCConnection.h"
#include "Oktra_RPCMessage.h"
#include "Oktra_RPCMessageErrors.h"
#include "Oktra_RPCProtocol.h"
#include "Oktra_RemoteSideClientOperationsDefinitions.h"

namespace Oktra {

namespace {

using CommitSideClient = CommitDatabaseRemoteRPCSideClient;

// The link measurements: a monotonic clock read after the closed check and before the call is
// built, and again once the answer is checked and both packets are gone; cut to microseconds.
using Clock = std::chrono::steady_clock;

int64_t microsecondsSince(Clock::time_point start) {
    return std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - start).count();
}

// Megabytes per second, divided by ten.
double rate(uint64_t size, int64_t microseconds) {
    return static_cast<double>(size) / (static_cast<double>(microseconds) / 100000.0);
}

// The zero bytes of `size` megabytes, refused before they are made when no message holds them.
uint64_t transferBytes(uint64_t size, const std::string& location) {
    constexpr uint64_t megabyte = 1000000;
    if (size > rpcMessageSizeLimit / megabyte) {
        const uint64_t bytes = size > std::numeric_limits<uint64_t>::max() / megabyte
                                   ? std::numeric_limits<uint64_t>::max()
                                   : size * megabyte;
        throw RPCMessageErrors::makeMessageSizeError(CommitSideClient::component(), location, bytes,
                                                     rpcMessageSizeLimit);
    }
    return size * megabyte;
}

// One exchange that moves `size` megabytes as its packet's zero bytes (the answer's are dropped).
template <class Packet>
double transferRate(CommitSideClient& client, uint64_t size, const std::string& location) {
    client.checkOpen();
    const uint64_t bytes = transferBytes(size, location);
    const auto start = Clock::now();
    RemoteCalls::expect<typename Packet::Answer>(client.call(*Packet::make(bytes)));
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

const std::string& CommitDatabaseRemoteRPCSideClient::component() {
    return Components::CommitDatabaseRemoteRPCSideClient;
}

std::string CommitDatabaseRemoteRPCSideClient::locationOf(std::string_view operation) {
    return "Oktra::CommitDatabaseRemoteRPCSideClient::" + std::string(operation);
}

void CommitDatabaseRemoteRPCSideClient::beforeCall(RPCPacketKind kind) const {
    using Kind = RPCPacketKind;
    if (kind != Kind::CallBeginTransaction && kind != Kind::CallCommit && kind != Kind::CallRollback &&
        kind != Kind::CallInTransaction)
        checkOpen();
}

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

double CommitDatabaseRemoteRPCSideClient::ping() {
    checkOpen();
    const auto start = Clock::now();
    expectReturnPong(call(*RPCPacketCallPing::make()));
    return static_cast<double>(microsecondsSince(start)) / 1000.0;
}

double CommitDatabaseRemoteRPCSideClient::uploadSpeed(uint64_t size) {
    return transferRate<RPCPacketCallUploadData>(*this, size, "Oktra::CommitDatabaseRemoteRPCSideClient::uploadSpeed");
}

double CommitDatabaseRemoteRPCSideClient::downloadSpeed(uint64_t size) {
    return transferRate<RPCPacketCallDownloadData>(*this, size,
                                                   "Oktra::CommitDatabaseRemoteRPCSideClient::downloadSpeed");
}

template class RemoteSideClientHead<CommitDatabasing, CommitDatabaseRemoteRPCSideClient>;
template class CommitDatabasingRemoteSideClient<CommitDatabaseRemoteRPCSideClient>;

}  // namespace Oktra
