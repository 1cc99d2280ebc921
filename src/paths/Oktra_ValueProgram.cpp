/*
 * Keeps opcodes in one full list and in indexes by key, so that a document's opcodes are found
 * without a scan. add is the single place that fills all three containers, and make goes through
 * it, which keeps them in step.
 */
#include "Oktra_ValueProgram.h"

#include "Oktra_Constants.h"
#include "Oktra_ContainerErrors.h"

namespace Oktra {

namespace {
constexpr const char* addLocation = "Oktra::ValueProgram::add";
}  // namespace

std::shared_ptr<ValueProgram> ValueProgram::makeEmpty() {
    return std::make_shared<ValueProgram>(Private{});
}

std::shared_ptr<ValueProgram> ValueProgram::make(const ValueOpcode::List& opcodes) {
    auto program = makeEmpty();
    program->allOpcodes_.reserve(opcodes.size());
    for (const auto& opcode : opcodes) program->add(opcode);
    return program;
}

void ValueProgram::add(const std::shared_ptr<const ValueOpcode>& opcode) {
    // Tested before any container is touched, so a refused opcode leaves the program as it was.
    if (!opcode) throw ContainerErrors::unexpectedNullValue(Components::ValueOpcode, addLocation);
    const ValueOpcodeKey& key = opcode->key();
    if (opcode->is(ValueOpcodeKind::DocumentSet)) documentSetKeys_[key.attachmentRuntimeId()].insert(key);
    opcodes_[key].push_back(opcode);
    allOpcodes_.push_back(opcode);
}

bool ValueProgram::hasDocumentSet(const ValueOpcodeKey& key) const {
    const KeySet* keys = documentSetKeys(key.attachmentRuntimeId());
    return keys && keys->count(key) != 0;
}

const ValueOpcode::List* ValueProgram::opcodes(const ValueOpcodeKey& key) const {
    const auto found = opcodes_.find(key);
    // The pointer leads into the map and stays valid while the program lives, as rehashing does
    // not move elements; a later add for the key shows through it.
    return found == opcodes_.end() ? nullptr : &found->second;
}

const ValueProgram::KeySet* ValueProgram::documentSetKeys(const UUId& attachmentRuntimeId) const {
    const auto found = documentSetKeys_.find(attachmentRuntimeId);
    return found == documentSetKeys_.end() ? nullptr : &found->second;
}

}  // namespace Oktra
