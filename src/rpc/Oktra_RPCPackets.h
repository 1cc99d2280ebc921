#pragma once
// The 107 packet classes, expanded from OKTRA_RPC_PACKETS. Each class RPCPacket<Class> has, for
// the fields of its row in wire order:
//   make(fields...)   a new packet; blobs, strings, sets and vectors are moved in
//   decode(reading)   the decoder the protocols register: reads the fields from a payload and
//                     makes the packet; bytes after the last field are ignored
//   encode(writing)   writes the fields in wire order
//   encodeFields(writing, fields...)
//                     the same from values the caller holds: a call sent without a packet
//   <field>()         each field
//   kind, Answer      its kind, and for a call the class of its answer
//   classPacketId()   the packet ID of the class

#include <memory>
#include <string>

#include "Oktra_RPCPacket.h"
#include "Oktra_RPCPacketForms.h"

namespace Oktra {

// The answer of a call that no part of the system fixes, and of packets that are no call.
class RPCPacketNoAnswer;

#define OKTRA_RPC_FORWARD_(Class, ...) class RPCPacket##Class;
OKTRA_RPC_PACKETS(OKTRA_RPC_FORWARD_)
#undef OKTRA_RPC_FORWARD_

// Shared with Oktra_RPCPackets.cpp, which defines what this declares.
#define OKTRA_RPC_PARAMETER_(Form, field) RPCForm##Form::Value field
#define OKTRA_RPC_CONSTRUCTOR_PARAMETER_(Form, field) , RPCForm##Form::Value field
#define OKTRA_RPC_REFERENCE_PARAMETER_(Form, field) , const RPCForm##Form::Value& field
#define OKTRA_RPC_ACCESSOR_(Form, field)        \
    const RPCForm##Form::Value& field() const { \
        return field##_;                        \
    }
#define OKTRA_RPC_MEMBER_(Form, field) RPCForm##Form::Value field##_;

#define OKTRA_RPC_DECLARE_PACKET_(Class, Name, PacketId, Protocols, Role, Operation, AnswerClass, Description, ...) \
    class RPCPacket##Class final : public RPCPacket {                                                               \
        struct Private {                                                                                            \
            explicit Private() = default;                                                                           \
        };                                                                                                          \
                                                                                                                    \
    public:                                                                                                         \
        static constexpr RPCPacketKind kind = RPCPacketKind::Class;                                                 \
        using Answer = RPCPacket##AnswerClass;                                                                      \
        static const UUId& classPacketId();                                                                         \
        static std::shared_ptr<RPCPacket##Class> make(OKTRA_RPC_FIELD_LIST(OKTRA_RPC_PARAMETER_, __VA_ARGS__));     \
        static std::shared_ptr<RPCPacket> decode(const std::shared_ptr<StreamReading>& reading);                    \
        void encode(const std::shared_ptr<StreamWriting>& writing) const final;                                     \
        static void encodeFields(const std::shared_ptr<StreamWriting>& writing                                      \
                                     OKTRA_RPC_FIELDS(OKTRA_RPC_REFERENCE_PARAMETER_, __VA_ARGS__));                \
        std::string description() const final;                                                                      \
        OKTRA_RPC_FIELDS(OKTRA_RPC_ACCESSOR_, __VA_ARGS__)                                                          \
        /* Through make() only. */                                                                                  \
        explicit RPCPacket##Class(Private OKTRA_RPC_FIELDS(OKTRA_RPC_CONSTRUCTOR_PARAMETER_, __VA_ARGS__));         \
                                                                                                                    \
    private:                                                                                                        \
        friend struct RPCPacketAccess;                                                                              \
        OKTRA_RPC_FIELDS(OKTRA_RPC_MEMBER_, __VA_ARGS__)                                                            \
    };

OKTRA_RPC_PACKETS(OKTRA_RPC_DECLARE_PACKET_)
#undef OKTRA_RPC_DECLARE_PACKET_
#undef OKTRA_RPC_ACCESSOR_
#undef OKTRA_RPC_MEMBER_

}  // namespace Oktra
