/*
 * Applies opcodes through the same shared functions as the untraced processor and notes what
 * became of each in the caller's trace. execute reads the mode from the trace and hands opcodes
 * one by one to applyOpcode or applyXArrayInsert. Both run theirs inside traced, which turns a
 * standard exception into a labelled entry and a change into a plain one.
 */
#include "Oktra_ValueProcessorTraced.h"

#include <exception>

#include "Oktra_Constants.h"
#include "Oktra_ContainerErrors.h"
#include "Oktra_ValueProcessing.h"
#include "Oktra_ValueProcessorTrace.h"

namespace Oktra::ValueProcessorTraced {

namespace {
constexpr const char* executeLocation = "Oktra::ValueProcessorTraced::execute";

const ValueProcessing::Checks& checks() {
    static const ValueProcessing::Checks tracedChecks{
        Components::ValueProcessorTraced,
        "Oktra::ValueProcessorTraced::`anonymous-namespace'::checkSet",
        "Oktra::ValueProcessorTraced::`anonymous-namespace'::checkMap",
        "Oktra::ValueProcessorTraced::`anonymous-namespace'::checkXArray",
        "Oktra::ValueProcessorTraced::applyOpcode",
    };
    return tracedChecks;
}

// The error gives execute as its location whichever of the three functions was called.
void refuseNullTrace(const std::shared_ptr<ValueProcessorTrace>& trace) {
    if (!trace) throw ContainerErrors::unexpectedNullValue(Components::ValueProcessorTraced, executeLocation);
}

template <class Apply>
void traced(const std::shared_ptr<ValueProcessorTrace>& trace, const std::shared_ptr<const ValueOpcode>& opcode,
            Apply&& apply) {
    // Left unset because the handler returns, so the test below is reached only after the
    // assignment.
    ValueProcessing::Outcome outcome;
    try {
        outcome = apply();
    } catch (const std::exception& error) {
        trace->recordLabeled(opcode, error.what());
        return;
    }
    // Stands outside the try, so an error while recording is not taken for a failure of the opcode
    // and entered as one.
    if (outcome == ValueProcessing::Outcome::Applied) trace->record(opcode);
}

}  // namespace

void execute(const std::shared_ptr<ValueProcessorTrace>& trace, const ValueOpcode::List& opcodes,
             std::shared_ptr<Value>& document) {
    // Needed here although the callees test too: the loop reads the flag before calling them, and
    // an empty list would never reach them.
    refuseNullTrace(trace);
    for (const auto& opcode : opcodes) {
        if (trace->enabled()) {
            applyOpcode(trace, opcode, document);
        } else {
            applyXArrayInsert(trace, opcode, document);
        }
    }
}

void applyOpcode(const std::shared_ptr<ValueProcessorTrace>& trace, const std::shared_ptr<const ValueOpcode>& opcode,
                 std::shared_ptr<Value>& document) {
    refuseNullTrace(trace);
    traced(trace, opcode, [&] { return ValueProcessing::apply(checks(), opcode, document); });
}

void applyXArrayInsert(const std::shared_ptr<ValueProcessorTrace>& trace,
                       const std::shared_ptr<const ValueOpcode>& opcode, std::shared_ptr<Value>& document) {
    refuseNullTrace(trace);
    traced(trace, opcode, [&] { return ValueProcessing::applyInsert(checks(), opcode, document); });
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

}  // namespace Oktra::ValueProcessorTraced
