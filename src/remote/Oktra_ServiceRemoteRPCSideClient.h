#pragma once
// The "RemoteService" protocol on the client's side: the handshake that exchanges the caller's
// and the service's definitions and fetches the service's pools, the call of a function, and
// the two-way call of an attachment function, during which the service reads and mutates the
// caller's state through callbacks that this end serves and answers, one at a time, in a loop
// on the caller's thread (no nesting: any number of callbacks costs no stack).
//
// A callback is checked before it touches the caller's state: its attachment must be one the
// service announced and one the state's own definitions hold, its key, path and value must fit
// that attachment as the state's definitions describe it, and a function the service declared
// as not mutable may not mutate. A refused or failing callback is answered with the error; the
// call goes on.
//
// A call that leaves the link out of step (a transport or framing failure, a service that closed
// or sent what this end cannot read in the middle of an attachment call) closes the connection:
// later calls fail at once instead of reading the tail of the broken exchange.
//
// Thread safety: none; one call at a time, on one thread.

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "Oktra_Blob.h"
#include "Oktra_ServiceRemoteAttachmentFunctionPool.h"
#include "Oktra_ServiceRemoteFunctionPool.h"
#include "Oktra_UUId.h"

namespace Oktra {

class AttachmentMutating;
class Definitions;
class FunctionPrototype;
class RPCConnection;
class RPCPacket;
class RPCSocketing;
class Socket;
class StreamCodecInstancing;
class Value;

class ServiceRemoteRPCSideClient {
    struct Private {
        explicit Private() = default;
    };

public:
    using FunctionPools = std::vector<std::shared_ptr<const ServiceRemoteFunctionPool>>;
    using AttachmentFunctionPools = std::vector<std::shared_ptr<const ServiceRemoteAttachmentFunctionPool>>;
    using Values = std::vector<std::shared_ptr<Value>>;

    static std::shared_ptr<ServiceRemoteRPCSideClient> make(const std::shared_ptr<Socket>& socket,
                                                            std::shared_ptr<StreamCodecInstancing> codec);
    // Over any transport (tests).
    static std::shared_ptr<ServiceRemoteRPCSideClient> make(std::shared_ptr<RPCSocketing> link,
                                                            std::shared_ptr<StreamCodecInstancing> codec);

    // Sends the caller's definitions and keeps the service's definitions and pools. RPCErrors 11
    // for an answer of another kind (a ThrowError included).
    void callService(const std::shared_ptr<const Definitions>& definitions);

    // The service's, empty before the handshake.
    const std::shared_ptr<const Definitions>& definitions() const { return definitions_; }
    const FunctionPools& functionPools() const { return functionIndex_.pools; }
    const AttachmentFunctionPools& attachmentFunctionPools() const { return attachmentIndex_.pools; }
    const std::shared_ptr<RPCConnection>& connection() const { return connection_; }

    // The first pool announced under that name or id, or null.
    std::shared_ptr<const ServiceRemoteFunctionPool> queryFunctionPool(const std::string& name) const;
    std::shared_ptr<const ServiceRemoteFunctionPool> queryFunctionPool(const UUId& uuid) const;
    std::shared_ptr<const ServiceRemoteAttachmentFunctionPool> queryAttachmentFunctionPool(
        const std::string& name) const;
    std::shared_ptr<const ServiceRemoteAttachmentFunctionPool> queryAttachmentFunctionPool(const UUId& uuid) const;
    // The same; ServiceErrors 3 for a pool the service did not announce.
    std::shared_ptr<const ServiceRemoteFunctionPool> checkFunctionPool(const UUId& uuid) const;
    std::shared_ptr<const ServiceRemoteAttachmentFunctionPool> checkAttachmentFunctionPool(const UUId& uuid) const;

    // The arguments go as one vector<any>; they are not compared with the prototype here. The
    // result is decoded as the function's return type. Nothing is sent for a pool or function
    // the service did not announce. A ThrowError answer is rethrown unchanged.
    std::shared_ptr<Value> call(const UUId& poolId, const std::string& functionName, const Values& arguments);
    // The same for an attachment function, serving its callbacks on `state` until the answer.
    std::shared_ptr<Value> call(const std::shared_ptr<AttachmentMutating>& state, const UUId& poolId,
                                const std::string& functionName, const Values& arguments);

    // Through make() only.
    ServiceRemoteRPCSideClient(Private, std::shared_ptr<RPCConnection> connection,
                               std::shared_ptr<StreamCodecInstancing> codec);

private:
    template <class Pool>
    struct PoolIndex {
        std::vector<std::shared_ptr<const Pool>> pools;
        std::unordered_map<std::string, std::shared_ptr<const Pool>> byName;
        std::unordered_map<UUId, std::shared_ptr<const Pool>, UUIdHash> byUUId;
        void assign(std::vector<std::shared_ptr<const Pool>> announced);
    };

    Blob encodeArguments(const Values& arguments) const;
    std::shared_ptr<Value> finalAnswer(const std::shared_ptr<RPCPacket>& answer,
                                       const std::shared_ptr<const FunctionPrototype>& prototype) const;

    const std::shared_ptr<RPCConnection> connection_;
    const std::shared_ptr<StreamCodecInstancing> codec_;
    std::shared_ptr<const Definitions> definitions_;
    PoolIndex<ServiceRemoteFunctionPool> functionIndex_;
    PoolIndex<ServiceRemoteAttachmentFunctionPool> attachmentIndex_;
};

}  // namespace Oktra
