#pragma once
// The server end of one client of the "RemoteCommitDatabasing" protocol: reads call packets,
// runs each against a local CommitDatabasing and answers each with exactly one packet, a
// ThrowError when the operation failed. The dispatch is CommitDatabasingCalls::serveCall, written
// out from the packet list.
//
// A client is not trusted: sizes are held against the stored blob and the message limit before
// anything is allocated, and bytes are stored under a blob id only when they hash to it (a
// stream's bytes must therefore pass this connection in order, where they are hashed).
//
// Thread safety: one thread (the server's client thread) uses a side server; side servers of one
// server share only the Cancelation and the Logging.

#include <cstdint>
#include <memory>

namespace Oktra {

class Cancelation;
class CommitDatabasing;
class Logging;
class RPCConnection;
class RPCFrameBudget;
class RPCPacket;
class RPCSocketing;
class Socket;

class CommitDatabaseRemoteRPCSideServer {
    struct Private {
        explicit Private() = default;
    };

public:
    // Sets TCP_NODELAY on a TCP socket and makes the connection over it.
    static std::shared_ptr<CommitDatabaseRemoteRPCSideServer> make(const std::shared_ptr<Socket>& socket,
                                                                   std::shared_ptr<CommitDatabasing> commitDatabasing,
                                                                   std::shared_ptr<Cancelation> cancelation);
    // Over any transport (tests, fuzzing). A link that names an answer budget has each answer that
    // carries many blob bytes take them from it before they are read, and give them back once the
    // answer is sent: the answer waits there for room.
    static std::shared_ptr<CommitDatabaseRemoteRPCSideServer> make(std::shared_ptr<RPCSocketing> link,
                                                                   std::shared_ptr<CommitDatabasing> commitDatabasing,
                                                                   std::shared_ptr<Cancelation> cancelation);

    // Serves calls until the peer closes or the Cancelation is requested (tested before each
    // wait). A failing operation is an answer; a failing transport leaves as an exception. When
    // it ends, however it ends, the streams this connection left open and the reservations it
    // left unfrozen are dropped (a transaction it left open is rolled back first).
    void serve(const std::shared_ptr<Logging>& logging);
    // The answer of one call packet; never throws for a failing operation.
    std::shared_ptr<RPCPacket> _call(const std::shared_ptr<RPCPacket>& callPacket);

    const std::shared_ptr<RPCConnection>& connection() const { return connection_; }

    // Through make() only.
    CommitDatabaseRemoteRPCSideServer(Private, std::shared_ptr<RPCConnection> connection,
                                      std::shared_ptr<CommitDatabasing> commitDatabasing,
                                      std::shared_ptr<Cancelation> cancelation,
                                      std::shared_ptr<RPCFrameBudget> answerBudget);
    ~CommitDatabaseRemoteRPCSideServer();
    CommitDatabaseRemoteRPCSideServer(const CommitDatabaseRemoteRPCSideServer&) = delete;
    CommitDatabaseRemoteRPCSideServer& operator=(const CommitDatabaseRemoteRPCSideServer&) = delete;

    // What this connection has seen that later calls are checked against: the streams it
    // created, the reservations it made, the rows its blob infos named. The implementation's own.
    struct Ledger;
    // The room of the answer budget that the answer under way holds.
    class AnswerRoom;

private:
    void discardUnfinished() noexcept;

    const std::shared_ptr<RPCConnection> connection_;
    const std::shared_ptr<CommitDatabasing> commitDatabasing_;
    const std::shared_ptr<Cancelation> cancelation_;
    const std::unique_ptr<Ledger> ledger_;
    const std::unique_ptr<AnswerRoom> answerRoom_;
};

}  // namespace Oktra
