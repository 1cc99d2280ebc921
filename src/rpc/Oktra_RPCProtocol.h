#pragma once
// The vocabulary of one kind of RPC link: the packets that may travel on it, each found by its
// packet ID and made from its payload by its class's decoder. Both ends of a link use the same
// kind: a client decodes answers with it, a server decodes calls, and a connection refuses to
// send an answer its protocol does not list. The three protocols are built from the packet list
// (codegen/packets.py), each entry in list order.
//
// Thread safety: filled by its builder, then only read; `decode` and `has` may run on several
// threads at once.

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "Oktra_Blob.h"
#include "Oktra_RPCPacket.h"
#include "Oktra_UUId.h"

namespace Oktra {

class StreamReading;

class RPCProtocol {
    struct Private {
        explicit Private() = default;
    };

public:
    static std::shared_ptr<RPCProtocol> make(std::string name);

    const std::string& name() const { return name_; }
    // Throws RPCErrors 0 when the packet ID is registered already, leaving the protocol as it was.
    void add(const UUId& packetId, RPCPacketDecoder decoder);
    bool has(const UUId& packetId) const;
    // The packet IDs in the order they were added.
    const std::vector<UUId>& packetIds() const { return packetIds_; }

    // The packet the payload encodes under that ID. An ID the protocol lacks gives a ThrowError
    // packet carrying RPCErrors 1 with `component` and the location "Oktra::RPCProtocol::decode"
    // (not an exception: the caller meets it where it inspects the answer). A payload that does
    // not read as the packet's fields throws the reader's Error; bytes after them are ignored.
    std::shared_ptr<RPCPacket> decode(const std::string& component, const UUId& packetId, const Blob& payload) const;
    // The same over a reader positioned on the payload.
    std::shared_ptr<RPCPacket> decode(const std::string& component, const UUId& packetId,
                                      const std::shared_ptr<StreamReading>& payload) const;

    // Through make() only.
    RPCProtocol(Private, std::string name);
    RPCProtocol(const RPCProtocol&) = delete;
    RPCProtocol& operator=(const RPCProtocol&) = delete;

private:
    const std::string name_;
    std::unordered_map<UUId, RPCPacketDecoder, UUIdHash> decoders_;
    std::vector<UUId> packetIds_;
};

// New protocols, a new object each call: "RemoteCommitDatabasing" (73 packets), "RemoteDatabasing"
// (57) and "RemoteService" (22).
std::shared_ptr<RPCProtocol> makeRemoteCommitDatabasingProtocol();
std::shared_ptr<RPCProtocol> makeRemoteDatabasingProtocol();
std::shared_ptr<RPCProtocol> makeRemoteServiceProtocol();

}  // namespace Oktra
