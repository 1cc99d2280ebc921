#include "Oktra_RPCMessage.h"

#include <algorithm>

#include "Oktra_Constants.h"
#include "Oktra_Endian.h"
#include "Oktra_Error.h"
#include "Oktra_RPCMessageErrors.h"
#include "Oktra_RPCPacket.h"
#include "Oktra_RPCProtocol.h"
#include "Oktra_StreamDecoding.h"
#include "Oktra_StreamEncoding.h"
#include "Oktra_StreamTokenBinaryCodec.h"
#include "Oktra_StreamTokens.h"

namespace Oktra {

namespace {

// Where the parts of the body prefix lie (see Oktra_RPCMessage.h).
constexpr uint64_t packetIdOffset = 1;
constexpr uint64_t payloadTokenOffset = 17;
constexpr uint64_t payloadSizeOffset = 18;

}  // namespace

void checkMessageSize(const std::string& component, const std::string& location, uint64_t size) {
    if (size > rpcMessageSizeLimit)
        throw RPCMessageErrors::makeMessageSizeError(component, location, size, rpcMessageSizeLimit);
}

Blob encodeRPCMessage(const RPCPacket& packet) {
    // The payload is written behind the packet ID by the same encoder, so its fields are copied
    // once, into the body. A UInt64 takes the 9 bytes the payload's Blob header needs (token and
    // size); they are set once the payload's size is known.
    const auto encoder = StreamTokenBinaryCodec::instance()->createEncoder();
    encoder->writeUUId(packet.packetId());
    encoder->writeUInt64(0);
    packet.encode(encoder);
    Blob body = encoder->endEncoding();
    OKTRA_ASSERT(Components::RPCConnection,
                 body.size() >= rpcPayloadOffset && body[payloadTokenOffset] == StreamToken::UInt64);
    body[payloadTokenOffset] = StreamToken::Blob;
    Endian::storeLittle<uint64_t>(body.data() + payloadSizeOffset, body.size() - rpcPayloadOffset);
    return body;
}

std::shared_ptr<RPCPacket> decodeRPCMessage(const RPCProtocol& protocol, const std::string& component, Blob body) {
    const auto& codec = StreamTokenBinaryCodec::instance();
    if (body.size() >= rpcPayloadOffset && body[0] == StreamToken::UUId &&
        body[payloadTokenOffset] == StreamToken::Blob) {
        const uint64_t payloadSize = Endian::loadLittle<uint64_t>(body.data() + payloadSizeOffset);
        if (payloadSize <= body.size() - rpcPayloadOffset) {
            UUId::Bytes idBytes;
            std::copy_n(body.begin() + packetIdOffset, idBytes.size(), idBytes.begin());
            const UUId packetId = UUId::fromBytes(idBytes);
            // Cut what follows the payload, so that no field reads into it; then read in place.
            body.resize(rpcPayloadOffset + payloadSize);
            if (payloadSize == 0) return protocol.decode(component, packetId, Blob());
            const std::shared_ptr<StreamDecoding> payload = codec->createDecoder(body);
            payload->setOffset(rpcPayloadOffset);
            return protocol.decode(component, packetId, payload);
        }
    }
    // Not the two fields: a plain read of them names the fault as the codec does.
    const std::shared_ptr<StreamDecoding> decoder = codec->createDecoder(body);
    decoder->readUUId();
    decoder->readBlob();
    throw GeneralErrors::assertionFailed(Components::RPCProtocol, "malformed body read", __FILE__, __LINE__);
}

}  // namespace Oktra
