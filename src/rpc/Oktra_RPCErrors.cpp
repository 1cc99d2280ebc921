/*
 * Builds the errors of the RPC layer, each with a component, the RPCErrors domain, a code and a
 * message. The functions only return the Error; the caller decides whether to throw it or to send
 * it to the peer inside a packet. Codes tell the kinds of failure apart, and code 1 is shared by
 * two functions whose messages differ in form.
 */
#include "Oktra_RPCErrors.h"

#include "Oktra_Constants.h"
#include "Oktra_UUId.h"

namespace Oktra {

namespace RPCErrors {

// The component is fixed, and the protocol name appears twice: for a protocol P the message ends
// "in protocol P [P].".
Error makeDuplicatePacketIdError(const UUId& packetId, const std::string& protocolName) {
    return Error(Components::RPCProtocol, Domains::RPCErrors, 0,
                 "packet ID " + packetId.bracedRepresentation() + " is already registered in protocol " + protocolName +
                     " [" + protocolName + "].");
}

Error makeUnknownPacketIdError(const std::string& component, const UUId& packetId, const std::string& location) {
    return Error(component, Domains::RPCErrors, 1,
                 "Unknown RPC packet ID " + packetId.bracedRepresentation() + " [" + location + "].");
}

// Same code as makeUnknownPacketIdError, but the id is written by representation() instead of
// bracedRepresentation(), and the last two parameters are in the opposite order.
Error makeUnknownPacketError(const std::string& component, const std::string& location, const UUId& packetId) {
    return Error(component, Domains::RPCErrors, 1,
                 "Unknown RPC packet ID " + packetId.representation() + " [" + location + "].");
}

Error makeConnectionClosedError(const std::string& component) {
    return Error(component, Domains::RPCErrors, 2, "The connection to the server is closed.");
}

Error makeMissingRecordError(const std::string& component, const std::string& packetName, const std::string& record,
                             const std::string& location) {
    return Error(component, Domains::RPCErrors, 3,
                 "The packet " + packetName + " carries no " + record + " [" + location + "].");
}

Error makeExpectedReturnPacketError(const std::string& component, const std::string& expectedName,
                                    const std::string& receivedName) {
    return Error(component, Domains::RPCErrors, 10,
                 "Expected return packet " + expectedName + ", got packet " + receivedName + ".");
}

// For a packet known only by its id; makeExpectedReturnPacketError, code 10, serves when the
// received packet has a name to report.
Error makeExpectedReturnPacketIdError(const std::string& component, const std::string& expectedName,
                                      const UUId& receivedPacketId) {
    return Error(
        component, Domains::RPCErrors, 11,
        "Expected return packet " + expectedName + ", got packetId " + receivedPacketId.bracedRepresentation() + ".");
}

}  // namespace RPCErrors

}  // namespace Oktra
