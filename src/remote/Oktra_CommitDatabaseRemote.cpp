/*
 * Builds a remote commit database on a connected transport and passes its calls to the side
 * client. Both connecting factories end in the socket factory, which wraps the socket in a link
 * and keeps its call lock, while a ready link comes without one. The generation lookup alone keeps
 * state between calls, remembering that the server refused it.
 */
#include "Oktra_CommitDatabaseRemote.h"

#include <utility>

#include "Oktra_CommitDatabaseRemoteRPCSideClient.h"
#include "Oktra_Constants.h"
#include "Oktra_Error.h"
#include "Oktra_Socket.h"
#include "Oktra_SocketLink.h"

namespace Oktra {

std::shared_ptr<CommitDatabaseRemote> CommitDatabaseRemote::connect(const std::string& host,
                                                                    const std::string& service) {
    const auto socket = Socket::connect(host, service);
    // Each call waits for its answer, so a small packet held back to be merged with later ones
    // would delay the whole round trip.
    socket->setTcpNoDelay(true);
    return make(socket);
}

std::shared_ptr<CommitDatabaseRemote> CommitDatabaseRemote::connectLocal(const std::filesystem::path& socketPath) {
    return make(Socket::connectLocal(socketPath));
}

std::shared_ptr<CommitDatabaseRemote> CommitDatabaseRemote::make(const std::shared_ptr<Socket>& socket) {
    return std::make_shared<CommitDatabaseRemote>(
        Private{}, CommitDatabaseRemoteRPCSideClient::make(SocketLink::make(socket)), socket->callLock());
}

std::shared_ptr<CommitDatabaseRemote> CommitDatabaseRemote::make(std::shared_ptr<RPCSocketing> link) {
    return std::make_shared<CommitDatabaseRemote>(Private{}, CommitDatabaseRemoteRPCSideClient::make(std::move(link)),
                                                  nullptr);
}

CommitDatabaseRemote::CommitDatabaseRemote(Private, std::shared_ptr<CommitDatabaseRemoteRPCSideClient> sideClient,
                                           std::shared_ptr<CallLock> callLock)
    : CommitDatabaseRemoteForwarders(std::move(sideClient)), callLock_(std::move(callLock)) {}

std::optional<int64_t> CommitDatabaseRemote::commitGeneration(const CommitId& commitId) {
    // After one refusal nothing more is sent for this operation.
    if (!serverKnowsGenerations_) return std::nullopt;
    try {
        return CommitDatabaseRemoteForwarders::commitGeneration(commitId);
    } catch (const Error& error) {
        // "Unknown RPC packet ID": the code both the decoding and the serving of a call give.
        if (error.domain() != Domains::RPCErrors || error.code() != 1) throw;
        // Only the unknown-packet error gets here; any other is rethrown above and leaves the flag
        // set, so a passing failure does not turn generations off. Nothing sets it back: a new
        // connection asks again.
        serverKnowsGenerations_ = false;
        return std::nullopt;
    }
}

double CommitDatabaseRemote::ping() {
    return sideClient_->ping();
}
double CommitDatabaseRemote::uploadSpeed(uint64_t size) {
    return sideClient_->uploadSpeed(size);
}
double CommitDatabaseRemote::downloadSpeed(uint64_t size) {
    return sideClient_->downloadSpeed(size);
}

}  // namespace Oktra
