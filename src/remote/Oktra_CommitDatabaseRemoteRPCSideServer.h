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
// A transaction holds the file against every other connection, so a client that holds one must
// make a call that uses the file within the time its link allows a holder from the end of its
// last such call (RPCSocketing::holdingSince): pings, calls that ask the connection only (path,
// inTransaction) and the parts of a frame do not count. Past it the transaction is rolled back
// and the client disconnected.
//
// Thread safety: one thread (the server's client thread) uses a side server; side servers of one
// server share only the Cancelation and the Logging.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace Oktra {

class Cancelation;
class CommitDatabasing;
class Logging;
class RPCConnection;
class RPCPacket;
class RPCSocketing;
class Socket;

class CommitDatabaseRemoteRPCSideServer {
    struct Private {
        explicit Private() = default;
    };

public:
    // Opens the database a server's client is served from.
    using Opening = std::function<std::shared_ptr<CommitDatabasing>()>;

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
    // Over the database `open` makes, `opened` when it made one already. While there is none (the
    // file could not be opened, as while another connection holds it locked), each call that
    // needs it opens it again and is answered with the failure when that fails, so that the client
    // stays and a later call may succeed.
    static std::shared_ptr<CommitDatabaseRemoteRPCSideServer> make(std::shared_ptr<RPCSocketing> link,
                                                                   std::shared_ptr<CommitDatabasing> opened,
                                                                   Opening open,
                                                                   std::shared_ptr<Cancelation> cancelation);

    // Serves calls until the peer closes, the Cancelation is requested (tested before each wait),
    // or the peer holds a transaction and its next call does not arrive within the link's bound. A
    // failing operation is an answer; a failing transport leaves as an exception. When it ends,
    // however it ends, a transaction this connection left open is rolled back ("[peer]:Transaction
    // Rolled Back" at info level), and the streams it left open and the reservations it left
    // unfrozen are dropped.
    void serve(const std::shared_ptr<Logging>& logging);
    // The answer of one call packet; never throws for a failing operation.
    std::shared_ptr<RPCPacket> _call(const std::shared_ptr<RPCPacket>& callPacket);

    const std::shared_ptr<RPCConnection>& connection() const { return connection_; }

    // Through make() only.
    CommitDatabaseRemoteRPCSideServer(Private, std::shared_ptr<RPCSocketing> link,
                                      std::shared_ptr<CommitDatabasing> commitDatabasing, Opening open,
                                      std::shared_ptr<Cancelation> cancelation);
    ~CommitDatabaseRemoteRPCSideServer();
    CommitDatabaseRemoteRPCSideServer(const CommitDatabaseRemoteRPCSideServer&) = delete;
    CommitDatabaseRemoteRPCSideServer& operator=(const CommitDatabaseRemoteRPCSideServer&) = delete;

    // What this connection has seen that later calls are checked against: the streams it
    // created, the reservations it made, the rows its blob infos named. The implementation's own.
    struct Ledger;
    // The room of the answer budget that the answer under way holds.
    class AnswerRoom;
    // An answer whose blob goes out in pieces read as the client takes them.
    struct PiecedAnswer;

private:
    void discardUnfinished(const std::shared_ptr<Logging>& logging) noexcept;
    // The answer of a call; one that may go in pieces when `pieced` is given (then set).
    std::shared_ptr<RPCPacket> answerOf(const RPCPacket& callPacket, std::optional<PiecedAnswer>* pieced);
    uint64_t sendPieced(const RPCPacket& emptyAnswer, PiecedAnswer& pieced);

    const std::shared_ptr<RPCSocketing> link_;
    const std::shared_ptr<RPCConnection> connection_;
    // Null while the opening fails.
    std::shared_ptr<CommitDatabasing> commitDatabasing_;
    const Opening open_;
    const std::shared_ptr<Cancelation> cancelation_;
    const std::unique_ptr<Ledger> ledger_;
    const std::unique_ptr<AnswerRoom> answerRoom_;
    // Whether a call used the database, whether the last call did, and whether it held a
    // transaction after the last such call: asked of the database after those calls only, so
    // that the others cost it nothing.
    bool touched_ = false;
    bool usedDatabase_ = false;
    bool holdsTransaction_ = false;
};

}  // namespace Oktra
