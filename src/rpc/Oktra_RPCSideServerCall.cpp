/*
 * Sorts the exception being handled by type and packs it into a ThrowError answer.
 */
#include "Oktra_RPCSideServerCall.h"

#include <exception>

#include "Oktra_Error.h"
#include "Oktra_RPCPackets.h"

namespace Oktra::RPCSideServerCall {

std::shared_ptr<RPCPacket> failure(const std::string& component) {
    try {
        // With no exception being handled, this bare rethrow ends in std::terminate.
        throw;
    } catch (const Error& error) {
        return RPCPacketThrowError::make(error);
    } catch (const std::exception& exception) {
        return RPCPacketThrowError::make(GeneralErrors::make(component, exception.what()));
    }
}

}  // namespace Oktra::RPCSideServerCall
