#pragma once
// One entry of a processing trace: an opcode that took effect (no exception) or that failed
// (the text of its error; for a runtime Error its composed text). The opcode is shared.

#include <memory>
#include <optional>
#include <string>

namespace Oktra {

class ValueOpcode;

class ValueProcessorTraceOpcode {
    struct Private {
        explicit Private() = default;
    };

public:
    static std::shared_ptr<const ValueProcessorTraceOpcode> make(std::shared_ptr<const ValueOpcode> opcode,
                                                                 std::optional<std::string> exception);

    const std::shared_ptr<const ValueOpcode>& opcode() const { return opcode_; }
    const std::optional<std::string>& exception() const { return exception_; }

    ValueProcessorTraceOpcode(Private, std::shared_ptr<const ValueOpcode> opcode, std::optional<std::string> exception)
        : opcode_(std::move(opcode)), exception_(std::move(exception)) {}
    ValueProcessorTraceOpcode(const ValueProcessorTraceOpcode&) = delete;
    ValueProcessorTraceOpcode& operator=(const ValueProcessorTraceOpcode&) = delete;

private:
    const std::shared_ptr<const ValueOpcode> opcode_;
    const std::optional<std::string> exception_;
};

}  // namespace Oktra
