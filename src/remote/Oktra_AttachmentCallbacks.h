// Generated from codegen/packets.py, codegen/operations.py by codegen/gen_packets.py (scripts/generate); do not edit.
#pragma once
// The callbacks of an attachment function: the calls of "RemoteService" that stand for an
// operation of AttachmentGetting or AttachmentMutating, each served on the caller's state with
// the operands `serving` checks (ServiceRemoteRPCSideClient): the attachment, the key, and where
// the call carries them, the path and the value, checked as the operand kind of the operation.

#include <memory>

#include "Oktra_AttachmentMutating.h"
#include "Oktra_PathOperand.h"
#include "Oktra_RPCPackets.h"
#include "Oktra_ValueMap.h"
#include "Oktra_ValueSet.h"

namespace Oktra::AttachmentCallbacks {

// The answer of a getting callback; null for a packet that is none.
template <class Serving>
std::shared_ptr<RPCPacket> serveGetting(const Serving& serving, AttachmentGetting& state, const RPCPacket& callback) {
    switch (callback.kind()) {
        case RPCPacketKind::CallAttachmentGettingKeys: {
            const auto& packet = static_cast<const RPCPacketCallAttachmentGettingKeys&>(callback);
            const auto attachment = serving.attachment(packet.attachment());
            return serving.encoded(state.keys(attachment));
        }
        case RPCPacketKind::CallAttachmentGettingHas: {
            const auto& packet = static_cast<const RPCPacketCallAttachmentGettingHas&>(callback);
            const auto attachment = serving.attachment(packet.attachment());
            return RPCPacketReturnBool::make(state.has(attachment, serving.key(*attachment, packet.key())));
        }
        case RPCPacketKind::CallAttachmentGettingGet: {
            const auto& packet = static_cast<const RPCPacketCallAttachmentGettingGet&>(callback);
            const auto attachment = serving.attachment(packet.attachment());
            return serving.encoded(state.get(attachment, serving.key(*attachment, packet.key())));
        }
        default:
            return nullptr;
    }
}

// Serves a mutating callback; false for a packet that is none.
template <class Serving>
bool serveMutating(const Serving& serving, AttachmentMutating& state, const RPCPacket& callback) {
    switch (callback.kind()) {
        case RPCPacketKind::CallAttachmentMutatingSet: {
            const auto& packet = static_cast<const RPCPacketCallAttachmentMutatingSet&>(callback);
            const auto o = serving.operands(packet, PathOperand::AtPath);
            state.set(o.attachment, o.key, o.value);
            return true;
        }
        case RPCPacketKind::CallAttachmentMutatingDiff: {
            const auto& packet = static_cast<const RPCPacketCallAttachmentMutatingDiff&>(callback);
            const auto o = serving.operands(packet, PathOperand::AtPath);
            state.diff(o.attachment, o.key, o.value, packet.recursive());
            return true;
        }
        case RPCPacketKind::AttachmentMutatingUpdate: {
            const auto& packet = static_cast<const RPCPacketAttachmentMutatingUpdate&>(callback);
            const auto o = serving.operands(packet, PathOperand::AtPath);
            state.update(o.attachment, o.key, o.path, o.value);
            return true;
        }
        case RPCPacketKind::CallAttachmentMutatingUnionInSet: {
            const auto& packet = static_cast<const RPCPacketCallAttachmentMutatingUnionInSet&>(callback);
            const auto o = serving.operands(packet, PathOperand::Set);
            state.unionInSet(o.attachment, o.key, o.path, ValueSet::cast(o.value));
            return true;
        }
        case RPCPacketKind::CallAttachmentMutatingSubtractInSet: {
            const auto& packet = static_cast<const RPCPacketCallAttachmentMutatingSubtractInSet&>(callback);
            const auto o = serving.operands(packet, PathOperand::Set);
            state.subtractInSet(o.attachment, o.key, o.path, ValueSet::cast(o.value));
            return true;
        }
        case RPCPacketKind::CallAttachmentMutatingUnionInMap: {
            const auto& packet = static_cast<const RPCPacketCallAttachmentMutatingUnionInMap&>(callback);
            const auto o = serving.operands(packet, PathOperand::Map);
            state.unionInMap(o.attachment, o.key, o.path, ValueMap::cast(o.value));
            return true;
        }
        case RPCPacketKind::CallAttachmentMutatingSubtractInMap: {
            const auto& packet = static_cast<const RPCPacketCallAttachmentMutatingSubtractInMap&>(callback);
            const auto o = serving.operands(packet, PathOperand::MapKeys);
            state.subtractInMap(o.attachment, o.key, o.path, ValueSet::cast(o.value));
            return true;
        }
        case RPCPacketKind::CallAttachmentMutatingUpdateInMap: {
            const auto& packet = static_cast<const RPCPacketCallAttachmentMutatingUpdateInMap&>(callback);
            const auto o = serving.operands(packet, PathOperand::Map);
            state.updateInMap(o.attachment, o.key, o.path, ValueMap::cast(o.value));
            return true;
        }
        case RPCPacketKind::CallAttachmentMutatingInsertInXArray: {
            const auto& packet = static_cast<const RPCPacketCallAttachmentMutatingInsertInXArray&>(callback);
            const auto o = serving.operands(packet, PathOperand::XArrayElement);
            state.insertInXArray(o.attachment, o.key, o.path, packet.beforePosition(), packet.newPosition(), o.value);
            return true;
        }
        case RPCPacketKind::CallAttachmentMutatingUpdateInXArray: {
            const auto& packet = static_cast<const RPCPacketCallAttachmentMutatingUpdateInXArray&>(callback);
            const auto o = serving.operands(packet, PathOperand::XArrayElement);
            state.updateInXArray(o.attachment, o.key, o.path, packet.position(), o.value);
            return true;
        }
        case RPCPacketKind::CallAttachmentMutatingRemoveInXArray: {
            const auto& packet = static_cast<const RPCPacketCallAttachmentMutatingRemoveInXArray&>(callback);
            const auto o = serving.operands(packet, PathOperand::AtPath);
            state.removeInXArray(o.attachment, o.key, o.path, packet.position());
            return true;
        }
        default:
            return false;
    }
}

}  // namespace Oktra::AttachmentCallbacks
