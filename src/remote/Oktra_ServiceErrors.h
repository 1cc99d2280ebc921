#pragma once
// The builders of "ServiceErrors": calls of a remote service that the client refuses itself.

#include <string>

#include "Oktra_Error.h"

namespace Oktra {

class UUId;

namespace ServiceErrors {
// 3, component "Oktra.ServiceRemoteRPCSideClient": "the pool with uuid {id} is not registered.":
// a pool the service did not announce; nothing is sent.
Error poolNotRegistered(const UUId& poolId);
// 4, component "Oktra.ServiceRemoteRPCSideClient": "the function <name> is not mutable: the
// callback <packet> is refused.": a service that mutates the caller's state during a function
// it declared as only reading it.
Error mutationRefused(const std::string& functionName, const std::string& packetName);
}  // namespace ServiceErrors

}  // namespace Oktra
