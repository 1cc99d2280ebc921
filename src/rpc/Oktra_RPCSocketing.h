#pragma once
// What the RPC layer needs of a connected stream socket (TCP or local): the message reader
// receives through it, the message writer sends through it, and the connection closes it after a
// failure that leaves the stream out of step. The sockets themselves belong to the remote-access
// layer; tests put a socketpair behind this interface.
//
// A server facing peers it does not trust bounds what a frame may cost it through its links: how
// long a peer may stay silent inside a frame, how long one that holds what others wait for may
// go without using it, the memory the frames of all its links share, and the memory their
// answers share.
//
// Thread safety: none; a socket belongs to one connection, used by one thread at a time.

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace Oktra {

class RPCFrameBudget;

class RPCSocketing {
public:
    virtual ~RPCSocketing() = default;

    // Sends all `size` bytes, in as many system sends as it takes; answers `size`. Throws the
    // socket's Error on failure (a peer that went away included).
    virtual uint64_t send(const uint8_t* bytes, uint64_t size) = 0;
    // One receive of at most `size` bytes (at least one is asked for); answers the count, 0 when
    // the peer has closed the stream. Throws the socket's Error on failure.
    virtual uint64_t recv(uint8_t* bytes, uint64_t size) = 0;
    // As recv, for the rest of a frame of which some bytes have arrived: a link may fail it with
    // its socket's Error when the peer stays silent too long. Waits as recv does otherwise.
    virtual uint64_t recvInFrame(uint8_t* bytes, uint64_t size) { return recv(bytes, size); }
    // Waits for the peer's next frame at most until the holder's time (holdingSince) is out, or
    // the silence the link allows inside a frame while none is set: true once a byte of it is
    // there (or the peer has closed), false when the time passed first. A link that bounds no
    // silence answers true at once. For a server whose peer holds something others wait for
    // between its calls.
    virtual bool awaitFrame() { return true; }
    // For a server whose peer holds something others wait for (a transaction): the peer's last
    // call that used it ended at `since`, and the waits for its next frame, for the rest of a
    // frame under way and for the peer to take an answer end, failing as silence does, once the
    // time the link allows such a holder has passed since then, whatever the peer sends or takes
    // meanwhile. Null once it holds nothing: the
    // waits are bounded by silence alone again. A link that bounds no silence takes no notice.
    virtual void holdingSince(std::optional<std::chrono::steady_clock::time_point> /*since*/) {}
    // The memory the frames received through this link share with other links; none by default.
    virtual std::shared_ptr<RPCFrameBudget> frameBudget() const { return nullptr; }
    // The memory the answers sent through this link share with other links; none by default.
    virtual std::shared_ptr<RPCFrameBudget> answerBudget() const { return nullptr; }
    // True once closed at this end.
    virtual bool isClosed() const = 0;
    // Closes at this end; harmless when closed already.
    virtual void close() = 0;
    // The peer as traffic lines show it: "address:port" for TCP, the handle's number otherwise.
    virtual std::string label() const = 0;

protected:
    RPCSocketing() = default;
    RPCSocketing(const RPCSocketing&) = delete;
    RPCSocketing& operator=(const RPCSocketing&) = delete;
};

}  // namespace Oktra
