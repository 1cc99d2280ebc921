#include "Oktra_RPCConnection.h"

#include "Oktra_Blob.h"
#include "Oktra_Constants.h"
#include "Oktra_RPCErrors.h"
#include "Oktra_RPCMessage.h"
#include "Oktra_RPCMessageReader.h"
#include "Oktra_RPCMessageWriter.h"
#include "Oktra_RPCPackets.h"
#include "Oktra_RPCProtocol.h"
#include "Oktra_RPCSocketing.h"

namespace Oktra {

std::shared_ptr<RPCConnection> RPCConnection::make(std::shared_ptr<RPCSocketing> socket,
                                                   std::shared_ptr<const RPCProtocol> protocol) {
    return std::make_shared<RPCConnection>(Private{}, std::move(socket), std::move(protocol));
}

RPCConnection::RPCConnection(Private, std::shared_ptr<RPCSocketing> socket, std::shared_ptr<const RPCProtocol> protocol)
    : socket_(std::move(socket)),
      protocol_(std::move(protocol)),
      reader_(RPCMessageReader::make(socket_)),
      writer_(RPCMessageWriter::make(socket_)) {}

void RPCConnection::send(const RPCPacket& packet, uint64_t& sentBytes) {
    const Blob body = encodeRPCMessage(packet);
    try {
        sentBytes = writer_->send(body);
    } catch (...) {
        close();
        throw;
    }
}

void RPCConnection::readMessage() {
    try {
        while (reader_->step()) {
        }
    } catch (...) {
        close();
        throw;
    }
}

std::shared_ptr<RPCPacket> RPCConnection::call(const std::string& component, const RPCPacket& packet) {
    if (isClosed()) throw RPCErrors::makeConnectionClosedError(component);
    ++counter_;
    uint64_t sentBytes = 0;
    send(packet, sentBytes);
    readMessage();
    // A part of an answer is never decoded: its missing tail could read as valid fields.
    if (reader_->state() != RPCMessageReader::Complete) {
        close();
        throw RPCErrors::makeConnectionClosedError(component);
    }
    return decodeRPCMessage(*protocol_, component, reader_->take());
}

bool RPCConnection::wait() {
    if (isClosed()) return false;
    readMessage();
    return reader_->state() == RPCMessageReader::Complete;
}

std::shared_ptr<RPCPacket> RPCConnection::receive(const std::string& component, uint64_t& receivedBytes) {
    if (reader_->state() != RPCMessageReader::Complete) throw RPCErrors::makeConnectionClosedError(component);
    ++counter_;
    Blob body = reader_->take();
    receivedBytes = body.size();
    return decodeRPCMessage(*protocol_, component, std::move(body));
}

uint64_t RPCConnection::sendReturn(const RPCPacket& packet) {
    if (isClosed()) throw RPCErrors::makeConnectionClosedError(Components::RPCConnection);
    uint64_t sentBytes = 0;
    if (protocol_->has(packet.packetId())) {
        send(packet, sentBytes);
    } else {
        const auto refusal = RPCPacketThrowError::make(RPCErrors::makeUnknownPacketIdError(
            Components::RPCConnection, packet.packetId(), "Oktra::RPCConnection::sendReturn"));
        send(*refusal, sentBytes);
    }
    return sentBytes;
}

bool RPCConnection::isClosed() const {
    return socket_->isClosed();
}

void RPCConnection::close() {
    socket_->close();
}

std::string RPCConnection::trafficLine(const RPCPacket& first, uint64_t firstBytes, const RPCPacket& second,
                                       uint64_t secondBytes) const {
    std::string line = "[";
    line += socket_->label();
    line += "]:" + std::to_string(counter_) + ":";
    line += first.description();
    line += " -> ";
    line += second.description();
    line += " [" + std::to_string(firstBytes) + " -> " + std::to_string(secondBytes) + "]";
    return line;
}

}  // namespace Oktra
