#pragma once
// Serves one commit-database file to remote clients over a socket the caller has bound: `start`
// listens, each `step` waits a bounded time and accepts at most one client, which gets a thread of
// its own with its own connection to the file, and `finish` closes the listening socket and joins
// every client thread. Requesting the Cancelation before or during `finish` makes the clients
// stop: idle ones have their sockets shut down, a call in progress still gets its answer.
//
// Thread safety: make, start, step, finish and the destructor come from one thread; the client
// threads share the Logging and the Cancelation, and reach the client list only through its
// mutex. A client socket is shut down by the caller's thread and closed by its own thread; the
// client's own mutex keeps the two apart, so a shutdown never meets a reused descriptor.

#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <vector>

namespace Oktra {

class Cancelation;
class Logging;
class Socket;

class CommitDatabaseServer {
    struct Private {
        explicit Private() = default;
    };

public:
    // Throws SQLiteCommitErrors 0 when the file is no commit database (missing ones included).
    static std::shared_ptr<CommitDatabaseServer> make(const std::filesystem::path& databasePath,
                                                      std::shared_ptr<Socket> socket, std::shared_ptr<Logging> logging,
                                                      std::shared_ptr<Cancelation> cancelation);

    // Listens (backlog 16), non-blocking; the socket's errors pass unchanged.
    void start();
    // Joins the client threads that have ended, then accepts at most one client within the
    // time-out; false when accepting or starting the thread failed (logged). Never throws.
    bool step(int32_t timeoutSeconds);
    // Closes the listening socket and joins every client. Without a requested Cancelation it
    // waits for the clients to leave; once it is requested (also while waiting) it shuts them
    // down. Harmless a second time.
    void finish();

    // Client threads accepted and not joined yet.
    size_t clientCount() const;

    // Through make() only.
    CommitDatabaseServer(Private, std::filesystem::path databasePath, std::shared_ptr<Socket> socket,
                         std::shared_ptr<Logging> logging, std::shared_ptr<Cancelation> cancelation);
    // Shuts every client down and joins it; the Cancelation is left as it is.
    ~CommitDatabaseServer();
    CommitDatabaseServer(const CommitDatabaseServer&) = delete;
    CommitDatabaseServer& operator=(const CommitDatabaseServer&) = delete;

private:
    struct Client;

    void serveClient(Client& client) noexcept;
    void clientFailed(const char* what) noexcept;
    void joinEnded();
    void joinAll(bool stopClients);

    const std::filesystem::path databasePath_;
    const std::shared_ptr<Socket> socket_;
    const std::shared_ptr<Logging> logging_;
    const std::shared_ptr<Cancelation> cancelation_;

    // Guards the `ended` flags of the clients; the vector itself belongs to the caller's thread.
    mutable std::mutex mutex_;
    std::condition_variable clientEnded_;
    std::vector<std::shared_ptr<Client>> clients_;
};

}  // namespace Oktra
