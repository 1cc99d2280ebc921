// Fuzz target: RPC packets over untrusted bytes, as a peer sends them. The input is decoded as
// the payload of every packet ID of the three protocols (each decoder once: a packet that two
// protocols hold has one decoder), and as a whole message body under each protocol. Only an
// Oktra::Error may come out. A packet that decodes describes itself without failing, and its
// body, decoded again, encodes to the same bytes.

#include <cstdlib>
#include <memory>
#include <vector>

#include "Oktra_Error.h"
#include "Oktra_RPCMessage.h"
#include "Oktra_RPCPacket.h"
#include "Oktra_RPCProtocol.h"

namespace {

const std::vector<std::shared_ptr<Oktra::RPCProtocol>>& protocols() {
    static const std::vector<std::shared_ptr<Oktra::RPCProtocol>> all{Oktra::makeRemoteCommitDatabasingProtocol(),
                                                                      Oktra::makeRemoteDatabasingProtocol(),
                                                                      Oktra::makeRemoteServiceProtocol()};
    return all;
}

// The union of the three.
const Oktra::RPCProtocol& everyPacket() {
    static const auto all = [] {
        auto protocol = Oktra::RPCProtocol::make("every");
        for (size_t i = 0; i < Oktra::rpcPacketKindCount; ++i) {
            const Oktra::RPCPacketInfo& info = Oktra::rpcPacketInfos()[i];
            for (const auto& each : protocols())
                if (each->has(info.packetId) && !protocol->has(info.packetId))
                    protocol->add(info.packetId, info.decoder);
        }
        return protocol;
    }();
    return *all;
}

// What was decoded is whole: nothing of this may fail.
void check(const Oktra::RPCProtocol& protocol, const Oktra::RPCPacket& packet) {
    try {
        (void)packet.description();
        const Oktra::Blob body = Oktra::encodeRPCMessage(packet);
        const auto again = Oktra::decodeRPCMessage(protocol, "Oktra.Fuzz", body);
        if (again->kind() != packet.kind() || Oktra::encodeRPCMessage(*again) != body) std::abort();
    } catch (...) {
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    const Oktra::Blob input(bytes, bytes + size);
    const Oktra::RPCProtocol& every = everyPacket();
    for (const Oktra::UUId& packetId : every.packetIds()) {
        std::shared_ptr<Oktra::RPCPacket> packet;
        try {
            packet = every.decode("Oktra.Fuzz", packetId, input);
        } catch (const Oktra::Error&) {
            continue;  // the expected way to refuse bad bytes
        }
        check(every, *packet);
    }
    for (const auto& protocol : protocols()) {
        std::shared_ptr<Oktra::RPCPacket> packet;
        try {
            packet = Oktra::decodeRPCMessage(*protocol, "Oktra.Fuzz", input);
        } catch (const Oktra::Error&) {
            continue;
        }
        check(*protocol, *packet);
    }
    return 0;
}
