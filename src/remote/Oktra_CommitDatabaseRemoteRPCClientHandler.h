#pragma once
// One client of the commit-database server: its side server over the client's link, the name
// its log lines carry (the peer's name), and the closing of the link when the loop ends,
// however it ends.
//
// Thread safety: one thread (the client's own) uses a handler.

#include <memory>
#include <string>

#include "Oktra_CommitDatabaseRemoteRPCSideServer.h"

namespace Oktra {

class Cancelation;
class CommitDatabasing;
class Logging;
class RPCSocketing;

class CommitDatabaseRemoteRPCClientHandler {
    struct Private {
        explicit Private() = default;
    };

public:
    // The name is the link's peer; the side server is made over the link, `opened` (null when the
    // file could not be opened yet) and `open` (see CommitDatabaseRemoteRPCSideServer::make).
    static std::shared_ptr<CommitDatabaseRemoteRPCClientHandler> make(std::shared_ptr<RPCSocketing> link,
                                                                      std::shared_ptr<CommitDatabasing> opened,
                                                                      CommitDatabaseRemoteRPCSideServer::Opening open,
                                                                      std::shared_ptr<Cancelation> cancelation);

    // "Loop Started", the side server's loop, the link closed, "Loop Ended". Whatever ends the
    // loop (the peer leaving, the Cancelation, a transport or framing failure) ends it quietly.
    void run(const std::shared_ptr<Logging>& logging);
    // "[" + name + "]:" + message at info level; nothing without a Logging.
    void log(const std::string& message, const std::shared_ptr<Logging>& logging) const;
    void cleanup();

    const std::string& name() const { return name_; }

    // Through make() only.
    CommitDatabaseRemoteRPCClientHandler(Private, std::shared_ptr<RPCSocketing> link,
                                         std::shared_ptr<CommitDatabaseRemoteRPCSideServer> sideServer,
                                         std::string name);

private:
    const std::shared_ptr<RPCSocketing> link_;
    const std::shared_ptr<CommitDatabaseRemoteRPCSideServer> sideServer_;
    const std::string name_;
};

}  // namespace Oktra
