/*
 * Runs exchanges of messages over one socket that a reader and a writer share. The calling side
 * goes through exchange, which sends, reads one message and either decodes it or finds it already
 * landed in the caller's buffer. The answering side goes through wait, then receive, then
 * sendReturn or sendReturnInPieces. Failures in the writer or the reader close the socket before
 * they pass on, and since isClosed asks the socket itself, there is no second flag to keep in
 * step.
 */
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
    // make_shared needs a public constructor; the Private tag, a type that outside code cannot
    // name, keeps construction here.
    return std::make_shared<RPCConnection>(Private{}, std::move(socket), std::move(protocol));
}

// The reader and writer take the member socket_, because the parameter has already been moved
// from. This relies on socket_ being declared ahead of them in the class.
RPCConnection::RPCConnection(Private, std::shared_ptr<RPCSocketing> socket, std::shared_ptr<const RPCProtocol> protocol)
    : socket_(std::move(socket)),
      protocol_(std::move(protocol)),
      reader_(RPCMessageReader::make(socket_)),
      writer_(RPCMessageWriter::make(socket_)) {}

void RPCConnection::send(const RPCOutgoingMessage& message, uint64_t& sentBytes) {
    try {
        // sentBytes is set only when the send succeeds; after a failure it keeps the caller's
        // value.
        sentBytes = writer_->send(message);
    } catch (...) {
        close();
        throw;
    }
}

void RPCConnection::readMessage() {
    try {
        // The loop also ends without a whole message when the peer closes the stream, so callers
        // must check the reader's state afterwards.
        while (reader_->step()) {
        }
    } catch (...) {
        close();
        throw;
    }
}

std::shared_ptr<RPCPacket> RPCConnection::call(const std::string& component, const RPCPacket& packet) {
    if (isClosed()) throw RPCErrors::makeConnectionClosedError(component);
    return exchange(component, RPCOutgoingMessage(packet));
}

std::shared_ptr<RPCPacket> RPCConnection::call(const std::string& component, const UUId& packetId,
                                               const RPCFieldsWriter& fields) {
    if (isClosed()) throw RPCErrors::makeConnectionClosedError(component);
    return exchange(component, RPCOutgoingMessage(packetId, fields));
}

std::shared_ptr<RPCPacket> RPCConnection::callForBlob(const std::string& component, const RPCPacket& packet,
                                                      void* destination, uint64_t size) {
    if (isClosed()) throw RPCErrors::makeConnectionClosedError(component);
    return exchange(component, RPCOutgoingMessage(packet), destination, size);
}

std::shared_ptr<RPCPacket> RPCConnection::exchange(const std::string& component, const RPCOutgoingMessage& message,
                                                   void* destination, uint64_t size) {
    // Counted before the send, so an exchange that fails has also used up a number.
    ++counter_;
    uint64_t sentBytes = 0;
    send(message, sentBytes);
    // Registered only after the send has succeeded, so a failed send leaves no pointer to the
    // caller's buffer in the reader. A size of 0 registers nothing, and the answer is decoded as
    // usual.
    if (size > 0) reader_->land(rpcBlobAnswerBeginning(size), static_cast<uint8_t*>(destination), size);
    try {
        readMessage();
    } catch (...) {
        reader_->take();  // the destination is the caller's no longer
        throw;
    }
    // A part of an answer is never decoded: its missing tail could read as valid fields.
    if (reader_->state() != RPCMessageReader::Complete) {
        reader_->take();
        close();
        throw RPCErrors::makeConnectionClosedError(component);
    }
    // Asked before take, which hands the message over and leaves the reader ready for the next
    // one.
    const bool landed = reader_->landed();
    Blob body = reader_->take();
    if (landed) return nullptr;
    return decodeRPCMessage(*protocol_, component, std::move(body));
}

bool RPCConnection::wait() {
    if (isClosed()) return false;
    readMessage();
    return reader_->state() == RPCMessageReader::Complete;
}

std::shared_ptr<RPCPacket> RPCConnection::receive(const std::string& component, uint64_t& receivedBytes) {
    // Needs a wait that answered true just before; without a complete message it throws and does
    // not count.
    if (reader_->state() != RPCMessageReader::Complete) throw RPCErrors::makeConnectionClosedError(component);
    ++counter_;
    Blob body = reader_->take();
    // The size has to be read here, since the next line moves the body away.
    receivedBytes = body.size();
    return decodeRPCMessage(*protocol_, component, std::move(body));
}

uint64_t RPCConnection::sendReturn(const RPCPacket& packet, const std::function<void(uint64_t bodyBytes)>& encoded) {
    if (isClosed()) throw RPCErrors::makeConnectionClosedError(Components::RPCConnection);
    // An answer to a client that reads slowly may take long to go out; the call's room must not
    // wait with it.
    reader_->releaseCharge();
    uint64_t sentBytes = 0;
    const auto sendEncoded = [&](const RPCOutgoingMessage& message) {
        // The callback runs before the first byte goes out, so if it throws, the stream is still
        // in step and the connection stays open.
        if (encoded) encoded(message.bodySize());
        send(message, sentBytes);
    };
    // The peer is sent a ThrowError in place of a packet the protocol lacks, so it still gets the
    // one answer it is blocked on.
    if (protocol_->has(packet.packetId())) {
        sendEncoded(RPCOutgoingMessage(packet));
    } else {
        const auto refusal = RPCPacketThrowError::make(RPCErrors::makeUnknownPacketIdError(
            Components::RPCConnection, packet.packetId(), "Oktra::RPCConnection::sendReturn"));
        sendEncoded(RPCOutgoingMessage(*refusal));
    }
    return sentBytes;
}

uint64_t RPCConnection::sendReturnInPieces(const RPCPacket& emptyAnswer, uint64_t size, uint8_t* piece,
                                           uint64_t pieceSize, const RPCPieceFilling& fill) {
    if (isClosed()) throw RPCErrors::makeConnectionClosedError(Components::RPCConnection);
    reader_->releaseCharge();
    try {
        // The beginning is built from the empty answer and the full size, so the length is
        // announced before the pieces exist. Once it is out, exactly that many bytes must follow,
        // which is why a failing fill closes the connection too.
        return writer_->sendInPieces(rpcBlobAnswerBeginning(emptyAnswer, size), size, piece, pieceSize, fill);
    } catch (...) {
        close();
        throw;
    }
}

bool RPCConnection::isClosed() const {
    return socket_->isClosed();
}

void RPCConnection::close() {
    socket_->close();
}

std::string RPCConnection::trafficLine(const RPCPacket& first, uint64_t firstBytes, const RPCPacket& second,
                                       uint64_t secondBytes) const {
    return trafficLine(first.description(), firstBytes, second, secondBytes);
}

std::string RPCConnection::trafficLine(const std::string& firstDescription, uint64_t firstBytes,
                                       const RPCPacket& second, uint64_t secondBytes) const {
    return trafficLine(firstDescription, firstBytes, second.description(), secondBytes);
}

// The other two forms end here. With label "peer", counter 3, descriptions A and B and sizes 12
// and 40 the line is "[peer]:3:A -> B [12 -> 40]".
std::string RPCConnection::trafficLine(const std::string& firstDescription, uint64_t firstBytes,
                                       const std::string& secondDescription, uint64_t secondBytes) const {
    std::string line = "[";
    line += socket_->label();
    line += "]:" + std::to_string(counter_) + ":";
    line += firstDescription;
    line += " -> ";
    line += secondDescription;
    line += " [" + std::to_string(firstBytes) + " -> " + std::to_string(secondBytes) + "]";
    return line;
}

}  // namespace Oktra
