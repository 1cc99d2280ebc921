#include "Oktra_CommitDatabaseServer.h"

#include <pthread.h>
#include <sys/resource.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <exception>
#include <functional>
#include <iterator>
#include <new>
#include <optional>
#include <string>
#include <thread>
#include <utility>

#include "Oktra_Cancelation.h"
#include "Oktra_CommitDatabaseRemoteRPCClientHandler.h"
#include "Oktra_CommitDatabaseSQLite.h"
#include "Oktra_CommitErrors.h"
#include "Oktra_Constants.h"
#include "Oktra_Error.h"
#include "Oktra_Logging.h"
#include "Oktra_RPCFrameBudget.h"
#include "Oktra_RPCMessage.h"
#include "Oktra_RPCSocketing.h"
#include "Oktra_SQLite.h"
#include "Oktra_SQLiteTableMetadata.h"
#include "Oktra_Socket.h"
#include "Oktra_SocketLink.h"

namespace Oktra {

namespace {

static_assert(CommitDatabaseServer::frameBudgetBytes >= rpcMessageSizeLimit,
              "the incoming budget admits a frame of the message limit");

constexpr int32_t listenBacklog = 16;
// Once the clients are told to stop, one in the middle of a call has this long to send its
// answer before both directions of its socket are shut down (a peer that reads nothing would
// otherwise hold its thread in send for good).
constexpr auto answerGrace = std::chrono::seconds(1);
// While clients remain, the joins look at the Cancelation this often: it may be requested from
// another thread while they wait.
constexpr auto cancelationPoll = std::chrono::milliseconds(50);

const std::string stepLocation = "Oktra::CommitDatabaseServer::step";

// The clients the process's descriptor limit leaves room for, beside the descriptors open now.
size_t clientBoundOfDescriptors() {
    rlimit limit{};
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
        return CommitDatabaseServer::maxClients;
    uint64_t open = 0;
    std::error_code failed;
    for (std::filesystem::directory_iterator entry("/proc/self/fd", failed), end; !failed && entry != end;
         entry.increment(failed))
        ++open;
    const uint64_t used = open + CommitDatabaseServer::descriptorsKept;
    const uint64_t spare = limit.rlim_cur > used ? limit.rlim_cur - used : 0;
    return static_cast<size_t>(
        std::clamp<uint64_t>(spare / CommitDatabaseServer::descriptorsPerClient, 1, CommitDatabaseServer::maxClients));
}

// A client socket that the caller's thread shuts down while the client's thread uses and closes
// it. Both go through the mutex, so a shutdown never reaches a descriptor closed and reused.
class GuardedSocket {
public:
    explicit GuardedSocket(std::shared_ptr<Socket> socket) : socket_(std::move(socket)) {}

    const std::shared_ptr<Socket>& socket() const { return socket_; }

    void close() {
        std::lock_guard lock(mutex_);
        socket_->close();
    }
    void shutdownReceiving() {
        std::lock_guard lock(mutex_);
        socket_->shutdownReceiving();
    }
    void shutdown() {
        std::lock_guard lock(mutex_);
        socket_->shutdown();
    }

private:
    const std::shared_ptr<Socket> socket_;
    std::mutex mutex_;
};

// The client's transport: the socket's link, closed through the guard. The RPC connection
// closes it after a broken frame, the handler when its loop ends. The rest of a frame under way
// must come within the silence a client is allowed, and so must the taking of an answer's bytes;
// a client that holds a transaction must also have its next frame whole within that time of the
// end of its last call that used the file. The frames share the server's budget, and the
// answers theirs.
class ClientLink final : public RPCSocketing {
public:
    ClientLink(std::shared_ptr<SocketLink> link, GuardedSocket& guarded, std::shared_ptr<RPCFrameBudget> budget,
               std::shared_ptr<RPCFrameBudget> answerBudget)
        : link_(std::move(link)),
          guarded_(guarded),
          budget_(std::move(budget)),
          answerBudget_(std::move(answerBudget)) {}

    // A client that takes no byte of an answer for the silence it is allowed is cut, and so is a
    // holder that has not taken the whole answer by its deadline: reading slowly must not keep
    // the file locked either.
    uint64_t send(const uint8_t* bytes, uint64_t size) override {
        return link_->socket()->sendWithin(bytes, size, CommitDatabaseServer::answerSilenceSeconds * 1000,
                                           holderDeadline_.value_or(std::chrono::steady_clock::time_point::max()));
    }
    uint64_t recv(uint8_t* bytes, uint64_t size) override { return link_->recv(bytes, size); }
    uint64_t recvInFrame(uint8_t* bytes, uint64_t size) override {
        return link_->socket()->recvWithin(bytes, size, waitMilliseconds());
    }
    bool awaitFrame() override { return link_->socket()->readableWithin(waitMilliseconds()); }
    void holdingSince(std::optional<std::chrono::steady_clock::time_point> since) override {
        holderDeadline_.reset();
        if (since) holderDeadline_ = *since + std::chrono::seconds(CommitDatabaseServer::frameSilenceSeconds);
    }
    std::shared_ptr<RPCFrameBudget> frameBudget() const override { return budget_; }
    std::shared_ptr<RPCFrameBudget> answerBudget() const override { return answerBudget_; }
    bool isClosed() const override { return link_->isClosed(); }
    void close() override { guarded_.close(); }
    std::string label() const override { return link_->label(); }

private:
    // How long a wait for the client may last: the silence allowed inside a frame, and for a
    // holder never beyond its deadline (none left once it passed: bytes already there are taken,
    // no more are waited for).
    int32_t waitMilliseconds() const {
        constexpr int32_t silence = CommitDatabaseServer::frameSilenceSeconds * 1000;
        if (!holderDeadline_) return silence;
        const auto left =
            std::chrono::ceil<std::chrono::milliseconds>(*holderDeadline_ - std::chrono::steady_clock::now());
        return static_cast<int32_t>(std::clamp<int64_t>(left.count(), 0, silence));
    }

