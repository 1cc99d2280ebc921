#pragma once
// The RPC message format. On the socket every packet is one frame, frames back to back:
//
//   offset  size  field
//   0       8     body length N, unsigned 64-bit big-endian; 1 <= N <= 2147483647
//   8       N     body
//
// The body is the "StreamTokenBinary" form of two fields: the packet ID (UUId: token 13 and its
// 16 bytes) and the payload (Blob: token 15, its size as 8 little-endian bytes, the bytes), the
// payload being the packet's fields as its `encode` writes them. So a body is never shorter than
// 26 bytes, and a packet without fields has exactly those.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Oktra_Blob.h"

namespace Oktra {

class RPCPacket;
class RPCProtocol;
class StreamWriting;
class UUId;

inline constexpr uint64_t rpcMessageSizeLimit = 2147483647;
inline constexpr uint64_t rpcMessageHeaderSize = 8;
// Token and ID of the packet ID, token and size of the payload.
inline constexpr uint64_t rpcPayloadOffset = 26;

// A blob field of at least this many bytes is lent to an outgoing message rather than copied
// into it, and taken out of a received body rather than copied out of it.
inline constexpr uint64_t rpcLargeBlobSize = 64 * 1024;

// Throws RPCMessageErrors 0 when `size` exceeds rpcMessageSizeLimit.
void checkMessageSize(const std::string& component, const std::string& location, uint64_t size);

// An empty Blob with room for exactly `capacity` bytes. The first write to a fresh buffer of many
// megabytes faults it in page by page, which costs more than the copy that fills it; so such a
// room is marked for huge pages, where the kernel offers them on request.
Blob reserveRPCBuffer(uint64_t capacity);

// Writes the fields of a payload.
using RPCFieldsWriter = std::function<void(const std::shared_ptr<StreamWriting>& writing)>;

// Writes a blob field (as `writeBlob`). A message being encoded for sending takes a large blob
// by reference instead of copying it, so `blob` must stay alive and unchanged until the message
// has been sent: a packet's own field, or the caller's argument of a call, is.
void writeRPCBlob(StreamWriting& writing, const Blob& blob);

// One frame as it goes out: the length header and the body, encoded once. The body's bytes are
// the ones the fields' writes produce, except that the large blobs `writeRPCBlob` lends stay
// where they are; the frame is then a run of pieces, which the message writer sends in order.
class RPCOutgoingMessage {
public:
    // The packet's fields; what it lends, the packet must keep until the message is sent.
    explicit RPCOutgoingMessage(const RPCPacket& packet);
    // The fields `fields` writes under `packetId` (a call made without a packet).
    RPCOutgoingMessage(const UUId& packetId, const RPCFieldsWriter& fields);

    uint64_t bodySize() const { return frameSize_ - rpcMessageHeaderSize; }
    // The frame's pieces in order, the first starting with the 8-byte length header.
    template <class Visit>
    void forEachPiece(Visit&& visit) const {
        if (pieces_.empty()) visit(static_cast<const uint8_t*>(buffer_.data()), uint64_t(buffer_.size()));
        for (const Piece& piece : pieces_) visit(piece.lent ? piece.lent : buffer_.data() + piece.offset, piece.size);
    }
    // The body as one Blob; a message no longer needed gives up its buffer when that holds it all.
    Blob body() const&;
    Blob body() &&;

private:
    class Sink;
    class Writing;
    friend void writeRPCBlob(StreamWriting& writing, const Blob& blob);

    // Bytes of the frame: `size` lent bytes at `lent`, or the buffer's from `offset`.
    struct Piece {
        const uint8_t* lent;
        uint64_t offset;
        uint64_t size;
    };

    Blob buffer_;
    // None while the buffer holds the whole frame.
    std::vector<Piece> pieces_;
    uint64_t frameSize_ = 0;
};

// The body of one packet, its blobs copied in.
Blob encodeRPCMessage(const RPCPacket& packet);

// How the body of a ReturnBlob answer of `size` bytes begins: all of it but the blob's bytes,
// which end it.
Blob rpcBlobAnswerBeginning(uint64_t size);
// The same for any answer whose last field is a blob: `emptyAnswer` holds an empty one there.
Blob rpcBlobAnswerBeginning(const RPCPacket& emptyAnswer, uint64_t size);

// The packet a body holds, decoded by the protocol (a ThrowError for an ID it lacks, see
// RPCProtocol::decode). A body that does not hold the two fields throws the codec's Error; bytes
// after the payload are not looked at. The body is the caller's no longer: the payload is read in
// place, and a large blob that makes up most of it becomes the blob field, its bytes moved to the
// front of the body's own buffer.
std::shared_ptr<RPCPacket> decodeRPCMessage(const RPCProtocol& protocol, const std::string& component, Blob body);

}  // namespace Oktra
