#pragma once
// The document an opcode targets: the attachment's runtime id, the instance id of the key and
// the runtime id of the key's concept. Keys are equal when the three ids are; they have no
// order. The hash is computed once, when the key is made or read, and kept for the hashed
// lookups of programs; it is never written.

#include <cstddef>
#include <cstdint>
#include <memory>

#include "Oktra_UUId.h"

namespace Oktra {

class StreamReading;
class StreamWriting;

class ValueOpcodeKey {
public:
    ValueOpcodeKey(const UUId& attachmentRuntimeId, const UUId& instanceId, const UUId& conceptRuntimeId);

    const UUId& attachmentRuntimeId() const { return attachmentRuntimeId_; }
    const UUId& instanceId() const { return instanceId_; }
    const UUId& conceptRuntimeId() const { return conceptRuntimeId_; }
    uint64_t hash() const { return hash_; }

    bool operator==(const ValueOpcodeKey& other) const {
        return attachmentRuntimeId_ == other.attachmentRuntimeId_ && instanceId_ == other.instanceId_ &&
               conceptRuntimeId_ == other.conceptRuntimeId_;
    }
    bool operator!=(const ValueOpcodeKey& other) const { return !(*this == other); }

    // The three ids, in the order of the members.
    void write(const std::shared_ptr<StreamWriting>& writing) const;
    static ValueOpcodeKey read(const std::shared_ptr<StreamReading>& reading);

    // The hash of the three ids: the attachment's UUId hash, then the instance's and the
    // concept's folded in.
    static uint64_t hashOf(const UUId& attachmentRuntimeId, const UUId& instanceId, const UUId& conceptRuntimeId);

private:
    UUId attachmentRuntimeId_;
    UUId instanceId_;
    UUId conceptRuntimeId_;
    uint64_t hash_;
};

struct ValueOpcodeKeyHash {
    size_t operator()(const ValueOpcodeKey& key) const { return static_cast<size_t>(key.hash()); }
};

}  // namespace Oktra