    const std::shared_ptr<SocketLink> link_;
    GuardedSocket& guarded_;
    const std::shared_ptr<RPCFrameBudget> budget_;
    const std::shared_ptr<RPCFrameBudget> answerBudget_;
    // While the client holds a transaction: when its time without a call that used the file ends.
    std::optional<std::chrono::steady_clock::time_point> holderDeadline_;
};

// A client's thread, made with a stack of a set size: the process's default may be far larger
// than a client needs, and each one takes that much address space. Failing to make one is an
// error answered, never the end of the process.
class ClientThread {
public:
    // Runs `run` on a new thread; the error number when none could be made.
    int start(std::function<void()> run) {
        pthread_attr_t attributes;
        if (const int failed = ::pthread_attr_init(&attributes)) return failed;
        int failed = ::pthread_attr_setstacksize(&attributes, CommitDatabaseServer::clientStackBytes);
        auto* body = new (std::nothrow) std::function<void()>(std::move(run));
        if (body == nullptr) failed = ENOMEM;
        if (failed == 0) failed = ::pthread_create(&thread_, &attributes, &ClientThread::enter, body);
        ::pthread_attr_destroy(&attributes);
        if (failed != 0) {
            delete body;
            return failed;
        }
        joinable_ = true;
        return 0;
    }
    bool joinable() const { return joinable_; }
    void join() {
        if (!joinable_) return;
        ::pthread_join(thread_, nullptr);
        joinable_ = false;
    }

private:
    static void* enter(void* body) {
        const std::unique_ptr<std::function<void()>> run(static_cast<std::function<void()>*>(body));
        (*run)();
        return nullptr;
    }

    pthread_t thread_{};
    bool joinable_ = false;
};

// The client's database; null when the file is still there, an SQLite file, and yet cannot be
// opened now: another connection holds it locked (a transaction does), which ends no client, for
// each of its calls that needs the file opens it again, answered with the lock it meets. A file
// gone or no longer an SQLite file fails as it did.
std::shared_ptr<CommitDatabasing> openUnlessLocked(const CommitDatabaseRemoteRPCSideServer::Opening& open,
                                                   const std::filesystem::path& path) {
    try {
        return open();
    } catch (...) {
        std::error_code ignored;
        if (!std::filesystem::exists(path, ignored) || !SQLite::isSQLite3(path)) throw;
        return nullptr;
    }
}

}  // namespace

struct CommitDatabaseServer::Client {
    explicit Client(std::shared_ptr<Socket> socket) : guarded(std::move(socket)) {}

