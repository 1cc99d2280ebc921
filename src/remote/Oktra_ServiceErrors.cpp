/*
 * Builds the errors for remote service calls refused on the client side. Both share one component
 * and domain, so only the numbers 3 and 4 tell them apart; they are returned, not thrown, here.
 */
#include "Oktra_ServiceErrors.h"

#include "Oktra_Constants.h"
#include "Oktra_UUId.h"

namespace Oktra {

namespace ServiceErrors {

Error poolNotRegistered(const UUId& poolId) {
    return Error(Components::ServiceRemoteRPCSideClient, Domains::ServiceErrors, 3,
                 "the pool with uuid " + poolId.bracedRepresentation() + " is not registered.");
}

Error mutationRefused(const std::string& functionName, const std::string& packetName) {
    return Error(Components::ServiceRemoteRPCSideClient, Domains::ServiceErrors, 4,
                 "the function " + functionName + " is not mutable: the callback " + packetName + " is refused.");
}

}  // namespace ServiceErrors

}  // namespace Oktra
