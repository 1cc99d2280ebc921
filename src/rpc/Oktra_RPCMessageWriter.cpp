/*
 * Frames a body for the socket: an 8-byte length first, then the body's bytes. Each way in checks
 * the body size before its first send, so a refused body leaves the stream untouched. Once the
 * length is out, the peer counts on exactly that many bytes, so an error from the socket or from a
 * fill midway leaves a broken frame behind.
 */
#include "Oktra_RPCMessageWriter.h"

#include <algorithm>
#include <array>
#include <string>

#include "Oktra_Constants.h"
#include "Oktra_Endian.h"
#include "Oktra_RPCMessage.h"
#include "Oktra_RPCSocketing.h"

namespace Oktra {

std::shared_ptr<RPCMessageWriter> RPCMessageWriter::make(std::shared_ptr<RPCSocketing> socket) {
    return std::make_shared<RPCMessageWriter>(Private{}, std::move(socket));
}

RPCMessageWriter::RPCMessageWriter(Private, std::shared_ptr<RPCSocketing> socket) : socket_(std::move(socket)) {}

uint64_t RPCMessageWriter::send(const Blob& body) {
    return send(body.data(), body.size());
}

namespace {

const std::string sendLocation = "Oktra::RPCMessageWriter::send";

}  // namespace

uint64_t RPCMessageWriter::send(const uint8_t* body, uint64_t size) {
    checkMessageSize(Components::RPCMessageWriter, sendLocation, size);
    std::array<uint8_t, rpcMessageHeaderSize> header;
    Endian::storeBig<uint64_t>(header.data(), size);
    socket_->send(header.data(), header.size());
    return socket_->send(body, size);
}

uint64_t RPCMessageWriter::sendInPieces(const Blob& beginning, uint64_t size, uint8_t* piece, uint64_t pieceSize,
                                        const RPCPieceFilling& fill) {
    const uint64_t bodySize = beginning.size() + size;
    checkMessageSize(Components::RPCMessageWriter, sendLocation, bodySize);
    // Length and beginning share one buffer, hence one send: a 20-byte beginning with a size of
    // 100 makes 28 bytes here, announcing 120.
    Blob start(rpcMessageHeaderSize + beginning.size());
    Endian::storeBig<uint64_t>(start.data(), bodySize);
    std::copy(beginning.begin(), beginning.end(), start.begin() + rpcMessageHeaderSize);
    socket_->send(start.data(), start.size());
    // A size of 10 with a pieceSize of 4 sends 4, 4 and 2 bytes from offsets 0, 4 and 8; a size of
    // 0 sends nothing more. The pieceSize must be at least 1, since offset advances by count.
    for (uint64_t offset = 0; offset < size;) {
        const uint64_t count = std::min(pieceSize, size - offset);
        fill(piece, offset, count);
        socket_->send(piece, count);
        offset += count;
    }
    return bodySize;
}

uint64_t RPCMessageWriter::send(const RPCOutgoingMessage& message) {
    checkMessageSize(Components::RPCMessageWriter, sendLocation, message.bodySize());
    // The pieces include the length, so no header is stored here.
    message.forEachPiece([&](const uint8_t* bytes, uint64_t size) { socket_->send(bytes, size); });
    return message.bodySize();
}

}  // namespace Oktra
