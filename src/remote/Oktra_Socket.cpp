#include "Oktra_Socket.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstring>
#include <utility>

#include "Oktra_BlockingWaiter.h"
#include "Oktra_CallLock.h"
#include "Oktra_Constants.h"
#include "Oktra_Error.h"

namespace Oktra {

namespace {

constexpr uint64_t maxPerCall = 2147483647;

// A TCP port is 16 bits: the resolver would take a larger number modulo 65536, another port.
constexpr uint64_t largestPort = 65535;

[[noreturn]] void fail(const char* function, const std::string& location, int errorNumber) {
    throw GeneralErrors::functionFailed(Components::Socket, location, function, systemErrorMessage(errorNumber));
}

// A system call retried while it is interrupted; a negative answer is a failure.
template <typename Call>
auto guarded(const char* function, const std::string& location, Call call) {
    for (;;) {
        const auto result = call();
        if (result >= 0) return result;
        if (errno != EINTR) fail(function, location, errno);
    }
}

// Owns a descriptor while a factory builds its socket: a step that fails closes it.
struct Descriptor {
    int handle = -1;
    ~Descriptor() {
        if (handle >= 0) ::close(handle);
    }
    int release() { return std::exchange(handle, -1); }
};

// The process's waiter when it engages the calling thread, else null: the thread blocks in the
// system.
BlockingWaiter* engagedWaiter() {
    BlockingWaiter* waiter = blockingWaiter();
    return waiter != nullptr && waiter->engaged() ? waiter : nullptr;
}

void setBlocking(int handle, bool blocking, const std::string& label) {
    const int flags = ::fcntl(handle, F_GETFL, 0);
    if (flags < 0 || ::fcntl(handle, F_SETFL, blocking ? (flags & ~O_NONBLOCK) : (flags | O_NONBLOCK)) < 0)
        fail("connect", label, errno);
}

// A slice of a wait for a socket being connected: true when it is ready; a failed wait is the
// poll's.
bool waitConnecting(BlockingWaiter& waiter, int handle, short events, const std::string& label) {
    const int ready = waiter.waitSlice(handle, events);
    if (ready < 0 && errno != EINTR) fail("poll", label, errno);
    return ready > 0;
}

// Connects `handle` to `address`. A thread the waiter engages connects without blocking and
// waits through the waiter: for a TCP connection to complete, and for a local listener whose
// backlog is full (the system answers EAGAIN then, never waits) to take it on a later try.
void connectTo(int handle, const sockaddr* address, socklen_t length, bool local, const std::string& label) {
    BlockingWaiter* waiter = engagedWaiter();
    if (waiter == nullptr) {
        guarded("connect", label, [&] { return ::connect(handle, address, length); });
        return;
    }
    setBlocking(handle, false, label);
    for (;;) {
        if (::connect(handle, address, length) == 0 || errno == EISCONN) break;
        if (local && (errno == EAGAIN || errno == EINTR)) {
            waitConnecting(*waiter, -1, 0, label);
            continue;
        }
        if (local || (errno != EINPROGRESS && errno != EALREADY && errno != EINTR)) fail("connect", label, errno);
        // TCP goes on connecting in the system; writable once it is done, either way.
        while (!waitConnecting(*waiter, handle, POLLOUT, label)) {
        }
        int error = 0;
        socklen_t size = sizeof error;
        if (::getsockopt(handle, SOL_SOCKET, SO_ERROR, &error, &size) < 0) error = errno;
        if (error != 0) fail("connect", label, error);
        break;
    }
    setBlocking(handle, true, label);
}

std::string addressName(const sockaddr_in& address) {
    char text[INET_ADDRSTRLEN] = {};
    ::inet_ntop(AF_INET, &address.sin_addr, text, sizeof text);
    return std::string(text) + ":" + std::to_string(ntohs(address.sin_port));
}

std::string inetLabel(int handle) {
    sockaddr_in address{};
    socklen_t length = sizeof address;
    guarded("getsockname", "", [&] { return ::getsockname(handle, reinterpret_cast<sockaddr*>(&address), &length); });
    return "Socket(" + addressName(address) + ")";
}

// The local address of a path; a path the address cannot hold whole is refused, never cut. A
// path that is empty or begins with a zero byte would name an abstract socket, which has no
// file and so no permission guarding it: refused as a path that names no file.
sockaddr_un localAddress(const std::filesystem::path& path, const char* function, const std::string& location) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string text = path.string();
    if (text.empty() || text.front() == '\0') fail(function, location, ENOENT);
    if (text.size() >= sizeof address.sun_path || text.find('\0') != std::string::npos)
        fail(function, location, ENAMETOOLONG);
    std::memcpy(address.sun_path, text.data(), text.size());
    return address;
}

// Whether the file at a local address is a socket file that no socket is bound to any more, as a
// killed server leaves it. A datagram socket's connect finds whatever socket is bound there: it
// is refused (ECONNREFUSED) only when none is, and answers EPROTOTYPE for a stream socket,
// listening or only bound (a server between making its socket and listening).
bool leftOver(const sockaddr_un& address) {
    struct stat status {};
    if (::lstat(address.sun_path, &status) != 0 || !S_ISSOCK(status.st_mode)) return false;
    Descriptor probe;
    probe.handle = ::socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (probe.handle < 0) return false;
    int result;
    do {
        result = ::connect(probe.handle, reinterpret_cast<const sockaddr*>(&address), sizeof address);
    } while (result < 0 && errno == EINTR);
    return result < 0 && errno == ECONNREFUSED;
}

// The folder of a local path locked against every other binding of a path in it that meets a
// file there, while that binding looks at the file and replaces it: two servers that find one
// left-over file never both remove it, for the second finds the first one's socket bound. Not
// held when the lock cannot be had (a folder this process may not read, a file system that
// cannot lock one).
class FolderLock {
public:
    explicit FolderLock(const std::filesystem::path& path) {
        const std::filesystem::path folder = path.parent_path();
        handle_ = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (handle_ < 0) return;
        int result;
        do {
            result = ::flock(handle_, LOCK_EX);
        } while (result < 0 && errno == EINTR);
        if (result < 0) {
            ::close(handle_);
            handle_ = -1;
        }
    }
    ~FolderLock() {
        if (handle_ >= 0) ::close(handle_);  // releases the lock
    }
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    bool held() const { return handle_ >= 0; }

private:
    int handle_ = -1;
};

// Binds `handle` to a local address. A socket file already at the path that no socket is bound
// to (a killed server's) is removed and the path bound; any other file there (a live server's
// socket, listening or only bound, or a file of another kind) stays and fails the bind as it
// failed. Answers 0, or the error number of the failure.
int bindLocal(int handle, const std::filesystem::path& path, const sockaddr_un& address) {
    const auto bind = [&] {
        for (;;) {
            if (::bind(handle, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) return 0;
            if (errno != EINTR) return errno;
        }
    };
    int failed = bind();
    if (failed != EADDRINUSE) return failed;
    const FolderLock lock(path);
    // Tried again under the lock: another binding may have replaced or removed the file meanwhile.
    failed = bind();
    if (failed != EADDRINUSE || !lock.held() || !leftOver(address)) return failed;
    // In a folder this process may not write, the file stays, and the bind fails as it would
    // have failed there without it.
    if (::unlink(address.sun_path) != 0) return errno;
    return bind();
}

struct AddressList {
    addrinfo* list = nullptr;
    ~AddressList() {
        if (list != nullptr) ::freeaddrinfo(list);
    }
};

// Whether the resolver would read `service` as a number (blanks, a sign, then digits only),
// which it wraps into 16 bits, while it is no port: a number must be plain digits up to
// largestPort.
bool notAPort(const std::string& service) {
    const size_t start = service.find_first_not_of(" \t\n\v\f\r");
    if (start == std::string::npos) return false;
    const size_t first = service[start] == '+' || service[start] == '-' ? start + 1 : start;
    if (first == service.size() || !std::all_of(service.begin() + static_cast<std::ptrdiff_t>(first), service.end(),
                                                [](char c) { return c >= '0' && c <= '9'; }))
        return false;  // a name, for the resolver to look up
    if (first != 0) return true;
    uint64_t port = 0;
    for (const char digit : service) {
        port = port * 10 + static_cast<uint64_t>(digit - '0');
        if (port > largestPort) return true;
    }
    return false;
}

void resolve(AddressList& addresses, const std::string& host, const std::string& service, int flags,
             const std::string& label) {
    // Refused as the resolver refuses a service it does not know.
    if (notAPort(service))
        throw GeneralErrors::functionFailed(Components::Socket, label, "getaddrinfo", ::gai_strerror(EAI_SERVICE));
    addrinfo hints{};
    hints.ai_flags = flags;
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_protocol = IPPROTO_TCP;
    const char* node = host.empty() ? nullptr : host.c_str();
    int result = ::getaddrinfo(node, service.c_str(), &hints, &addresses.list);
    // A host with only a loopback interface refuses AI_ADDRCONFIG; a second ask without it.
    if (result != 0 && (flags & AI_ADDRCONFIG) != 0) {
        hints.ai_flags = flags & ~AI_ADDRCONFIG;
        result = ::getaddrinfo(node, service.c_str(), &hints, &addresses.list);
    }
    if (result != 0)
        throw GeneralErrors::functionFailed(Components::Socket, label, "getaddrinfo", ::gai_strerror(result));
}

}  // namespace

Socket::Socket(Private, int32_t family, int handle, std::string label)
    : family_(family), handle_(handle), label_(std::move(label)), callLock_(std::make_shared<CallLock>()) {}

Socket::~Socket() {
    close();
}

std::shared_ptr<Socket> Socket::connect(const std::string& host, const std::string& service) {
    const std::string label = "Socket(" + host + ":" + service + ")";
    AddressList addresses;
    resolve(addresses, host, service, AI_ADDRCONFIG | AI_V4MAPPED, label);
    const addrinfo& first = *addresses.list;
    Descriptor descriptor;
    descriptor.handle = guarded("socket", label, [&] {
        return ::socket(first.ai_family, first.ai_socktype | SOCK_CLOEXEC, first.ai_protocol);
    });
    connectTo(descriptor.handle, first.ai_addr, first.ai_addrlen, false, label);
    std::string own = inetLabel(descriptor.handle);
    return std::make_shared<Socket>(Private{}, familyInet, descriptor.release(), std::move(own));
}

std::shared_ptr<Socket> Socket::createPassiveInet(const std::string& host, const std::string& service) {
    const std::string label = "Socket(" + host + ":" + service + ")";
    AddressList addresses;
    resolve(addresses, host, service, AI_PASSIVE | AI_ADDRCONFIG, label);
    const addrinfo& first = *addresses.list;
    Descriptor descriptor;
    descriptor.handle = guarded("socket", label, [&] {
        return ::socket(first.ai_family, first.ai_socktype | SOCK_CLOEXEC, first.ai_protocol);
    });
    const int on = 1;
    guarded("setsockopt", label,
            [&] { return ::setsockopt(descriptor.handle, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on); });
    guarded("bind", label, [&] { return ::bind(descriptor.handle, first.ai_addr, first.ai_addrlen); });
    std::string own = inetLabel(descriptor.handle);
    return std::make_shared<Socket>(Private{}, familyInet, descriptor.release(), std::move(own));
}

std::shared_ptr<Socket> Socket::connectLocal(const std::filesystem::path& path) {
    const std::string label = "Socket(" + path.string() + ")";
    Descriptor descriptor;
    descriptor.handle = guarded("socket", label, [] { return ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0); });
    const sockaddr_un address = localAddress(path, "connect", label);
    connectTo(descriptor.handle, reinterpret_cast<const sockaddr*>(&address), sizeof address, true, label);
    return std::make_shared<Socket>(Private{}, familyLocal, descriptor.release(), label);
}

