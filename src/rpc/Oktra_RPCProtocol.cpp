/*
 * Builds named tables that map packet ids to decoder functions, and turns payloads into RPC
 * packets through them. The three factories at the end each pick their entries from one shared
 * packet list by a protocol bit, so a packet kind can belong to several protocols. Registration
 * rejects duplicates by throwing, while decoding answers an unknown id with an error packet.
 */
#include "Oktra_RPCProtocol.h"

#include "Oktra_RPCErrors.h"
#include "Oktra_RPCPackets.h"
#include "Oktra_StreamDecoding.h"
#include "Oktra_StreamTokenBinaryCodec.h"

namespace Oktra {

namespace {

std::shared_ptr<RPCProtocol> makeFromList(std::string name, uint8_t bit) {
    auto protocol = RPCProtocol::make(std::move(name));
    const RPCPacketInfo* infos = rpcPacketInfos();
    // Keeps an entry when its mask shares a bit with the argument: for bit 2, a mask of 6 gives 2
    // and is added, while 5 gives 0 and is skipped.
    for (size_t i = 0; i < rpcPacketKindCount; ++i)
        if ((infos[i].protocols & bit) != 0) protocol->add(infos[i].packetId, infos[i].decoder);
    return protocol;
}

}  // namespace

std::shared_ptr<RPCProtocol> RPCProtocol::make(std::string name) {
    return std::make_shared<RPCProtocol>(Private{}, std::move(name));
}

RPCProtocol::RPCProtocol(Private, std::string name) : name_(std::move(name)) {}

void RPCProtocol::add(const UUId& packetId, RPCPacketDecoder decoder) {
    // Inserting first means a duplicate throws before packetIds_ changes, so the map and the list
    // stay in step and the earlier decoder is kept.
    if (!decoders_.emplace(packetId, decoder).second) throw RPCErrors::makeDuplicatePacketIdError(packetId, name_);
    packetIds_.push_back(packetId);
}

bool RPCProtocol::has(const UUId& packetId) const {
    return decoders_.find(packetId) != decoders_.end();
}

std::shared_ptr<RPCPacket> RPCProtocol::decode(const std::string& component, const UUId& packetId,
                                               const Blob& payload) const {
    // Wraps the bytes in a binary token reader, then shares the lookup in the stream overload.
    return decode(component, packetId, StreamTokenBinaryCodec::instance()->createDecoder(payload));
}

std::shared_ptr<RPCPacket> RPCProtocol::decode(const std::string& component, const UUId& packetId,
                                               const std::shared_ptr<StreamReading>& payload) const {
    const auto found = decoders_.find(packetId);
    if (found == decoders_.end())
        return RPCPacketThrowError::make(
            RPCErrors::makeUnknownPacketIdError(component, packetId, "Oktra::RPCProtocol::decode"));
    return found->second(payload);
}

std::shared_ptr<RPCProtocol> makeRemoteCommitDatabasingProtocol() {
    return makeFromList("RemoteCommitDatabasing", rpcInRemoteCommitDatabasing);
}

std::shared_ptr<RPCProtocol> makeRemoteDatabasingProtocol() {
    return makeFromList("RemoteDatabasing", rpcInRemoteDatabasing);
}

std::shared_ptr<RPCProtocol> makeRemoteServiceProtocol() {
    return makeFromList("RemoteService", rpcInRemoteService);
}

}  // namespace Oktra
