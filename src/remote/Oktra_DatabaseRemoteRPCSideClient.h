#pragma once
// The client end of a remote database: every operation of Databasing that the server answers
// sends its call packet of "RemoteDatabasing" and waits for the answer. The selected database's
// definitions and codec are kept here: definitions and their digest cost no round trip, and
// documents are encoded on set and decoded on get, so only encoded bytes travel. The key and the
// document are checked against the cached definitions before anything is sent.
//
// A transport failure closes the connection (the stream is out of step); every later call then
// fails without sending. Errors of the server come back unchanged.
//
// Thread safety: one thread at a time; one call is outstanding on a connection.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Oktra_Databasing.h"
#include "Oktra_RPCPacketKinds.h"
#include "Oktra_RemoteSideClientOperations.h"

namespace Oktra {

class RPCConnection;
class RPCSocketing;
class StreamCodecInstancing;

class DatabaseRemoteRPCSideClient final : public DatabasingRemoteSideClient<DatabaseRemoteRPCSideClient> {
    struct Private {
        explicit Private() = default;
    };

public:
    // A new "RemoteDatabasing" protocol and a connection over the transport; nothing is sent and
    // no database is selected.
    static std::shared_ptr<DatabaseRemoteRPCSideClient> make(std::shared_ptr<RPCSocketing> link);

    // The names of the server's databases.
    std::vector<std::string> databases();
    // Selects the database for the connection's life and fetches its definitions and codec name.
    void setDatabase(const std::string& name);

    // The operations (Oktra_RemoteSideClientOperations.h) send their calls on any connection:
    // one that is closed refuses them itself.
    void beforeCall(RPCPacketKind) const {}
    static const std::string& component();
    static std::string locationOf(std::string_view operation);

    const std::shared_ptr<RPCConnection>& connection() const { return connection_; }
    // The selected database's definitions, or DatabaseRemoteErrors 0 naming `location`.
    const std::shared_ptr<const Definitions>& selected(const std::string& location) const;
    // Fetches the selected database's definitions again (after an extension).
    void refreshDefinitions();
    const std::shared_ptr<StreamCodecInstancing>& codec() const { return codec_; }

    // Through make() only.
    DatabaseRemoteRPCSideClient(Private, std::shared_ptr<RPCConnection> connection);

private:
    const std::shared_ptr<RPCConnection> connection_;
    std::shared_ptr<const Definitions> cachedDefinitions_;
    std::shared_ptr<StreamCodecInstancing> codec_;
};

// The operations are instantiated in the client's own file alone, after its specializations of
// RemoteCalls::Remote; no other file may instantiate them without those.
extern template class RemoteSideClientHead<Databasing, DatabaseRemoteRPCSideClient>;
extern template class DatabasingRemoteSideClient<DatabaseRemoteRPCSideClient>;

}  // namespace Oktra