std::shared_ptr<Socket> Socket::createPassiveLocal(const std::filesystem::path& path) {
    const std::string label = "Socket(" + path.string() + ")";
    Descriptor descriptor;
    descriptor.handle = guarded("socket", label, [] { return ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0); });
    const sockaddr_un address = localAddress(path, "bind", label);
    if (const int failed = bindLocal(descriptor.handle, path, address)) fail("bind", label, failed);
    return std::make_shared<Socket>(Private{}, familyLocal, descriptor.release(), label);
}

void Socket::listen(int32_t backlog) {
    guarded("listen", label_, [&] { return ::listen(handle_, backlog); });
}

std::shared_ptr<Socket> Socket::acceptNonBlock(int32_t timeoutSeconds) {
    // poll would pass over a closed handle and wait the whole time-out, and takes a negative one
    // for no limit: both are failures of the wait, as a server must see them.
    if (handle_ < 0) fail("poll", "Oktra::Socket::acceptNonBlock", EBADF);
    if (timeoutSeconds < 0) fail("poll", "Oktra::Socket::acceptNonBlock", EINVAL);
    pollfd waiting{handle_, POLLIN, 0};
    const int milliseconds =
        timeoutSeconds <= 0 ? 0 : static_cast<int>(std::min<int64_t>(timeoutSeconds, INT_MAX / 1000) * 1000);
    int ready;
    do {
        ready = ::poll(&waiting, 1, milliseconds);
    } while (ready < 0 && errno == EINTR);
    if (ready < 0) fail("poll", "Oktra::Socket::acceptNonBlock", errno);
    if (ready == 0) return nullptr;
    const int client = ::accept4(handle_, nullptr, nullptr, SOCK_CLOEXEC);
    if (client < 0) {
        // Gone between the wake-up and the accept (or a non-blocking socket with nothing left).
        if (errno == EAGAIN || errno == EWOULDBLOCK || errno == ECONNABORTED || errno == EINTR) return nullptr;
        fail("accept", label_, errno);
    }
    Descriptor descriptor;
    descriptor.handle = client;
    std::string label = family_ == familyLocal ? label_ : inetLabel(client);
    return std::make_shared<Socket>(Private{}, family_, descriptor.release(), std::move(label));
}

