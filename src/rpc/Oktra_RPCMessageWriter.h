#pragma once
// Writes whole frames (Oktra_RPCMessage.h): the 8-byte big-endian length, then the body. A body
// goes out in two socket sends, the length and the body; an outgoing message in one send per
// piece, its length and the bytes before a lent blob together. Each send sends all its bytes
// before it returns.
//
// Thread safety: none; a writer belongs to one connection, used by one thread at a time.

#include <cstdint>
#include <functional>
#include <memory>

#include "Oktra_Blob.h"

namespace Oktra {

class RPCOutgoingMessage;
class RPCSocketing;

// Writes `size` bytes at `bytes`: those a body holds from `offset` on, past its beginning.
using RPCPieceFilling = std::function<void(uint8_t* bytes, uint64_t offset, uint64_t size)>;

class RPCMessageWriter {
    struct Private {
        explicit Private() = default;
    };

public:
    static std::shared_ptr<RPCMessageWriter> make(std::shared_ptr<RPCSocketing> socket);

    // Sends one frame; answers the body's size (the 8 header bytes not counted). A body beyond
    // 2147483647 bytes throws RPCMessageErrors 0 before anything is sent; the socket's Error
    // passes through.
    uint64_t send(const Blob& body);
    uint64_t send(const uint8_t* body, uint64_t size);
    uint64_t send(const RPCOutgoingMessage& message);
    // Sends one frame whose body is `beginning`, then `size` bytes that `fill` writes into
    // `piece`, at most `pieceSize` at a time, each once the last has been sent: the frame holds
    // one piece however long the socket takes. The same bounds and errors as a whole body.
    uint64_t sendInPieces(const Blob& beginning, uint64_t size, uint8_t* piece, uint64_t pieceSize,
                          const RPCPieceFilling& fill);

    // Through make() only.
    RPCMessageWriter(Private, std::shared_ptr<RPCSocketing> socket);
    RPCMessageWriter(const RPCMessageWriter&) = delete;
    RPCMessageWriter& operator=(const RPCMessageWriter&) = delete;

private:
    const std::shared_ptr<RPCSocketing> socket_;
};

}  // namespace Oktra
