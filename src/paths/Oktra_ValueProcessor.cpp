#include "Oktra_ValueProcessor.h"

#include <unordered_set>

#include "Oktra_Constants.h"
#include "Oktra_Path.h"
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
