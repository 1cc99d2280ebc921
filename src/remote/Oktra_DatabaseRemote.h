#pragma once
// A database that another process serves, through the "RemoteDatabasing" protocol: a thin front
// over DatabaseRemoteRPCSideClient, which owns the connection and keeps the selected database's
// definitions and codec.
//
// Thread safety: one thread at a time (one call is outstanding on a connection).

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Oktra_Databasing.h"

namespace Oktra {

class DatabaseRemoteRPCSideClient;
class RPCSocketing;
class Socket;

class DatabaseRemote final : public Databasing {
    struct Private {
        explicit Private() = default;
    };

public:
    // TCP, with TCP_NODELAY; the service is required (the default port belongs to the callers).
    // Answered only once the database is selected.
    static std::shared_ptr<DatabaseRemote> connect(const std::string& database, const std::string& host,
                                                   const std::string& service);
    static std::shared_ptr<DatabaseRemote> connectLocal(const std::string& database,
                                                        const std::filesystem::path& socketPath);
    // The names of a server's databases, over a connection closed before the answer is returned.
    static std::vector<std::string> databases(const std::string& host, const std::string& service);
    static std::vector<std::string> databasesLocal(const std::filesystem::path& socketPath);
    // Over any transport, the database selected (tests).
    static std::shared_ptr<DatabaseRemote> make(const std::string& database, std::shared_ptr<RPCSocketing> link);

    OKTRA_DATABASING_OPERATIONS(OKTRA_DECLARE_OVERRIDE_OPERATION)
    // The socket's; none over another transport.
    std::shared_ptr<CallLock> callLock() const override { return callLock_; }

    const std::shared_ptr<DatabaseRemoteRPCSideClient>& sideClient() const { return sideClient_; }

    // Through the factories only.
    DatabaseRemote(Private, std::shared_ptr<DatabaseRemoteRPCSideClient> sideClient,
                   std::shared_ptr<CallLock> callLock);

private:
    static std::shared_ptr<DatabaseRemote> make(const std::string& database, const std::shared_ptr<Socket>& socket);

    const std::shared_ptr<DatabaseRemoteRPCSideClient> sideClient_;
    const std::shared_ptr<CallLock> callLock_;
};

}  // namespace Oktra
