/*
 * Builds, hashes, writes and reads the three-id key of an opcode. A key that is read goes through
 * the same constructor as a new one, so its hash is computed again from the ids.
 */
#include "Oktra_ValueOpcodeKey.h"

#include "Oktra_StreamReading.h"
#include "Oktra_StreamWriting.h"

namespace Oktra {

namespace {
constexpr uint64_t foldConstant = 0x9e3779b97f4a7c15ULL;

// The result depends on the order of folding, so swapping two different ids normally gives another
// hash. The unsigned sum wraps around on overflow.
uint64_t fold(uint64_t hash, uint64_t next) {
    return hash ^ (next + foldConstant + (hash << 6) + (hash >> 2));
}
}  // namespace

ValueOpcodeKey::ValueOpcodeKey(const UUId& attachmentRuntimeId, const UUId& instanceId, const UUId& conceptRuntimeId)
    : attachmentRuntimeId_(attachmentRuntimeId),
      instanceId_(instanceId),
      conceptRuntimeId_(conceptRuntimeId),
      hash_(hashOf(attachmentRuntimeId, instanceId, conceptRuntimeId)) {}

uint64_t ValueOpcodeKey::hashOf(const UUId& attachmentRuntimeId, const UUId& instanceId, const UUId& conceptRuntimeId) {
    // The first hash is taken as it is, not folded into a zero seed.
    uint64_t hash = attachmentRuntimeId.hash();
    hash = fold(hash, instanceId.hash());
    return fold(hash, conceptRuntimeId.hash());
}

void ValueOpcodeKey::write(const std::shared_ptr<StreamWriting>& writing) const {
    writing->writeUUId(attachmentRuntimeId_);
    writing->writeUUId(instanceId_);
    writing->writeUUId(conceptRuntimeId_);
}

ValueOpcodeKey ValueOpcodeKey::read(const std::shared_ptr<StreamReading>& reading) {
    // Read into locals first: C++ leaves the evaluation order of constructor arguments open, and
    // the ids must be taken in the order write put them.
    const UUId attachmentRuntimeId = reading->readUUId();
    const UUId instanceId = reading->readUUId();
    const UUId conceptRuntimeId = reading->readUUId();
    return ValueOpcodeKey(attachmentRuntimeId, instanceId, conceptRuntimeId);
}

}  // namespace Oktra