void Socket::setNonBlock(bool nonBlocking) {
    const int flags = ::fcntl(handle_, F_GETFL, 0);
    if (flags < 0 || ::fcntl(handle_, F_SETFL, nonBlocking ? (flags | O_NONBLOCK) : (flags & ~O_NONBLOCK)) < 0)
        fail("ioctlsocket", "Oktra::Socket::setNonBlock", errno);
    nonBlocking_ = nonBlocking;
}

void Socket::setTcpNoDelay(bool noDelay) {
    if (family_ != familyInet) return;
    const int value = noDelay ? 1 : 0;
    guarded("setsockopt", label_,
            [&] { return ::setsockopt(handle_, IPPROTO_TCP, TCP_NODELAY, &value, sizeof value); });
}

BlockingWaiter* Socket::enterCall(const char* function) {
    BlockingWaiter* waiter = nonBlocking_ ? nullptr : engagedWaiter();
    if (waiter == nullptr) return nullptr;
    if (!callLock_->heldByThisThread()) waiter->hold(callLock_);
    if (waiting_) fail(function, label_, EBUSY);
    return waiter;
}

void Socket::waitSlice(BlockingWaiter& waiter, short events, const char* function) {
    waiting_ = true;
    int ready;
    try {
        ready = waiter.waitSlice(handle_, events);
    } catch (...) {
        waiting_ = false;
        throw;
    }
    waiting_ = false;
    if (ready < 0 && errno != EINTR) fail("poll", label_, errno);
    // A signal handler may have closed the socket meanwhile: its number may name another file now.
    if (handle_ < 0) fail(function, label_, EBADF);
}

