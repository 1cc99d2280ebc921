#pragma once
// Serves one commit-database file to remote clients over a socket the caller has bound: `start`
// listens, each `step` waits a bounded time and accepts at most one client, which gets a thread of
// its own with its own connection to the file, and `finish` closes the listening socket and joins
// every client thread. Requesting the Cancelation before or during `finish` makes the clients
// stop: idle ones have their sockets shut down, a call in progress still gets its answer.
//
// The server holds its clients to bounds, so that no peer can take the process down (the
// figures are the constants below):
// - At most `maxClients` (256) clients at once, fewer when the process's descriptor limit,
//   looked at when the server is made, could not serve that many: each client holds a socket
//   and an SQLite connection, counted as `descriptorsPerClient` descriptors, and
//   `descriptorsKept` stay for the rest of the process. A connection beyond the bound is closed
//   at once, with one "*Client Error*" line naming "Too many users". A client idle between
//   calls keeps its place, unless it holds a transaction.
// - A client that sends no byte for `frameSilenceSeconds` (30 s) while a frame of its is
//   incomplete is disconnected.
// - So is a client that holds a transaction and makes no call that uses the file within
//   `frameSilenceSeconds` of the end of its last such call: the transaction locks the file
//   against every other client and local user. Pings, the calls the connection answers alone
//   (path, inTransaction) and the bytes of a frame not yet whole give it no more time: its next
//   frame must be whole by then, however its bytes come. Nor does reading an answer slowly: the
//   answer to a call that used the file must be taken whole within `frameSilenceSeconds` of
//   that call. The transaction is rolled back, with
//   one line "[peer]:Transaction Rolled Back" (info level), before the client's "Loop Ended". A call that meets a file
//   locked beyond SQLite's busy time-out (10 s) is answered with the error it met (its text ends "database is
//   locked."), and its client stays; so is each call of a client that arrives while the file is locked, the file opened
//   again at each call until it can be.
// - The incoming frames of all clients hold at most `frameBudgetBytes` (2 GiB) together, which
//   admits one frame of the message limit. A frame holds the bytes that arrived (and the room of
//   the receive under way), not its announced length, until its call is served: a client that
//   announces much and sends slowly delays only itself. A receive that would exceed the budget,
//   or leave the frames under way unable to complete one after the other, waits until frames
//   complete and give their bytes back (see RPCFrameBudget): frames never wait for each other for
//   good, and one waits only when its whole length could not fit beside what the others hold.
//   Frames of at most `freeFrameBytes` (64 KiB) are not counted, so they never wait; they add at
//   most that much per client. A frame's buffer grows with the bytes that arrived, never beyond
//   its announced length.
// - The answers of all clients hold at most `answerBudgetBytes` (1 GiB) together, each for what
//   it holds, whatever its packet. A blob or a commit's data read from the file counts twice its
//   size, its pages read through the connection's map of the file being resident beside the
//   answer's copy, and is counted before it is read, from the sizes the file records (the blob's
//   info, the commit rows' lengths); a download counts the size asked for. An answer whose size
//   nothing tells before it is made (a list of ids) is counted once made, twice its encoded
//   size: the answer and its encoding. An answer that does not fit waits for the others to be sent (one larger
//   than the budget waits until it has the whole budget to itself), holding none of its room
//   meanwhile. Answers of at most `freeFrameBytes` are not counted.
// - A blob answer larger than `answerPieceBytes` (8 MiB: `read_blob`, `blob`, a row read) goes
//   out in pieces of that size, each read from the file once the client has taken the last, in a
//   read of its own unless the client holds a transaction. It holds the room of one piece however
//   slowly its client takes it, so a slow reader delays only itself; its bytes are those of the
//   whole answer. A blob deleted while its answer goes out ends that client.
// - A client that takes no byte of an answer for `answerSilenceSeconds` (30 s) is disconnected.
// - Each client thread has a stack of `clientStackBytes` (4 MiB). A client whose thread cannot be
//   made is closed at once, with one "*Client Error*" line naming pthread_create.
// - When accepting fails (no descriptor left, or any other reason), `step` logs the failure once
//   and waits out the rest of its time-out before it answers false, so that a loop of steps
//   neither spins nor floods the log; it accepts again at the next step.
//
// Thread safety: make, start, step, finish and the destructor come from one thread; the client
// threads share the Logging, the Cancelation and the two budgets, and reach the client list only
// through its mutex. A client socket is shut down by the caller's thread and closed by its own
// thread; the client's own mutex keeps the two apart, so a shutdown never meets a reused
// descriptor.

