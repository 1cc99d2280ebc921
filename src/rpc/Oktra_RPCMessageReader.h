#pragma once
// Assembles one frame (Oktra_RPCMessage.h) from as many socket reads as it takes: a resumable
// state machine, `step` doing at most one read. Callers step until it answers false, then look at
// the state: `Complete` (a whole body is held, `take` hands it over and re-arms the reader) or
// `Closed` (the peer closed the stream, before or inside a frame; final).
//
// The announced length is a limit, not an allocation: the body's buffer grows only once bytes
// have arrived, to at most twice what has arrived, and is written (zeroed) only a window ahead of
// them, so a peer that announces 2 GB and sends ten bytes costs ten bytes, and one that sends
// 1 GB of it about 1 GB of memory in use: the room beyond stays untouched. Reads never go past
// the current part, so a second frame in the same segment stays in the socket until the reader
// is re-armed.
//
// A socket that names a frame budget (RPCSocketing::frameBudget) has each large frame charged
// to it as its body arrives: the room of each receive is taken before the receive (which waits
// until the budget grants it) and what the receive did not fill is given back, so the frame holds
// the bytes received. All of it is given back when the next frame begins, when the caller
// `releaseCharge`s (it let go of the body), or when the reader goes away. Every read after a
// frame's first byte goes through the socket's recvInFrame: the wait for a frame not yet begun is
// the only one a socket must leave unbounded.
//
// A caller that knows how the next body begins and how long its tail is (a blob answer of a size
// it asked for) may `land` the tail: when the body is that beginning and then exactly that many
// bytes, the tail is received straight into the caller's memory and only the beginning is held.
//
// Thread safety: none; a reader belongs to one connection, used by one thread at a time.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>

#include "Oktra_Blob.h"

namespace Oktra {

class RPCFrameBudget;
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
    // length of 0 RPCMessageErrors 1 (both leave the reader in `Header` with the length consumed),
    // a budget closed while the frame waited RPCErrors 2 (the reader in `Body`); the stream is no
    // longer to be relied on. The socket's Error passes through, the reader as it was before the
    // read.
    bool step();
    // Hands over the body (once `Complete`; otherwise whatever the part under way holds; after a
    // landing, the beginning alone) and re-arms the reader for a length.
    Blob take();

    // For the next frame only: when its body turns out to be `beginning` followed by exactly
    // `size` (at least one) more bytes, those are received into `destination`, which the caller
    // keeps until the frame is complete or the reader is re-armed. Any other body is read as ever,
    // `destination` untouched.
    void land(Blob beginning, uint8_t* destination, uint64_t size);
    // True once the body under way (or complete) has its tail landed.
    bool landed() const { return tailLands_; }

    // Once the body was taken, gives back what its frame took from the budget: the caller holds
    // it no longer. Does nothing in the middle of a frame.
    void releaseCharge();

    // Bytes of the current part received so far, and what the body's buffer holds room for.
    uint64_t received() const { return received_; }
    uint64_t bufferCapacity() const { return body_.capacity(); }

    // Through make() only.
    RPCMessageReader(Private, std::shared_ptr<RPCSocketing> socket);
    ~RPCMessageReader();
    RPCMessageReader(const RPCMessageReader&) = delete;
    RPCMessageReader& operator=(const RPCMessageReader&) = delete;

private:
    struct Landing {
        Blob beginning;
        uint8_t* destination;
        uint64_t size;
    };

    bool stepHeader();
    bool stepBody();
    // One receive into the body's buffer, which has no room left; answers the count.
    uint64_t receiveBeyond(uint64_t wanted);
    // One receive inside the frame, its room charged to the budget when the frame is counted.
    uint64_t receiveInFrame(uint8_t* bytes, uint64_t size);
    // True when the body received so far, exactly as long as `bytes`, is `bytes`.
    bool holds(const Blob& bytes) const;
    void rearm();
    // Gives back what the frame under way, or the last one, took from the budget.
    void leaveBudget();

    const std::shared_ptr<RPCSocketing> socket_;
    const std::shared_ptr<RPCFrameBudget> budget_;
    State state_ = Header;
    std::array<uint8_t, 8> header_{};
    // The announced body length while reading the body.
    uint64_t size_ = 0;
    uint64_t received_ = 0;
    // Its size is the zeroed room: the bytes received, then the window the next receive may fill.
    Blob body_;
    // Bytes of `body_` received.
    uint64_t filled_ = 0;
    // The budget's number of the frame under way, or of the last one, while it is counted.
    std::optional<uint64_t> frame_;
    std::optional<Landing> landing_;
    // The beginning arrived as expected: the rest goes to the landing's destination.
    bool tailLands_ = false;
};

}  // namespace Oktra
