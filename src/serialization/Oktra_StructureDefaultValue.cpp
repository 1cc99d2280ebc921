// The seam through which structure types reach the default values of their fields: declared
// with the types, which cannot include the value classes, and defined here, where the values
// and their writer (which runtime ids digest defaults through) are both below.
#include "Oktra_StructureDefaultValue.h"

#include "Oktra_Value.h"
#include "Oktra_ValueWriter.h"

namespace Oktra::StructureDefaultValue {

std::shared_ptr<Value> copy(const std::shared_ptr<Value>& value) {
    return Value::copy(value);
}

TypeCode typeCode(const Value& value) {
    return value.typeCode();
}

std::shared_ptr<const Type> type(const Value& value) {
    return value.type();
}

std::string representation(const Value& value) {
    return value.representation();
}

void write(const std::shared_ptr<Value>& value, const std::shared_ptr<StreamWriting>& writing) {
    ValueWriter::write(value, writing);
}

}  // namespace Oktra::StructureDefaultValue
