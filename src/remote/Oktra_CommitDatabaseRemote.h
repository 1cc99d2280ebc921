#pragma once
// A commit database that another process serves, through the "RemoteCommitDatabasing" protocol:
// every operation but close and isClosed is one call packet and one awaited answer; nothing is
// cached. A thin front over CommitDatabaseRemoteRPCSideClient, which owns the connection.
//
// Thread safety: one thread at a time (one call is outstanding on a connection).

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "Oktra_RemoteDriverForwarders.h"

namespace Oktra {

class RPCSocketing;
class Socket;

class CommitDatabaseRemote final : public CommitDatabaseRemoteForwarders {
    struct Private {
        explicit Private() = default;
    };

public:
    // TCP, with TCP_NODELAY; the service is required (the default port belongs to the callers).
    static std::shared_ptr<CommitDatabaseRemote> connect(const std::string& host, const std::string& service);
    static std::shared_ptr<CommitDatabaseRemote> connectLocal(const std::filesystem::path& socketPath);
    // Over a connected socket, or any transport (tests).
    static std::shared_ptr<CommitDatabaseRemote> make(const std::shared_ptr<Socket>& socket);
    static std::shared_ptr<CommitDatabaseRemote> make(std::shared_ptr<RPCSocketing> link);

    // The socket's; none over another transport.
    std::shared_ptr<CallLock> callLock() const override { return callLock_; }

    // A server of an earlier build knows no generations: it refuses the call as an unknown packet,
    // which this answers as none (then and on every later call), so that the graph answers by its
    // walks without a floor instead of failing.
    std::optional<int64_t> commitGeneration(const CommitId& commitId) override;

    // Milliseconds of one ping round trip.
    double ping();
    // size megabytes (10^6 bytes) sent; the rate in megabytes per second, divided by ten.
    double uploadSpeed(uint64_t size);
    // size megabytes sent and received back; the rate as for uploadSpeed.
    double downloadSpeed(uint64_t size);

    // Through the factories only.
    CommitDatabaseRemote(Private, std::shared_ptr<CommitDatabaseRemoteRPCSideClient> sideClient,
                         std::shared_ptr<CallLock> callLock);

private:
    const std::shared_ptr<CallLock> callLock_;
    bool serverKnowsGenerations_ = true;
};

}  // namespace Oktra
