#pragma once
// ValueProcessor with a record: applies opcodes as the untraced processor does, but no error
// derived from std::exception leaves it. The trace gets an entry for every opcode that took
// effect, and one holding the error's text for every opcode that failed, after which the next
// opcode is applied; opcodes passed over (no document, a disabled position, a kind the mode
// does not apply) leave none. The trace's flag selects the mode (true full, false insert-only).

#include <memory>

#include "Oktra_ValueOpcode.h"

namespace Oktra {

class Value;
class ValueMap;
class ValueProcessorTrace;
class ValueSet;
class ValueXArray;

namespace ValueProcessorTraced {

// ContainerErrors 0 for a null trace.
void execute(const std::shared_ptr<ValueProcessorTrace>& trace, const ValueOpcode::List& opcodes,
             std::shared_ptr<Value>& document);
void applyOpcode(const std::shared_ptr<ValueProcessorTrace>& trace, const std::shared_ptr<const ValueOpcode>& opcode,
                 std::shared_ptr<Value>& document);
void applyXArrayInsert(const std::shared_ptr<ValueProcessorTrace>& trace,
                       const std::shared_ptr<const ValueOpcode>& opcode, std::shared_ptr<Value>& document);

std::shared_ptr<ValueSet> checkSet(const std::shared_ptr<Value>& value);
std::shared_ptr<ValueMap> checkMap(const std::shared_ptr<Value>& value);
std::shared_ptr<ValueXArray> checkXArray(const std::shared_ptr<Value>& value);

}  // namespace ValueProcessorTraced
}  // namespace Oktra
