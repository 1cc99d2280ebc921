#pragma once
// Assembles one frame (Oktra_RPCMessage.h) from as many socket reads as it takes: a resumable
// state machine, `step` doing at most one read. Callers step until it answers false, then look at
// the state: `Complete` (a whole body is held, `take` hands it over and re-arms the reader) or
// `Closed` (the peer closed the stream, before or inside a frame; final).
//
// The announced length is a limit, not an allocation: the body buffer grows only once bytes have
// arrived, and then to at most twice what has arrived, so a peer that announces 2 GB and sends
// ten bytes costs ten bytes. Reads never go past the current part, so a
// second frame in the same segment stays in the socket until the reader is re-armed.
//
// Thread safety: none; a reader belongs to one connection, used by one thread at a time.

#include <array>
#include <cstdint>
#include <memory>

#include "Oktra_Blob.h"

namespace Oktra {

class RPCSocketing;

class RPCMessageReader {
    struct Private {
        explicit Private() = default;
    };

public:
    enum State : int32_t { Header = 0, Body = 1, Complete = 2, Closed = 3 };

    // Armed for a length header.
    static std::shared_ptr<RPCMessageReader> make(std::shared_ptr<RPCSocketing> socket);

    State state() const { return state_; }
    // True when a read made progress; false when there is nothing more to do now (a message is
    // complete, or the peer closed). A length beyond 2147483647 throws RPCMessageErrors 0, a
    // length of 0 RPCMessageErrors 1; both leave the reader in `Header` with the length consumed,
    // the stream no longer to be relied on. The socket's Error passes through, the reader as it
    // was before the read.
    bool step();
    // Hands over the body (once `Complete`; otherwise whatever the part under way holds) and
    // re-arms the reader for a length.
    Blob take();

    // Bytes of the current part received so far, and what the body buffer holds room for.
    uint64_t received() const { return received_; }
    uint64_t bufferCapacity() const { return body_.capacity(); }

    // Through make() only.
    RPCMessageReader(Private, std::shared_ptr<RPCSocketing> socket);
    RPCMessageReader(const RPCMessageReader&) = delete;
    RPCMessageReader& operator=(const RPCMessageReader&) = delete;

private:
    bool stepHeader();
    bool stepBody();
    void rearm();

    const std::shared_ptr<RPCSocketing> socket_;
    State state_ = Header;
    std::array<uint8_t, 8> header_{};
    // The announced body length while reading the body.
    uint64_t size_ = 0;
    uint64_t received_ = 0;
    Blob body_;
};

}  // namespace Oktra
