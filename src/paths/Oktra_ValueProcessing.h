#pragma once
// The one application of opcodes behind ValueProcessor and ValueProcessorTraced, which differ
// only in what they do with errors and in the component and locations of their checks.
// Internal to the two processors.

#include <memory>
#include <string>

namespace Oktra {

class Value;
class ValueMap;
class ValueOpcode;
class ValueSet;
class ValueXArray;

namespace ValueProcessing {

// The component and the locations under which one processor's checks raise.
struct Checks {
    const std::string& component;
    const char* setLocation;
    const char* mapLocation;
    const char* xarrayLocation;
    const char* applyLocation;
};

// Whether an opcode changed the document or was passed over (no document, a disabled
// position, a kind the mode does not apply).
enum class Outcome { Applied, PassedOver };

// TypeErrors 110 "expected set, got <type> [location]." unless the value is a set; likewise.
std::shared_ptr<ValueSet> checkSet(const Checks& checks, const std::shared_ptr<Value>& value);
std::shared_ptr<ValueMap> checkMap(const Checks& checks, const std::shared_ptr<Value>& value);
std::shared_ptr<ValueXArray> checkXArray(const Checks& checks, const std::shared_ptr<Value>& value);

// The full mode: every kind. Raises whatever the walk, the checks and the containers raise
// (ContainerErrors 0 for a null opcode).
Outcome apply(const Checks& checks, const std::shared_ptr<const ValueOpcode>& opcode, std::shared_ptr<Value>& document);
// The insert-only mode: an XArray_Insert inserts its position and disables it at once; every
// other opcode is passed over.
Outcome applyInsert(const Checks& checks, const std::shared_ptr<const ValueOpcode>& opcode,
                    std::shared_ptr<Value>& document);

}  // namespace ValueProcessing
}  // namespace Oktra
