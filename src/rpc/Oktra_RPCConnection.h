#pragma once
// One end of an RPC link: a connected socket, the link's protocol, and a message reader and
// writer over the socket. A client `call`s: it sends one packet and blocks until the next message
// has arrived, and decodes it. A server (and a client while it serves the callbacks of a two-way
// call) `wait`s for a message, `receive`s it and answers with `sendReturn`. There are no request
// numbers: one exchange is outstanding at a time, and an answer belongs to the call before it.
//
// A failure of the transport or of the framing (a socket error, a length the framing refuses, a
// peer that closes in the middle of an answer) closes the socket: the stream is out of step, and
// a later call must not read the tail of the exchange that failed. Calls on a closed connection
// throw RPCErrors 2 "The connection to the server is closed.". A payload that does not decode
// leaves the link open: its frame was read whole.
//
// Thread safety: none; a connection is used by one thread at a time.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "Oktra_RPCMessage.h"
#include "Oktra_RPCMessageWriter.h"

namespace Oktra {

class RPCMessageReader;
class RPCMessageWriter;
class RPCPacket;
class RPCProtocol;
class RPCSocketing;
class UUId;

class RPCConnection {
    struct Private {
        explicit Private() = default;
    };

public:
    static std::shared_ptr<RPCConnection> make(std::shared_ptr<RPCSocketing> socket,
                                               std::shared_ptr<const RPCProtocol> protocol);

    // Sends the packet and answers the next message, decoded; a ThrowError comes back as a packet.
    // `component` names the errors of the answer: an ID the protocol lacks (RPCErrors 1 inside a
    // ThrowError) and a peer that closed before a whole answer arrived (RPCErrors 2, thrown).
    std::shared_ptr<RPCPacket> call(const std::string& component, const RPCPacket& packet);
    // The same for a call made of the fields `fields` writes under `packetId`, without a packet:
    // a blob among them goes out from where the caller holds it (see writeRPCBlob).
    std::shared_ptr<RPCPacket> call(const std::string& component, const UUId& packetId, const RPCFieldsWriter& fields);
    // The same for a call that asks for `size` bytes of a blob: a ReturnBlob answer of that many
    // is received straight into `destination` and null is returned; any other answer (a
    // ThrowError, a blob of another size) is answered decoded, `destination` untouched.
    std::shared_ptr<RPCPacket> callForBlob(const std::string& component, const RPCPacket& packet, void* destination,
                                           uint64_t size);
    // Reads until a whole message is waiting (true, at once when one is) or the peer has closed
    // the stream (false; false too on a connection closed at this end).
    bool wait();
    // Decodes the message `wait` completed; `receivedBytes` gets the size of its body.
    std::shared_ptr<RPCPacket> receive(const std::string& component, uint64_t& receivedBytes);
    // Sends an answer or a callback; answers the size of the body sent. The message received last
    // gives its room in the frame budget back first: the caller has let go of it. A packet the
    // protocol lacks goes out as a ThrowError carrying RPCErrors 1 (component
    // "Oktra.RPCConnection", location "Oktra::RPCConnection::sendReturn") instead.
    // `encoded`, when given, is told the body's size once the answer is encoded and before a byte
    // of it is sent (a server charges it there); a failure it throws passes on, nothing sent.
    uint64_t sendReturn(const RPCPacket& packet, const std::function<void(uint64_t bodyBytes)>& encoded = nullptr);
    // Sends an answer whose last field is a blob of `size` bytes that `fill` writes piece by piece
    // into `piece` (at most `pieceSize` each), each once the peer has taken the last: the answer
    // holds one piece however slowly its peer reads, and its bytes are those of `emptyAnswer`
    // holding the whole blob. A failure, of `fill` too, closes the connection (the peer could not
    // tell the rest of the frame from the next) and passes on. As sendReturn otherwise.
    uint64_t sendReturnInPieces(const RPCPacket& emptyAnswer, uint64_t size, uint8_t* piece, uint64_t pieceSize,
                                const RPCPieceFilling& fill);

    // True once the socket is closed at this end; a peer that closed is seen by `wait` and `call`.
    bool isClosed() const;
    void close();

    // Messages this end has decoded (`call` and `receive` each count one).
    int64_t counter() const { return counter_; }
    const std::shared_ptr<const RPCProtocol>& protocol() const { return protocol_; }
    // "[<peer>]:<counter>:<first description> -> <second description> [<firstBytes> -> <secondBytes>]".
    std::string trafficLine(const RPCPacket& first, uint64_t firstBytes, const RPCPacket& second,
                            uint64_t secondBytes) const;
    // The same with the first packet's description, the packet itself gone.
    std::string trafficLine(const std::string& firstDescription, uint64_t firstBytes, const RPCPacket& second,
                            uint64_t secondBytes) const;
    // The same with both descriptions given.
    std::string trafficLine(const std::string& firstDescription, uint64_t firstBytes,
                            const std::string& secondDescription, uint64_t secondBytes) const;

    // Through make() only.
    RPCConnection(Private, std::shared_ptr<RPCSocketing> socket, std::shared_ptr<const RPCProtocol> protocol);
    RPCConnection(const RPCConnection&) = delete;
    RPCConnection& operator=(const RPCConnection&) = delete;

private:
    void send(const RPCOutgoingMessage& message, uint64_t& sentBytes);
    // Sends the message and decodes the answer; an answer whose tail landed (see
    // RPCMessageReader::land) in `destination` is null.
    std::shared_ptr<RPCPacket> exchange(const std::string& component, const RPCOutgoingMessage& message,
                                        void* destination = nullptr, uint64_t size = 0);
    void readMessage();

    const std::shared_ptr<RPCSocketing> socket_;
    const std::shared_ptr<const RPCProtocol> protocol_;
    const std::shared_ptr<RPCMessageReader> reader_;
    const std::shared_ptr<RPCMessageWriter> writer_;
    int64_t counter_ = 0;
};

}  // namespace Oktra
