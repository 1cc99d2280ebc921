#pragma once
// The base of the 107 RPC packets: a call of a client, an answer of a server, or a callback
// during a two-way call. A packet knows its kind, and through it its packet ID (its identity on
// the wire, the first field of every message body) and its name (descriptions and errors only,
// never sent). `encode` writes the packet's own fields to a payload stream; `description` is the
// one line traffic traces show.
//
// Packets are made by their class's `make` or decoder, held by shared pointers and not changed
// afterwards, so they may be read from several threads; the return expectations move the value
// out of an answer that is about to be dropped.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "Oktra_Blob.h"
#include "Oktra_RPCPacketKinds.h"
#include "Oktra_UUId.h"

namespace Oktra {

class BlobId;
class BlobLayout;
class CommitData;
class CommitId;
class RPCPacket;
class StreamReading;
class StreamWriting;
struct RPCKey;

// The protocols as bits of a packet's row.
enum RPCProtocolBits : uint8_t {
    rpcInRemoteCommitDatabasing = 1,
    rpcInRemoteDatabasing = 2,
    rpcInRemoteService = 4,
};

// A packet class's decoder: reads the fields from a payload and makes the packet.
using RPCPacketDecoder = std::shared_ptr<RPCPacket> (*)(const std::shared_ptr<StreamReading>& reading);

// A row of the packet list as the runtime sees it, made once when the library loads.
struct RPCPacketInfo {
    RPCPacketKind kind;
    UUId packetId;
    std::string name;
    uint8_t protocols;  // RPCProtocolBits
    // The operation a call stands for, "" for none (see codegen/packets.py).
    std::string_view operation;
    RPCPacketDecoder decoder;
};

// The row of a kind; every kind has one.
const RPCPacketInfo& rpcPacketInfo(RPCPacketKind kind);
// All rows, in list order.
const RPCPacketInfo* rpcPacketInfos();

class RPCPacket {
public:
    virtual ~RPCPacket() = default;
    RPCPacket(const RPCPacket&) = delete;
    RPCPacket& operator=(const RPCPacket&) = delete;

    RPCPacketKind kind() const { return kind_; }
    const UUId& packetId() const;
    const std::string& name() const;

    // Writes the packet's own fields in wire order; neither the packet ID nor the name.
    virtual void encode(const std::shared_ptr<StreamWriting>& writing) const = 0;
    virtual std::string description() const = 0;

    // The packet as its class when it is one, else null.
    template <class Packet>
    const Packet* as() const {
        return kind_ == Packet::kind ? static_cast<const Packet*>(this) : nullptr;
    }

protected:
    explicit RPCPacket(RPCPacketKind kind) : kind_(kind) {}

    // The description builders: N is the name; ids in their text forms, a UUId braced; numbers
    // in decimal. N "(" inside ")".
    std::string describe(std::string_view inside) const;
    std::string describeNil() const;
    std::string describeUUId(const UUId& id) const;
    std::string describeBlobId(const BlobId& id) const;
    std::string describeCommitId(const CommitId& id) const;
    std::string describeString(std::string_view text) const;
    std::string describeCount(uint64_t count) const;
    std::string describeSize(uint64_t size) const;
    std::string describeLayoutSize(const BlobLayout& layout, uint64_t size) const;
    std::string describeBlobIdLayoutSize(const BlobId& id, const BlobLayout& layout, uint64_t size) const;
    std::string describeBlobIdSizeOffset(const BlobId& id, uint64_t size, uint64_t offset) const;
    std::string describeAttachmentMutation(const UUId& attachment, const RPCKey& key, uint64_t pathSize,
                                           uint64_t typeSize, uint64_t valueSize) const;
    // "CreateCommitData(<commit id>, <label>,...)"; "(nil)" without a header.
    std::string describeCommitData(const std::shared_ptr<const CommitData>& commitData) const;
    // "a.RId={attachment}, k.Id={instance}, k.RId={concept}".
    static std::string describeKeyed(const UUId& attachment, const RPCKey& key);
    // ", <label>=<byte count>".
    static std::string describeBytes(std::string_view label, const Blob& bytes);

private:
    const RPCPacketKind kind_;
};

}  // namespace Oktra
