#pragma once
// The client's handle on one remote service over one connection, TCP or local: connecting runs
// the handshake, which sends the caller's definitions, fetches the service's definitions and
// pools, and extends the caller's definitions with the service's; afterwards the pools are
// listed and found by id or name, and their functions called. The protocol work belongs to
// ServiceRemoteRPCSideClient.
//
// A closed service keeps its definitions and pools for listings and lookups; its calls fail.
// Closing after a broken exchange happens on its own (see the side client).
//
// Thread safety: none; one call at a time, on one thread.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Oktra_ServiceRemoteRPCSideClient.h"

namespace Oktra {

class AttachmentMutating;
class CallLock;
class Definitions;
class Socket;
class Value;

class ServiceRemote {
    struct Private {
        explicit Private() = default;
    };

public:
    using Values = ServiceRemoteRPCSideClient::Values;

    // TCP, with TCP_NODELAY; the service (port or name) is required. `definitions` is sent to the
    // service and then extended with the service's. A failure closes the socket and propagates.
    static std::shared_ptr<ServiceRemote> connect(const std::string& host, const std::string& service,
                                                  const std::shared_ptr<Definitions>& definitions);
    static std::shared_ptr<ServiceRemote> connectLocal(const std::filesystem::path& socketPath,
                                                       const std::shared_ptr<Definitions>& definitions);

    // Closes the socket; nothing is sent. A second close does nothing.
    void close();
    bool isClosed() const;

    // Taken when the socket connected: the server's address, or the handle's number for a local
    // socket; the client's own address, or the path the system reports for a local socket.
    const std::string& peerName() const { return peerName_; }
    const std::string& localName() const { return localName_; }

    // The service's, as the handshake brought them.
    const std::shared_ptr<const Definitions>& definitions() const { return sideClient_->definitions(); }
    const ServiceRemoteRPCSideClient::FunctionPools& functionPools() const { return sideClient_->functionPools(); }
    const ServiceRemoteRPCSideClient::AttachmentFunctionPools& attachmentFunctionPools() const {
        return sideClient_->attachmentFunctionPools();
    }
    std::shared_ptr<const ServiceRemoteFunctionPool> queryFunctionPool(const UUId& uuid) const {
        return sideClient_->queryFunctionPool(uuid);
    }
    std::shared_ptr<const ServiceRemoteFunctionPool> queryFunctionPool(const std::string& name) const {
        return sideClient_->queryFunctionPool(name);
    }
    std::shared_ptr<const ServiceRemoteAttachmentFunctionPool> queryAttachmentFunctionPool(const UUId& uuid) const {
        return sideClient_->queryAttachmentFunctionPool(uuid);
    }
    std::shared_ptr<const ServiceRemoteAttachmentFunctionPool> queryAttachmentFunctionPool(
        const std::string& name) const {
        return sideClient_->queryAttachmentFunctionPool(name);
    }

    // ServiceErrors 3 for an unknown pool, FunctionErrors 1 for an unknown function, the
    // prototype's errors for arguments or a result of the wrong count or types, and the
    // service's own Error unchanged.
    std::shared_ptr<Value> callFunction(const UUId& poolId, const std::string& functionName, const Values& arguments);
    // The same for an attachment function; the service reads and changes `state` meanwhile.
    std::shared_ptr<Value> callAttachmentFunction(const std::shared_ptr<AttachmentMutating>& state, const UUId& poolId,
                                                  const std::string& functionName, const Values& arguments);

    const std::shared_ptr<ServiceRemoteRPCSideClient>& sideClient() const { return sideClient_; }
    // The socket's (Oktra_CallLock.h).
    const std::shared_ptr<CallLock>& callLock() const { return callLock_; }

    // Through the factories only.
    ServiceRemote(Private, std::string peerName, std::string localName,
                  std::shared_ptr<ServiceRemoteRPCSideClient> sideClient, std::shared_ptr<CallLock> callLock);
    ServiceRemote(const ServiceRemote&) = delete;
    ServiceRemote& operator=(const ServiceRemote&) = delete;

private:
    static std::shared_ptr<ServiceRemote> open(const std::shared_ptr<Socket>& socket,
                                               const std::shared_ptr<Definitions>& definitions);

    const std::string peerName_;
    const std::string localName_;
    const std::shared_ptr<ServiceRemoteRPCSideClient> sideClient_;
    const std::shared_ptr<CallLock> callLock_;
};

}  // namespace Oktra