uint64_t Socket::send(const void* data, uint64_t size) {
    const auto* bytes = static_cast<const uint8_t*>(data);
    uint64_t total = 0;
    BlockingWaiter* waiter = size > 0 ? enterCall("send") : nullptr;
    while (total < size) {
        const size_t count = static_cast<size_t>(std::min(size - total, maxPerCall));
        if (waiter == nullptr) {
            total += static_cast<uint64_t>(
                guarded("send", label_, [&] { return ::send(handle_, bytes + total, count, MSG_NOSIGNAL); }));
            continue;
        }
        const ssize_t sent = ::send(handle_, bytes + total, count, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (sent >= 0) {
            total += static_cast<uint64_t>(sent);
        } else if (errno == EAGAIN || errno == EWOULDBLOCK) {
            waitSlice(*waiter, POLLOUT, "send");
        } else if (errno != EINTR) {
            fail("send", label_, errno);
        }
    }
    // What comes next is the peer's answer, which is not there yet.
    awaitsData_ = true;
    return total;
}

uint64_t Socket::recv(void* buffer, uint64_t size) {
    const size_t count = static_cast<size_t>(std::min(size, maxPerCall));
    BlockingWaiter* waiter = enterCall("recv");
    if (waiter == nullptr)
        return static_cast<uint64_t>(guarded("recv", label_, [&] { return ::recv(handle_, buffer, count, 0); }));
    // Bytes that are there already are taken without a wait; after a send, or a receive that took
    // all there was, the wait comes first, saving a receive that would find nothing.
    for (bool wait = awaitsData_;;) {
        if (wait) waitSlice(*waiter, POLLIN, "recv");
        const ssize_t got = ::recv(handle_, buffer, count, MSG_DONTWAIT);
        if (got >= 0) {
            awaitsData_ = static_cast<size_t>(got) < count;
            return static_cast<uint64_t>(got);
        }
        wait = errno != EINTR;
        if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) fail("recv", label_, errno);
    }
}

