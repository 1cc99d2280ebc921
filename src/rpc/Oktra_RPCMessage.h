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
#include <memory>
#include <string>

#include "Oktra_Blob.h"

namespace Oktra {

class RPCPacket;
class RPCProtocol;

inline constexpr uint64_t rpcMessageSizeLimit = 2147483647;
inline constexpr uint64_t rpcMessageHeaderSize = 8;
// Token and ID of the packet ID, token and size of the payload.
inline constexpr uint64_t rpcPayloadOffset = 26;

// Throws RPCMessageErrors 0 when `size` exceeds rpcMessageSizeLimit.
void checkMessageSize(const std::string& component, const std::string& location, uint64_t size);

// The body of one packet. The payload's fields are written once, into the body itself.
Blob encodeRPCMessage(const RPCPacket& packet);

// The packet a body holds, decoded by the protocol (a ThrowError for an ID it lacks, see
// RPCProtocol::decode). A body that does not hold the two fields throws the codec's Error; bytes
// after the payload are not looked at. The body is the caller's no longer: the payload is read in
// place.
std::shared_ptr<RPCPacket> decodeRPCMessage(const RPCProtocol& protocol, const std::string& component, Blob body);

}  // namespace Oktra
