#include "Oktra_CommitDatabaseRemoteRPCClientHandler.h"

#include <utility>

#include "Oktra_CommitDatabaseRemoteRPCSideServer.h"
#include "Oktra_Logging.h"
#include "Oktra_RPCSocketing.h"

namespace Oktra {

std::shared_ptr<CommitDatabaseRemoteRPCClientHandler> CommitDatabaseRemoteRPCClientHandler::make(
    std::shared_ptr<RPCSocketing> link, std::shared_ptr<CommitDatabasing> opened,
    CommitDatabaseRemoteRPCSideServer::Opening open, std::shared_ptr<Cancelation> cancelation) {
    std::string name = link->label();
    auto sideServer =
        CommitDatabaseRemoteRPCSideServer::make(link, std::move(opened), std::move(open), std::move(cancelation));
    return std::make_shared<CommitDatabaseRemoteRPCClientHandler>(Private{}, std::move(link), std::move(sideServer),
                                                                  std::move(name));
}

CommitDatabaseRemoteRPCClientHandler::CommitDatabaseRemoteRPCClientHandler(
    Private, std::shared_ptr<RPCSocketing> link, std::shared_ptr<CommitDatabaseRemoteRPCSideServer> sideServer,
    std::string name)
    : link_(std::move(link)), sideServer_(std::move(sideServer)), name_(std::move(name)) {}

void CommitDatabaseRemoteRPCClientHandler::run(const std::shared_ptr<Logging>& logging) {
    log("Loop Started", logging);
    // What leaves the loop is the end of this client, not news: operations that fail were
    // answered as errors inside it, so what arrives here is a link that cannot go on.
    try {
        sideServer_->serve(logging);
    } catch (...) {
    }
    cleanup();
    log("Loop Ended", logging);
}

void CommitDatabaseRemoteRPCClientHandler::log(const std::string& message,
                                               const std::shared_ptr<Logging>& logging) const {
    if (logging) logging->info("[" + name_ + "]:" + message);
}

void CommitDatabaseRemoteRPCClientHandler::cleanup() {
    link_->close();
}

}  // namespace Oktra
