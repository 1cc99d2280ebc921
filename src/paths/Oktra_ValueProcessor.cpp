#include "Oktra_ValueProcessor.h"

#include <unordered_set>
#include <vector>

#include "Oktra_Constants.h"
#include "Oktra_Path.h"
#include "Oktra_PathComponent.h"
#include "Oktra_Value.h"
#include "Oktra_ValueHolding.h"
#include "Oktra_ValueProcessing.h"
#include "Oktra_ValueXArray.h"

namespace Oktra::ValueProcessor {

namespace {

const ValueProcessing::Checks& checks() {
    static const ValueProcessing::Checks processorChecks{
        Components::ValueProcessor,
        "Oktra::ValueProcessor::`anonymous-namespace'::checkSet",
        "Oktra::ValueProcessor::`anonymous-namespace'::checkMap",
        "Oktra::ValueProcessor::`anonymous-namespace'::checkXArray",
        "Oktra::ValueProcessor::applyOpcode",
    };
    return processorChecks;
}

template <class Apply>
void guarded(bool ignoreErrors, Apply&& apply) {
    try {
        apply();
    } catch (...) {
        // Replaying old opcodes over a document that no longer fits them is expected.
        if (!ignoreErrors) throw;
    }
}

// The path of an opcode of kinds 1 to 6; null for the others.
const Path* changedPath(const ValueOpcode& opcode) {
    switch (static_cast<ValueOpcodeKind>(opcode.kind())) {
        case ValueOpcodeKind::DocumentUpdate:
            return static_cast<const ValueOpcodeDocumentUpdate&>(opcode).path().get();
        case ValueOpcodeKind::SetUnion:
            return static_cast<const ValueOpcodeSetUnion&>(opcode).path().get();
        case ValueOpcodeKind::SetSubtract:
            return static_cast<const ValueOpcodeSetSubtract&>(opcode).path().get();
        case ValueOpcodeKind::MapUnion:
            return static_cast<const ValueOpcodeMapUnion&>(opcode).path().get();
        case ValueOpcodeKind::MapSubtract:
            return static_cast<const ValueOpcodeMapSubtract&>(opcode).path().get();
        case ValueOpcodeKind::MapUpdate:
            return static_cast<const ValueOpcodeMapUpdate&>(opcode).path().get();
        default:
            return nullptr;
    }
}

bool holdsXArray(const Value& value) {
    std::vector<const Value*> pending{&value};
    // Iterative: a deep value costs no stack.
    while (!pending.empty()) {
        const Value* held = pending.back();
        pending.pop_back();
        if (held->typeCode() == TypeCode::XArray) return true;
        ValueHolding::appendHeld(*held, pending);
    }
    return false;
}

// The portion the path gives in the document when it holds no xarray; null otherwise, or when
// the document has none there.
std::shared_ptr<Value> portionApart(const Path& path, const std::shared_ptr<Value>& document) {
    std::shared_ptr<Value> portion;
    try {
        portion = path.at(document);
    } catch (...) {
        // An entry or a field the document does not hold: the commit may create it.
        return nullptr;
    }
    return portion && !holdsXArray(*portion) ? portion : nullptr;
}

}  // namespace

void execute(bool ignoreErrors, bool applyAll, const ValueOpcode::List& opcodes, std::shared_ptr<Value>& document) {
    for (const auto& opcode : opcodes) {
        if (applyAll) {
            applyOpcode(ignoreErrors, opcode, document);
        } else {
            applyXArrayInsert(ignoreErrors, opcode, document);
        }
    }
}

void applyOpcode(bool ignoreErrors, const std::shared_ptr<const ValueOpcode>& opcode,
                 std::shared_ptr<Value>& document) {
    guarded(ignoreErrors, [&] { ValueProcessing::apply(checks(), opcode, document); });
}

void applyXArrayInsert(bool ignoreErrors, const std::shared_ptr<const ValueOpcode>& opcode,
                       std::shared_ptr<Value>& document) {
    guarded(ignoreErrors, [&] { ValueProcessing::applyInsert(checks(), opcode, document); });
}

bool replay(bool applyAll, const ValueOpcode::List& opcodes, std::shared_ptr<Value>& document) {
    bool refused = false;
    for (const auto& opcode : opcodes) {
        try {
            if (applyAll)
                ValueProcessing::apply(checks(), opcode, document);
            else
                ValueProcessing::applyInsert(checks(), opcode, document);
        } catch (...) {
            refused = refused || (opcode && opcode->is(ValueOpcodeKind::XArrayInsert));
        }
    }
    return refused;
}

bool insertsOwnPositions(const ValueOpcode::List& opcodes) {
    std::unordered_set<UUId, UUIdHash> inserted;
    for (const auto& opcode : opcodes) {
        if (opcode->is(ValueOpcodeKind::XArrayInsert)) {
            inserted.insert(static_cast<const ValueOpcodeXArrayInsert&>(*opcode).position());
        } else if (opcode->is(ValueOpcodeKind::XArrayUpdate)) {
            if (inserted.count(static_cast<const ValueOpcodeXArrayUpdate&>(*opcode).position()) == 0) return false;
        } else if (opcode->is(ValueOpcodeKind::XArrayRemove)) {
            if (inserted.count(static_cast<const ValueOpcodeXArrayRemove&>(*opcode).position()) == 0) return false;
        } else {
            return false;
        }
    }
    return !inserted.empty();
}

void disableInserts(const ValueOpcode::List& opcodes, std::shared_ptr<Value>& document) {
    if (!document) return;
    for (const auto& opcode : opcodes) {
        if (!opcode->is(ValueOpcodeKind::XArrayInsert)) continue;
        const auto& inserted = static_cast<const ValueOpcodeXArrayInsert&>(*opcode);
        guarded(true, [&] {
            const auto xarray = checkXArray(inserted.path()->at(document));
            // Listed only where the insert succeeded, which it does alike either way.
            if (xarray->hasPosition(inserted.position()) && !xarray->isDisabled(inserted.position()))
                xarray->disablePosition(inserted.position());
        });
    }
}

void enableInserts(const ValueOpcode::List& opcodes, std::shared_ptr<Value>& document) {
    if (!document) return;
    for (const auto& opcode : opcodes) {
        if (!opcode->is(ValueOpcodeKind::XArrayInsert)) {
            applyOpcode(true, opcode, document);
            continue;
        }
        const auto& inserted = static_cast<const ValueOpcodeXArrayInsert&>(*opcode);
        guarded(true, [&] {
            const auto xarray = checkXArray(inserted.path()->at(document));
            xarray->restorePosition(inserted.position());
        });
    }
}

bool changesApartFromXArrays(const ValueOpcode::List& opcodes) {
    for (const auto& opcode : opcodes) {
        const Path* path = changedPath(*opcode);
        // The root holds the xarrays too; a regular path reaches into an xarray only by a position.
        if (path == nullptr || path->isRoot() || !path->isRegular()) return false;
        for (const auto& component : path->components())
            if (component->is(PathComponentKind::Position)) return false;
    }
    return !opcodes.empty();
}

bool turnsOverApart(const ValueOpcode::List& opcodes, const std::shared_ptr<Value>& below,
                    const std::shared_ptr<Value>& document) {
    if (!below || !document || !changesApartFromXArrays(opcodes)) return false;
    for (const auto& opcode : opcodes) {
        const Path& path = *changedPath(*opcode);
        if (!portionApart(path, below) || !portionApart(path, document)) return false;
    }
    return true;
}

void turnOverApart(bool enable, const ValueOpcode::List& opcodes, const std::shared_ptr<Value>& below,
                   std::shared_ptr<Value>& document) {
    // Checked by turnsOverApart: each path gives a portion in both, which `set` replaces.
    for (const auto& opcode : opcodes) {
        const Path& path = *changedPath(*opcode);
        path.set(document, Value::copy(path.at(below)));
    }
    if (enable) replay(true, opcodes, document);
}

std::shared_ptr<ValueSet> checkSet(const std::shared_ptr<Value>& value) {
    return ValueProcessing::checkSet(checks(), value);
}

std::shared_ptr<ValueMap> checkMap(const std::shared_ptr<Value>& value) {
    return ValueProcessing::checkMap(checks(), value);
}

std::shared_ptr<ValueXArray> checkXArray(const std::shared_ptr<Value>& value) {
    return ValueProcessing::checkXArray(checks(), value);
}

}  // namespace Oktra::ValueProcessor
