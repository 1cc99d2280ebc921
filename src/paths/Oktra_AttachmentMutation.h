// Generated from codegen/operations.py by codegen/gen_operations.py (scripts/generate); do not edit.
#pragma once
// The attachment mutations (AttachmentMutating), in their order, and the kind of operand each
// checks at its path: what a mutable state records and a remote service converts.

#include <cstdint>

#include "Oktra_PathOperand.h"

namespace Oktra {

enum class AttachmentMutation : uint8_t {
    set,
    diff,
    update,
    unionInSet,
    subtractInSet,
    unionInMap,
    subtractInMap,
    updateInMap,
    insertInXArray,
    updateInXArray,
    removeInXArray,
};

constexpr PathOperand pathOperandOf(AttachmentMutation mutation) {
    switch (mutation) {
        case AttachmentMutation::set:
        case AttachmentMutation::diff:
        case AttachmentMutation::update:
        case AttachmentMutation::removeInXArray:
            return PathOperand::AtPath;
        case AttachmentMutation::unionInSet:
        case AttachmentMutation::subtractInSet:
            return PathOperand::Set;
        case AttachmentMutation::unionInMap:
        case AttachmentMutation::updateInMap:
            return PathOperand::Map;
        case AttachmentMutation::subtractInMap:
            return PathOperand::MapKeys;
        case AttachmentMutation::insertInXArray:
        case AttachmentMutation::updateInXArray:
            return PathOperand::XArrayElement;
    }
    return PathOperand::AtPath;
}

}  // namespace Oktra
