#pragma once
// The builders of "RPCErrors": packets that a protocol cannot place, answers of another class
// than the one a call expects, records a packet must carry and lacks, and a link that ended in
// the middle of an exchange.

#include <string>

#include "Oktra_Error.h"

namespace Oktra {

class UUId;

namespace RPCErrors {
// 0, component "Oktra.RPCProtocol": "packet ID {id} is already registered in protocol <p> [<p>].".
Error makeDuplicatePacketIdError(const UUId& packetId, const std::string& protocolName);
// 1: "Unknown RPC packet ID {id} [<location>].".
Error makeUnknownPacketIdError(const std::string& component, const UUId& packetId, const std::string& location);
// 1: "Unknown RPC packet ID <id> [<location>].", the ID unbraced: a packet a side server serves not.
Error makeUnknownPacketError(const std::string& component, const std::string& location, const UUId& packetId);
// 2: "The connection to the server is closed.": the peer closed the stream before a whole answer
// arrived, or a call was made on a connection that an earlier failure closed.
Error makeConnectionClosedError(const std::string& component);
// 3: "The packet <name> carries no <record> [<location>].": a record that the operation of the
// packet dereferences (commit data, its header, definitions, blob data) is absent.
Error makeMissingRecordError(const std::string& component, const std::string& packetName, const std::string& record,
                             const std::string& location);
// 10: "Expected return packet <expected>, got packet <received>.".
Error makeExpectedReturnPacketError(const std::string& component, const std::string& expectedName,
                                    const std::string& receivedName);
// 11: "Expected return packet <expected>, got packetId {id}.".
Error makeExpectedReturnPacketIdError(const std::string& component, const std::string& expectedName,
                                      const UUId& receivedPacketId);
}  // namespace RPCErrors

}  // namespace Oktra