    GuardedSocket guarded;
    ClientThread thread;
    // Set by the client's thread as its last act, under the server's mutex.
    bool ended = false;
    // How far the caller's thread has shut the socket down: 0 not, 1 receiving, 2 both.
    int shutDown = 0;
};

std::shared_ptr<CommitDatabaseServer> CommitDatabaseServer::make(const std::filesystem::path& databasePath,
                                                                 std::shared_ptr<Socket> socket,
                                                                 std::shared_ptr<Logging> logging,
                                                                 std::shared_ptr<Cancelation> cancelation) {
    if (!CommitDatabaseSQLite::isCompatible(databasePath))
        throw SQLiteCommitErrors::schemaNotCompatible(Components::CommitDatabaseServer,
                                                      "Oktra::CommitDatabaseServer::make",
                                                      SQLiteHelper::pathText(databasePath));
    return std::make_shared<CommitDatabaseServer>(Private{}, databasePath, std::move(socket), std::move(logging),
                                                  std::move(cancelation));
}

CommitDatabaseServer::CommitDatabaseServer(Private, std::filesystem::path databasePath, std::shared_ptr<Socket> socket,
                                           std::shared_ptr<Logging> logging, std::shared_ptr<Cancelation> cancelation)
    : databasePath_(std::move(databasePath)),
      socket_(std::move(socket)),
      logging_(std::move(logging)),
      cancelation_(std::move(cancelation)),
      clientBound_(clientBoundOfDescriptors()),
      frameBudget_(RPCFrameBudget::make(frameBudgetBytes, freeFrameBytes)),
      answerBudget_(RPCFrameBudget::make(answerBudgetBytes, freeFrameBytes)) {}

CommitDatabaseServer::~CommitDatabaseServer() {
    // Threads hold a plain reference to this server: none may outlive it.
    try {
        joinAll(true);
    } catch (...) {
    }
}

void CommitDatabaseServer::start() {
    socket_->listen(listenBacklog);
    socket_->setNonBlock(true);
    if (logging_) logging_->critical("Waiting at " + socket_->localName());
}

bool CommitDatabaseServer::step(int32_t timeoutSeconds) {
    const auto began = std::chrono::steady_clock::now();
    try {
        joinEnded();
        std::shared_ptr<Socket> accepted = socket_->acceptNonBlock(timeoutSeconds);
        if (!accepted) return true;
        if (clients_.size() >= clientBound_) {
            refuse(*accepted);
            return true;
        }
        accepted->setNonBlock(false);
        auto client = std::make_shared<Client>(std::move(accepted));
        // A client whose thread cannot be made is refused: its socket closes with the client.
        if (const int failed = client->thread.start([this, served = client.get()] { serveClient(*served); }))
            throw GeneralErrors::functionFailed(Components::CommitDatabaseServer, stepLocation, "pthread_create",
                                                systemErrorMessage(failed));
        clients_.push_back(std::move(client));
        return true;
    } catch (const std::exception& error) {
        clientFailed(error.what());
        // Such a failure tends to last (a pending client and no descriptor to take it with makes
        // the socket ready again at once): the caller's next step comes no sooner than the
        // time-out it asked for.
        if (timeoutSeconds > 0) std::this_thread::sleep_until(began + std::chrono::seconds(timeoutSeconds));
        return false;
    }
}

void CommitDatabaseServer::refuse(Socket& accepted) {
    accepted.close();
    clientFailed(GeneralErrors::functionFailed(Components::CommitDatabaseServer, stepLocation, "accept",
                                               systemErrorMessage(EUSERS))
                     .what());
}

void CommitDatabaseServer::finish() {
    socket_->close();
    joinAll(false);
}

size_t CommitDatabaseServer::clientCount() const {
    return clients_.size();
}

void CommitDatabaseServer::serveClient(Client& client) noexcept {
    // A client whose set-up fails (the file gone or damaged since make, a peer already gone) ends
    // alone; the server and the other clients go on.
    try {
        auto open = [this] { return CommitDatabaseSQLite::open(databasePath_, false); };
        auto databasing = openUnlessLocked(open, databasePath_);
        const std::shared_ptr<Socket>& socket = client.guarded.socket();
        socket->setTcpNoDelay(true);
        auto link = std::make_shared<ClientLink>(SocketLink::make(socket), client.guarded, frameBudget_, answerBudget_);
        auto handler = CommitDatabaseRemoteRPCClientHandler::make(std::move(link), std::move(databasing),
                                                                  std::move(open), cancelation_);
        handler->run(logging_);
    } catch (const std::exception& error) {
        clientFailed(error.what());
    } catch (...) {
        clientFailed("unknown exception");
    }
    client.guarded.close();
    {
        std::lock_guard lock(mutex_);
        client.ended = true;
    }
    clientEnded_.notify_all();
}

void CommitDatabaseServer::clientFailed(const char* what) noexcept {
    if (!logging_) return;
    try {
        logging_->critical(std::string("*Client Error*\n") + what);
    } catch (...) {
    }
}

void CommitDatabaseServer::joinEnded() {
    std::vector<std::shared_ptr<Client>> ended;
    {
        std::lock_guard lock(mutex_);
        const auto split = std::stable_partition(clients_.begin(), clients_.end(),
                                                 [](const std::shared_ptr<Client>& client) { return !client->ended; });
        ended.assign(std::make_move_iterator(split), std::make_move_iterator(clients_.end()));
        clients_.erase(split, clients_.end());
    }
    for (auto& client : ended) client->thread.join();
}

void CommitDatabaseServer::joinAll(bool stopClients) {
    std::unique_lock lock(mutex_);
    std::optional<std::chrono::steady_clock::time_point> stoppedAt;
    for (;;) {
        bool running = false;
        for (const auto& client : clients_) running = running || !client->ended;
        if (!running) break;
        if (stopClients || (cancelation_ && cancelation_->requested())) {
            // A client whose frame or answer waits for room in a budget is woken to end.
            frameBudget_->close();
            answerBudget_->close();
            const auto now = std::chrono::steady_clock::now();
            if (!stoppedAt) stoppedAt = now;
            const int wanted = now - *stoppedAt >= answerGrace ? 2 : 1;
            for (const auto& client : clients_) {
                if (client->ended || client->shutDown >= wanted) continue;
                if (wanted == 1)
                    client->guarded.shutdownReceiving();
                else
                    client->guarded.shutdown();
                client->shutDown = wanted;
            }
        }
        clientEnded_.wait_for(lock, cancelationPoll);
    }
    lock.unlock();
    for (auto& client : clients_)
        if (client->thread.joinable()) client->thread.join();
    clients_.clear();
}

}  // namespace Oktra
