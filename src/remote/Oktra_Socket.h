#pragma once
// The one stream socket of the runtime: TCP over IPv4 and local sockets by path. Clients get a
// connected socket, servers a bound one they put into listening; sends write every byte (a
// vanished peer is an error, never a signal), receives take what arrived. Every failed system
// call is GeneralErrors 1 naming the call and the socket's label. One thread at a time per socket.
// A service the resolver would read as a number must be a port, plain digits up to 65535 (it
// would wrap a larger one into another port), or it fails as getaddrinfo fails for a service it
// does not know; a local path that is empty or begins with a zero byte (an abstract socket,
// which no file permission guards) fails as a path naming no file, ENOENT.
//
// A local socket's file stays when the socket closes, and when its process is killed. Binding a
// path where a file is removes it and binds when it is a socket file that no socket is bound to
// any more (a connect to it is refused): a left-over, as a killed server leaves. A live socket's
// file (listening, or only bound) and a file of any other kind stay as they are, and the bind
// fails with EADDRINUSE as it would without this. Bindings that find one left-over file at once
// look at it in turn, under a lock of its folder: one binds, the others find its socket and fail
// so. A folder the process may not read, or whose file system cannot lock it, keeps its
// left-overs: there is no lock to look at them under.
//
// A thread that the process's BlockingWaiter engages (a Python caller) connects, sends and
// receives without blocking in the system: it waits through the waiter, which lets other threads
// run and may end the wait, and it uses the socket only while it holds the socket's CallLock.
// Every other thread (a server's client threads, a program without Python) blocks as the system
// does, an interrupted call made again.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace Oktra {

class BlockingWaiter;
class CallLock;

class Socket {
    struct Private {
        explicit Private() = default;
    };

public:
    static constexpr int32_t familyInet = 2;
    static constexpr int32_t familyLocal = 1;

    static std::shared_ptr<Socket> connect(const std::string& host, const std::string& service);
    static std::shared_ptr<Socket> connectLocal(const std::filesystem::path& path);
    static std::shared_ptr<Socket> createPassiveInet(const std::string& host, const std::string& service);
    static std::shared_ptr<Socket> createPassiveLocal(const std::filesystem::path& path);

    void listen(int32_t backlog);
    // The next client within the time-out, or null.
    std::shared_ptr<Socket> acceptNonBlock(int32_t timeoutSeconds);
    void setNonBlock(bool nonBlocking);
    void setTcpNoDelay(bool noDelay);
    // Every byte, in as many calls as it takes.
    uint64_t send(const void* data, uint64_t size);
    // As send, but fails with the send error of ETIMEDOUT when the peer took no byte within the
    // time-out (counted afresh after each byte taken), or had not taken every byte by `until`; the
    // socket stays as it was, in its mode.
    uint64_t sendWithin(const void* data, uint64_t size, int32_t timeoutMilliseconds,
                        std::chrono::steady_clock::time_point until = std::chrono::steady_clock::time_point::max());
    // At most `size` bytes; 0 when the peer closed.
    uint64_t recv(void* buffer, uint64_t size);
    // As recv, but fails with the recv error of ETIMEDOUT when not a byte came within the
    // time-out; the socket stays as it was, in its mode.
    uint64_t recvWithin(void* buffer, uint64_t size, int32_t timeoutMilliseconds);
    // True once a byte (or the peer's end) waits to be received, false when the time-out passed
    // first; nothing is received.
    bool readableWithin(int32_t timeoutMilliseconds);
    // Ends both directions, so that a thread blocked in recv on it returns; the handle stays.
    void shutdown();
    // Ends the receiving direction only: a blocked recv returns 0, while an answer being sent
    // still goes out.
    void shutdownReceiving();
    void close();
    bool isClosed() const { return handle_ < 0; }
    std::string peerName() const;
    std::string localName() const;

    int32_t family() const { return family_; }
    const std::string& label() const { return label_; }
    bool nonBlocking() const { return nonBlocking_; }
    int handle() const { return handle_; }
    // The lock of the calls over this socket (see Oktra_CallLock.h).
    const std::shared_ptr<CallLock>& callLock() const { return callLock_; }

    static std::string hostName();

    // Through the factories only.
    Socket(Private, int32_t family, int handle, std::string label);
    ~Socket();
    Socket(const Socket&) = delete;
    Socket& operator=(const Socket&) = delete;

private:
    // The waiter of the calling thread, holding the call lock, or null for a blocking call.
    BlockingWaiter* enterCall(const char* function);
    // One slice of a wait for `events` through `waiter`.
    void waitSlice(BlockingWaiter& waiter, short events, const char* function);

    const int32_t family_;
    int handle_;
    std::string label_;
    bool nonBlocking_ = false;
    const std::shared_ptr<CallLock> callLock_;
    // Set while the holder waits through the waiter, which may run signal handlers on the
    // holder's thread: a handler that reaches this socket then is refused, not let into the
    // middle of the exchange that waits.
    bool waiting_ = false;
    // Whether the next receive of a waiting thread had better wait first: the last call sent, or
    // the last receive took less than it asked for.
    bool awaitsData_ = false;
};

}  // namespace Oktra
