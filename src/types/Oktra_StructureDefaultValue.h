#pragma once
// What the structure types need of a field's default value, which is a value of the layer
// above. The values layer defines these (Value::copy, the Value slots, ValueWriter::write);
// the types layer calls nothing else of a value.

#include <memory>
#include <string>

#include "Oktra_TypeCodes.h"

namespace Oktra {

class StreamWriting;
class Type;
class Value;

namespace StructureDefaultValue {

// A copy that can change without changing `value` (the same object for immutable kinds).
std::shared_ptr<Value> copy(const std::shared_ptr<Value>& value);
TypeCode typeCode(const Value& value);
std::shared_ptr<const Type> type(const Value& value);
std::string representation(const Value& value);
// The value's "StreamBinary" form, without type header, as runtime ids digest it.
void write(const std::shared_ptr<Value>& value, const std::shared_ptr<StreamWriting>& writing);

}  // namespace StructureDefaultValue
}  // namespace Oktra
