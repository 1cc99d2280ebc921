/*
 * Builds constant trace entries, moving the opcode pointer and the optional error text into each
 * one.
 */
#include "Oktra_ValueProcessorTraceOpcode.h"

#include "Oktra_ValueOpcode.h"

namespace Oktra {

std::shared_ptr<const ValueProcessorTraceOpcode> ValueProcessorTraceOpcode::make(
    std::shared_ptr<const ValueOpcode> opcode, std::optional<std::string> exception) {
    return std::make_shared<const ValueProcessorTraceOpcode>(Private{}, std::move(opcode), std::move(exception));
}

}  // namespace Oktra
