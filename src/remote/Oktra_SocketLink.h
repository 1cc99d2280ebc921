#pragma once
// A connected Socket as the RPC layer's transport. The peer's name is read once, when the link
// is made, so that traffic lines and errors never make a system call of their own.
//
// Thread safety: one thread at a time, as the socket; `shutdown` alone may come from another
// thread (a server ending a client that waits in recv).

#include <memory>
#include <string>

#include "Oktra_RPCSocketing.h"

namespace Oktra {

class Socket;

class SocketLink final : public RPCSocketing {
    struct Private {
        explicit Private() = default;
    };

public:
    // Throws the socket's Error when the peer cannot be named (a peer already gone).
    static std::shared_ptr<SocketLink> make(std::shared_ptr<Socket> socket);

    uint64_t send(const uint8_t* bytes, uint64_t size) override;
    uint64_t recv(uint8_t* bytes, uint64_t size) override;
    bool isClosed() const override;
    void close() override;
    std::string label() const override { return peer_; }

    const std::shared_ptr<Socket>& socket() const { return socket_; }

    // Through make() only.
    SocketLink(Private, std::shared_ptr<Socket> socket, std::string peer);

private:
    const std::shared_ptr<Socket> socket_;
    const std::string peer_;
};

}  // namespace Oktra
