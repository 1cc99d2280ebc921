// The types layer's side of the seam to the values layer. A structure field's default value is
// a Value, which the layer above defines; until that layer provides these operations no Value
// can exist, so no field can hold a default and these are never reached. The values layer
// replaces this file with the real operations (Value::copy, the typeCode/type/representation
// slots, ValueWriter::write).
#include "Oktra_StructureDefaultValue.h"

#include "Oktra_Constants.h"
#include "Oktra_PanicErrors.h"

namespace Oktra::StructureDefaultValue {

namespace {

[[noreturn]] void missingValueLayer(const char* operation) {
    throw PanicErrors::panic(Components::TypeStructureDescriptor,
                             std::string("Oktra::StructureDefaultValue::") + operation,
                             "default values need the value layer");
}

}  // namespace

std::shared_ptr<Value> copy(const std::shared_ptr<Value>&) {
    missingValueLayer("copy");
}

TypeCode typeCode(const Value&) {
    missingValueLayer("typeCode");
}

std::shared_ptr<const Type> type(const Value&) {
    missingValueLayer("type");
}

std::string representation(const Value&) {
    missingValueLayer("representation");
}

void write(const std::shared_ptr<Value>&, const std::shared_ptr<StreamWriting>&) {
    missingValueLayer("write");
}

}  // namespace Oktra::StructureDefaultValue
