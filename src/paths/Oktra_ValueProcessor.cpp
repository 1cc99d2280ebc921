#include "Oktra_ValueProcessor.h"

#include "Oktra_Constants.h"
#include "Oktra_ValueProcessing.h"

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
