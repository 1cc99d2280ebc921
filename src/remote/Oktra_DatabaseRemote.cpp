/*
 * Opens a TCP or local socket connection to a server and wraps it in a side client that does the
 * remote calls. Both make overloads select the database before they construct the front, so if the
 * selection throws, no DatabaseRemote comes into being. From then on the operations of the list go
 * to the side client with their arguments unchanged.
 */
#include "Oktra_DatabaseRemote.h"

#include <utility>

#include "Oktra_DatabaseRemoteRPCSideClient.h"
#include "Oktra_Socket.h"
#include "Oktra_SocketLink.h"

namespace Oktra {

namespace {

// Without TCP_NODELAY the system may hold a small packet back to join it with later ones, which
// would delay a call whose caller is waiting for the answer.
std::shared_ptr<Socket> connectTcp(const std::string& host, const std::string& service) {
    auto socket = Socket::connect(host, service);
    socket->setTcpNoDelay(true);
    return socket;
}

}  // namespace

std::shared_ptr<DatabaseRemote> DatabaseRemote::connect(const std::string& database, const std::string& host,
                                                        const std::string& service) {
    return make(database, connectTcp(host, service));
}

std::shared_ptr<DatabaseRemote> DatabaseRemote::connectLocal(const std::string& database,
                                                             const std::filesystem::path& socketPath) {
    return make(database, Socket::connectLocal(socketPath));
}

std::vector<std::string> DatabaseRemote::databases(const std::string& host, const std::string& service) {
    // The side client is a temporary of this statement, so it is released once the names are
    // returned by value. No database is selected first, as listing needs none.
    return DatabaseRemoteRPCSideClient::make(SocketLink::make(connectTcp(host, service)))->databases();
}

std::vector<std::string> DatabaseRemote::databasesLocal(const std::filesystem::path& socketPath) {
    return DatabaseRemoteRPCSideClient::make(SocketLink::make(Socket::connectLocal(socketPath)))->databases();
}

std::shared_ptr<DatabaseRemote> DatabaseRemote::make(const std::string& database, std::shared_ptr<RPCSocketing> link) {
    auto sideClient = DatabaseRemoteRPCSideClient::make(std::move(link));
    sideClient->setDatabase(database);
    return std::make_shared<DatabaseRemote>(Private{}, std::move(sideClient), nullptr);
}

std::shared_ptr<DatabaseRemote> DatabaseRemote::make(const std::string& database,
                                                     const std::shared_ptr<Socket>& socket) {
    auto sideClient = DatabaseRemoteRPCSideClient::make(SocketLink::make(socket));
    sideClient->setDatabase(database);
    // The front shares the socket's lock, which callers get through callLock().
    return std::make_shared<DatabaseRemote>(Private{}, std::move(sideClient), socket->callLock());
}

DatabaseRemote::DatabaseRemote(Private, std::shared_ptr<DatabaseRemoteRPCSideClient> sideClient,
                               std::shared_ptr<CallLock> callLock)
    : sideClient_(std::move(sideClient)), callLock_(std::move(callLock)) {}

#define OKTRA_REMOTE_FORWARD_(name, pythonName, Result, parameters, arguments, tx) \
    Result DatabaseRemote::name parameters {                                       \
        return sideClient_->name arguments;                                        \
    }
OKTRA_DATABASING_OPERATIONS(OKTRA_REMOTE_FORWARD_)
#undef OKTRA_REMOTE_FORWARD_

}  // namespace Oktra
