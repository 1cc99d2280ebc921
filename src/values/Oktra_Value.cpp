#include "Oktra_Value.h"

#include "Oktra_Constants.h"
#include "Oktra_ContainerErrors.h"
#include "Oktra_PanicErrors.h"
#include "Oktra_Type.h"
#include "Oktra_TypeErrors.h"
#include "Oktra_Values.h"

namespace Oktra {

namespace {
constexpr const char* createLocation = "Oktra::Value::create";
constexpr const char* copyLocation = "Oktra::Value::copy";
}  // namespace

std::optional<bool> Value::equalPrelude(const std::shared_ptr<Value>& other, const std::string& component,
                                        const char* location) const {
    if (!other) throw ContainerErrors::unexpectedNullValue(component, location);
    if (other.get() == this) return true;
    if (other->typeCode() != typeCode()) return false;
    return std::nullopt;
}

std::optional<int> Value::comparePrelude(const std::shared_ptr<Value>& other, const std::string& component,
                                         const char* location) const {
    if (!other) throw ContainerErrors::unexpectedNullValue(component, location);
    if (other.get() == this) return orderEqual;
    const TypeCode otherCode = other->typeCode();
    if (otherCode != typeCode()) return compareTypeCodes(typeCode(), otherCode);
    return std::nullopt;
}

void Value::checkTypeCode(const std::string& component, const std::string& where, const Type& expected) const {
    if (expected.typeCode() != typeCode()) throw TypeErrors::valueTypeMismatch(component, where, *type(), expected);
}

void Value::checkTypeIdentity(const std::string& component, const std::string& where, const Type& expected) const {
    if (expected.typeCode() != typeCode() || expected.runtimeId() != type()->runtimeId())
        throw TypeErrors::valueTypeMismatch(component, where, *type(), expected);
}

std::shared_ptr<Value> Value::create(const std::shared_ptr<const Type>& type) {
    switch (type->typeCode()) {
    case TypeCode::Void: return ValueVoid::instance();
    case TypeCode::Bool: return ValueBool::falseValue();
    case TypeCode::UInt8: return ValueUInt8::zero();
    case TypeCode::UInt16: return ValueUInt16::zero();
    case TypeCode::UInt32: return ValueUInt32::zero();
    case TypeCode::UInt64: return ValueUInt64::zero();
    case TypeCode::Int8: return ValueInt8::zero();
    case TypeCode::Int16: return ValueInt16::zero();
    case TypeCode::Int32: return ValueInt32::zero();
    case TypeCode::Int64: return ValueInt64::zero();
    case TypeCode::Float: return ValueFloat::zero();
    case TypeCode::Double: return ValueDouble::zero();
    case TypeCode::BlobId: return ValueBlobId::invalid();
    case TypeCode::CommitId: return ValueCommitId::invalid();
    case TypeCode::UUId: return ValueUUId::invalid();
    case TypeCode::String: return ValueString::emptyValue();
    case TypeCode::Blob: return ValueBlob::emptyValue();
    case TypeCode::Concept:
    case TypeCode::Club:
    case TypeCode::AnyConcept:
        throw TypeErrors::keyExpected(Components::Value, createLocation, *type);
    default:
        throw PanicErrors::unhandledType(Components::Value, createLocation, type);
    }
}

std::shared_ptr<Value> Value::copy(const std::shared_ptr<Value>& value) {
    const TypeCode code = value->typeCode();
    // The kinds that never change after they were made are shared, not copied.
    if (isPrimitiveTypeCode(code) || code == TypeCode::Enumeration || code == TypeCode::Key) return value;
    throw PanicErrors::unhandledType(Components::Value, copyLocation, value->type());
}

}  // namespace Oktra