uint64_t Socket::recvWithin(void* buffer, uint64_t size, int32_t timeoutMilliseconds) {
    const size_t count = static_cast<size_t>(std::min(size, maxPerCall));
    // Bytes that are there already are taken without a wait of any kind.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMilliseconds);
    for (;;) {
        const ssize_t got = ::recv(handle_, buffer, count, MSG_DONTWAIT);
        if (got >= 0) return static_cast<uint64_t>(got);
        if (errno == EINTR) continue;
        if (errno != EAGAIN && errno != EWOULDBLOCK) fail("recv", label_, errno);
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) fail("recv", label_, ETIMEDOUT);
        pollfd waiting{handle_, POLLIN, 0};
        if (::poll(&waiting, 1, static_cast<int>(std::min<int64_t>(left.count(), INT_MAX))) < 0 && errno != EINTR)
            fail("recv", label_, errno);
    }
}

uint64_t Socket::sendWithin(const void* data, uint64_t size, int32_t timeoutMilliseconds,
                            std::chrono::steady_clock::time_point until) {
    const auto* bytes = static_cast<const uint8_t*>(data);
    const auto timeout = std::chrono::milliseconds(timeoutMilliseconds);
    auto deadline = std::min(std::chrono::steady_clock::now() + timeout, until);
    uint64_t total = 0;
    while (total < size) {
        const size_t count = static_cast<size_t>(std::min(size - total, maxPerCall));
        const ssize_t sent = ::send(handle_, bytes + total, count, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (sent > 0) {
            total += static_cast<uint64_t>(sent);
            deadline = std::min(std::chrono::steady_clock::now() + timeout, until);
            continue;
        }
        if (sent < 0 && errno == EINTR) continue;
        if (sent < 0 && errno != EAGAIN && errno != EWOULDBLOCK) fail("send", label_, errno);
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) fail("send", label_, ETIMEDOUT);
        pollfd waiting{handle_, POLLOUT, 0};
        if (::poll(&waiting, 1, static_cast<int>(std::min<int64_t>(left.count(), INT_MAX))) < 0 && errno != EINTR)
            fail("send", label_, errno);
    }
    return total;
}

bool Socket::readableWithin(int32_t timeoutMilliseconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMilliseconds);
    for (;;) {
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        pollfd waiting{handle_, POLLIN, 0};
        const int ready = ::poll(&waiting, 1, static_cast<int>(std::clamp<int64_t>(left.count(), 0, INT_MAX)));
        if (ready > 0) return true;
        if (ready == 0) return false;
        if (errno != EINTR) fail("poll", label_, errno);
    }
}

void Socket::shutdown() {
    if (handle_ >= 0) ::shutdown(handle_, SHUT_RDWR);
}

void Socket::shutdownReceiving() {
    if (handle_ >= 0) ::shutdown(handle_, SHUT_RD);
}

void Socket::close() {
    if (handle_ < 0) return;
    ::close(handle_);
    handle_ = -1;
}

std::string Socket::peerName() const {
    if (family_ != familyInet) return std::to_string(handle_);
    sockaddr_in address{};
    socklen_t length = sizeof address;
    guarded("getpeername", label_,
            [&] { return ::getpeername(handle_, reinterpret_cast<sockaddr*>(&address), &length); });
    return addressName(address);
}

std::string Socket::localName() const {
    if (family_ == familyInet) {
        sockaddr_in address{};
        socklen_t length = sizeof address;
        guarded("getsockname", label_,
                [&] { return ::getsockname(handle_, reinterpret_cast<sockaddr*>(&address), &length); });
        return addressName(address);
    }
    sockaddr_un address{};
    socklen_t length = sizeof address;
    guarded("getsockname", label_,
            [&] { return ::getsockname(handle_, reinterpret_cast<sockaddr*>(&address), &length); });
    return std::string(address.sun_path, ::strnlen(address.sun_path, sizeof address.sun_path));
}

std::string Socket::hostName() {
    char name[1024] = {};
    if (::gethostname(name, sizeof name - 1) != 0) return "noname";
    return std::string(name, ::strnlen(name, sizeof name));
}

}  // namespace Oktra
