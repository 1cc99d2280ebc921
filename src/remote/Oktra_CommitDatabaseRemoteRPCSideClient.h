#pragma once
// The client end of a remote commit database: every operation of CommitDatabasing but close and
// isClosed sends its one call packet of "RemoteCommitDatabasing" and waits for the answer, whose
// value it returns, or whose Error it throws (Oktra_RemoteSideClientOperations.h).
//
// After close, and after a transport failure (the connection closes its socket then: the stream
// is out of step), every operation but the transaction ones fails with CommitDatabasingErrors 0
// without sending anything.
//
// Thread safety: one thread at a time; one call is outstanding on a connection.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "Oktra_CommitDatabasing.h"
#include "Oktra_RPCMessage.h"
#include "Oktra_RPCPacketKinds.h"
#include "Oktra_RemoteSideClientOperations.h"

namespace Oktra {

class RPCConnection;
class RPCPacket;
class RPCSocketing;
class UUId;

class CommitDatabaseRemoteRPCSideClient final
    : public CommitDatabasingRemoteSideClient<CommitDatabaseRemoteRPCSideClient> {
    struct Private {
        explicit Private() = default;
    };

public:
    // A new "RemoteCommitDatabasing" protocol and a connection over the transport; nothing is sent.
    static std::shared_ptr<CommitDatabaseRemoteRPCSideClient> make(std::shared_ptr<RPCSocketing> link);

    // Milliseconds of one ping round trip.
    double ping();
    // size megabytes (10^6 bytes) sent; the rate in megabytes per second, divided by ten.
    double uploadSpeed(uint64_t size);
    // size megabytes sent and received back; the rate as for uploadSpeed.
    double downloadSpeed(uint64_t size);

    // Throws CommitDatabasingErrors 0 once the connection is closed at this end.
    void checkOpen() const;
    // Before an operation's call (Oktra_RemoteSideClientOperations.h): checkOpen, but for the
    // transaction operations, which go out even on a closed connection, which refuses them itself.
    void beforeCall(RPCPacketKind kind) const;
    static const std::string& component();
    static std::string locationOf(std::string_view operation);
    // One exchange: the answer to the packet, not yet inspected.
    std::shared_ptr<RPCPacket> call(const RPCPacket& packet);
    // The same for a call of the fields `fields` writes under `packetId`, sent without a packet.
    std::shared_ptr<RPCPacket> call(const UUId& packetId, const RPCFieldsWriter& fields);

    const std::shared_ptr<RPCConnection>& connection() const { return connection_; }

    // Through make() only.
    CommitDatabaseRemoteRPCSideClient(Private, std::shared_ptr<RPCConnection> connection);

private:
    const std::shared_ptr<RPCConnection> connection_;
};

// The operations are instantiated in the client's own file alone, after its specializations of
// RemoteCalls::Remote; no other file may instantiate them without those.
extern template class RemoteSideClientHead<CommitDatabasing, CommitDatabaseRemoteRPCSideClient>;
extern template class CommitDatabasingRemoteSideClient<CommitDatabaseRemoteRPCSideClient>;

}  // namespace Oktra
