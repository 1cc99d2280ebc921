/*
 * Forwards the RPC layer's transport calls to one shared socket, whose failures pass through
 * unchanged.
 */
#include "Oktra_SocketLink.h"

#include <utility>

#include "Oktra_Socket.h"

namespace Oktra {

std::shared_ptr<SocketLink> SocketLink::make(std::shared_ptr<Socket> socket) {
    // Read before the move below: arguments are evaluated in no fixed order, and a moved-from
    // `socket` is null.
    std::string peer = socket->peerName();
    return std::make_shared<SocketLink>(Private{}, std::move(socket), std::move(peer));
}

SocketLink::SocketLink(Private, std::shared_ptr<Socket> socket, std::string peer)
    : socket_(std::move(socket)), peer_(std::move(peer)) {}

uint64_t SocketLink::send(const uint8_t* bytes, uint64_t size) {
    return socket_->send(bytes, size);
}

uint64_t SocketLink::recv(uint8_t* bytes, uint64_t size) {
    return socket_->recv(bytes, size);
}

bool SocketLink::isClosed() const {
    return socket_->isClosed();
}

void SocketLink::close() {
    socket_->close();
}

}  // namespace Oktra
