/*
 * Opens a connection to a remote service and calls its functions through one side client. Both
 * connect functions end in open, which runs the opening exchange and merges the service's
 * definitions into the caller's. Each later call looks up the function in its pool, checks the
 * arguments, sends the call and checks the result against the same prototype.
 */
#include "Oktra_ServiceRemote.h"

#include <utility>

#include "Oktra_Definitions.h"
#include "Oktra_FunctionPrototype.h"
#include "Oktra_RPCConnection.h"
#include "Oktra_Socket.h"
#include "Oktra_StreamTokenBinaryCodec.h"

namespace Oktra {

ServiceRemote::ServiceRemote(Private, std::string peerName, std::string localName,
                             std::shared_ptr<ServiceRemoteRPCSideClient> sideClient, std::shared_ptr<CallLock> callLock)
    : peerName_(std::move(peerName)),
      localName_(std::move(localName)),
      sideClient_(std::move(sideClient)),
      callLock_(std::move(callLock)) {}

// Takes charge of the socket: a failure at any step closes it before the exception goes on, so
// callers need no cleanup of their own. The definitions passed in are extended in place.
std::shared_ptr<ServiceRemote> ServiceRemote::open(const std::shared_ptr<Socket>& socket,
                                                   const std::shared_ptr<Definitions>& definitions) {
    try {
        std::string peerName = socket->peerName();
        std::string localName = socket->localName();
        auto service = std::make_shared<ServiceRemote>(
            Private{}, std::move(peerName), std::move(localName),
            ServiceRemoteRPCSideClient::make(socket, StreamTokenBinaryCodec::instance()), socket->callLock());
        service->sideClient_->callService(definitions);
        definitions->extend(*service->sideClient_->definitions());
        return service;
    } catch (...) {
        socket->close();
        throw;
    }
}

std::shared_ptr<ServiceRemote> ServiceRemote::connect(const std::string& host, const std::string& service,
                                                      const std::shared_ptr<Definitions>& definitions) {
    // Until open is entered nothing else closes this socket on failure, hence the separate try
    // around the option.
    const auto socket = Socket::connect(host, service);
    try {
        socket->setTcpNoDelay(true);
    } catch (...) {
        socket->close();
        throw;
    }
    return open(socket, definitions);
}

std::shared_ptr<ServiceRemote> ServiceRemote::connectLocal(const std::filesystem::path& socketPath,
                                                           const std::shared_ptr<Definitions>& definitions) {
    return open(Socket::connectLocal(socketPath), definitions);
}

void ServiceRemote::close() {
    sideClient_->connection()->close();
}

bool ServiceRemote::isClosed() const {
    return sideClient_->connection()->isClosed();
}

std::shared_ptr<Value> ServiceRemote::callFunction(const UUId& poolId, const std::string& functionName,
                                                   const Values& arguments) {
    // The lookup and the argument check come before the call, so an exception from either leaves
    // nothing sent.
    const auto function = sideClient_->checkFunctionPool(poolId)->check(functionName);
    function->prototype()->checkArguments(arguments);
    auto result = sideClient_->call(poolId, functionName, arguments);
    // Runs after the service has answered, so an exception here does not mean that the function
    // did not run.
    function->prototype()->checkResult(result);
    return result;
}

std::shared_ptr<Value> ServiceRemote::callAttachmentFunction(const std::shared_ptr<AttachmentMutating>& state,
                                                             const UUId& poolId, const std::string& functionName,
                                                             const Values& arguments) {
    const auto function = sideClient_->checkAttachmentFunctionPool(poolId)->check(functionName);
    function->prototype()->checkArguments(arguments);
    // The state goes along with the call, unlike in callFunction; the checks around it do not look
    // at it.
    auto result = sideClient_->call(state, poolId, functionName, arguments);
    function->prototype()->checkResult(result);
    return result;
}

}  // namespace Oktra