#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <vector>

namespace Oktra {

class Cancelation;
class Logging;
class RPCFrameBudget;
class Socket;

class CommitDatabaseServer {
    struct Private {
        explicit Private() = default;
    };

public:
    static constexpr size_t maxClients = 256;
    // The client's socket; the database file, its journal (or write-ahead log and its index)
    // and two temporary files of the SQLite connection.
    static constexpr uint64_t descriptorsPerClient = 6;
    static constexpr uint64_t descriptorsKept = 32;
    // Also the time a client holding a transaction has from the end of each call that used the
    // file.
    static constexpr int32_t frameSilenceSeconds = 30;
    static constexpr uint64_t frameBudgetBytes = uint64_t(1) << 31;
    static constexpr uint64_t freeFrameBytes = 64 * 1024;
    // Half the incoming budget: frames and answers together hold at most 3 GiB, and an answer of
    // up to the message limit still goes, alone.
    static constexpr uint64_t answerBudgetBytes = uint64_t(1) << 30;
    // The silence a frame is allowed, for the other direction.
    static constexpr int32_t answerSilenceSeconds = frameSilenceSeconds;
    // A blob answer larger than this goes out in pieces of this size, each read from the file
    // once the client has taken the last. Each read finds its offset by walking the row's pages
    // from the start: pieces this large keep that walk a few percent of the copy.
    static constexpr uint64_t answerPieceBytes = uint64_t(8) << 20;
    // Deep enough for the nesting a value may have (256 levels) in every build; a fraction of the
    // usual default of 8 MiB, taken by each of up to 256 threads.
    static constexpr uint64_t clientStackBytes = uint64_t(4) << 20;

    // Throws SQLiteCommitErrors 0 when the file is no commit database (missing ones included).
    static std::shared_ptr<CommitDatabaseServer> make(const std::filesystem::path& databasePath,
                                                      std::shared_ptr<Socket> socket, std::shared_ptr<Logging> logging,
                                                      std::shared_ptr<Cancelation> cancelation);

    // Listens (backlog 16), non-blocking; the socket's errors pass unchanged.
    void start();
    // Joins the client threads that have ended, then accepts at most one client within the
    // time-out, and closes it at once when the clients are at their bound (logged). False when
    // accepting or starting the thread failed (logged), after the whole time-out. Never throws.
    bool step(int32_t timeoutSeconds);
    // Closes the listening socket and joins every client. Without a requested Cancelation it
    // waits for the clients to leave; once it is requested (also while waiting) it shuts them
    // down. Harmless a second time.
    void finish();

    // Client threads accepted and not joined yet.
    size_t clientCount() const;
    // How many clients may be served at once.
    size_t clientBound() const { return clientBound_; }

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
    void refuse(Socket& accepted);
    void joinEnded();
    void joinAll(bool stopClients);

    const std::filesystem::path databasePath_;
    const std::shared_ptr<Socket> socket_;
    const std::shared_ptr<Logging> logging_;
    const std::shared_ptr<Cancelation> cancelation_;
    const size_t clientBound_;
    const std::shared_ptr<RPCFrameBudget> frameBudget_;
    const std::shared_ptr<RPCFrameBudget> answerBudget_;

    // Guards the `ended` flags of the clients; the vector itself belongs to the caller's thread.
    mutable std::mutex mutex_;
    std::condition_variable clientEnded_;
    std::vector<std::shared_ptr<Client>> clients_;
};

}  // namespace Oktra
