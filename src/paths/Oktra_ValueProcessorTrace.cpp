/*
 * Appends one entry per call, in call order, sharing the opcode with its other holders.
 */
#include "Oktra_ValueProcessorTrace.h"

#include "Oktra_ValueOpcode.h"

namespace Oktra {

std::shared_ptr<ValueProcessorTrace> ValueProcessorTrace::make(bool enabled) {
    // The constructor is public for make_shared, while the private tag keeps outside code from
    // calling it.
    return std::make_shared<ValueProcessorTrace>(Private{}, enabled);
}

void ValueProcessorTrace::record(const std::shared_ptr<const ValueOpcode>& opcode) {
    opcodes_.push_back(ValueProcessorTraceOpcode::make(opcode, std::nullopt));
}

void ValueProcessorTrace::recordLabeled(const std::shared_ptr<const ValueOpcode>& opcode, const std::string& message) {
    opcodes_.push_back(ValueProcessorTraceOpcode::make(opcode, message));
}

}  // namespace Oktra
