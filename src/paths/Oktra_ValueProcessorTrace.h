#pragma once
// What a traced processing did: one entry per opcode that took effect or failed, in the order
// of application (opcodes passed over leave none). The flag fixed at creation selects the mode
// of ValueProcessorTraced::execute: true the full mode, false the insert-only mode.
// One holder and one thread at a time.

#include <memory>
#include <string>
#include <vector>

#include "Oktra_ValueProcessorTraceOpcode.h"

namespace Oktra {

class ValueOpcode;

class ValueProcessorTrace {
    struct Private {
        explicit Private() = default;
    };

public:
    using Entries = std::vector<std::shared_ptr<const ValueProcessorTraceOpcode>>;

    static std::shared_ptr<ValueProcessorTrace> make(bool enabled);

    bool enabled() const { return enabled_; }
    const Entries& opcodes() const { return opcodes_; }

    // An entry without exception.
    void record(const std::shared_ptr<const ValueOpcode>& opcode);
    // An entry holding a copy of the message.
    void recordLabeled(const std::shared_ptr<const ValueOpcode>& opcode, const std::string& message);

    ValueProcessorTrace(Private, bool enabled) : enabled_(enabled) {}
    ValueProcessorTrace(const ValueProcessorTrace&) = delete;
    ValueProcessorTrace& operator=(const ValueProcessorTrace&) = delete;

private:
    const bool enabled_;
    Entries opcodes_;
};

}  // namespace Oktra
